#pragma once

#include "core/print/RecordPrint.h"
#include "core/print/RecordSheet.h"

#include <QList>
#include <QPageSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QPainter;

/// Something to print, one page after another: its pages are painted from values it holds, so
/// a thread of its own can paint it while the window goes on.
class PrintDocument {
public:
    /// Record sheets, one a page.
    static PrintDocument Sheets(const QList<RecordSheet::Sheet> &sheets);
    /// The game's record, as many pages as its lines take.
    static PrintDocument Record(const RecordPrint::Document &record);

    bool IsEmpty() const { return m_sheets.isEmpty() && !m_isRecord; }

    /// Paints every page on `device` (a printer, a PDF), from the first on. `step` is told each
    /// page done and the pages there are; false from it stops the painting. False when stopped.
    bool Paint(QPagedPaintDevice &device, const std::function<bool(int done, int pages)> &step = {}) const;

private:
    QList<RecordSheet::Sheet> m_sheets;
    bool m_isRecord = false;
    RecordPrint::Document m_record;
};

/// Paints one record sheet into `page` (in the painter's units), scaled down as a whole where
/// its content would not fit.
void PaintSheet(QPainter &painter, const QRectF &page, const RecordSheet::Sheet &sheet, int number, int count);

/// The paper a PDF is laid out on: the default printer's, else A4, or Letter where the
/// system's measures are American.
QPageSize DefaultPageSize();
