#include "ui/board/MapViewController.h"

#include "core/board/MapRules.h"
#include "core/board/MapView.h"
#include "platform/UserSettings.h"
#include "ui/board/MapSurface.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QActionGroup>
#include <QScrollBar>
#include <QSettings>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// The window's size and place and the zoom live in Qt's settings under the program's own
// name (UserSettings), apart from the settings file of the working folder.
const QString kGeometryKey = QStringLiteral("board/geometry");
const QString kZoomKey = QStringLiteral("board/zoom"); ///< a scale, or "fit"

} // namespace

MapViewController::MapViewController(QWidget &window, QWidget &frame, MapSurface &map, QScrollBar &vertical,
                                     QScrollBar &horizontal, QObject *parent)
    : QObject(parent), m_window(window), m_frame(frame), m_map(map), m_vertical(vertical), m_horizontal(horizontal),
      m_frameWidth(MapRules::kFrameWidth), m_frameHeight(MapRules::kFrameHeight)
{
    connect(&m_map, &MapSurface::PictureChanged, this, &MapViewController::pictureChanged);
}

void MapViewController::SetZoomItems(QActionGroup *items)
{
    m_zoomItems = items;
}

QPointF MapViewController::centre() const
{
    return QPointF(m_frame.width() / 2.0, m_frame.height() / 2.0);
}

QSize MapViewController::viewportPixels() const
{
    return QSize(Twips::ToPixels(m_frameWidth), Twips::ToPixels(m_frameHeight));
}

void MapViewController::pictureChanged()
{
    // A new picture size refits a fitted view and keeps any other zoom within its range.
    if (m_map.PictureSize() == m_fittedTo)
        return;
    m_fittedTo = m_map.PictureSize();
    if (m_fitZoom) {
        fitView();
        return;
    }
    const double scale = MapView::Clamp(m_map.Scale(), m_fittedTo, viewportPixels());
    if (scale != m_map.Scale()) {
        setZoom(scale, centre());
        return;
    }
    // A map that is whole in view, or was, is placed anew: in the middle, or where the bars say.
    const bool wasWhole = !m_vertical.isEnabled() || !m_horizontal.isEnabled();
    if (wasWhole || WholeInView(Qt::Vertical) || WholeInView(Qt::Horizontal)) {
        ScrollVertical();
        ScrollHorizontal();
    }
}

void MapViewController::SetZoom(double scale)
{
    m_fitZoom = false;
    setZoom(scale, centre());
}

void MapViewController::Fit()
{
    m_fitZoom = true;
    fitView();
}

void MapViewController::fitView()
{
    // The whole map from its top-left corner: both scroll bars at 0.
    m_map.SetScale(MapView::FitScale(m_map.PictureSize(), viewportPixels()));
    {
        const QSignalBlocker blockV(m_vertical);
        const QSignalBlocker blockH(m_horizontal);
        m_vertical.setValue(0);
        m_horizontal.setValue(0);
    }
    ScrollVertical();
    ScrollHorizontal();
    ShowZoom();
}

void MapViewController::ZoomStep(int direction, QPointF anchor)
{
    m_fitZoom = false;
    setZoom(MapView::Step(m_map.Scale(), m_map.PictureSize(), viewportPixels(), direction), anchor);
}

void MapViewController::ZoomStep(int direction)
{
    ZoomStep(direction, centre());
}

void MapViewController::setZoom(double scale, QPointF anchor)
{
    const QSize frame = viewportPixels();
    if (!m_map.PictureSize().isEmpty())
        scale = MapView::Clamp(scale, m_map.PictureSize(), frame);
    else
        scale = std::clamp(scale, MapView::kMenuScales[0], MapView::kMaxScale);
    MapView before = m_map.View();
    before.offset = m_map.pos();
    const QPointF point = before.ToPicture(anchor);

    m_map.SetScale(scale);
    MapView after = m_map.View();
    const int v = MapView::ScrollValueFor(point.y(), anchor.y(), after, m_map.ZoomedHeight(), m_frameHeight,
                                          m_vertical.maximum());
    const int h = MapView::ScrollValueFor(point.x(), anchor.x(), after, m_map.ZoomedWidth(), m_frameWidth,
                                          m_horizontal.maximum());
    // The picture is placed here whether or not a value changes: the zoomed picture needs its
    // offset.
    {
        const QSignalBlocker blockV(m_vertical);
        const QSignalBlocker blockH(m_horizontal);
        m_vertical.setValue(v);
        m_horizontal.setValue(h);
    }
    ScrollVertical();
    ScrollHorizontal();
    ShowZoom();
}

