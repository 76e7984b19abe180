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
    /// `pieceList` is the board's piece list: its selection is the piece shown.
    frmShow(GHMW_base &base, const Platform &platform, const QListWidget *pieceList, QWidget *parent = nullptr);

private:
    void Form_Load();
    void cmdEnd_Click();

    const GHMW_base &m_base;
    const QListWidget *m_pieceList;

    QListWidget *lstSpec = nullptr;
    QPushButton *cmdEnd = nullptr;
};
