/*
 * Exercises the path from a catalogue line to a piece's record and ammunition slots, and back to
 * an unregistered piece. RegisterFromCatalog takes a piece index and a zero-based line index, and
 * returns an outcome with a flag and a message. A valid line overwrites the record's figures and
 * starts its equipment list anew; a malformed one must leave board and tables exactly as they
 * were. The tests build their state with worldWith() and compare whole records where stale or
 * half-written data could hide. SetAmmo, DeleteRegistration, MarkUnregistered and the two text
 * functions are also called directly.
 */
#include "core/board/Board.h"
#include "core/unitdata/InitMechData.h"
#include "core/unitdata/Registration.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// ID, name, weight, walk, run, jump, heat sinks, 8 structure and 11 armour values, ",".
const QString kHeader = u"T-50,試験機,50,4,6,0,12,3,16,12,12,8,8,12,12,9,24,8,18,6,18,6,16,16,20,20,"_s;

// A board and its catalogue (gsCatalog).
struct World {
    Board board;
    QStringList catalog;
};

// A fresh world with `lines` as its catalogue, every record reset as at startup.
World worldWith(const QStringList &lines)
{
    World w;
    // The reset must run before registering, because some tests compare pieces with the state it
    // leaves behind.
    InitMechData(w.board);
    w.catalog = lines;
    return w;
}

// Returns the same equipment group count times. Callers join the list with commas, which puts no
// comma at the end.
QStringList groups(int count, const QString &group)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << group;
    return out;
}

} // namespace

class Registration_test : public QObject {
    Q_OBJECT
private slots:
    void workedExample()
    {
        // Three groups follow the header: 19,1,3 then 5,-,3 then 19,0.5,4. The first and third
        // have numeric amounts and take ammunition slots 0 and 1; the second takes none.
        World w = worldWith({kHeader + u"19,1,3,5,-,3,19,0.5,4"_s});
        const Registration::Outcome outcome = Registration::RegisterFromCatalog(w.board, w.catalog, 4, 0);
        QVERIFY(outcome.registered);
        QVERIFY(outcome.message.isEmpty());

        const MechRecord &m = w.board.gMech[4];
        QCOMPARE(m.sID, u"T-50"_s);
        QCOMPARE(m.sName, u"試験機"_s);
        QCOMPARE(m.iWeight, qint16(50));
        QCOMPARE(m.iMP, (std::array<qint16, 3>{4, 6, 0}));
        QCOMPARE(m.iHeatSink, qint16(12));
        const std::array<qint16, 8> structure{3, 16, 12, 12, 8, 8, 12, 12};
        const std::array<qint16, 11> armor{9, 24, 8, 18, 6, 18, 6, 16, 16, 20, 20};
        QCOMPARE(m.iStruct, structure);
        // Current values and maxima both come from the same fields, so a newly registered piece is
        // undamaged.
        QCOMPARE(m.iStructMax, structure);
        QCOMPARE(m.iArmor, armor);
        QCOMPARE(m.iArmorMax, armor);
        QCOMPARE(m.iWeapon[0], qint16(19));
        QCOMPARE(m.sWeaponAmount[0], u"1"_s);
        QCOMPARE(m.iWeaponPart[0], qint16(3));
        QCOMPARE(m.iWeapon[1], qint16(5));
        // A "-" in the line is stored as "0", the same text the reset writes.
        QCOMPARE(m.sWeaponAmount[1], u"0"_s);
        QCOMPARE(m.iWeaponPart[1], qint16(3));
        QCOMPARE(m.iWeapon[2], qint16(19));
        QCOMPARE(m.sWeaponAmount[2], u"0.5"_s);
        QCOMPARE(m.iWeaponPart[2], qint16(4));
        // The terminator 99 is written right behind the last group, here at entry 3.
        QCOMPARE(m.iWeapon[3], qint16(99));
        QCOMPARE(m.iAmmoCount, qint16(2));
        QCOMPARE(m.sStatus, u"良好"_s);
        QCOMPARE(w.board.gsAmmoName[4][0], u"Ammo(AC5)"_s);
        QCOMPARE(w.board.giAmmo[4][0], qint16(20));
        QCOMPARE(w.board.gsAmmoName[4][1], u"Ammo(AC5)"_s);
        // Code 19 gives 20 rounds a ton, so half a ton gives 10.
        QCOMPARE(w.board.giAmmo[4][1], qint16(10));
    }

