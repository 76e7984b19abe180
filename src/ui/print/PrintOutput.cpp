/*
 * Sends a PrintDocument to a printer, a print preview or a PDF file. This code prepares the device
 * and its margins, and PrintDocument::Paint draws the pages on it. For a PDF, SavePdf asks for the
 * path and hands WritePdf to RunAside, which runs it on a second thread. The two threads share an
 * AsideProgress: page counts go out to the dialog and the stop request comes back in. WritePdf
 * shows nothing itself but returns its error text, which SavePdf puts in a message box once the
 * thread has ended.
 */
#include "ui/print/PrintOutput.h"

#include "platform/FileDialogSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/print/RunAside.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>

namespace PrintOutput {

namespace {

// Margins around every page, within what printers reach.
const QMarginsF kMarginsMm(12, 12, 12, 12);

} // namespace

QString PdfTitle()
{
    return QCoreApplication::translate("PrintOutput", "PDFに保存");
}
QString PdfFilter()
{
    return QCoreApplication::translate("PrintOutput", "PDFファイル(*.pdf)|*.pdf");
}
QString PdfExt()
{
    return QStringLiteral("pdf");
}

void Print(QWidget *parent, const PrintDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The printer's own spooling is the slow part, and it is the printer's.
    document.Paint(printer);
}

void Preview(QWidget *parent, const PrintDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPreview"));
    dialog.resize(900, 760);
    // The preview asks for its pages through this signal, again whenever its page setup changes,
    // so Paint can run several times. Holding `document` by reference is sound because exec()
    // returns before the caller's document can go.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter *target) { document.Paint(*target); });
    dialog.exec();
}

std::optional<QString> WritePdf(const QString &path, const PrintDocument &document, AsideProgress *progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("PrintOutput", "PDFファイルを書き込めません。\n%1\n(%2)")
            .arg(path, file.errorString());
    // The inner braces end the writer before the file is committed or cancelled, as the writer
    // still points at the file until then.
    bool painted = false;
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Gearhold"));
        writer.setResolution(600);
        writer.setPageLayout(
            QPageLayout(DefaultPageSize(), QPageLayout::Portrait, kMarginsMm, QPageLayout::Millimeter));
        painted = document.Paint(writer, [progress](int done, int pages) {
            // Without a progress there is nobody to stop the painting, so it runs to the last
            // page. The counts only feed a display and guard no other data, so relaxed order is
            // enough.
            if (!progress)
                return true;
            progress->steps.store(pages, std::memory_order_relaxed);
            progress->done.store(done, std::memory_order_relaxed);
            return !progress->stop.load(std::memory_order_relaxed);
        });
    }
    if (!painted) {
        file.cancelWriting();
        // An empty string means the user stopped it, a text means it failed; success is nullopt.
        return progress && progress->stop.load()
                   ? std::optional<QString>(QString())
                   : QCoreApplication::translate("PrintOutput", "PDFファイルを書き込めません。\n%1").arg(path);
    }
    // The pages have gone to a temporary file so far; commit puts it in the place of `path`, and
    // an older file there stays untouched until then.
    if (!file.commit())
        return QCoreApplication::translate("PrintOutput", "PDFファイルを書き込めません。\n%1\n(%2)")
            .arg(path, file.errorString());
    return std::nullopt;
}

std::optional<QString> SavePdf(QWidget *parent, const Platform &platform, const QString &folder,
                               const QString &fileName, const PrintDocument &document)
{
    FileDialogRequest request;
    request.initDir = folder.isEmpty() ? platform.programFolder : folder;
    request.title = PdfTitle();
    request.filter = PdfFilter();
    request.defaultExt = PdfExt();
    request.fileName = fileName;
    const std::optional<QString> path = platform.fileDialog.ShowSave(parent, request);
    if (!path || path->isEmpty())
        return std::nullopt;
    // Written on the work's thread and read here without a lock: RunAside joins that thread before
    // it returns.
    std::optional<QString> failed;
    const bool whole = RunAside(parent, QCoreApplication::translate("PrintOutput", "PDFを作成しています…"),
                                [&](AsideProgress &progress) { failed = WritePdf(*path, document, &progress); });
    if (!whole)
        return std::nullopt;
    if (failed) {
        platform.messages.Show(parent, *failed, QString(), MessageBoxSeam::Icon::Exclamation,
                               MessageBoxSeam::Buttons::Ok);
        return std::nullopt;
    }
    return path;
}

} // namespace PrintOutput