void MapViewController::ShowZoom()
{
    const double scale = m_map.Scale();
    // The counters' captions shrink with them, down to a size that still reads.
    m_map.setFont(Fonts::Gothic(MapView::CaptionPoints(scale)));
    emit ZoomChanged();
    if (!m_zoomItems)
        return;
    for (QAction *action : m_zoomItems->actions()) {
        const bool fit = action->objectName() == QStringLiteral("mnuZoomFit");
        action->setChecked(fit ? m_fitZoom : !m_fitZoom && action->data().toDouble() == scale);
    }
    if (!m_zoomItems->checkedAction()) {
        // A zoom between the menu's steps (the wheel, Ctrl++): no item is checked.
        m_zoomItems->setExclusive(false);
        for (QAction *action : m_zoomItems->actions())
            action->setChecked(false);
        m_zoomItems->setExclusive(true);
    }
}

void MapViewController::CentreOn(QPointF twips)
{
    const MapView view = m_map.View();
    const QPointF middle = centre();
    m_vertical.setValue(MapView::ScrollValueFor(twips.y(), middle.y(), view, m_map.ZoomedHeight(), m_frameHeight,
                                                m_vertical.maximum()));
    m_horizontal.setValue(MapView::ScrollValueFor(twips.x(), middle.x(), view, m_map.ZoomedWidth(), m_frameWidth,
                                                  m_horizontal.maximum()));
}

void MapViewController::Wheel(QPoint angleDelta, int Shift, QPointF at)
{
    // With Ctrl the wheel zooms, around the point under the mouse.
    // Fine-grained wheels (touchpads) add up to a whole notch before a step.
    if (Shift & 2) {
        m_zoomWheel += angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
        if (std::abs(m_zoomWheel) >= QWheelEvent::DefaultDeltasPerStep) {
            ZoomStep(m_zoomWheel > 0 ? +1 : -1, at);
            m_zoomWheel = 0;
        }
        return;
    }
    // Otherwise it moves the vertical scroll bar (with Shift, the horizontal one) by its small
    // change, through its value so that the scrolling handler runs.
    const bool horizontal = (Shift & 1) || (angleDelta.y() == 0 && angleDelta.x() != 0);
    const int notch = horizontal ? (angleDelta.x() != 0 ? angleDelta.x() : angleDelta.y()) : angleDelta.y();
    QScrollBar &bar = horizontal ? m_horizontal : m_vertical;
    // A map whole in view along that way does not move into the grey beside it.
    if (notch != 0 && bar.isEnabled()) {
        const int steps = notch > 0 ? -1 : 1;
        bar.setValue(bar.value() + steps * bar.singleStep());
    }
}

bool MapViewController::WholeInView(Qt::Orientation along) const
{
    // At natural size the scroll formula alone places the map, however small the picture.
    if (!m_fitZoom && m_map.Scale() == 1.0)
        return false;
    const int width = Twips::ToPixels(m_map.ZoomedWidth());
    const int height = Twips::ToPixels(m_map.ZoomedHeight());
    const int frameWidth = Twips::ToPixels(m_frameWidth);
    const int frameHeight = Twips::ToPixels(m_frameHeight);
    // The whole map in view: neither bar has anything to show.
    if (width <= frameWidth && height <= frameHeight)
        return true;
    // Otherwise only a way along which the map leaves grey beside it.
    return along == Qt::Vertical ? height < frameHeight : width < frameWidth;
}

float MapViewController::centredOffset(float zoomedTwips, float frameTwips)
{
    // Whole pixels, so that the picture keeps its exact pixel size and the grey is even.
    return float(Twips::FromPixels((Twips::ToPixels(frameTwips) - Twips::ToPixels(zoomedTwips)) / 2));
}

void MapViewController::showWhole(QScrollBar &bar, bool whole)
{
    bar.setEnabled(!whole);
    // A disabled bar's thumb rests at its start; the map's place does not follow it then.
    if (whole && bar.value() != 0) {
        const QSignalBlocker block(bar);
        bar.setValue(0);
    }
}

