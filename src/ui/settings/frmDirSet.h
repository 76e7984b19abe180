#pragma once

#include <QDialog>

struct GHMW_base;
struct Platform;
class DirListBox;
class QComboBox;
class QPushButton;

/// The folder dialog: chooses the working folder and writes it to the settings file.
class frmDirSet : public QDialog {
    Q_OBJECT
public:
    frmDirSet(GHMW_base &base, const Platform &platform, QWidget *parent = nullptr);

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void DrvList_Change();

    GHMW_base &m_base;
    const Platform &m_platform;

    QComboBox *DrvList = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
    DirListBox *DirList = nullptr;
};
