#pragma once

#include <QDialog>
#include <QStringList>

struct GHMW_base;
struct Platform;
class DialogSteps;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

/// The damage dialog: applies weapon, physical-attack and fall damage to a piece's unit one hit
/// at a time, spends ammunition and takes back wrongly entered damage, reporting each event.
class frmDamage : public QDialog {
    Q_OBJECT
public:
    /// The board's pieces, by their names in piece order, are the targets.
    frmDamage(GHMW_base &base, const Platform &platform, QWidget *parent = nullptr);

    /// Brings the target and ammunition lists and the message in line with the board (after an
    /// undo or redo).
    void ShowBoard();

    /// What the dialog shows beside the board, as an undo puts it back: the damage box and the
    /// message.
    QStringList View() const;
    void ShowView(const QStringList &view);

private:
    void Form_Load();
    void cboFor_Click();
    void cboWeapon_Click();
    void cmdApply_Click();
    void cmdUse_Click();
    void cmdRepair_Click();
    void cmdEnd_Click();

    /// The damage of a weapon index for this press; also kept in giDamage.
    qint16 WeaponDamage(qint16 index);
    /// The chosen piece 0..23, or -1 when there is none.
    int chosenPiece() const;
    void report(const QStringList &lines);

    GHMW_base &m_base;
    const Platform &m_platform;
    DialogSteps *m_steps = nullptr; ///< Ctrl+Z and Ctrl+Y over this opening's presses

    // Form variables.
    qint16 giDamage = 0; ///< points this press deals to the chosen hit location
    qint16 igDPoint = 0; ///< running remainder of the transfer chain; 0 between presses

    QLabel *Label1 = nullptr;
    QComboBox *cboFor = nullptr;
    QFrame *Line3 = nullptr;
    QComboBox *cboWeapon = nullptr;
    QComboBox *cboParts = nullptr;
    QPushButton *cmdApply = nullptr;
    QLineEdit *txtDamage = nullptr;
    QPushButton *cmdRepair = nullptr;
    QFrame *Line1 = nullptr;
    QComboBox *cboAmmoType = nullptr;
    QPushButton *cmdUse = nullptr;
    QListWidget *lstDmgRep = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *cmdEnd = nullptr;
};
