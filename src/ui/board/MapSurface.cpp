#include "ui/board/MapSurface.h"

#include "core/board/BoardState.h"
#include "core/board/MapRules.h"
#include "core/board/PieceRules.h"
#include "ui/board/PaintMapRegion.h"
#include "ui/grid/HexOverlay.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/VbColor.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

MapSurface::MapSurface(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    // The whole surface is painted in paintEvent; nothing behind it needs drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_loader, &MapPictureLoader::RowsDecoded, this, [this](int first, int end) {
        // The rows in view pixels, a pixel more each side for the scaled copies' rounding.
        const int top = int(first * m_view.scale) - 1;
        update(0, top, width(), int(end * m_view.scale) + 2 - top);
        emit PictureChanged();
    });
    connect(&m_loader, &MapPictureLoader::Finished, this, &MapSurface::loadFinished);
    // The earlier picture comes back from its file, at its own size, row by row.
    connect(&m_loader, &MapPictureLoader::RestoreStarted, this, &MapSurface::takePictureSize);
}

void MapSurface::Place()
{
    // The size is converted on its own, so that the widget keeps the picture's exact pixel
    // size at any fractional scroll offset.
    setGeometry(Twips::ToPixels(Left), Twips::ToPixels(Top), Twips::ToPixels(ZoomedWidth()),
                Twips::ToPixels(ZoomedHeight()));
}

void MapSurface::SetScale(double scale)
{
    if (scale == m_view.scale)
        return;
    m_view.scale = scale;
    update();
}

MapView MapSurface::View() const
{
    MapView view = m_view;
    view.twipsPerPixel = Twips::TwipsPerPixel();
    return view;
}

void MapSurface::SetGridOverlay(const GridOverlay &overlay)
{
    if (overlay == m_overlay)
        return;
    if (overlay.grid != m_overlay.grid || overlay.outline != m_overlay.outline) {
        m_overlay = overlay;
        m_outline.tiles.clear();
        update();
        return;
    }
    const QRect before = rangeRect(m_overlay);
    m_overlay = overlay;
    update(QRegion(before) + QRegion(rangeRect(m_overlay)));
}

QRect MapSurface::rangeRect(const GridOverlay &overlay) const
{
    if (!overlay.grid || !overlay.range)
        return QRect();
    const QRectF picture = HexOverlay::RangeBounds(*overlay.grid, overlay.range->first, overlay.range->second);
    // Two pixels more for the line's width and its smoothed edge; never beyond the surface,
    // however far off the hexes lie.
    const QRectF view(picture.topLeft() * m_view.scale, picture.bottomRight() * m_view.scale);
    return view.adjusted(-2, -2, 2, 2).intersected(QRectF(rect())).toAlignedRect();
}

bool MapSurface::LoadPicture(const QString &path, QString *error)
{
    // Only a load that began from a settled picture remembers its size: a newer choice made
    // while one is still decoding falls back to the same earlier picture.
    const bool settled = !m_loader.IsLoading();
    if (!m_loader.Load(path)) {
        if (error)
            *error = MapRules::UnreadablePictureText(path, m_loader.ErrorString());
        return false;
    }
    if (settled) {
        m_earlierWidth = Width;
        m_earlierHeight = Height;
    }
    m_loadingPath = path;
    takePictureSize();
    return true;
}

void MapSurface::ClearPicture()
{
    m_loader.Clear();
    m_loadingPath.clear();
    Width = m_earlierWidth = MapRules::kBlankWidth;
    Height = m_earlierHeight = MapRules::kBlankHeight;
    Place();
    update();
    emit PictureChanged();
}

void MapSurface::takePictureSize()
{
    const QSize size = m_loader.Shown().Size();
    if (size.isEmpty()) {
        // No earlier picture: back to the blank surface.
        Width = m_earlierWidth;
        Height = m_earlierHeight;
    } else {
        Width = float(size.width() * Twips::TwipsPerPixel());
        Height = float(size.height() * Twips::TwipsPerPixel());
    }
    Place();
    update();
    emit PictureChanged();
}

