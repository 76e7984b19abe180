/*
 * Lays out and paints counter sheets or a record of text lines on a paged device. A PrintDocument
 * made by Sheets or Record is drawn by Paint, which sets the painter to tenths of a millimetre for
 * each page and reports progress after each one. Sheets go through PaintSheet, one page each and
 * shrunk when too tall; record lines are first broken to the page width and sorted into pages, so
 * the page count is known before the first is drawn. The height calculation and the drawing code
 * share the same measures and must change together.
 */
#include "ui/print/PrintDocument.h"

#include "ui/widgets/Fonts.h"
#include "ui/widgets/VbColor.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinterInfo>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Pages are laid out in tenths of a millimetre, whatever the device's resolution.
constexpr double kUnitsPerMm = 10;
// A point is 1/72 inch, so about 3.53 units; 9.5 points become 33.5, which fontOf rounds to a
// pixel size of 34.
constexpr double kUnitsPerPoint = 25.4 / 72 * kUnitsPerMm;

QFont fontOf(double points, bool bold = false)
{
    // Latin letters and digits from a Latin face: the Japanese face's digits among letters
    // come out as glyphs a PDF reader cannot turn back into text.
    QFont f = Fonts::Interface();
    f.setFamilies({QStringLiteral("DejaVu Sans"), f.family()});
    // The size is set in pixels because the painter's scale makes one font pixel a tenth of a
    // millimetre; a size in points would also depend on the device's resolution. It is at least 1,
    // as Qt refuses a pixel size of zero.
    f.setPixelSize(std::max(1, int(std::lround(points * kUnitsPerPoint))));
    f.setBold(bold);
    return f;
}

// The painter in tenths of a millimetre from the paint area's top-left corner; the area's size
// in the same units.
QRectF beginUnits(QPainter &painter, QPagedPaintDevice &device)
{
    // Paint calls this again for each page; the reset keeps the scales from multiplying. At 300
    // dpi a unit is 300 / 25.4 / 10 = 1.18 device pixels, so an area 2480 pixels wide measures
    // about 2100 units.
    painter.resetTransform();
    const double perUnitX = device.logicalDpiX() / 25.4 / kUnitsPerMm;
    const double perUnitY = device.logicalDpiY() / 25.4 / kUnitsPerMm;
    painter.scale(perUnitX, perUnitY);
    return QRectF(0, 0, device.width() / perUnitX, device.height() / perUnitY);
}

// The sheet's measures, in tenths of a millimetre.
constexpr double kTitleHeight = 110;
constexpr double kFactRow = 55;
constexpr double kFactLabel = 220;
constexpr double kHeading = 70;
constexpr double kBoxLabel = 300;
constexpr double kBoxFigures = 200;
constexpr double kBox = 32;
constexpr double kBoxStep = 38;
constexpr double kBoxRowGap = 14;
constexpr double kListRow = 48;
constexpr double kFoot = 60;
constexpr double kGap = 40;

int boxesPerLine(double width)
{
    // A width of 1900 leaves 1400 after the label and the figures, and 1400 / 38 gives 36 boxes.
    // The result is at least 1, because the callers divide by it.
    return std::max(1, int((width - kBoxLabel - kBoxFigures) / kBoxStep));
}

double boxRowsHeight(const QList<RecordSheet::Boxes> &rows, double width)
{
    double h = kHeading;
    const int perLine = boxesPerLine(width);
    // Rounded up: 40 boxes at 36 a line need (40 + 35) / 36 = 2 lines, so 2 * 38 + 14 = 90 units.
    // A row without boxes still takes one line for its label. drawBoxRows counts its lines the
    // same way.
    for (const RecordSheet::Boxes &b : rows)
        h += std::max(1, (b.max + perLine - 1) / perLine) * kBoxStep + kBoxRowGap;
    return h;
}

struct Facts {
    QList<std::pair<QString, QString>> left, right;
};

Facts factsOf(const RecordSheet::Sheet &s)
{
    using namespace RecordSheet;
    Facts f;
    f.left = {{NameLabel(), s.pieceName}, {MarkLabel(), s.mark}, {ColorLabel(), s.colorText}, {TurnLabel(), s.turn}};
    // An empty design means there is no unit data: the right column stays empty, and contentHeight
    // and PaintSheet make the same test.
    if (!s.design.isEmpty()) {
        f.right = {{DesignLabel(), s.design},
                   {StatusLabel(), s.status},
                   {WeightLabel(), QString::number(s.weight)},
                   {MovementLabel(), MovementText(s)},
                   {HeatSinkLabel(), QString::number(s.heatSinks)}};
    }
    return f;
}

