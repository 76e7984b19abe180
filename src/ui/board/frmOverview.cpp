/*
 * Draws the whole map reduced to a small window, with the counters and the visible area on top,
 * and turns mouse positions into requests to centre the view. An event filter on the map surface
 * drives it: when the map is painted, moved or resized, the window is fitted again and repainted.
 * Board and map are held by reference and read afresh at each paint, so both must outlive the
 * window. Painting and mouse handling share Scale(), which keeps a click on the spot that was
 * drawn there.
 */
#include "ui/board/frmOverview.h"

#include "core/board/BoardState.h"
#include "core/board/PieceRules.h"
#include "ui/board/MapSurface.h"
#include "ui/board/PaintMapRegion.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/VbColor.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

frmOverview::frmOverview(MapSurface &map, const BoardState &board, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_map(map), m_board(board)
{
    setObjectName(QStringLiteral("frmOverview"));
    setWindowTitle(tr("全体図"));
    // Qt no longer clears the window before a paint, so paintEvent has to cover the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    map.installEventFilter(this);
    fitToPicture();
}

// The longer side sets the scale: a picture of 1600 by 1200 gives 320 / 1600 = 0.2 and a window of
// 320 by 240. Without a picture the surface's own Width and Height, in twips, take its place.
double frmOverview::Scale() const
{
    const QSize picture = m_map.PictureSize();
    if (picture.isEmpty())
        return double(kSide) / Twips::ToPixels(std::max(m_map.Width, m_map.Height));
    return double(kSide) / std::max(picture.width(), picture.height());
}

void frmOverview::fitToPicture()
{
    const QSize picture = m_map.PictureSize().isEmpty()
                              ? QSize(Twips::ToPixels(m_map.Width), Twips::ToPixels(m_map.Height))
                              : m_map.PictureSize();
    const double scale = Scale();
    // A very narrow picture could round to nothing: 4000 by 5 has scale 0.08 and a height of 0.4,
    // which is held at 1.
    const QSize size(std::max(1, int(std::lround(picture.width() * scale))),
                     std::max(1, int(std::lround(picture.height() * scale))));
    if (size != this->size())
        setFixedSize(size);
}

bool frmOverview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_map && isVisible()) {
        switch (event->type()) {
        case QEvent::Paint:
        case QEvent::Move:
        case QEvent::Resize:
            fitToPicture();
            update();
            break;
        default:
            break;
        }
    }
    // The map's events are watched, not consumed, so the surface still handles them itself.
    return QWidget::eventFilter(watched, event);
}

void frmOverview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double scale = Scale();
    m_copiesRepaint.Painted(
        PaintMapRegionScaled(painter, rect(), m_map.Picture(), scale, palette().color(QPalette::Window)));

    // Positions are twips of the picture at natural size; here they are scaled like the map.
    const double perTwip = scale / Twips::TwipsPerPixel();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont mark = Fonts::Gothic(6);
    mark.setPixelSize(kDot - 3);
    painter.setFont(mark);
    for (const PieceState &piece : m_board.pieces) {
        if (piece.counter.PutAway)
            continue;
        // Left and Top are the counter's corner, so half its size is added to put the dot on its
        // centre.
        const double half = PieceRules::kCounterSize / 2.0;
        const QPointF centre((piece.counter.Left + half) * perTwip, (piece.counter.Top + half) * perTwip);
        const QRectF dot(centre.x() - kDot / 2.0, centre.y() - kDot / 2.0, kDot, kDot);
        const QColor fill = ToQColor(piece.BackColor);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(fill);
        painter.drawEllipse(dot);
        // The mark in black or white, whichever stands out from the colour.
        painter.setPen(qGray(fill.rgb()) > 128 ? Qt::black : Qt::white);
        painter.drawText(dot, Qt::AlignCenter, piece.Caption);
    }

    // The view's rectangle: the viewport over the zoomed picture, in picture pixels.
    const QWidget *frame = m_map.parentWidget();
    if (!frame)
        return;
    const double zoom = m_map.Scale();
    // The map surface moves inside its frame, so its negated position is how far the view has
    // scrolled. At zoom 2 with the map at x = -400, a frame 800 wide and scale 0.2, the rectangle
    // starts at 40 and is 80 wide.
    const QRectF shown(-m_map.x() / zoom * scale, -m_map.y() / zoom * scale, frame->width() / zoom * scale,
                       frame->height() / zoom * scale);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0x00), 2));
    // The yellow line lies just inside the black one, so the rectangle shows on light and dark
    // ground alike.
    painter.drawRect(shown.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(shown);
}

void frmOverview::mousePressEvent(QMouseEvent *event)
{
    requestCentre(event->position());
}

void frmOverview::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        requestCentre(event->position());
}

void frmOverview::requestCentre(QPointF at)
{
    // Undoes the scale, then converts to twips: at scale 0.2, x = 160 is picture pixel 800. The
    // point is not clamped, and a drag can carry it beyond the picture.
    const double toTwips = Twips::TwipsPerPixel() / Scale();
    emit CentreRequested(at * toTwips);
}