void MapSurface::loadFinished(bool ok, const QString &error)
{
    if (ok) {
        update();
        emit PictureChanged();
        emit PictureLoaded();
        return;
    }
    takePictureSize();
    emit PictureFailed(m_loadingPath, m_loader.PreviousLost() ? MapRules::UnreadablePictureNoMapText(
                                                                    m_loadingPath, error, m_loader.PreviousPath())
                                                              : MapRules::UnreadablePictureText(m_loadingPath, error));
}

void MapSurface::paintOutline(QPainter &painter, const QRect &exposed)
{
    // Squares of 256 view pixels: a scroll step or a repaint needs few, and the squares of a
    // whole screen fit the limit.
    constexpr int kTile = 256;
    constexpr qsizetype kMostTiles = 64;
    const qreal ratio = devicePixelRatioF();
    if (m_outline.grid != m_overlay.grid || m_outline.scale != m_view.scale || m_outline.devicePixelRatio != ratio) {
        m_outline.tiles.clear();
        m_outline.grid = m_overlay.grid;
        m_outline.scale = m_view.scale;
        m_outline.devicePixelRatio = ratio;
    }
    const QRect area = exposed.intersected(rect());
    if (area.isEmpty())
        return;
    for (int ty = area.top() / kTile; ty <= area.bottom() / kTile; ++ty) {
        for (int tx = area.left() / kTile; tx <= area.right() / kTile; ++tx) {
            const quint64 key = (quint64(quint32(tx)) << 32) | quint32(ty);
            const QRect square(tx * kTile, ty * kTile, kTile, kTile);
            auto found = m_outline.tiles.find(key);
            if (found == m_outline.tiles.end()) {
                if (m_outline.tiles.size() >= kMostTiles) {
                    // The square used longest ago makes room.
                    auto oldest = m_outline.tiles.begin();
                    for (auto t = m_outline.tiles.begin(); t != m_outline.tiles.end(); ++t)
                        if (t->used < oldest->used)
                            oldest = t;
                    m_outline.tiles.erase(oldest);
                }
                found = m_outline.tiles.insert(
                    key, {HexOverlay::OutlineImage(*m_overlay.grid, m_view.scale, square, ratio), 0});
            }
            found->used = ++m_outline.uses;
            painter.drawImage(square.topLeft(), found->image);
        }
    }
}

void MapSurface::paintEvent(QPaintEvent *event)
{
    // Only the exposed part is drawn, so a scroll step costs the same on any map size.
    QPainter painter(this);
    const QRect exposed = event->rect();
    m_copiesRepaint.Painted(
        PaintMapRegionScaled(painter, exposed, m_loader.Shown(), m_view.scale, palette().color(QPalette::Window)));

    if (m_overlay.grid && m_overlay.outline)
        paintOutline(painter, exposed);
    if (m_overlay.grid && m_overlay.range) {
        // The grid is in picture pixels: the painter draws them at the zoom.
        painter.save();
        painter.scale(m_view.scale, m_view.scale);
        const QRectF picture(QPointF(exposed.topLeft()) / m_view.scale, QSizeF(exposed.size()) / m_view.scale);
        HexOverlay::PaintRange(painter, *m_overlay.grid, m_overlay.range->first, m_overlay.range->second,
                               picture.adjusted(-1, -1, 1, 1));
        painter.restore();
    }

    if (!m_board)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    const MapView view = View();
    const auto drawMarker = [&](const BoardControl &marker, const QColor &fill) {
        if (marker.PutAway)
            return;
        const QRect r = view.ControlRect(marker.Left, marker.Top, PieceRules::kMarkerSize, MapView::kMinMarkerPixels);
        if (!r.adjusted(-1, -1, 1, 1).intersects(exposed))
            return;
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
    };
    // Facing markers first, so that a twist marker on the same side lies on top of them.
    const QColor facingFill = palette().color(QPalette::Base);
    const QColor twistFill = ToQColor(PieceRules::kTwistColor);
    for (const PieceState &piece : m_board->pieces)
        drawMarker(piece.facing, facingFill);
    for (const PieceState &piece : m_board->pieces)
        drawMarker(piece.twist, twistFill);
}
