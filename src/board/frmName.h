#pragma once

#include <QDialog>

#include <array>

struct GHMW_base;
struct Platform;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// The piece rename dialog: a new name, one of ten counter colours and a mark, handed to and
/// from the board window through glPieceColor, gsPieceMark and gsNewName.
class frmName : public QDialog {
    Q_OBJECT
public:
    frmName(GHMW_base &base, const Platform &platform, QWidget *parent = nullptr);

    /// The window frame counts as Cancel.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void txtName_KeyPress(int KeyAscii);

    GHMW_base &m_base;
    const Platform &m_platform;

    QLabel *Label1 = nullptr;
    QLineEdit *txtName = nullptr;
    QLabel *Label2 = nullptr;
    std::array<QRadioButton *, 10> Option1{};
    QLabel *Label3 = nullptr;
    QLineEdit *txtMark = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
