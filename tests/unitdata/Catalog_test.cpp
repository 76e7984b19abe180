/*
 * Checks how the unit catalogue GHUD.txt is found in a folder, decoded, stripped of its enclosing
 * characters, listed as ID/name entries and finally registered on a board. The small tests each
 * write their files into a temporary folder of their own, so they share nothing and may run in any
 * order. The last test takes the real example catalogue through the whole path: LoadCatalog fills
 * the list of lines, and RegisterFromCatalog picks a line from it by index.
 */
#include "core/board/Board.h"
#include "core/common/TextFile.h"
#include "core/unitdata/Catalog.h"
#include "core/unitdata/CodeTables.h"
#include "core/unitdata/InitMechData.h"
#include "core/unitdata/Registration.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The double quotes are part of the line as it stands in a file; the ID reads as K-20 only once
// StripEnclosure has taken them off.
const QString kLine = u"\"K-20,カワセミ,20,6,9,6,10,3,6,4,4,3,3,4,4,6,10,3,6,2,6,2,5,5,7,7,2,-,7,17,0.5,3\""_s;

} // namespace

class Catalog_test : public QObject {
    Q_OBJECT
private slots:
    void stripEnclosure_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("kept");
        QTest::newRow("quotes") << u"\"A,B\""_s << u"A,B"_s;
        // Removal goes by position, not by character: the first and last go, here a pair of
        // Japanese brackets.
        QTest::newRow("any characters, unseen") << u"「ID,名前」"_s << u"ID,名前"_s;
        QTest::newRow("two characters") << u"\"\""_s << QString();
        // A single character cannot be both first and last of a pair; the result must be empty,
        // with no negative length on the way.
        QTest::newRow("one character") << u"\""_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void stripEnclosure()
    {
        QFETCH(QString, line);
        QFETCH(QString, kept);
        QCOMPARE(Catalog::StripEnclosure(line), kept);
    }

