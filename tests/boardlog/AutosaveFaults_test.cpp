// The autosave onto program folders where writing fails for real: the failure is told once
// per run, the previous autosave stays byte-identical, the board is not touched, and the
// board window goes on working.
#include "core/session/GHMW_base.h"
#include "support/FaultyFileSystem.h"
#include "support/ScriptedSeams.h"
#include "ui/board/frmMap.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using FaultyFileSystem::FaultyPlace;
using FaultyFileSystem::WriteFault;

Q_DECLARE_METATYPE(FaultyFileSystem::WriteFault)

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class AutosaveFaults_test : public QObject {
    Q_OBJECT
private slots:
    void failedAutosave_data()
    {
        QTest::addColumn<WriteFault>("fault");
        for (WriteFault fault : {WriteFault::FolderAtTarget, WriteFault::MissingFolder, WriteFault::FullDisk,
                                 WriteFault::SizeLimit, WriteFault::ReadOnly, WriteFault::NameTooLong})
            QTest::newRow(FaultyFileSystem::FaultName(fault)) << fault;
    }
    void failedAutosave()
    {
        QFETCH(WriteFault, fault);
        const FaultyPlace place(fault, u"autosave.log"_s, "NO_MAP_FILE,9\r\n0,1,2,0,0,0,0,crashed game\r\n");
        if (!place.isReady())
            QSKIP(qPrintable(place.skipReason()));

        GHMW_base base;
        ScriptedPlatform seams(place.folder());
        frmMap board(base, seams.platform);
        auto *cmdPlus = board.findChild<QPushButton *>(u"cmdPlus"_s);
        auto *txtR = board.findChild<QLineEdit *>(u"txtR"_s);
        const BoardState pieces = base.board().state;
        {
            const auto armed = place.arm();
            cmdPlus->click();
            cmdPlus->click();
        }
        // Told once, not at every click.
        QCOMPARE(seams.messages.shown.size(), 1);
        const ScriptedMessageBox::Shown &shown = seams.messages.shown[0];
        QCOMPARE(shown.title, u"自動保存"_s);
        QCOMPARE(shown.icon, MessageBoxSeam::Icon::Exclamation);
        QVERIFY2(shown.text.startsWith(u"盤面を自動保存できませんでした。"_s), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(u"理由："_s), qPrintable(shown.text));
        // The previous run's board is still there, whatever failed.
        QCOMPARE(contentOf(place.oldFile()), place.oldContent());
        // The board went on: the turn counted, the pieces as they were.
        QCOMPARE(txtR->text(), u"2R"_s);
        QVERIFY(base.board().state == pieces);
        board.findChild<QPushButton *>(u"cmdMinus"_s)->click();
        QCOMPARE(txtR->text(), u"1R"_s);
        QCOMPARE(seams.messages.shown.size(), 1);
    }
};

QTEST_MAIN(AutosaveFaults_test)
#include "AutosaveFaults_test.moc"
