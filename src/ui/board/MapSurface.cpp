#include "ui/board/MapSurface.h"

#include "core/board/BoardState.h"
#include "core/board/MapRules.h"
#include "core/board/PieceRules.h"
#include "core/grid/HexPieces.h"
#include "ui/board/MechCounter.h"
#include "ui/board/PaintMapRegion.h"
#include "ui/grid/HexOverlay.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/VbColor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QWheelEvent>

// The layer above the counters: a child of the map raised over them, transparent, which the
// mouse passes through to the map and the counters beneath.
class MapSurface::AboveCounters : public QWidget {
public:
    explicit AboveCounters(MapSurface *map) : QWidget(map), m_map(map)
    {
        setObjectName(QStringLiteral("picMapAbove"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        m_map->paintAboveCounters(painter, event->rect());
    }

private:
    MapSurface *m_map;
};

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
    if (overlay.grid != m_overlay.grid || overlay.outline != m_overlay.outline || overlay.pieces != m_overlay.pieces ||
        overlay.marks != m_overlay.marks) {
        m_overlay = overlay;
        m_outline.tiles.clear();
        showAboveCounters();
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

void MapSurface::SetLanding(const std::optional<Landing> &landing)
{
    if (landing == m_landing)
        return;
    // Only the old and the new mark are painted again, so the mark follows the mouse at the
    // cost of its own size on any map.
    if (m_landing)
        update(landingRect(*m_landing));
    m_landing = landing;
    showAboveCounters();
    if (m_landing)
        update(landingRect(*m_landing));
}

void MapSurface::showAboveCounters()
{
    const bool wanted = m_overlay.pieces || m_landing;
    if (!wanted) {
        if (m_above)
            m_above->hide();
        return;
    }
    if (!m_above)
        m_above = new AboveCounters(this);
    m_above->setGeometry(rect());
    // Above every counter, whichever was made or shown last.
    m_above->raise();
    m_above->show();
}

void MapSurface::resizeEvent(QResizeEvent *event)
{
    if (m_above)
        m_above->setGeometry(QRect(QPoint(0, 0), event->size()));
    QWidget::resizeEvent(event);
}

bool MapSurface::LoadPicture(const QString &path, QString *error)
{
    emit PictureLeaving();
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
    emit PictureLeaving();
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

QImage MapSurface::outlineSquare(const QRect &square)
{
    // The squares of a whole screen fit the limit.
    constexpr qsizetype kMostTiles = 64;
    const qreal ratio = devicePixelRatioF();
    if (m_outline.grid != m_overlay.grid || m_outline.scale != m_view.scale || m_outline.devicePixelRatio != ratio) {
        m_outline.tiles.clear();
        m_outline.grid = m_overlay.grid;
        m_outline.scale = m_view.scale;
        m_outline.devicePixelRatio = ratio;
    }
    const quint64 key =
        (quint64(quint32(square.x() / MapScene::kOutlineTile)) << 32) | quint32(square.y() / MapScene::kOutlineTile);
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
        found =
            m_outline.tiles.insert(key, {HexOverlay::OutlineImage(*m_overlay.grid, m_view.scale, square, ratio), 0});
    }
    found->used = ++m_outline.uses;
    return found->image;
}

MapScene MapSurface::Scene(double scale) const
{
    MapScene scene;
    scene.picture = &m_loader.Shown();
    scene.view.scale = scale;
    scene.view.twipsPerPixel = Twips::TwipsPerPixel();
    scene.size = QSize(Twips::ToPixels(scene.view.ZoomedTwips(Width)), Twips::ToPixels(scene.view.ZoomedTwips(Height)));
    scene.blank = palette().color(QPalette::Window);
    scene.markerPen = palette().color(QPalette::WindowText);
    scene.facingFill = palette().color(QPalette::Base);
    if (m_overlay.grid && m_overlay.outline)
        scene.outline = m_overlay.grid;
    scene.pieces = m_overlay.pieces;
    if (!m_board)
        return scene;
    scene.hasBoard = true;
    scene.board = *m_board;
    // The counters are this widget's children, the lowest first, as they are stacked.
    for (const QObject *child : children()) {
        const auto *counter = qobject_cast<const MechCounter *>(child);
        if (!counter)
            continue;
        const int i = counter->Index();
        if (i >= 0 && i < int(scene.board.pieces.size()) && !scene.board.pieces[i].counter.PutAway)
            scene.counters.push_back(i);
        scene.counterText = counter->palette().color(QPalette::ButtonText);
    }
    scene.counterFont = Fonts::Gothic(MapView::CaptionPoints(scale));
    return scene;
}

void MapSurface::paintEvent(QPaintEvent *event)
{
    // Only the exposed part is drawn, so a scroll step costs the same on any map size.
    QPainter painter(this);
    const QRect exposed = event->rect();
    const MapScene scene = viewScene();
    m_copiesRepaint.Painted(
        scene.PaintMap(painter, exposed, [this](const QRect &square) -> QImage { return outlineSquare(square); }));

    if (m_overlay.grid && m_overlay.range) {
        // The grid is in picture pixels: the painter draws them at the zoom.
        painter.save();
        painter.scale(m_view.scale, m_view.scale);
        const QRectF picture(QPointF(exposed.topLeft()) / m_view.scale, QSizeF(exposed.size()) / m_view.scale);
        HexOverlay::PaintRange(painter, *m_overlay.grid, m_overlay.range->first, m_overlay.range->second,
                               picture.adjusted(-1, -1, 1, 1));
        painter.restore();
    }
    if (!m_overlay.marks.isEmpty())
        HexOverlay::PaintMarks(painter, m_overlay.marks, m_view.scale);

    // Without the pieces' grid every marker is drawn here, under the counters.
    scene.PaintMarkers(painter, exposed, false);
}

MapScene MapSurface::viewScene() const
{
    // What a paint needs of the scene: the counters paint themselves.
    MapScene scene;
    scene.picture = &m_loader.Shown();
    scene.view = View();
    scene.size = size();
    scene.blank = palette().color(QPalette::Window);
    scene.markerPen = palette().color(QPalette::WindowText);
    scene.facingFill = palette().color(QPalette::Base);
    if (m_overlay.grid && m_overlay.outline)
        scene.outline = m_overlay.grid;
    scene.pieces = m_overlay.pieces;
    if (m_board) {
        scene.hasBoard = true;
        scene.board = *m_board;
    }
    return scene;
}

void MapSurface::paintAboveCounters(QPainter &painter, const QRect &exposed) const
{
    if (m_overlay.pieces)
        viewScene().PaintAboveCounters(painter, exposed);
    if (!m_landing)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (m_landing->hex && m_overlay.pieces) {
        // The hex it lands in, lit, in picture pixels at the zoom.
        painter.save();
        painter.scale(m_view.scale, m_view.scale);
        const QPolygonF hex = HexOverlay::HexPolygon(*m_overlay.pieces, *m_landing->hex);
        // Yellow on a dark edge, seen on light and dark hexes alike.
        painter.setBrush(QColor(255, 224, 0, 80));
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 4 / m_view.scale));
        painter.drawPolygon(hex);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 224, 0), 2 / m_view.scale));
        painter.drawPolygon(hex);
        painter.restore();
    }
    // The counter's outline where it lands: dark with a light edge inside, seen on any map.
    const QRectF counter = View().ControlRect(m_landing->corner.x(), m_landing->corner.y(), PieceRules::kCounterSize,
                                              MapView::kMinCounterPixels);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
    painter.drawRect(counter.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(palette().color(QPalette::Base), 1));
    painter.drawRect(counter.adjusted(2.5, 2.5, -2.5, -2.5));
}

