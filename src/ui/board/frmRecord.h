#pragma once

#include "core/print/RecordPrint.h"

#include <QDialog>
#include <QStringList>
#include <QTranslator>

struct GHMW_base;
struct Platform;
class QComboBox;
class QListView;
class QPushButton;
class RecordList;

/// The record window "行動記録": the game's record, newest last, for every piece or one; the
/// lines shown can be copied or saved as a text file. It stays open beside the board and
/// follows every change.
class frmRecord : public QDialog {
    Q_OBJECT
public:
    frmRecord(const GHMW_base &base, const Platform &platform, QWidget *parent = nullptr);

    /// Brings the list in line with the record and the filter with the board's names; run at
    /// every change of the board. Only the lines that changed are taken out or put in, so a
    /// step costs what it changed, not the record's length.
    void ShowRecord();

private:
    void cboPiece_Click();
    void cmdCopy_Click();
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdPdf_Click();
    /// The lines shown, with the map and today's date, as they are printed.
    RecordPrint::Document printed() const;
    /// The record's lines the filter lets through.
    QStringList shownLines() const;
    /// Every name piece `piece` may have in a record, whichever language wrote it.
    QStringList namesOf(int piece) const;

    const GHMW_base &m_base;
    const Platform &m_platform;

    QComboBox *cboPiece = nullptr;
    RecordList *m_lines = nullptr; ///< the lines the filter lets through, as the list shows them
    QTranslator m_english;         ///< the English texts, not installed: the names a record in English gives
    QListView *lstRecord = nullptr;
    QPushButton *cmdCopy = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdPdf = nullptr;
};
