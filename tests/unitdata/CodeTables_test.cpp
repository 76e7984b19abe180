/*
 * Pins the fixed tables that turn armor location and equipment codes into names, structure indexes
 * and shots per ton. Each _data function supplies the rows for the test of the same name, picking
 * codes at the ends and turning points of a table and some just outside it. Unknown codes must
 * give neutral values.
 */
#include "core/unitdata/CodeTables.h"

#include <QTest>

using namespace Qt::StringLiterals;

class CodeTables_test : public QObject {
    Q_OBJECT
private slots:
    void armorLocations_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("structure");
        QTest::newRow("0") << 0 << u"頭部"_s << 0;
        // Torso backs share the structure of their fronts, so codes 2, 4 and 6 give 1, 2 and 3;
        // from code 7 on, the structure is the code less 3, as in 10 to 7.
        QTest::newRow("2") << 2 << u"胴中央背面"_s << 1;
        QTest::newRow("4") << 4 << u"右胴背面"_s << 2;
        QTest::newRow("6") << 6 << u"左胴背面"_s << 3;
        QTest::newRow("7") << 7 << u"右腕"_s << 4;
        QTest::newRow("10") << 10 << u"左脚"_s << 7;
        // Unknown gives -1, because 0 is the head.
        QTest::newRow("11 unknown") << 11 << QString() << -1;
        QTest::newRow("-1 unknown") << -1 << QString() << -1;
    }
    void armorLocations()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(int, structure);
        QCOMPARE(CodeTables::ArmorLocationName(code), name);
        QCOMPARE(CodeTables::StructureOfArmor(code), structure);
    }

    void equipment_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("shots");
        QTest::newRow("MG") << 0 << u"MG"_s << 0;
        QTest::newRow("Flamer") << 9 << u"Flamer"_s << 0;
        QTest::newRow("SRM6") << 16 << u"SRM6"_s << 0;
        QTest::newRow("Ammo(MG)") << 17 << u"Ammo(MG)"_s << 200;
        QTest::newRow("Ammo(AC2)") << 18 << u"Ammo(AC2)"_s << 45;
        QTest::newRow("Ammo(AC20)") << 21 << u"Ammo(AC20)"_s << 5;
        QTest::newRow("Ammo(LRM15)") << 24 << u"Ammo(LRM15)"_s << 8;
        QTest::newRow("Ammo(SRM6)") << 28 << u"Ammo(SRM6)"_s << 15;
        QTest::newRow("JJ") << 29 << u"JJ"_s << 0;
        QTest::newRow("hand actuator") << 32 << u"手駆動装置"_s << 0;
        QTest::newRow("33 unknown") << 33 << QString() << 0;
        QTest::newRow("99 end") << 99 << QString() << 0;
    }
    void equipment()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(int, shots);
        QCOMPARE(CodeTables::EquipmentShortName(code), name);
        QCOMPARE(CodeTables::ShotsPerTon(code), shots);
        // Having shots per ton is what marks ammunition: code 17 with 200 is, code 16 with 0 is
        // not.
        QCOMPARE(CodeTables::IsAmmunition(code), shots > 0);
    }
};

QTEST_GUILESS_MAIN(CodeTables_test)
#include "CodeTables_test.moc"
