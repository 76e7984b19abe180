// The board's record sheets on paper and in PDF, from the unit-data menu: the chosen piece's
// or every registered piece's, one sheet a page.
#include "ui/board/frmMap.h"

#include "core/print/RecordSheet.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/print/PrintOutput.h"

#include <QListWidget>
#include <QMenu>
#include <QMenuBar>

// Appends to the unit-data menu, which must already be in the menu bar under the object name
// mnuKitai: findChild looks it up by that name and the result is used straight away.
void frmMap::buildPrintMenu()
{
    auto *mnuKitai = menuBar()->findChild<QMenu *>(QStringLiteral("mnuKitai"));
    // Takes a member function pointer so that one connect serves all six entries.
    const auto item = [this, mnuKitai](const QString &name, const QString &caption, void (frmMap::*handler)()) {
        QAction *action = mnuKitai->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnuKitai->addSeparator()->setObjectName(QStringLiteral("mnuSepSheet"));
    item(QStringLiteral("mnuSheetPrint"), tr("記録用紙を印刷…"), &frmMap::mnuSheetPrint_Click);
    item(QStringLiteral("mnuSheetPreview"), tr("記録用紙の印刷プレビュー…"), &frmMap::mnuSheetPreview_Click);
    item(QStringLiteral("mnuSheetPdf"), tr("記録用紙をPDFに保存…"), &frmMap::mnuSheetPdf_Click);
    mnuKitai->addSeparator()->setObjectName(QStringLiteral("mnuSepSheets"));
    item(QStringLiteral("mnuSheetsPrint"), tr("全機体の記録用紙を印刷…"), &frmMap::mnuSheetsPrint_Click);
    item(QStringLiteral("mnuSheetsPreview"), tr("全機体の記録用紙の印刷プレビュー…"), &frmMap::mnuSheetsPreview_Click);
    item(QStringLiteral("mnuSheetsPdf"), tr("全機体の記録用紙をPDFに保存…"), &frmMap::mnuSheetsPdf_Click);
}

// An empty result means the user has already been told that there is nothing to print, so the
// caller just stops. That can happen only when every is true; for a single piece a document always
// comes back, built from the current row of lstMech.
std::optional<PrintDocument> frmMap::sheetsToPrint(bool every)
{
    if (!every)
        return PrintDocument::Sheets({RecordSheet::Build(board(), lstMech->currentRow())});
    const QList<RecordSheet::Sheet> sheets = RecordSheet::BuildRegistered(board());
    if (sheets.isEmpty()) {
        m_platform.messages.Show(this, tr("機体データが登録された機体がありません。"), QString(),
                                 MessageBoxSeam::Icon::Information, MessageBoxSeam::Buttons::Ok);
        return std::nullopt;
    }
    return PrintDocument::Sheets(sheets);
}

// All six menu handlers end here; they differ only in the two arguments. The document is built
// before any output is opened, so with no registered piece the message appears and no print,
// preview or save step follows.
void frmMap::printSheets(bool every, SheetOutput output)
{
    const std::optional<PrintDocument> document = sheetsToPrint(every);
    if (!document)
        return;
    switch (output) {
    case SheetOutput::Print:
        PrintOutput::Print(this, *document);
        break;
    case SheetOutput::Preview:
        PrintOutput::Preview(this, *document);
        break;
    case SheetOutput::Pdf: {
        // A file of all the sheets gets a fixed, translated name, as it belongs to no single
        // piece; a single sheet's name is derived from the name of the piece in the same row that
        // sheetsToPrint used.
        const QString name = every ? tr("記録用紙.pdf") : RecordSheet::PdfFileName(board().Name(lstMech->currentRow()));
        PrintOutput::SavePdf(this, m_platform, m_base.gsFolder, name, *document);
        break;
    }
    }
}

void frmMap::mnuSheetPrint_Click()
{
    printSheets(false, SheetOutput::Print);
}
void frmMap::mnuSheetPreview_Click()
{
    printSheets(false, SheetOutput::Preview);
}
void frmMap::mnuSheetPdf_Click()
{
    printSheets(false, SheetOutput::Pdf);
}
void frmMap::mnuSheetsPrint_Click()
{
    printSheets(true, SheetOutput::Print);
}
void frmMap::mnuSheetsPreview_Click()
{
    printSheets(true, SheetOutput::Preview);
}
void frmMap::mnuSheetsPdf_Click()
{
    printSheets(true, SheetOutput::Pdf);
}
