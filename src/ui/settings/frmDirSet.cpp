/*
 * Lets the user pick a working folder through a drive box and a folder list. The constructor
 * builds the controls, loads them and only then connects the signals. From there a change of drive
 * moves the folder list, and OK takes the list's open folder, writes it to the settings file and
 * then puts it in the shared GHMW_base. The dialog keeps references to that base and to the
 * Platform, so both must outlive it.
 */
#include "ui/settings/frmDirSet.h"

#include "core/common/SettingsFile.h"
#include "core/session/GHMW_base.h"
#include "platform/DriveListSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/widgets/DirListBox.h"
#include "ui/widgets/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

frmDirSet::frmDirSet(GHMW_base &base, const Platform &platform, QWidget *parent)
    : QDialog(parent), m_base(base), m_platform(platform)
{
    setObjectName(QStringLiteral("frmDirSet"));
    setWindowTitle(tr("GHMW：フォルダ設定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Twips::ToPixels(3840), Twips::ToPixels(2055));

    DrvList = new QComboBox(this);
    DrvList->setObjectName(QStringLiteral("DrvList"));
    Twips::Place(DrvList, 120, 120, 1215, 300);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    Twips::Place(cmdOK, 1440, 120, 1095, 375);

    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Places are in twips. This button ends at 2640 + 1095 = 3735, the same right edge as the
    // folder list below it (120 + 3615), so a change of width concerns both.
    Twips::Place(cmdCancel, 2640, 120, 1095, 375);

    DirList = new DirListBox(this);
    DirList->setObjectName(QStringLiteral("DirList"));
    Twips::Place(DirList, 120, 600, 3615, 1350);

    // Enter in the folder list opens the highlighted folder; the buttons take only clicks.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    // Before the connects, so that filling the drive box does not run DrvList_Change, which would
    // send the folder list to a drive instead of the current folder.
    Form_Load();

    connect(cmdOK, &QPushButton::clicked, this, &frmDirSet::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDirSet::cmdCancel_Click);
    connect(DrvList, &QComboBox::currentIndexChanged, this, &frmDirSet::DrvList_Change);
}

void frmDirSet::Form_Load()
{
    const QString current = QDir::currentPath();
    const QStringList drives = m_platform.drives.Drives();
    DrvList->addItems(drives);
    // The drive that holds the current folder: the longest root that is a prefix of it.
    int best = 0;
    for (int i = 0; i < drives.size(); ++i) {
        const QString root = drives[i].endsWith(u'/') ? drives[i] : drives[i] + u'/';
        if ((current + u'/').startsWith(root) && root.size() > drives[best].size())
            best = i;
    }
    DrvList->setCurrentIndex(drives.isEmpty() ? -1 : best);
    // The list starts at the process's current folder, not at the folder held in m_base.
    DirList->SetPath(current);
}

void frmDirSet::cmdOK_Click()
{
    // A root gives "//": the open folder's path already ends in the separator.
    const QString folder = DirList->Path() + u'/';
    QString error;
    // The file comes first: when it can't be written, gsFolder keeps its old value and the dialog
    // stays open for another try or a cancel. Memory and file thus change together.
    if (!SettingsFile::Write(m_platform.programFolder, folder, &error)) {
        m_platform.messages.Show(this,
                                 tr("設定ファイル「%1」に書き込めませんでした。\n%2")
                                     .arg(SettingsFile::SettingsPath(m_platform.programFolder), error),
                                 tr("フォルダ設定"), MessageBoxSeam::Icon::Exclamation, MessageBoxSeam::Buttons::Ok);
        return;
    }
    m_base.gsFolder = folder;
    accept();
}

void frmDirSet::cmdCancel_Click()
{
    // Nothing has been stored before OK, so leaving needs no undoing.
    reject();
}

void frmDirSet::DrvList_Change()
{
    // A drive that is not ready leaves the list where it was, without a word.
    const QString drive = DrvList->currentText();
    // The text is empty when the box has no drive selected.
    if (drive.isEmpty() || !m_platform.drives.IsReady(drive))
        return;
    DirList->SetPath(drive);
}