// Adds up the heights in the order PaintSheet draws them. Columns side by side count as the taller
// of the two: four facts on the left and five on the right take 5 * 55 = 275. A part added to the
// drawing must be added here, or the shrinking to the page works from too small a height.
double contentHeight(const RecordSheet::Sheet &s, double width)
{
    const Facts f = factsOf(s);
    double h = kTitleHeight + std::max(f.left.size(), f.right.size()) * kFactRow + kGap;
    if (s.design.isEmpty())
        return h + kFactRow;
    h += boxRowsHeight(s.armor, width) + kGap + boxRowsHeight(s.structure, width) + kGap;
    h += kHeading + std::max(s.equipment.size(), s.ammo.size()) * kListRow;
    return h;
}

void drawBoxRows(QPainter &painter, double width, double &y, const QString &heading,
                 const QList<RecordSheet::Boxes> &rows)
{
    painter.setFont(fontOf(12, true));
    painter.drawText(QRectF(0, y, width, kHeading), Qt::AlignLeft | Qt::AlignVCenter, heading);
    y += kHeading;
    const int perLine = boxesPerLine(width);
    const QFont text = fontOf(9.5);
    for (const RecordSheet::Boxes &b : rows) {
        const int lines = std::max(1, (b.max + perLine - 1) / perLine);
        painter.setFont(text);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, y, kBoxLabel, kBoxStep), Qt::AlignLeft | Qt::AlignVCenter, b.label);
        painter.drawText(QRectF(kBoxLabel, y, kBoxFigures - 30, kBoxStep), Qt::AlignRight | Qt::AlignVCenter,
                         b.Figures());
        const int lost = b.Lost();
        painter.setPen(QPen(Qt::black, 2));
        for (int k = 0; k < b.max; ++k) {
            const double x = kBoxLabel + kBoxFigures + (k % perLine) * kBoxStep;
            const double top = y + (k / perLine) * kBoxStep + (kBoxStep - kBox) / 2;
            // The points lost are filled from the left, the points left stay open.
            painter.setBrush(k < lost ? QBrush(QColor(0x30, 0x30, 0x30)) : QBrush(Qt::white));
            painter.drawRect(QRectF(x, top, kBox, kBox));
        }
        painter.setBrush(Qt::NoBrush);
        y += lines * kBoxStep + kBoxRowGap;
    }
}

} // namespace

QPageSize DefaultPageSize()
{
    // The default printer's paper wins; without a printer or a valid size the system's measurement
    // decides, and only the US one gives Letter.
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull() && printer.defaultPageSize().isValid())
        return printer.defaultPageSize();
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                              : QPageSize(QPageSize::A4);
}

