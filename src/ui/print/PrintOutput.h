#pragma once

#include "ui/print/PrintDocument.h"

#include <QString>

#include <optional>

struct AsideProgress;
struct Platform;
class QPrinter;
class QWidget;

/// A document on paper, on the screen before the paper, or in a PDF file: the three ways the
/// board's sheets and record go out.
namespace PrintOutput {

/// The printer's dialog, then the document on the printer chosen.
void Print(QWidget *parent, const PrintDocument &document);
/// The document as it will print, in the print preview; it can be printed from there.
void Preview(QWidget *parent, const PrintDocument &document);

/// Asks for a file (opening in `folder`, offering `fileName`) and writes the document there as
/// PDF, off the window's thread with a progress dialog; a failure is shown. The path written,
/// or nothing when the user cancelled or it failed.
std::optional<QString> SavePdf(QWidget *parent, const Platform &platform, const QString &folder,
                               const QString &fileName, const PrintDocument &document);

/// Writes the document as PDF at `path`, on the paper DefaultPageSize() gives, crash-safely
/// (the file is replaced whole or not at all). Nothing on success, else why not. Any thread.
std::optional<QString> WritePdf(const QString &path, const PrintDocument &document, AsideProgress *progress = nullptr);

/// The PDF save dialog's title, filter and extension.
QString PdfTitle();  ///< "PDFに保存"
QString PdfFilter(); ///< "PDFファイル(*.pdf)|*.pdf"
QString PdfExt();    ///< "pdf"

} // namespace PrintOutput