QRect MapSurface::landingRect(const Landing &landing) const
{
    QRect r = View().ControlRect(landing.corner.x(), landing.corner.y(), PieceRules::kCounterSize,
                                 MapView::kMinCounterPixels);
    if (landing.hex && m_overlay.pieces) {
        const QRectF hex = HexOverlay::HexPolygon(*m_overlay.pieces, *landing.hex).boundingRect();
        r |= QRectF(hex.topLeft() * m_view.scale, hex.size() * m_view.scale).toAlignedRect();
    }
    return r.adjusted(-3, -3, 3, 3);
}

void MapSurface::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    setFocus(Qt::MouseFocusReason);
    // At any zoom the click names the point of the picture at natural size.
    const QPointF at = View().ClickAt(event->position());
    emit MouseDown(InputEvents::Button(event->button()), InputEvents::ShiftState(event->modifiers()), float(at.x()),
                   float(at.y()));
}

void MapSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Each press of a double click came as a press of its own already: the double click itself
    // places nothing and goes on to the viewport, as a plain widget's would.
    QWidget::mousePressEvent(event);
}

void MapSurface::mouseMoveEvent(QMouseEvent *event)
{
    emit MouseMove(InputEvents::ShiftState(event->modifiers()), View().ToPicture(event->position()));
    QWidget::mouseMoveEvent(event);
}

void MapSurface::leaveEvent(QEvent *event)
{
    emit MouseLeave();
    QWidget::leaveEvent(event);
}

void MapSurface::keyPressEvent(QKeyEvent *event)
{
    if (InputEvents::LeftToTheWindow(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (event->key() == Qt::Key_Shift)
        emit ShiftChanged(true);
    const VirtualKey vk = InputEvents::KeyDown(*event);
    emit KeyDown(vk.KeyCode, vk.Shift);
}

void MapSurface::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Shift)
        emit ShiftChanged(false);
    QWidget::keyReleaseEvent(event);
}

void MapSurface::wheelEvent(QWheelEvent *event)
{
    event->accept();
    emit MouseWheel(event->angleDelta(), InputEvents::ShiftState(event->modifiers()), mapToParent(event->position()));
}
