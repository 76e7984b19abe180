#include "../board/BoardWorld.h"

#include "core/boardlog/BoardLogFormat.h"
#include "core/common/TextFile.h"
#include "ui/board/MapSurface.h"
#include "ui/board/cmMap.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using Icon = MessageBoxSeam::Icon;
using Buttons = MessageBoxSeam::Buttons;

Q_DECLARE_METATYPE(MessageBoxSeam::Icon)

namespace {

// A registered, damaged unit with `ammo` slots, different for every piece.
void fillUnit(Board &board, int p, int ammo)
{
    MechRecord &m = board.gMech.edit(p);
    m.sID = u"WHM-6R-%1"_s.arg(p);
    m.sName = u"ウォーハンマー%1"_s.arg(p);
    m.iWeight = qint16(70 - p);
    m.iHeatSink = qint16(18 + p % 3);
    m.iMP = {4, 6, qint16(p % 2 * 4)};
    for (int a = 0; a < kArmorLocations; ++a) {
        m.iArmorMax[a] = qint16(10 + 2 * a + p);
        m.iArmor[a] = qint16(m.iArmorMax[a] - (a * p) % 5);
    }
    for (int s = 0; s < kStructLocations; ++s) {
        m.iStructMax[s] = qint16(3 + s + p);
        m.iStruct[s] = qint16(m.iStructMax[s] - (s + p) % 3);
    }
    m.iAmmoCount = qint16(ammo);
    for (int k = 0; k < ammo; ++k) {
        board.giAmmo.edit(p)[k] = qint16(20 - k - p % 4);
        board.gsAmmoName.edit(p)[k] = u"Ammo(SRM%1)"_s.arg(2 * (k % 3 + 1));
    }
    for (int k = 0; k < kEquipmentEntries; ++k) {
        m.iWeapon[k] = qint16(k == 12 ? kEquipmentEnd : (3 * k + p) % 33);
        m.sWeaponAmount[k] = k % 4 == 0 ? u"1"_s : u"0"_s;
        m.iWeaponPart[k] = qint16((k + p) % kArmorLocations);
    }
    m.sStatus = p % 5 == 0 ? u"大破"_s : u"良好"_s;
}

// What a restore may change, taken whole so that "nothing changed" is one comparison.
struct Snapshot {
    BoardState board;
    QStringList names;
    decltype(Board::gMech) mech;
    decltype(Board::giAmmo) ammo;
    decltype(Board::gsAmmoName) ammoName;
    QString map;
    QSize picture;
    QString turn;
    bool minusEnabled = false;

    bool operator==(const Snapshot &) const = default;
};

// The program folder is also the working folder.
struct Fixture : BoardFixture {
    BoardDriver &w = *this;

    Snapshot snapshot()
    {
        return {w.base.board().state,
                w.base.board().names,
                w.base.board().gMech,
                w.base.board().giAmmo,
                w.base.board().gsAmmoName,
                w.base.board().mapFile,
                picMap()->PictureSize(),
                txtR()->text(),
                button(u"cmdMinus"_s)->isEnabled()};
    }

    /// A map chosen through the map button, and the dialog's and the boxes' records cleared.
    void chooseMap(const QString &path)
    {
        selectMap(path);
        QCOMPARE(w.base.board().mapFile, path);
        calls().clear();
        shown().clear();
    }

    void expectShown(int index, const QString &text, const QString &title, Icon icon)
    {
        QVERIFY2(index < shown().size(), qPrintable(u"message %1 not shown"_s.arg(index)));
        QCOMPARE(shown()[index].text, text);
        QCOMPARE(shown()[index].title, title);
        QCOMPARE(shown()[index].icon, icon);
        QCOMPARE(shown()[index].buttons, Buttons::Ok);
    }
    void expectAskForMap(int index)
    {
        expectShown(index, u"マップファイルを指定して下さい。"_s, u"盤面再現"_s, Icon::Information);
    }
};

// A piece line of a unit different from any other piece's, standing at (left, top), its
// facing marker beside it unless `markersAway`, its twist marker put away.
QString pieceLine(int p, float left, float top, const QString &name, int ammo = 2, bool markersAway = false)
{
    Board base;
    fillUnit(base, p, ammo);
    PieceState piece;
    piece.counter = {left, top, false};
    if (!markersAway)
        piece.facing = {left + 285, top - 165, false};
    piece.Caption = u"R%1"_s.arg(p);
    piece.BackColor = 0x00FF8000;
    return BoardLogFormat::BuildPieceLine(p, piece, name, base.gMech[p], base.giAmmo[p], base.gsAmmoName[p]);
}

} // namespace