    void rounds_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<QString>("name");
        // Rounds are the amount times the rounds per ton, and a half goes to the even neighbour.
        // Code 18 gives 45 a ton, so 0.5 makes 22.5 and becomes 22, while 7.5 becomes 8. Rounding
        // halves up would pass the 7.5 rows and fail this one.
        QTest::newRow("half ton AC2: 22.5 to even") << 18 << u"0.5"_s << 22 << u"Ammo(AC2)"_s;
        QTest::newRow("ton and a half AC20: 7.5 to even") << 21 << u"1.5"_s << 8 << u"Ammo(AC20)"_s;
        QTest::newRow("half ton SRM6: 7.5 to even") << 28 << u"0.5"_s << 8 << u"Ammo(SRM6)"_s;
        QTest::newRow("one ton MG") << 17 << u"1"_s << 200 << u"Ammo(MG)"_s;
        QTest::newRow("two tons LRM20") << 25 << u"2"_s << 12 << u"Ammo(LRM20)"_s;
        QTest::newRow("half ton LRM15") << 24 << u"0.5"_s << 4 << u"Ammo(LRM15)"_s;
    }
    void rounds()
    {
        QFETCH(int, code);
        QFETCH(QString, amount);
        QFETCH(int, rounds);
        QFETCH(QString, name);
        World w = worldWith({});
        // Called directly with piece 7 and slot 3, so neither a catalogue nor a registered design
        // is needed.
        Registration::SetAmmo(w.board, qint16(code), amount, 7, 3);
        QCOMPARE(w.board.giAmmo[7][3], qint16(rounds));
        QCOMPARE(w.board.gsAmmoName[7][3], name);
    }

    // A numeric amount on an entry that is no ammunition takes a slot but writes nothing there.
    void nonAmmunitionAmountTakesItsSlot()
    {
        World w = worldWith({kHeader + u"2,1,7,19,1,3"_s});
        // Marker values show whether slot 0 is touched. Code 2 with amount 1 uses up that slot
        // without writing it, and the real ammunition behind it lands in slot 1 with 20 rounds.
        w.board.giAmmo.edit(0)[0] = 77;
        w.board.gsAmmoName.edit(0)[0] = u"Ammo(MG)"_s;
        QVERIFY(Registration::RegisterFromCatalog(w.board, w.catalog, 0, 0).registered);
        const MechRecord &m = w.board.gMech[0];
        QCOMPARE(m.sWeaponAmount[0], u"1"_s);
        QCOMPARE(m.iAmmoCount, qint16(2));
        QCOMPARE(w.board.giAmmo[0][0], qint16(77));
        QCOMPARE(w.board.gsAmmoName[0][0], u"Ammo(MG)"_s);
        QCOMPARE(w.board.gsAmmoName[0][1], u"Ammo(AC5)"_s);
        QCOMPARE(w.board.giAmmo[0][1], qint16(20));
    }

    void trailingCommaRegistersTheSame()
    {
        World w = worldWith({kHeader + u"19,1,3,5,-,3,19,0.5,4"_s, kHeader + u"19,1,3,5,-,3,19,0.5,4,"_s});
        QVERIFY(Registration::RegisterFromCatalog(w.board, w.catalog, 0, 0).registered);
        QVERIFY(Registration::RegisterFromCatalog(w.board, w.catalog, 1, 1).registered);
        // Records and ammunition rows are compared whole, so a trailing comma may not add an entry
        // or shift the terminator.
        QCOMPARE(w.board.gMech[1], w.board.gMech[0]);
        QCOMPARE(w.board.giAmmo[1], w.board.giAmmo[0]);
        QCOMPARE(w.board.gsAmmoName[1], w.board.gsAmmoName[0]);
    }

    // Registering over a longer list puts 99 behind the new last entry and clears nothing else.
    void shorterListOverLongerOne()
    {
        // Ten groups of code 2 fill entries 0 to 9, code 17 goes to 10, code 18 to 11 and the
        // terminator to 12. The shorter line then writes only entries 0, 1 and its own 99 at entry
        // 2.
        const QString longer = kHeader + groups(10, u"2,-,7"_s).join(u',') + u",17,1,9,18,1,10"_s;
        World w = worldWith({longer, kHeader + u"3,-,8,29,-,9"_s});
        QVERIFY(Registration::RegisterFromCatalog(w.board, w.catalog, 2, 0).registered);
        w.board.gMech.edit(2).iArmor[1] = 3; // damage, which registering resets
        QVERIFY(Registration::RegisterFromCatalog(w.board, w.catalog, 2, 1).registered);
        const MechRecord &m = w.board.gMech[2];
        QCOMPARE(m.iWeapon[0], qint16(3));
        QCOMPARE(m.iWeapon[1], qint16(29));
        QCOMPARE(m.iWeapon[2], qint16(99));
        // Leftovers behind the first 99 remain in the record, so a reader of the list has to stop
        // at that terminator.
        for (int j = 3; j < 10; ++j)
            QCOMPARE(m.iWeapon[j], qint16(2));
        QCOMPARE(m.iWeapon[10], qint16(17));
        QCOMPARE(m.iWeapon[11], qint16(18));
        QCOMPARE(m.iWeapon[12], qint16(99));
        QCOMPARE(m.iArmor[1], qint16(24));
        QCOMPARE(m.iAmmoCount, qint16(0));
        // The old slots stay; the count of 0 keeps anyone from reading them.
        QCOMPARE(w.board.giAmmo[2][0], qint16(200));
        QCOMPARE(w.board.giAmmo[2][1], qint16(45));
    }

    void deletion()
    {
        // With 25 groups before them, codes 17 and 18 sit at entries 25 and 26 and the terminator
        // at 27. That places them in the range from 21 upwards, which deletion does not clear.
        World w = worldWith({kHeader + groups(25, u"2,-,7"_s).join(u',') + u",17,1,9,18,0.5,10"_s});
        QVERIFY(Registration::RegisterFromCatalog(w.board, w.catalog, 9, 0).registered);
        // These are copies, not references; the deletion below would otherwise change what the
        // result is compared with.
        const MechRecord before = w.board.gMech[9];
        const auto ammoBefore = w.board.giAmmo;
        const auto namesBefore = w.board.gsAmmoName;

        Registration::DeleteRegistration(w.board, 9);

        // Starts from a default record and adds only what deletion leaves different: "0" amounts
        // up to entry 20, the old entries from 21 on, and the status. The maxima and the slot
        // count must therefore be back at their defaults, unlike after InitMechData, which keeps
        // both.
        MechRecord expected;
        for (int j = 0; j <= 20; ++j)
            expected.sWeaponAmount[j] = u"0"_s;
        for (int j = 21; j <= 30; ++j) {
            expected.iWeapon[j] = before.iWeapon[j];
            expected.sWeaponAmount[j] = before.sWeaponAmount[j];
            expected.iWeaponPart[j] = before.iWeaponPart[j];
        }
        expected.sStatus = u"未登録"_s;
        QCOMPARE(w.board.gMech[9], expected);
        QCOMPARE(w.board.gMech[9].iWeapon[27], qint16(99));
        QCOMPARE(w.board.giAmmo, ammoBefore);
        QCOMPARE(w.board.gsAmmoName, namesBefore);
        // Half a ton of code 18 gave 22 rounds, and the slot still holds them after deletion.
        QCOMPARE(w.board.giAmmo[9][1], qint16(22));
    }

    void malformedLineIsRefused_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("field");
        // The header fills indices 0 to 25, so the code is field 26, the amount 27 and the part
        // 28. The lambda replaces one of these by index and leaves the rest valid.
        const QString good = kHeader + u"2,-,7"_s;
        auto replaced = [&](int index, const QString &value) {
            QStringList f = good.split(u',');
            f[index] = value;
            return f.join(u',');
        };
        // Each row names the first field at which reading must stop. An empty line already fails
        // at the ID, although an empty ID followed by further fields is accepted.
        QTest::newRow("empty") << QString() << u"ID"_s;
        QTest::newRow("ID only") << u"X-1"_s << u"名前"_s;
        QTest::newRow("stops at weight") << u"X-1,名前,50"_s << u"歩行MP"_s;
        // Without the closing comma the first code is missing; with it, the code is there but
        // blank. Both are reported under the same field.
        QTest::newRow("no equipment") << kHeader.chopped(1) << u"装備1のコード"_s;
        QTest::newRow("comma, no equipment") << kHeader << u"装備1のコード"_s;
        QTest::newRow("weight not a number") << replaced(2, u"五十"_s) << u"重量"_s;
        // Values have to fit a signed 16-bit field, so 32768 and -32769 are the first ones outside
        // on either side.
        QTest::newRow("weight beyond 16 bits") << replaced(2, u"32768"_s) << u"重量"_s;
        QTest::newRow("jump below 16 bits") << replaced(5, u"-32769"_s) << u"ジャンプMP"_s;
        QTest::newRow("heat sinks blank") << replaced(6, QString()) << u"放熱器"_s;
        // Structure starts at index 7 and armour at 15. Index 10 is therefore the fourth structure
        // value, and 21 the seventh armour value.
        QTest::newRow("structure not a number") << replaced(10, u"12a"_s) << u"中枢（左胴）"_s;
        QTest::newRow("rear armour not a number") << replaced(21, u"x"_s) << u"装甲（左胴背面）"_s;
        QTest::newRow("code not a number") << replaced(26, u"ML"_s) << u"装備1のコード"_s;
        QTest::newRow("code beyond 16 bits") << replaced(26, u"70000"_s) << u"装備1のコード"_s;
        QTest::newRow("amount neither - nor number") << replaced(27, u"1t"_s) << u"装備1の量"_s;
        QTest::newRow("amount blank") << replaced(27, QString()) << u"装備1の量"_s;
        QTest::newRow("last location with trailing text") << replaced(28, u"7x"_s) << u"装備1の部位"_s;
        QTest::newRow("last location missing") << kHeader + u"2,-"_s << u"装備1の部位"_s;
        QTest::newRow("amount missing") << kHeader + u"2"_s << u"装備1の量"_s;
        // One comma at the end is tolerated. A second one opens another group whose code is blank,
        // and a lone 5 opens a group that has a code but no amount.
        QTest::newRow("two commas at the end") << good + u",,"_s << u"装備2のコード"_s;
        QTest::newRow("stray field at the end") << good + u",5"_s << u"装備2の量"_s;
        // Entries run from 0 to 30 and one is needed for the terminator, so the 31st group is
        // refused at its code.
        QTest::newRow("31 groups") << kHeader + groups(31, u"2,-,7"_s).join(u',') << u"装備31のコード"_s;
        // A piece has eleven ammunition slots, so the twelfth numeric amount is refused although
        // its group would still fit.
        QTest::newRow("12 amounts") << kHeader + groups(12, u"17,1,3"_s).join(u',') << u"装備12の量"_s;
    }
    void malformedLineIsRefused()
    {
        QFETCH(QString, line);
        QFETCH(QString, field);
        // The bad line sits third in the catalogue, over a piece that holds a design.
        World w = worldWith({kHeader + u"17,1,3,18,0.5,4"_s, good(), line});
        QVERIFY(Registration::RegisterFromCatalog(w.board, w.catalog, 6, 0).registered);
        // Damage makes a partial write visible: had the refused line reset the armour, this 1
        // would be gone.
        w.board.gMech.edit(6).iArmor[3] = 1;
        const MechRecord before = w.board.gMech[6];
        const auto ammoBefore = w.board.giAmmo;
        const auto namesBefore = w.board.gsAmmoName;

        const Registration::Outcome outcome = Registration::RegisterFromCatalog(w.board, w.catalog, 6, 2);

        QVERIFY(!outcome.registered);
        QVERIFY2(outcome.message.contains(u"GHUD.txt の 3 行目"_s), qPrintable(outcome.message));
        // Matching from the label to the line break requires the exact field name, not just the
        // start of a longer one.
        QVERIFY2(outcome.message.contains(u"項目："_s + field + u'\n'), qPrintable(outcome.message));
        QCOMPARE(w.board.gMech[6], before);
        QCOMPARE(w.board.giAmmo, ammoBefore);
        QCOMPARE(w.board.gsAmmoName, namesBefore);
    }

    // The limits themselves register: 30 groups, 11 amounts, a fraction rounded half to even.
    void limitsRegister()
    {
        // Nineteen groups without an amount and eleven with one make exactly 30. They fill entries
        // 0 to 29, leave entry 30 for the terminator and use all eleven slots.
        QStringList f =
            (kHeader + groups(19, u"2,-,7"_s).join(u',') + u","_s + groups(11, u"17,0.5,3"_s).join(u',')).split(u',');
        f[2] = u"52.5"_s;
        World w = worldWith({f.join(u',')});
        QVERIFY(Registration::RegisterFromCatalog(w.board, w.catalog, 23, 0).registered);
        // The weight 52.5 rounds to the even 52 rather than being refused.
        QCOMPARE(w.board.gMech[23].iWeight, qint16(52));
        QCOMPARE(w.board.gMech[23].iWeapon[29], qint16(17));
        QCOMPARE(w.board.gMech[23].iWeapon[30], qint16(99));
        QCOMPARE(w.board.gMech[23].iAmmoCount, qint16(11));
        // Half a ton at 200 rounds a ton, in the last slot.
        QCOMPARE(w.board.giAmmo[23][10], qint16(100));
    }

    // An empty ID is stored as written, and the piece then counts as unregistered.
    void emptyIdIsStored()
    {
        World w = worldWith({u",名無し,20,6,9,0,10,3,6,4,4,3,3,4,4,6,10,3,6,2,6,2,5,5,7,7,1,-,0"_s});
        // Registering reports success here, so success alone does not mean that IsRegistered will
        // answer true for the piece.
        QVERIFY(Registration::RegisterFromCatalog(w.board, w.catalog, 1, 0).registered);
        QCOMPARE(w.board.gMech[1].sName, u"名無し"_s);
        QVERIFY(!IsRegistered(w.board.gMech[1]));
        QCOMPARE(Registration::RegistrationText(w.board.gMech[1]), u"未登録"_s);
    }

    void markUnregistered()
    {
        World w = worldWith({});
        w.board.gMech.edit(0).sID = u"A"_s;
        w.board.gMech.edit(0).sStatus = u"良好"_s;
        w.board.gMech.edit(1).sID = u"B"_s;
        w.board.gMech.edit(1).sStatus = u"大破"_s;
        w.board.gMech.edit(2).sStatus = u"良好"_s; // a status without a design
        // Only pieces without an ID are rewritten. Piece 1 keeps 大破, while piece 2 loses its 良好
        // because no design stands behind it.
        Registration::MarkUnregistered(w.board);
        QCOMPARE(w.board.gMech[0].sStatus, u"良好"_s);
        QCOMPARE(w.board.gMech[1].sStatus, u"大破"_s);
        for (int p = 2; p < kPieceCount; ++p)
            QCOMPARE(w.board.gMech[p].sStatus, u"未登録"_s);
    }

    void showSummary()
    {
        // The negative heat sink figure is legal and must come out with its sign.
        World w = worldWith({u"GX-7,ミズナラ,45,4,6,4,-12,3,14,10,10,7,7,10,10,9,20,6,15,5,15,5,14,14,18,18,2,-,7"_s});
        QCOMPARE(Registration::ShowSummary(w.board.gMech[0], u"未設定1"_s),
                 u"　この機体は機体データが登録されていません。"_s);
        QVERIFY(Registration::RegisterFromCatalog(w.board, w.catalog, 0, 0).registered);
        QCOMPARE(
            Registration::ShowSummary(w.board.gMech[0], u"赤1号"_s),
            u"\u3000機体データ\uFF1A赤1号\r\n\u3000ID\uFF1AGX-7\r\n\u3000Name\uFF1Aミズナラ\r\n"
            u"\u3000Weight\uFF1A45\r\n\u3000WalkMP\uFF1A4  RunMP\uFF1A6  JumpMP\uFF1A4\r\n\u3000Heat Sink\uFF1A-12"_s);
    }

private:
    // An ordinary static function rather than a slot, so QtTest does not run it as a test.
    static QString good() { return kHeader + u"2,-,7"_s; }
};

QTEST_GUILESS_MAIN(Registration_test)
#include "Registration_test.moc"