void PaintSheet(QPainter &painter, const QRectF &page, const RecordSheet::Sheet &s, int number, int count)
{
    painter.save();
    painter.translate(page.topLeft());
    // A sheet always fits its page: a long list is drawn smaller as a whole.
    double width = page.width();
    const double room = page.height() - kFoot;
    const double needed = contentHeight(s, width);
    if (needed > room) {
        // With 2600 units of room and 3250 needed the scale is 0.8, and a width of 1900 becomes
        // 2375, which fills the page's width again once scaled. The wider lines hold at least as
        // many boxes, so the height measured at the old width is not exceeded.
        const double scale = room / needed;
        painter.scale(scale, scale);
        width /= scale;
    }
    painter.setPen(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing);

    // The title, and the counter as the board shows it.
    painter.setFont(fontOf(16, true));
    painter.drawText(QRectF(0, 0, width - 160, kTitleHeight - 20), Qt::AlignLeft | Qt::AlignVCenter, s.title);
    const QRectF counter(width - 110, 0, 90, 90);
    painter.setBrush(ToQColor(s.color));
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(counter);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(fontOf(11, true));
    painter.drawText(counter, Qt::AlignCenter, s.mark);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawLine(QPointF(0, kTitleHeight - 10), QPointF(width, kTitleHeight - 10));

    double y = kTitleHeight;
    const Facts facts = factsOf(s);
    const auto drawFacts = [&](const QList<std::pair<QString, QString>> &rows, double x, double w) {
        // Each column starts again from y, which moves only after both are drawn, by the taller
        // one.
        double at = y;
        for (const auto &[label, value] : rows) {
            painter.setFont(fontOf(9, true));
            painter.drawText(QRectF(x, at, kFactLabel, kFactRow), Qt::AlignLeft | Qt::AlignVCenter, label);
            painter.setFont(fontOf(10.5));
            painter.drawText(QRectF(x + kFactLabel, at, w - kFactLabel, kFactRow), Qt::AlignLeft | Qt::AlignVCenter,
                             value);
            at += kFactRow;
        }
    };
    painter.setPen(Qt::black);
    drawFacts(facts.left, 0, width * 0.4);
    drawFacts(facts.right, width * 0.4, width * 0.6);
    y += std::max(facts.left.size(), facts.right.size()) * kFactRow + kGap;

    if (s.design.isEmpty()) {
        painter.setFont(fontOf(10.5));
        painter.drawText(QRectF(0, y, width, kFactRow), Qt::AlignLeft | Qt::AlignVCenter, RecordSheet::NoUnitData());
    } else {
        drawBoxRows(painter, width, y, RecordSheet::ArmorHeading(), s.armor);
        y += kGap;
        drawBoxRows(painter, width, y, RecordSheet::StructHeading(), s.structure);
        y += kGap;

        // The equipment on the left, the ammunition beside it.
        const double equipWidth = width * 0.62;
        painter.setPen(Qt::black);
        painter.setFont(fontOf(12, true));
        painter.drawText(QRectF(0, y, equipWidth, kHeading), Qt::AlignLeft | Qt::AlignVCenter,
                         RecordSheet::EquipHeading());
        painter.drawText(QRectF(equipWidth + 40, y, width - equipWidth - 40, kHeading),
                         Qt::AlignLeft | Qt::AlignVCenter, RecordSheet::AmmoHeading());
        y += kHeading;
        painter.setFont(fontOf(9.5));
        double at = y;
        for (const RecordSheet::Equipment &e : s.equipment) {
            painter.drawText(QRectF(0, at, equipWidth * 0.45, kListRow), Qt::AlignLeft | Qt::AlignVCenter, e.name);
            painter.drawText(QRectF(equipWidth * 0.45, at, equipWidth * 0.35, kListRow),
                             Qt::AlignLeft | Qt::AlignVCenter, e.location);
            painter.drawText(QRectF(equipWidth * 0.8, at, equipWidth * 0.2, kListRow),
                             Qt::AlignRight | Qt::AlignVCenter, e.amount);
            // The pen colours text as well as lines, so it goes back to black after the grey rule.
            painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
            painter.drawLine(QPointF(0, at + kListRow), QPointF(equipWidth, at + kListRow));
            painter.setPen(Qt::black);
            at += kListRow;
        }
        // Back to the top of the equipment, so the two lists run side by side.
        at = y;
        const double ammoX = equipWidth + 40;
        const double ammoWidth = width - ammoX;
        for (const RecordSheet::Ammo &a : s.ammo) {
            painter.drawText(QRectF(ammoX, at, ammoWidth * 0.6, kListRow), Qt::AlignLeft | Qt::AlignVCenter, a.name);
            painter.drawText(QRectF(ammoX + ammoWidth * 0.6, at, ammoWidth * 0.4, kListRow),
                             Qt::AlignRight | Qt::AlignVCenter, RecordSheet::ShotsText(a.shots));
            painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 1));
            painter.drawLine(QPointF(ammoX, at + kListRow), QPointF(width, at + kListRow));
            painter.setPen(Qt::black);
            at += kListRow;
        }
    }
    // Restoring here drops the shrinking, so the page number keeps its size and its place at the
    // page's bottom edge.
    painter.restore();

    painter.save();
    painter.translate(page.topLeft());
    painter.setFont(fontOf(8));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, page.height() - kFoot, page.width(), kFoot), Qt::AlignRight | Qt::AlignBottom,
                     RecordSheet::PageText(number, count));
    painter.restore();
}

PrintDocument PrintDocument::Sheets(const QList<RecordSheet::Sheet> &sheets)
{
    PrintDocument d;
    d.m_sheets = sheets;
    return d;
}

PrintDocument PrintDocument::Record(const RecordPrint::Document &record)
{
    PrintDocument d;
    // Paint chooses between its two ways of drawing by this flag alone.
    d.m_isRecord = true;
    d.m_record = record;
    return d;
}