class frmMap_Restore_test : public QObject {
    Q_OBJECT
private slots:
    void cancel_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("button") << false;
        QTest::newRow("menu item") << true;
    }
    // The dialog opens with the restore's settings; a cancel changes nothing and says so.
    void cancel()
    {
        QFETCH(bool, byMenu);
        Fixture f;
        const Snapshot before = f.snapshot();
        if (byMenu)
            f.w.board.findChild<QAction *>(u"mnuLoad"_s)->trigger();
        else
            f.restore(std::nullopt);
        QCOMPARE(f.calls().size(), 1);
        const ScriptedFileDialog::Call &call = f.calls()[0];
        QVERIFY(!call.save);
        QCOMPARE(call.request.initDir, f.prog.path());
        QCOMPARE(call.request.title, u"盤面ログファイル選択"_s);
        QCOMPARE(call.request.filter, u"ﾛｸﾞﾌｧｲﾙ(*.log)|*.log"_s);
        QCOMPARE(call.request.filterIndex, 1);
        QCOMPARE(call.request.flags, 4096);
        QCOMPARE(call.request.defaultExt, u"log"_s);
        QVERIFY(f.w.board.FileDialog().CancelError);
        QCOMPARE(f.shown().size(), 1);
        f.expectShown(0, u"盤面ログファイルの読込を中止しました。"_s, u"GHMW"_s, Icon::Information);
        QVERIFY(f.snapshot() == before);
    }

    void endsBeforeAnyChange_data()
    {
        QTest::addColumn<QString>("choice"); // "<logs>" stands for the log folder
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Icon>("icon");
        QTest::newRow("empty name") << QString() << u"盤面ログファイルが選択されていません。"_s
                                    << u"盤面ログファイル選択"_s << Icon::Exclamation;
        QTest::newRow("missing file") << u"<logs>/gone.log"_s << u"ログファイルが存在しません。盤面を読み込めません。"_s
                                      << u"ログファイル読込"_s << Icon::Information;
        QTest::newRow("a folder is no log")
            << u"<logs>/sub.log"_s << u"ログファイルが存在しません。盤面を読み込めません。"_s << u"ログファイル読込"_s
            << Icon::Information;
    }
    void endsBeforeAnyChange()
    {
        QFETCH(QString, choice);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(Icon, icon);
        Fixture f;
        QVERIFY(QDir(f.logs.path()).mkdir(u"sub.log"_s));
        const Snapshot before = f.snapshot();
        f.restore(QString(choice).replace(u"<logs>"_s, f.logs.path()));
        QCOMPARE(f.calls().size(), 1);
        QCOMPARE(f.shown().size(), 1);
        f.expectShown(0, text, title, icon);
        QVERIFY(f.snapshot() == before);
    }

    // A faulty line anywhere refuses the whole file, naming the line: the good lines before it
    // are not applied either.
    void malformedFileRefused()
    {
        Fixture f;
        const QString map = WritePicture(f.maps.path(), u"old.jpg"_s, 400, 300);
        f.chooseMap(map);
        f.button(u"cmdPlus"_s)->click();
        EditBoard(f.w.base, [](Board &b) { fillUnit(b, 3, 1); });
        const Snapshot before = f.snapshot();
        const QString log = f.writeLog({WritePicture(f.maps.path(), u"new.jpg"_s, 500, 500) + u",7"_s,
                                        pieceLine(3, 100, 200, u"新しい名前"_s), u"5,100,xx"_s});
        f.restore(log);
        QCOMPARE(f.calls().size(), 1); // no map dialog
        QCOMPARE(f.shown().size(), 1);
        f.expectShown(0,
                      u"盤面ログファイルの3行目の第3項目「駒の位置（左）」が数値ではありません（「xx」）。\n"
                      u"盤面は変更していません。"_s,
                      u"ログファイル読込"_s, Icon::Critical);
        QVERIFY(f.snapshot() == before);
    }

    // The stored path of this system: shown at once, no dialog and no message.
    void storedPathFound()
    {
        Fixture f;
        const QString map = WritePicture(f.maps.path(), u"forest.jpg"_s, 640, 480);
        const QString log = f.writeLog({map + u",3"_s, pieceLine(4, 610, 410, u"鉄槌"_s)});
        f.restore(log);
        QCOMPARE(f.calls().size(), 1);
        QVERIFY(f.shown().isEmpty());
        QCOMPARE(f.w.base.board().mapFile, map);
        QCOMPARE(f.picMap()->PictureSize(), QSize(640, 480));
        QCOMPARE(f.txtR()->text(), u"3R"_s);
        QVERIFY(f.button(u"cmdMinus"_s)->isEnabled());
        QCOMPARE(f.lstMech()->item(4)->text(), u"鉄槌"_s);
        QPushButton *counter = f.button(u"cmdMech_4"_s);
        QVERIFY(!counter->isHidden());
        QCOMPARE(counter->text(), u"R4"_s);
        QCOMPARE(f.w.base.board().state.pieces[4].counter, (BoardControl{610, 410, false}));
        // The log's name stays for the next save.
        QCOMPARE(f.w.board.FileDialog().FileName, log);
    }

    // The restore's map goes through the same decoding as the map selection: a map found
    // damaged while it decodes brings the message and the earlier map back, and the pieces
    // of the log still stand.
    void storedMapDamagedWhileDecoding()
    {
        Fixture f;
        const QString earlier = WritePicture(f.maps.path(), u"earlier.jpg"_s, 500, 400);
        f.chooseMap(earlier);
        QTRY_VERIFY_WITH_TIMEOUT(!f.picMap()->IsLoading(), 20000);
        QImage noisy(1600, 1200, QImage::Format_RGB32);
        for (int y = 0; y < noisy.height(); ++y)
            for (int x = 0; x < noisy.width(); ++x)
                noisy.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, (y * 3) & 0xFF));
        const QString cut = f.maps.path() + u"/cut.jpg"_s;
        QVERIFY(noisy.save(cut, "JPEG", 90));
        QFile file(cut);
        QVERIFY(file.resize(file.size() / 2));

        f.restore(f.writeLog({cut + u",3"_s, pieceLine(4, 610, 410, u"鉄槌"_s)}));
        QTRY_VERIFY_WITH_TIMEOUT(!f.picMap()->IsLoading(), 20000);
        QCOMPARE(f.shown().size(), 1);
        QCOMPARE(f.shown()[0].title, u"マップ選択"_s);
        QVERIFY(f.shown()[0].text.contains(cut));
        QCOMPARE(f.w.base.board().mapFile, earlier);
        QCOMPARE(f.picMap()->PictureSize(), QSize(500, 400));
        QCOMPARE(f.lstMech()->item(4)->text(), u"鉄槌"_s);
    }

    void foundInWorkingFolder_data()
    {
        QTest::addColumn<QString>("stored"); // "<maps>" stands for a folder without the map
        QTest::addColumn<QString>("onDisk");
        QTest::newRow("drive letter") << u"C:\\maps\\forest.jpg"_s << u"forest.jpg"_s;
        QTest::newRow("drive letter, other case") << u"C:\\maps\\Forest.JPG"_s << u"forest.jpg"_s;
        QTest::newRow("lower-case drive letter") << u"d:\\forest.jpg"_s << u"FOREST.jpg"_s;
        QTest::newRow("stored path gone") << u"<maps>/forest.jpg"_s << u"forest.jpg"_s;
    }
    // Not at the stored path: the file of that name in the working folder is shown, without
    // a question, and its path becomes the map name.
    void foundInWorkingFolder()
    {
        QFETCH(QString, stored);
        QFETCH(QString, onDisk);
        Fixture f;
        const QString map = WritePicture(f.prog.path(), onDisk, 320, 200);
        f.restore(f.writeLog({QString(stored).replace(u"<maps>"_s, f.maps.path()) + u",2"_s}));
        QCOMPARE(f.calls().size(), 1);
        QVERIFY(f.shown().isEmpty());
        QCOMPARE(f.w.base.gsFolder, f.prog.path() + u'/');
        QCOMPARE(f.w.base.board().mapFile, map);
        QCOMPARE(f.picMap()->PictureSize(), QSize(320, 200));
        QCOMPARE(f.txtR()->text(), u"2R"_s);
    }

    // A found file that is no picture: the map selection's message, then the user is asked.
    void foundFileUnreadable()
    {
        Fixture f;
        QFile bad(f.prog.filePath(u"forest.jpg"_s));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("no picture");
        bad.close();
        const QString chosen = WritePicture(f.maps.path(), u"other.jpg"_s, 300, 300);
        f.restore(f.writeLog({u"C:\\maps\\forest.jpg,1"_s}), {chosen});
        QCOMPARE(f.shown().size(), 2);
        QCOMPARE(f.shown()[0].title, u"マップ選択"_s);
        QCOMPARE(f.shown()[0].icon, Icon::Exclamation);
        f.expectAskForMap(1);
        QCOMPARE(f.w.base.board().mapFile, chosen);
        QCOMPARE(f.txtR()->text(), u"1R"_s);
    }

    void askForMap_data()
    {
        QTest::addColumn<int>("answer"); // 0 choose a picture, 1 cancel, 2 choose a file that is no picture
        QTest::newRow("chosen: goes on") << 0;
        QTest::newRow("cancelled: aborted") << 1;
        QTest::newRow("unreadable choice: aborted") << 2;
    }
    // Neither place has the map: the user is asked, with the bare name preset in the working
    // folder. Without a map shown the restore ends, and nothing has changed at all.
    void askForMap()
    {
        QFETCH(int, answer);
        Fixture f;
        const QString previous = WritePicture(f.maps.path(), u"previous.jpg"_s, 400, 300);
        f.chooseMap(previous);
        f.button(u"cmdPlus"_s)->click();
        const Snapshot before = f.snapshot();
        const QString chosen = WritePicture(f.maps.path(), u"chosen.jpg"_s, 700, 500);
        const QString notPicture = f.maps.filePath(u"text.jpg"_s);
        {
            QFile file(notPicture);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("text");
        }
        const QString log = f.writeLog({u"C:\\maps\\swamp.jpg,5"_s, pieceLine(2, 50, 60, u"二号機"_s)});
        const QList<std::optional<QString>> choices{chosen, std::nullopt, notPicture};
        f.restore(log, {choices[answer]});

        QCOMPARE(f.calls().size(), 2);
        const FileDialogRequest &map = f.calls()[1].request;
        QCOMPARE(map.title, u"戦闘マップ選択"_s);
        QCOMPARE(map.initDir, f.prog.path() + u'/');
        QCOMPARE(map.fileName, u"swamp.jpg"_s);
        f.expectAskForMap(0);
        QCOMPARE(f.w.board.FileDialog().FileName, log);
        if (answer == 0) {
            QCOMPARE(f.shown().size(), 1);
            QCOMPARE(f.w.base.board().mapFile, chosen);
            QCOMPARE(f.picMap()->PictureSize(), QSize(700, 500));
            QCOMPARE(f.txtR()->text(), u"5R"_s);
            QCOMPARE(f.lstMech()->item(2)->text(), u"二号機"_s);
            return;
        }
        const int abortAt = answer == 2 ? 2 : 1; // an unreadable choice has its own message first
        QCOMPARE(f.shown().size(), abortAt + 1);
        f.expectShown(abortAt, u"盤面再現処理を中断しました。"_s, u"盤面再現"_s, Icon::Information);
        QVERIFY(f.snapshot() == before);
        // The turn held underneath is the previous one too.
        f.button(u"cmdPlus"_s)->click();
        QCOMPARE(f.txtR()->text(), u"2R"_s);
    }

    void noMapFile_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::newRow("map chosen") << true;
        QTest::newRow("map choice cancelled") << false;
    }
    // NO_MAP_FILE always asks, without a preset; a cancel there keeps the map and still
    // restores every piece.
    void noMapFile()
    {
        QFETCH(bool, choose);
        Fixture f;
        const QString previous = WritePicture(f.maps.path(), u"previous.jpg"_s, 400, 300);
        f.chooseMap(previous);
        const QString chosen = WritePicture(f.maps.path(), u"chosen.jpg"_s, 700, 500);
        f.restore(f.writeLog({u"NO_MAP_FILE,4"_s, pieceLine(0, 10, 20, u"一号機"_s), pieceLine(23, 30, 40, u"末尾"_s)}),
                  {choose ? std::optional(chosen) : std::nullopt});
        QCOMPARE(f.calls().size(), 2);
        QCOMPARE(f.calls()[1].request.fileName, QString());
        f.expectAskForMap(0);
        if (choose) {
            QCOMPARE(f.shown().size(), 1);
            QCOMPARE(f.w.base.board().mapFile, chosen);
        } else {
            QCOMPARE(f.shown().size(), 2);
            f.expectShown(1, u"マップが選択されていません。"_s, u"マップ選択"_s, Icon::Exclamation);
            QCOMPARE(f.w.base.board().mapFile, previous);
            QCOMPARE(f.picMap()->PictureSize(), QSize(400, 300));
        }
        QCOMPARE(f.txtR()->text(), u"4R"_s);
        QCOMPARE(f.lstMech()->item(0)->text(), u"一号機"_s);
        QCOMPARE(f.lstMech()->item(23)->text(), u"末尾"_s);
        QCOMPARE(f.w.base.board().gMech[23].sID, u"WHM-6R-23"_s);
    }

    void turn_data()
    {
        QTest::addColumn<QString>("turnPart"); // behind the map path
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("minus");
        QTest::newRow("turn 3") << u",3"_s << u"3R"_s << true;
        QTest::newRow("turn 0") << u",0"_s << u"Start"_s << false;
        QTest::newRow("no comma") << QString() << u"Start"_s << false;
        QTest::newRow("no number") << u",abc"_s << u"Start"_s << false;
    }
    void turn()
    {
        QFETCH(QString, turnPart);
        QFETCH(QString, display);
        QFETCH(bool, minus);
        Fixture f;
        const QString map = WritePicture(f.maps.path(), u"forest.jpg"_s, 200, 200);
        for (int i = 0; i < 2; ++i)
            f.button(u"cmdPlus"_s)->click(); // "－" enabled before
        f.restore(f.writeLog({map + turnPart}));
        QVERIFY(f.shown().isEmpty());
        QCOMPARE(f.txtR()->text(), display);
        QCOMPARE(f.button(u"cmdMinus"_s)->isEnabled(), minus);
    }

    // The log is laid over the board: pieces without a line keep everything, a 0,0 marker is
    // put away, a put-away counter comes back, slots beyond a smaller count keep their values,
    // and empty lines are skipped.
    void laidOverTheBoard()
    {
        Fixture f;
        const QString map = WritePicture(f.maps.path(), u"forest.jpg"_s, 200, 200);
        const BoardState &board = f.w.base.board().state;
        EditBoard(f.w.base, [](Board &b) {
            b.state.pieces.edit(1).counter = {500, 600, false};
            b.state.pieces.edit(1).Caption = u"X"_s;
            b.names[1] = u"他陣営"_s;
            fillUnit(b, 1, 3);
            b.state.pieces.edit(3).facing = {900, 800, false};
            b.state.pieces.edit(3).twist = {700, 600, false};
            fillUnit(b, 3, 5);
        });
        const PieceState other = board.pieces[1];
        const MechRecord otherUnit = f.w.base.board().gMech[1];
        const auto otherAmmo = f.w.base.board().giAmmo[1];
        const std::array<qint16, kAmmoSlots> oldAmmo3 = f.w.base.board().giAmmo[3];

        const QString line3 = pieceLine(3, 1000, 2000, u"三号機"_s, 2, true);
        QVERIFY(line3.startsWith(u"3,2000,1000,0,0,0,0,"_s));
        f.restore(f.writeLog({QString(), map + u",1"_s, QString(), line3, QString()}));
        QVERIFY(f.shown().isEmpty());

        QCOMPARE(board.pieces[1], other);
        QCOMPARE(f.lstMech()->item(1)->text(), u"他陣営"_s);
        QCOMPARE(f.w.base.board().gMech[1], otherUnit);
        QCOMPARE(f.w.base.board().giAmmo[1], otherAmmo);

        const PieceState &p3 = board.pieces[3];
        QVERIFY(!p3.counter.PutAway);
        QVERIFY(p3.facing.PutAway);
        QVERIFY(p3.twist.PutAway);
        QCOMPARE(p3.facing.Left, 3.f * 240);
        QCOMPARE(f.lstMech()->item(3)->text(), u"三号機"_s);
        QCOMPARE(f.w.base.board().gMech[3].iAmmoCount, qint16(2));
        for (int k = 2; k < kAmmoSlots; ++k)
            QCOMPARE(f.w.base.board().giAmmo[3][k], oldAmmo3[k]);
        QVERIFY(!f.button(u"cmdMech_3"_s)->isHidden());
    }

    // A hand-made log with its header behind a piece line: every header is settled before
    // any piece changes, so an abort there leaves the pieces as they were.
    void headerAfterPieces()
    {
        Fixture f;
        const Snapshot before = f.snapshot();
        f.restore(f.writeLog({pieceLine(6, 10, 10, u"先行"_s), u"C:\\swamp.jpg,2"_s}), {std::nullopt});
        QCOMPARE(f.shown().size(), 2);
        f.expectAskForMap(0);
        f.expectShown(1, u"盤面再現処理を中断しました。"_s, u"盤面再現"_s, Icon::Information);
        QVERIFY(f.snapshot() == before);
    }

    // Save, restore into a fresh run, save again: the two files are the same, byte for byte,
    // for a full board of registered, damaged units.
    void saveRestoreSave()
    {
        QTemporaryDir logs;
        const QString first = logs.filePath(u"first.log"_s);
        const QString second = logs.filePath(u"second.log"_s);
        Fixture saved;
        const QString map = WritePicture(saved.maps.path(), u"battle.jpg"_s, 1200, 900);
        saved.chooseMap(map);
        for (int i = 0; i < 7; ++i)
            saved.button(u"cmdPlus"_s)->click();
        for (int p = 0; p < kPieceCount; ++p) {
            EditBoard(saved.w.base, [p](Board &b) {
                PieceState &piece = b.state.pieces.edit(p);
                piece.counter = {float(p * 437), float(p * 311 + 15), false};
                piece.facing = p % 3 ? BoardControl{float(p * 437 + 285), float(p * 311 - 150), false} : piece.facing;
                piece.twist = p % 4 ? BoardControl{float(p * 437 - 135), float(p * 311 + 255), false} : piece.twist;
                piece.Caption = u"機%1"_s.arg(p);
                piece.BackColor = qint32(0x00102030 + p);
                b.names[p] = u"第%1小隊"_s.arg(p + 1);
                fillUnit(b, p, p % (kAmmoSlots + 1));
            });
        }
        saved.w.seams.fileDialog.choices = {first};
        saved.button(u"cmdSave"_s)->click();
        QCOMPARE(ContentOf(first).count('\n'), 25);

        Fixture restored;
        restored.restore(first);
        QVERIFY(restored.shown().isEmpty());
        restored.w.seams.fileDialog.choices = {second};
        restored.button(u"cmdSave"_s)->click();
        QCOMPARE(restored.calls().last().request.fileName, first); // opened with the log's name
        QCOMPARE(ContentOf(second), ContentOf(first));
        QVERIFY(restored.snapshot() == saved.snapshot());
    }
};

QTEST_MAIN(frmMap_Restore_test)
#include "frmMap_Restore_test.moc"
