#pragma once

#include <QDialog>

struct GHMW_base;
struct Platform;
class DialogSteps;
class QComboBox;
class QLabel;
class QPushButton;

/// The registration dialog: registers a catalogue design to a piece, deletes a piece's
/// registration and shows a short summary of it. The catalogue is read at every opening.
class frmRegist : public QDialog {
    Q_OBJECT
public:
    /// The pieces are listed by the board's names.
    frmRegist(GHMW_base &base, const Platform &platform, QWidget *parent = nullptr);

    /// Brings the piece lists and the summary in line with the board (after an undo or redo).
    void ShowBoard();

private:
    void Form_Load();
    /// Reads the catalogue into gsCatalog and cboData; false when there is none to read.
    bool LoadCatalog();
    void cbolist_Click();
    void cmdRegist_Click();
    void cmdDelete_Click();
    void cmdShow_Click();
    void cmdEnd_Click();

    /// The piece chosen in cbolist, or -1 when no piece is listed.
    int piece() const;

    GHMW_base &m_base;
    const Platform &m_platform;
    DialogSteps *m_steps = nullptr; ///< Ctrl+Z and Ctrl+Y over this opening's registrations and deletions

    QComboBox *cbolist = nullptr;
    QComboBox *cboRegist = nullptr;
    QComboBox *cboData = nullptr;
    QLabel *lblSpec = nullptr;
    QPushButton *cmdRegist = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdShow = nullptr;
    QPushButton *cmdEnd = nullptr;
};
