#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

/// The program's name and version and the libraries it is built on, with their versions.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    /// The libraries, one line each: name and version.
    static QStringList Libraries();

    QLabel *lblName = nullptr;
    QLabel *lblLibraries = nullptr;
    QPushButton *cmdOK = nullptr;
};
