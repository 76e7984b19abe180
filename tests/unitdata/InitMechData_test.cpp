/*
 * Pins down what InitMechData resets in the piece records and ammunition tables, and what it
 * leaves alone. One test runs it on a new board, another on a board filled with non-default values
 * so that surviving fields can be told from cleared ones. The last test covers IsRegistered, which
 * the fresh-board test relies on.
 */
#include "core/board/Board.h"
#include "core/unitdata/InitMechData.h"

#include <QTest>

using namespace Qt::StringLiterals;

class InitMechData_test : public QObject {
    Q_OBJECT
private slots:
    void freshStart()
    {
        Board board;
        InitMechData(board);
        for (const MechRecord &m : board.gMech) {
            QVERIFY(!IsRegistered(m));
            // Entries 0 to 20 get the amount "0", while 21 to 30 keep the empty string of a new
            // record. Code that reads amounts has to cope with both.
            for (int j = 0; j <= 20; ++j) {
                QCOMPARE(m.iWeapon[j], qint16(0));
                QCOMPARE(m.sWeaponAmount[j], u"0"_s);
                QCOMPARE(m.iWeaponPart[j], qint16(0));
            }
            for (int j = 21; j <= 30; ++j) {
                QCOMPARE(m.iWeapon[j], qint16(0));
                QCOMPARE(m.sWeaponAmount[j], QString());
                QCOMPARE(m.iWeaponPart[j], qint16(0));
            }
            QCOMPARE(m.iAmmoCount, qint16(0));
            QCOMPARE(m.sStatus, QString());
        }
        // The table's own piece bound is used here, not the number of records in gMech.
        for (int p = 0; p < kAmmoTablePieces; ++p)
            for (int s = 0; s < kAmmoSlots; ++s) {
                QCOMPARE(board.giAmmo[p][s], qint16(0));
                QVERIFY(board.gsAmmoName[p][s].isEmpty());
            }
    }

    // The reset is partial: maxima, entries 21..30, status and slot count survive it.
    void partialReset()
    {
        Board board;
        {
            // The block ends the editable reference before the reset and frees the name m for the
            // read-only one below.
            MechRecord &m = board.gMech.edit(5);
            m.sID = u"GX-1"_s;
            m.sName = u"試作機"_s;
            m.iWeight = 55;
            m.iHeatSink = 12;
            m.iMP = {4, 6, 4};
            m.iArmor.fill(9);
            m.iStruct.fill(7);
            m.iArmorMax.fill(20);
            m.iStructMax.fill(11);
            for (int j = 0; j < kEquipmentEntries; ++j) {
                m.iWeapon[j] = 2;
                m.sWeaponAmount[j] = u"1"_s;
                m.iWeaponPart[j] = 7;
            }
            m.sStatus = u"大破"_s;
            m.iAmmoCount = 3;
        }
        board.giAmmo.edit(5)[3] = 40;
        board.gsAmmoName.edit(5)[3] = u"Ammo(LRM10)"_s;
        // Row 25 lies beyond the last piece that the registration dialog lists, index 23, and is
        // still expected to be cleared.
        board.giAmmo.edit(25)[10] = 1;

        InitMechData(board);

        const MechRecord &m = board.gMech[5];

        QVERIFY(m.sID.isEmpty());
        QVERIFY(m.sName.isEmpty());
        QCOMPARE(m.iWeight, qint16(0));
        QCOMPARE(m.iHeatSink, qint16(0));
        QCOMPARE(m.iMP, (std::array<qint16, 3>{}));
        QCOMPARE(m.iArmor, (std::array<qint16, 11>{}));
        QCOMPARE(m.iStruct, (std::array<qint16, 8>{}));
        QCOMPARE(m.iArmorMax[10], qint16(20));
        QCOMPARE(m.iStructMax[0], qint16(11));
        // Entries 20 and 21 are checked side by side because the reset stops between them.
        QCOMPARE(m.iWeapon[20], qint16(0));
        QCOMPARE(m.sWeaponAmount[20], u"0"_s);
        QCOMPARE(m.iWeaponPart[20], qint16(0));
        QCOMPARE(m.iWeapon[21], qint16(2));
        QCOMPARE(m.sWeaponAmount[30], u"1"_s);
        QCOMPARE(m.iWeaponPart[25], qint16(7));
        QCOMPARE(m.sStatus, u"大破"_s);
        QCOMPARE(m.iAmmoCount, qint16(3));
        QCOMPARE(board.giAmmo[5][3], qint16(0));
        QVERIFY(board.gsAmmoName[5][3].isEmpty());
        QCOMPARE(board.giAmmo[25][10], qint16(0));
    }

    void registeredTestIsTheIdAlone()
    {
        MechRecord m;
        m.sName = u"名前だけ"_s;
        m.sStatus = u"良好"_s;
        // Name and status are set but the ID is empty, so the piece counts as unregistered. Once
        // the ID is filled, even the status 大破 does not change the answer.
        QVERIFY(!IsRegistered(m));
        m.sID = u"X"_s;
        m.sStatus = u"大破"_s;
        QVERIFY(IsRegistered(m));
    }
};

QTEST_GUILESS_MAIN(InitMechData_test)
#include "InitMechData_test.moc"