namespace {

// The record's pages: each line broken to the page's width, the lines put on pages under the
// heading.
struct RecordPage {
    QList<QList<QString>> lines; ///< each record line as the pieces it breaks into
};

QList<QString> breakLine(const QString &text, const QFont &font, double width, QPaintDevice *device)
{
    // An empty line gives one empty piece, not none, so it keeps its blank row on the page.
    if (text.isEmpty())
        return {QString()};
    QList<QString> parts;
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the line's start and length are read, since it decides
        // how much text the line takes.
        line.setLineWidth(width);
        parts << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return parts;
}

} // namespace

// The callback gets the number of the page just drawn and the page count, and may be empty. When
// it returns false painting stops with false, that page and those before it being already drawn;
// false also comes back when painting could not begin.
bool PrintDocument::Paint(QPagedPaintDevice &device, const std::function<bool(int, int)> &step) const
{
    QPainter painter(&device);
    if (!painter.isActive())
        return false;
    if (!m_isRecord) {
        const int count = int(m_sheets.size());
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                device.newPage();
            const QRectF page = beginUnits(painter, device);
            PaintSheet(painter, page, m_sheets[i], i + 1, count);
            if (step && !step(i + 1, count))
                return false;
        }
        return true;
    }

    QRectF page = beginUnits(painter, device);
    const QFont title = fontOf(14, true);
    const QFont head = fontOf(9.5);
    const QFont body = fontOf(9.5);
    // Text is measured in the painter's units: the font's size is given in them.
    const QFontMetricsF metrics(body);
    const double lineHeight = metrics.lineSpacing();
    const double top = kTitleHeight + 2 * kFactRow + kGap;
    // At least one row, so that the loop below moves on even on a tiny page. With 2770 units of
    // height, 260 go to the top part and 60 to the foot; at a line height of 40 the remaining 2450
    // hold 61 rows.
    const double rows = std::max(1.0, std::floor((page.height() - top - kFoot) / lineHeight));
    // Starts with one empty page, so a record without lines still prints its heading and last()
    // has a page to return.
    QList<QList<QList<QString>>> pages{{}};
    double used = 0;
    for (const QString &line : m_record.lines) {
        QList<QString> parts = breakLine(line, body, page.width(), nullptr);
        // A line longer than a page goes on as many pages as it takes.
        while (!parts.isEmpty()) {
            if (used >= rows) {
                pages.append(QList<QList<QString>>());
                used = 0;
            }
            // A line of 70 pieces that starts with 50 of 61 rows used puts 11 here and 59 on the
            // next page.
            const qsizetype take = std::min<qsizetype>(parts.size(), qsizetype(rows - used));
            pages.last().append(parts.mid(0, take));
            parts.remove(0, take);
            used += double(take);
        }
    }
    const int count = int(pages.size());
    for (int p = 0; p < count; ++p) {
        if (p > 0) {
            device.newPage();
            page = beginUnits(painter, device);
        }
        painter.setPen(Qt::black);
        painter.setFont(title);
        painter.drawText(QRectF(0, 0, page.width(), kTitleHeight - 20), Qt::AlignLeft | Qt::AlignVCenter,
                         m_record.title);
        painter.setPen(QPen(Qt::black, 4));
        painter.drawLine(QPointF(0, kTitleHeight - 10), QPointF(page.width(), kTitleHeight - 10));
        painter.setPen(Qt::black);
        painter.setFont(head);
        painter.drawText(QRectF(0, kTitleHeight, page.width(), kFactRow), Qt::AlignLeft | Qt::AlignVCenter,
                         m_record.mapLine);
        painter.drawText(QRectF(0, kTitleHeight + kFactRow, page.width(), kFactRow), Qt::AlignLeft | Qt::AlignVCenter,
                         m_record.dateLine);
        painter.setFont(body);
        double y = top;
        for (const QList<QString> &line : pages[p]) {
            for (qsizetype k = 0; k < line.size(); ++k) {
                // The pieces of a broken line after the first stand in a little.
                const double indent = k == 0 ? 0 : 40;
                painter.drawText(QRectF(indent, y, page.width() - indent, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                                 line[k]);
                y += lineHeight;
            }
        }
        painter.setFont(fontOf(8));
        painter.drawText(QRectF(0, page.height() - kFoot, page.width(), kFoot), Qt::AlignRight | Qt::AlignBottom,
                         RecordPrint::PageText(p + 1, count));
        if (step && !step(p + 1, count))
            return false;
    }
    return true;
}
