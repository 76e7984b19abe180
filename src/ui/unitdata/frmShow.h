#pragma once

#include <QDialog>

struct GHMW_base;
struct Platform;
class QListWidget;
class QPushButton;

/// The data view: lists everything the record of the piece selected on the board holds.
/// Read-only; built afresh at every opening.
class frmShow : public QDialog {
    Q_OBJECT
public:
    /// Shows piece `piece` (0..23; any other number shows no piece) under its board name.
    frmShow(const GHMW_base &base, const Platform &platform, int piece, QWidget *parent = nullptr);

private:
    void Form_Load();
    void cmdEnd_Click();
    void cmdPrint_Click();
    void cmdPreview_Click();
    void cmdPdf_Click();

    const GHMW_base &m_base;
    const Platform &m_platform;
    const int m_piece;

    QListWidget *lstSpec = nullptr;
    QPushButton *cmdEnd = nullptr;
    // The piece's record sheet, beside the listing.
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdPreview = nullptr;
    QPushButton *cmdPdf = nullptr;
};