    void entryText_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("entry");
        QTest::newRow("design") << Catalog::StripEnclosure(kLine) << u"K-20/カワセミ"_s;
        // Spaces around a field survive, and whatever follows the second field is dropped: " A , B
        // ,3" gives " A / B ".
        QTest::newRow("fields as written") << u" A , B ,3"_s << u" A / B "_s;
        // The slash stays when the name is missing, so an empty line is listed as a lone "/".
        QTest::newRow("no name") << u"K-20"_s << u"K-20/"_s;
        QTest::newRow("empty") << QString() << u"/"_s;
    }
    void entryText()
    {
        QFETCH(QString, kept);
        QFETCH(QString, entry);
        QCOMPARE(Catalog::EntryText(kept), entry);
    }

    void findCatalogFile_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << QStringList{u"GHUD.txt"_s} << u"GHUD.txt"_s;
        QTest::newRow("lower case") << QStringList{u"ghud.txt"_s} << u"ghud.txt"_s;
        QTest::newRow("upper case") << QStringList{u"GHUD.TXT"_s} << u"GHUD.TXT"_s;
        // Both files can stand side by side only where file names are case-sensitive; the exact
        // spelling then wins over the other.
        QTest::newRow("exact name first") << QStringList{u"ghud.txt"_s, u"GHUD.txt"_s} << u"GHUD.txt"_s;
        QTest::newRow("similar names only") << QStringList{u"GHUD.txt.bak"_s, u"xGHUD.txt"_s, u"GHUD"_s} << QString();
        QTest::newRow("none") << QStringList{} << QString();
    }
    void findCatalogFile()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir prog;
        for (const QString &name : files)
            QVERIFY(writeFile(prog.filePath(name), kLine.toUtf8()));
        // An empty name stands for no match and must stay an empty string, since filePath("")
        // would give the folder itself.
        const QString expected = found.isEmpty() ? QString() : prog.filePath(found);
        QCOMPARE(Catalog::FindCatalogFile(prog.path()), expected);
    }

    // A folder called GHUD.txt must be passed over in the search, which gives Missing and not
    // Unreadable.
    void folderOfThatNameIsNoCatalogue()
    {
        QTemporaryDir prog;
        QVERIFY(QDir(prog.path()).mkdir(u"GHUD.txt"_s));
        QStringList catalog;
        QCOMPARE(Catalog::LoadCatalog(catalog, prog.path()).outcome, Catalog::LoadResult::Outcome::Missing);
    }

    // Every line is kept and listed, the broken and the empty one too, so the list matches the file.
    void everyLineIsRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A good line, one without any comma, an empty one, and one enclosed in single quotes.
        const QStringList lines{kLine, u"\"壊れた行\""_s, QString(), u"'B-1,Bad,x'"_s};
        QTest::newRow("CP932, CR LF") << TextFile::EncodeLines(lines);
        // The last newline closes the fourth line and must not give a fifth, empty entry; the BOM
        // must not end up in the first ID.
        QTest::newRow("UTF-8 with BOM, LF") << QByteArray("\xEF\xBB\xBF") + lines.join(u'\n').toUtf8() + '\n';
    }
    void everyLineIsRead()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir prog;
        QVERIFY(writeFile(prog.filePath(u"GHUD.txt"_s), bytes));
        // Five old lines against four in the file, so the test can tell overwriting from clearing:
        // "old 4" has to survive.
        QStringList catalog{u"old 0"_s, u"old 1"_s, u"old 2"_s, u"old 3"_s, u"old 4"_s};

        const Catalog::LoadResult loaded = Catalog::LoadCatalog(catalog, prog.path());

        QCOMPARE(loaded.outcome, Catalog::LoadResult::Outcome::Read);
        QCOMPARE(loaded.entries, (QStringList{u"K-20/カワセミ"_s, u"壊れた行/"_s, u"/"_s, u"B-1/Bad"_s}));
        // Overwritten from index 0; a line beyond the file's end is left, and nothing lists it.
        QCOMPARE(catalog,
                 (QStringList{Catalog::StripEnclosure(kLine), u"壊れた行"_s, QString(), u"B-1,Bad,x"_s, u"old 4"_s}));
    }

    // A file of no bytes counts as read, not as missing, and gives no entry at all, unlike an
    // empty line, which gives "/".
    void emptyFileHasNothingToList()
    {
        QTemporaryDir prog;
        QVERIFY(writeFile(prog.filePath(u"GHUD.txt"_s), {}));
        QStringList catalog;
        const Catalog::LoadResult loaded = Catalog::LoadCatalog(catalog, prog.path());
        QCOMPARE(loaded.outcome, Catalog::LoadResult::Outcome::Read);
        QVERIFY(loaded.entries.isEmpty());
        QVERIFY(catalog.isEmpty());
    }

    // Without a file the caller's list must stay as it was.
    void missingFile()
    {
        QTemporaryDir prog;
        QStringList catalog{u"kept"_s};
        const Catalog::LoadResult loaded = Catalog::LoadCatalog(catalog, prog.path());
        QCOMPARE(loaded.outcome, Catalog::LoadResult::Outcome::Missing);
        QVERIFY(loaded.entries.isEmpty());
        QCOMPARE(catalog, QStringList{u"kept"_s});
    }

    void unreadableFileSaysWhy()
    {
        QTemporaryDir prog;
        const QString path = prog.filePath(u"GHUD.txt"_s);
        if (geteuid() == 0) {
            // Permissions do not stop the superuser: a file that opens but cannot be read does.
            QVERIFY(QFile::link(u"/proc/self/mem"_s, path));
        } else {
            QVERIFY(writeFile(path, kLine.toUtf8()));
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
        }
        QStringList catalog;
        const Catalog::LoadResult loaded = Catalog::LoadCatalog(catalog, prog.path());
        QCOMPARE(loaded.outcome, Catalog::LoadResult::Outcome::Unreadable);
        // Only the opening sentence is fixed.
        QVERIFY(loaded.message.startsWith(u"機体データファイル「GHUD.txt」を読み込めませんでした。\n"_s));
        QVERIFY2(loaded.message.size() > 30, qPrintable(loaded.message));
        QVERIFY(catalog.isEmpty());
    }

    // The example catalogue beside the program: every design registers, and together they use
    // every equipment code, the largest lists the format allows, whole and half tons, with and
    // without jump jets.
    void exampleCatalogueRegistersEveryLine()
    {
        const QString examples = QDir::cleanPath(QStringLiteral(GH_TEST_DATA) + u"/../../../examples"_s);
        QFile raw(examples + u"/GHUD.txt"_s);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // The last line, too, has its closing quote and CR LF.
        QVERIFY(bytes.endsWith("\"\r\n"));
        // Equal counts mean that no LF stands without a CR before it.
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QVERIFY(!TextFile::DecodeLines(bytes).isEmpty());

        Board board;
        InitMechData(board);
        QStringList catalog;
        const Catalog::LoadResult loaded = Catalog::LoadCatalog(catalog, examples);
        QCOMPARE(loaded.outcome, Catalog::LoadResult::Outcome::Read);
        QCOMPARE(loaded.entries.size(), 12);
        QSet<int> codes;
        int mostGroups = 0;
        int mostSlots = 0;
        bool jumping = false, walkingOnly = false, wholeTon = false, halfTon = false;
        QSet<QString> ids;
        for (int i = 0; i < loaded.entries.size(); ++i) {
            // The index wraps round the pieces: with eight of them, design 8 would take piece 0
            // again. The record must therefore be checked in this same pass, before a later design
            // overwrites it.
            const Registration::Outcome outcome = Registration::RegisterFromCatalog(board, catalog, i % kPieceCount, i);
            QVERIFY2(outcome.registered, qPrintable(outcome.message));
            const MechRecord &m = board.gMech[i % kPieceCount];
            ids.insert(m.sID);
            // Index 0 is the head, whose structure is 3 for every design here.
            QCOMPARE(m.iStructMax[0], qint16(3));
            int k = 0;
            // The list ends at the kEquipmentEnd mark, so after the loop k is the number of
            // equipment groups in use.
            for (; m.iWeapon[k] != kEquipmentEnd; ++k) {
                codes.insert(m.iWeapon[k]);
                QVERIFY(!CodeTables::ArmorLocationName(m.iWeaponPart[k]).isEmpty());
                if (CodeTables::IsAmmunition(m.iWeapon[k])) {
                    // Amounts are kept as text and compared as text, so "1" and "0.5" must be
                    // spelt exactly so.
                    wholeTon |= m.sWeaponAmount[k] == u"1";
                    halfTon |= m.sWeaponAmount[k] == u"0.5";
                } else {
                    // Equipment that is not ammunition carries the amount "0", not an empty text.
                    QCOMPARE(m.sWeaponAmount[k], u"0"_s);
                }
            }
            mostGroups = std::max(mostGroups, k);
            mostSlots = std::max(mostSlots, int(m.iAmmoCount));
            // One design cannot set both flags, so the catalogue needs at least one with jump
            // movement and one without.
            jumping |= m.iMP[2] > 0;
            walkingOnly |= m.iMP[2] == 0;
        }
        // Twelve different IDs from twelve entries: no design is listed twice.
        QCOMPARE(ids.size(), 12);
        for (int code = 0; code <= 32; ++code)
            QVERIFY2(codes.contains(code), qPrintable(QString::number(code)));
        // The loop has found the 33 codes from 0 to 32, so a set of exactly 33 holds no other
        // code.
        QCOMPARE(codes.size(), 33);
        QCOMPARE(mostGroups, 30);
        QCOMPARE(mostSlots, 11);
        QVERIFY(jumping && walkingOnly && wholeTon && halfTon);
    }
};

// Runs under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(Catalog_test)
#include "Catalog_test.moc"