void MapViewController::ScrollVertical()
{
    // The whole height in view: nothing to scroll, the map in the middle.
    const float zoomed = m_map.ZoomedHeight();
    const bool whole = WholeInView(Qt::Vertical);
    showWhole(m_vertical, whole);
    m_map.Top = whole ? centredOffset(zoomed, m_frameHeight)
                      : MapRules::ScrollOffset(zoomed, m_frameHeight, m_vertical.value(), m_vertical.maximum());
    m_map.Place();
}

void MapViewController::ScrollHorizontal()
{
    const float zoomed = m_map.ZoomedWidth();
    const bool whole = WholeInView(Qt::Horizontal);
    showWhole(m_horizontal, whole);
    m_map.Left = whole ? centredOffset(zoomed, m_frameWidth)
                       : MapRules::ScrollOffset(zoomed, m_frameWidth, m_horizontal.value(), m_horizontal.maximum());
    m_map.Place();
}

void MapViewController::Layout(QSize gained)
{
    const int dx = gained.width();
    const int dy = gained.height();
    const QRect frame = Twips::ToPixelRect(240, 240, MapRules::kFrameWidth, MapRules::kFrameHeight);
    const QRect vertical = Twips::ToPixelRect(10800, 240, 255, 9015);
    const QRect horizontal = Twips::ToPixelRect(240, 9240, 10575, 255);
    const float width = MapRules::kFrameWidth + float(Twips::FromPixels(dx));
    const float height = MapRules::kFrameHeight + float(Twips::FromPixels(dy));
    const bool changed = width != m_frameWidth || height != m_frameHeight;
    m_frameWidth = width;
    m_frameHeight = height;
    m_frame.setGeometry(frame.adjusted(0, 0, dx, dy));
    m_vertical.setGeometry(vertical.translated(dx, 0).adjusted(0, 0, 0, dy));
    m_horizontal.setGeometry(horizontal.translated(0, dy).adjusted(0, 0, dx, 0));
    if (!changed || !m_zoomItems)
        return;
    // The scroll formula takes the viewport's size: the picture moves to where it says.
    if (m_fitZoom && !m_map.PictureSize().isEmpty()) {
        fitView();
    } else {
        ScrollVertical();
        ScrollHorizontal();
    }
}

void MapViewController::RestoreSettings()
{
    const std::unique_ptr<const QSettings> settings = UserSettings::Read();
    if (!settings)
        return;
    // Qt takes a kept size as it is, however large: it is kept within the screen first.
    const QByteArray geometry = UserSettings::FitGeometry(settings->value(kGeometryKey).toByteArray());
    if (!geometry.isEmpty())
        m_window.restoreGeometry(geometry);
    const QString zoom = settings->value(kZoomKey).toString();
    if (zoom == QStringLiteral("fit")) {
        m_fitZoom = true;
        ShowZoom();
        return;
    }
    bool ok = false;
    const double scale = zoom.toDouble(&ok);
    if (ok && std::isfinite(scale) && scale > 0 && scale != 1.0)
        showKeptZoom(scale);
}

void MapViewController::showKeptZoom(double scale)
{
    // Before any map, a zoom around the viewport's centre would set the scroll bars for the
    // blank surface, a size no picture has, and the first map would come where they said for
    // it. The kept zoom starts from the corner instead, as a first map does at 100 %.
    m_fitZoom = false;
    m_map.SetScale(m_map.PictureSize().isEmpty() ? std::clamp(scale, MapView::kMenuScales[0], MapView::kMaxScale)
                                                 : MapView::Clamp(scale, m_map.PictureSize(), viewportPixels()));
    {
        const QSignalBlocker blockV(m_vertical);
        const QSignalBlocker blockH(m_horizontal);
        m_vertical.setValue(0);
        m_horizontal.setValue(0);
    }
    ScrollVertical();
    ScrollHorizontal();
    ShowZoom();
}

void MapViewController::SaveSettings() const
{
    UserSettings::Write({{kGeometryKey, UserSettings::FitGeometry(m_window.saveGeometry())},
                         {kZoomKey, m_fitZoom ? QStringLiteral("fit") : QString::number(m_map.Scale(), 'g', 17)}});
}
