// The crash-safe writer and the folder dialog's settings write on places where writing fails
// for real: each ends in a clear failure, the old file byte-identical, nothing left behind,
// and a later write to a good place works.
#include "core/common/SettingsFile.h"
#include "core/common/TextFile.h"
#include "core/session/GHMW_base.h"
#include "platform/MessageBoxSeam.h"
#include "support/FaultyFileSystem.h"
#include "support/ScriptedSeams.h"
#include "ui/settings/frmDirSet.h"
#include "ui/widgets/DirListBox.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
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

void addFaultRows()
{
    QTest::addColumn<WriteFault>("fault");
    for (WriteFault fault : {WriteFault::FolderAtTarget, WriteFault::MissingFolder, WriteFault::FullDisk,
                             WriteFault::SizeLimit, WriteFault::ReadOnly, WriteFault::NameTooLong})
        QTest::newRow(FaultyFileSystem::FaultName(fault)) << fault;
}

} // namespace

class WriterFaults_test : public QObject {
    Q_OBJECT
private slots:
    void writeBytes_data() { addFaultRows(); }
    void writeBytes()
    {
        QFETCH(WriteFault, fault);
        const FaultyPlace place(fault, u"GHCF.ini"_s, "/old/folder/\r\n");
        if (!place.isReady())
            QSKIP(qPrintable(place.skipReason()));
        const auto files = place.snapshot();
        const QByteArray bytes = QByteArray(2000, 'x') + "\r\n";

        QString error;
        bool written = true;
        {
            const auto armed = place.arm();
            written = TextFile::WriteBytes(place.target(), bytes, &error);
        }
        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QCOMPARE(contentOf(place.oldFile()), place.oldContent());
        QCOMPARE(place.snapshot(), files); // no temporary file left behind

        QTemporaryDir good;
        QVERIFY(TextFile::WriteBytes(good.filePath(u"GHCF.ini"_s), bytes, &error));
        QCOMPARE(contentOf(good.filePath(u"GHCF.ini"_s)), bytes);
    }

    void folderDialogOk_data() { addFaultRows(); }
    // OK in the folder dialog over a program folder where GHCF.ini cannot be written: a message
    // that names the file and why, the working folder and the dialog as they were.
    void folderDialogOk()
    {
        QFETCH(WriteFault, fault);
        const FaultyPlace place(fault, u"GHCF.ini"_s, "/old/folder/\r\n");
        if (!place.isReady())
            QSKIP(qPrintable(place.skipReason()));
        const auto files = place.snapshot();
        QTemporaryDir chosen;

        GHMW_base base;
        base.gsFolder = u"/before/"_s;
        ScriptedPlatform seams(place.folder());
        frmDirSet dialog(base, seams.platform);
        dialog.show();
        auto *dirList = dialog.findChild<DirListBox *>(u"DirList"_s);
        dirList->SetPath(chosen.path());
        {
            const auto armed = place.arm();
            dialog.findChild<QPushButton *>(u"cmdOK"_s)->click();
        }
        QCOMPARE(seams.messages.shown.size(), 1);
        const ScriptedMessageBox::Shown &shown = seams.messages.shown[0];
        QCOMPARE(shown.icon, MessageBoxSeam::Icon::Exclamation);
        QCOMPARE(shown.title, u"フォルダ設定"_s);
        const QString head =
            u"設定ファイル「%1」に書き込めませんでした。\n"_s.arg(SettingsFile::SettingsPath(place.folder()));
        QVERIFY2(shown.text.startsWith(head) && shown.text.size() > head.size(), qPrintable(shown.text));
        QCOMPARE(base.gsFolder, u"/before/"_s);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dirList->Path(), chosen.path());
        QCOMPARE(contentOf(place.oldFile()), place.oldContent());
        QCOMPARE(place.snapshot(), files);

        // The dialog still works: a fresh one over a good program folder writes and sets it.
        dialog.findChild<QPushButton *>(u"cmdCancel"_s)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QTemporaryDir goodProgram;
        ScriptedPlatform goodSeams(goodProgram.path());
        frmDirSet again(base, goodSeams.platform);
        again.show();
        again.findChild<DirListBox *>(u"DirList"_s)->SetPath(chosen.path());
        again.findChild<QPushButton *>(u"cmdOK"_s)->click();
        QVERIFY(goodSeams.messages.shown.isEmpty());
        QCOMPARE(base.gsFolder, chosen.path() + u'/');
        QCOMPARE(TextFile::ReadLines(SettingsFile::SettingsPath(goodProgram.path())).lines,
                 QStringList{chosen.path() + u'/'});
    }
};

QTEST_MAIN(WriterFaults_test)
#include "WriterFaults_test.moc"
