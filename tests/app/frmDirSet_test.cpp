/*
 * Works the folder dialog through its own controls and checks what it leaves behind. The tests
 * make a temporary program folder, a session object and scripted seams for message boxes and
 * drives, hand them to a dialog and find its controls by object name. OK takes the open folder,
 * with a separator added, to both gsFolder and GHCF.ini; Cancel, or a write that fails, leaves
 * gsFolder as it was. The session object and the seams are declared before the dialog, so they
 * outlive it.
 */
#include "core/session/GHMW_base.h"
#include "support/ScriptedSeams.h"
#include "ui/settings/frmDirSet.h"
#include "ui/widgets/DirListBox.h"
#include "ui/widgets/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class frmDirSet_test : public QObject {
    Q_OBJECT
private:
    // Gives nothing both for a missing and for an empty file. The exact bytes show the line end
    // and that there is one line only.
    static QByteArray settingsBytes(const QString &prog)
    {
        QFile f(prog + u"/GHCF.ini"_s);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void layout()
    {
        QTemporaryDir prog;
        GHMW_base base;
        ScriptedPlatform seams(prog.path());
        frmDirSet dialog(base, seams.platform);
        QCOMPARE(dialog.windowTitle(), u"GHMW：フォルダ設定"_s);
        QCOMPARE(dialog.findChild<QPushButton *>(u"cmdOK"_s)->text(), u"OK"_s);
        QCOMPARE(dialog.findChild<QPushButton *>(u"cmdCancel"_s)->text(), u"Cancel"_s);
        // It opens on the process's current folder.
        QCOMPARE(dialog.findChild<DirListBox *>(u"DirList"_s)->Path(), QDir::currentPath());
        // The layout's outer size, 3840 × 2055 twips, fixed.
        const QSize size(Twips::ToPixels(3840), Twips::ToPixels(2055));
        // Equal minimum and maximum are what makes the size fixed.
        QCOMPARE(dialog.minimumSize(), size);
        QCOMPARE(dialog.maximumSize(), size);
    }

    void okTwiceLeavesOneLine()
    {
        QTemporaryDir prog;
        QTemporaryDir work;
        QDir(work.path()).mkpath(u"first"_s);
        QDir(work.path()).mkpath(u"second"_s);
        GHMW_base base;
        ScriptedPlatform seams(prog.path());
        // A new dialog each time over the same session object and program folder, so the second OK
        // meets the file the first one wrote.
        for (const QString &sub : {u"first"_s, u"second"_s}) {
            frmDirSet dialog(base, seams.platform);
            auto *list = dialog.findChild<DirListBox *>(u"DirList"_s);
            QVERIFY(list->SetPath(work.path() + u'/' + sub));
            // A highlighted entry does not count: only the open folder does.
            list->setCurrentRow(0);
            dialog.findChild<QPushButton *>(u"cmdOK"_s)->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        const QString second = work.path() + u"/second/"_s;
        // The second folder replaces the first in the file; an appended line would show here as
        // first and second together.
        QCOMPARE(settingsBytes(prog.path()), second.toUtf8() + "\r\n");
        QCOMPARE(base.gsFolder, second);
    }

    void rootGivesTwoSeparators()
    {
        QTemporaryDir prog;
        GHMW_base base;
        ScriptedPlatform seams(prog.path());
        frmDirSet dialog(base, seams.platform);
        dialog.findChild<DirListBox *>(u"DirList"_s)->SetPath(u"/"_s);
        dialog.findChild<QPushButton *>(u"cmdOK"_s)->click();
        // The separator is added without a look at the path's end, so the root / becomes //. The
        // doubled form is expected both in memory and in the file.
        QCOMPARE(base.gsFolder, u"//"_s);
        QCOMPARE(settingsBytes(prog.path()), QByteArray("//\r\n"));
    }

    void cancelChangesNothing()
    {
        QTemporaryDir prog;
        GHMW_base base;
        base.gsFolder = u"/before/"_s;
        ScriptedPlatform seams(prog.path());
        frmDirSet dialog(base, seams.platform);
        dialog.findChild<DirListBox *>(u"DirList"_s)->SetPath(u"/"_s);
        dialog.findChild<QPushButton *>(u"cmdCancel"_s)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(base.gsFolder, u"/before/"_s);
        // Cancel does not even make an empty settings file.
        QVERIFY(!QFile::exists(prog.path() + u"/GHCF.ini"_s));
    }

    // Tests run as root, so a read-only mode stops nothing: a folder where the settings file
    // must go makes the write fail for real.
    void unwritableSettingsFile()
    {
        QTemporaryDir prog;
        QVERIFY(QDir(prog.path()).mkpath(u"GHCF.ini"_s));
        GHMW_base base;
        base.gsFolder = u"/before/"_s;
        ScriptedPlatform seams(prog.path());
        frmDirSet dialog(base, seams.platform);
        dialog.show();
        dialog.findChild<DirListBox *>(u"DirList"_s)->SetPath(u"/"_s);
        dialog.findChild<QPushButton *>(u"cmdOK"_s)->click();
        // One message, and the dialog stays open on the chosen folder. gsFolder may change only
        // after the write has worked, or a failed OK would still move the working folder.
        QCOMPARE(seams.messages.shown.size(), 1);
        QVERIFY(seams.messages.shown[0].text.contains(u"GHCF.ini"_s));
        QCOMPARE(seams.messages.shown[0].icon, MessageBoxSeam::Icon::Exclamation);
        QCOMPARE(base.gsFolder, u"/before/"_s);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.findChild<DirListBox *>(u"DirList"_s)->Path(), u"/"_s);
    }

    void driveNotReadyKeepsTheList()
    {
        QTemporaryDir prog;
        QTemporaryDir other;
        GHMW_base base;
        ScriptedPlatform seams(prog.path());
        // Index 1 in the combo box is the second folder given here, index 2 the drive that is not
        // ready.
        seams.drives.drives = {u"/"_s, other.path(), u"/media/cdrom"_s};
        seams.drives.notReady = {u"/media/cdrom"_s};
        frmDirSet dialog(base, seams.platform);
        auto *list = dialog.findChild<DirListBox *>(u"DirList"_s);
        auto *drives = dialog.findChild<QComboBox *>(u"DrvList"_s);
        drives->setCurrentIndex(1);
        QCOMPARE(list->Path(), other.path());
        drives->setCurrentIndex(2);
        // The refused drive leaves the list on the last folder that opened, with no message.
        QCOMPARE(list->Path(), other.path());
        QVERIFY(seams.messages.shown.isEmpty());
    }
};

QTEST_MAIN(frmDirSet_test)
#include "frmDirSet_test.moc"
