// The board save through the real board window, onto places where writing fails for real: a
// clear error message, the old log byte-identical, nothing left behind, the board and the unit
// data unchanged, and the next save to a good place works.
#include "core/boardlog/BoardLogFormat.h"
#include "core/session/GHMW_base.h"
#include "support/BoardEdit.h"
#include "support/FaultyFileSystem.h"
#include "support/ScriptedSeams.h"
#include "ui/board/frmMap.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using FaultyFileSystem::FaultyPlace;
using FaultyFileSystem::WriteFault;
using Icon = MessageBoxSeam::Icon;
using Buttons = MessageBoxSeam::Buttons;

// Lets the fault be a column type, so that each row carries the enum value itself.
Q_DECLARE_METATYPE(FaultyFileSystem::WriteFault)

namespace {

// A missing file and an empty one both give empty bytes.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A board in play: pieces on the map, one with a design, a turn counted.
struct Fixture {
    // The order of these members matters. The folder must exist before the seams take its path,
    // and the base and the seams before the window that is built on them. Destruction runs the
    // other way, so the window goes first and the folder last.
    QTemporaryDir prog;
    GHMW_base base;
    ScriptedPlatform seams{prog.path()};
    frmMap board{base, seams.platform};

    Fixture()
    {
        EditBoard(base, [](Board &b) {
            // Takes pieces 0, 3, 6 and so on, each at its own spot: piece 3 stands at (1200, 900).
            for (int p = 0; p < kPieceCount; p += 3)
                b.state.pieces.edit(p).counter = {float(p * 400), float(p * 300), false};
            // Piece 3 is one of those placed by the loop, so the design belongs to a piece on the
            // map.
            MechRecord &m = b.gMech.edit(3);
            m.sID = u"GHX-25S"_s;
            m.sName = u"スズメ"_s;
            m.iArmor.fill(6);
            m.iAmmoCount = 1;
            m.sStatus = u"良好"_s;
            b.giAmmo.edit(3)[0] = 20;
            b.gsAmmoName.edit(3)[0] = u"Ammo(AC5)"_s;
            b.names[3] = u"隊長機"_s;
            b.turn = 7;
        });
        txtR()->setText(u"7R"_s);
    }

    // Widgets are found by object name. A renamed one gives a null pointer here, and the callers
    // use the result unchecked.
    QLineEdit *txtR() { return board.findChild<QLineEdit *>(u"txtR"_s); }
    QListWidget *lstMech() { return board.findChild<QListWidget *>(u"lstMech"_s); }
    void clickSave() { board.findChild<QPushButton *>(u"cmdSave"_s)->click(); }

    QStringList names() { return base.board().names; }
    // Built from the board as it is at the time of the call.
    QByteArray expectedBytes() { return BoardLogFormat::BuildFile(base.board()).bytes; }
};

// Everything a save must leave as it was.
struct Snapshot {
    // The members are copies, so a later change on the board shows up as a difference from them.
    BoardState board;
    QStringList names;
    QString turn;
    QString map;
    decltype(Board::gMech) mech;
    decltype(Board::giAmmo) ammo;
    decltype(Board::gsAmmoName) ammoNames;

    explicit Snapshot(Fixture &f)
        : board(f.base.board().state), names(f.names()), turn(f.txtR()->text()), map(f.base.board().mapFile),
          mech(f.base.board().gMech), ammo(f.base.board().giAmmo), ammoNames(f.base.board().gsAmmoName)
    {
    }
    // The defaulted comparison covers each member, so a newly added one is compared without
    // further work.
    bool operator==(const Snapshot &) const = default;
};

} // namespace

class SaveFaults_test : public QObject {
    Q_OBJECT
private slots:
    void failedSave_data()
    {
        QTest::addColumn<WriteFault>("fault");
        for (WriteFault fault : {WriteFault::FolderAtTarget, WriteFault::MissingFolder, WriteFault::FullDisk,
                                 WriteFault::SizeLimit, WriteFault::ReadOnly, WriteFault::NameTooLong})
            QTest::newRow(FaultyFileSystem::FaultName(fault)) << fault;
    }
    void failedSave()
    {
        QFETCH(WriteFault, fault);
        const FaultyPlace place(fault, u"board.log"_s, "C:\\old.jpg,3\r\n0,1,2,0,0,0,0,old\r\n");
        // A place that cannot be set up on this machine skips the row instead of failing it.
        if (!place.isReady())
            QSKIP(qPrintable(place.skipReason()));
        const auto files = place.snapshot();
        Fixture f;
        const Snapshot before(f);
        // Asked before the save, since it decides how many boxes appear: a file at the target
        // brings the overwrite question and then the error, otherwise there is just the error.
        const bool asksFirst = QFileInfo(place.target()).isFile();
        QTemporaryDir good;
        const QString goodPath = good.filePath(u"good.log"_s);
        // The first click gets the faulty target and the second one the good path. The single Ok
        // is for the overwrite question.
        f.seams.fileDialog.choices = {place.target(), goodPath};
        f.seams.messages.answers = {MessageBoxSeam::Answer::Ok};

        {
            // Kept in a block of its own so that the guard is gone before the checks read the
            // files and before the second save.
            const auto armed = place.arm();
            f.clickSave();
        }
        QCOMPARE(f.seams.messages.shown.size(), asksFirst ? 2 : 1);
        if (asksFirst)
            QCOMPARE(f.seams.messages.shown[0].buttons, Buttons::OkCancel);
        // Used only up to the second click, which adds an entry to the list and may move the
        // existing ones.
        const ScriptedMessageBox::Shown &shown = f.seams.messages.shown.last();
        QCOMPARE(shown.icon, Icon::Critical);
        QCOMPARE(shown.title, u"ログファイル保存エラー"_s);
        const QString head =
            u"盤面ログファイルを保存できませんでした。\n"_s + QDir::toNativeSeparators(place.target()) + u"\n理由："_s;
        QVERIFY2(shown.text.startsWith(head), qPrintable(shown.text));
        // The closing sentence starts on a new line, so a line break straight after the head would
        // mean that no reason was given.
        QVERIFY2(!shown.text.mid(head.size()).startsWith(u'\n'), "the reason is empty");
        QVERIFY(shown.text.endsWith(u"既存のファイルは変更されていません。"_s));
        QCOMPARE(contentOf(place.oldFile()), place.oldContent());
        QCOMPARE(place.snapshot(), files);
        QVERIFY(Snapshot(f) == before);

        // The board window goes on working: the next save to a good place succeeds.
        const qsizetype shownBefore = f.seams.messages.shown.size();
        // The good folder is new and empty, so there is no overwrite question and exactly one box
        // is added: from 1 to 2, or from 2 to 3.
        f.clickSave();
        QCOMPARE(f.seams.messages.shown.size(), shownBefore + 1);
        QCOMPARE(f.seams.messages.shown.last().text, u"盤面情報を記録しました。"_s);
        QCOMPARE(contentOf(goodPath), f.expectedBytes());
        QVERIFY(Snapshot(f) == before);
    }
};

// The board window is made of widgets, so this test needs a full application object, not the
// GUI-less one.
QTEST_MAIN(SaveFaults_test)
#include "SaveFaults_test.moc"
