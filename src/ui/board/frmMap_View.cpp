// The view of the board window: zoom, the overview, the window's size and its return at the
// next start. Positions on the board stay twips of the picture at natural size throughout.
#include "ui/board/frmMap.h"

#include "core/board/MapRules.h"
#include "core/board/MapView.h"
#include "ui/board/MapFrame.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmOverview.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/Twips.h"

#include <QActionGroup>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The window's size and place and the zoom live in Qt's settings under the program's own
// name, apart from the settings file of the working folder.
QSettings windowSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("gearhold"),
                     QStringLiteral("gearhold"));
}

const QString kGeometryKey = QStringLiteral("board/geometry");
const QString kZoomKey = QStringLiteral("board/zoom"); ///< a scale, or "fit"

QSize viewportPixels(float width, float height)
{
    return QSize(Twips::ToPixels(width), Twips::ToPixels(height));
}

} // namespace

double frmMap::Zoom() const
{
    return picMap->Scale();
}

void frmMap::buildViewMenu()
{
    QMenu *mnuView = menuBar()->addMenu(QStringLiteral("表示"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    m_zoomItems = new QActionGroup(this);
    const auto zoomItem = [&](const QString &name, const QString &caption) {
        QAction *action = mnuView->addAction(caption);
        action->setObjectName(name);
        action->setCheckable(true);
        m_zoomItems->addAction(action);
        return action;
    };
    for (double scale : MapView::kMenuScales) {
        const int percent = int(std::lround(scale * 100));
        QAction *action = zoomItem(QStringLiteral("mnuZoom%1").arg(percent), QStringLiteral("%1%").arg(percent));
        action->setData(scale);
        connect(action, &QAction::triggered, this, [this, scale] { setZoom(scale); });
        if (percent == 100)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    }
    QAction *fit = zoomItem(QStringLiteral("mnuZoomFit"), QStringLiteral("全体表示"));
    connect(fit, &QAction::triggered, this, &frmMap::mnuZoomFit_Click);
    mnuView->addSeparator()->setObjectName(QStringLiteral("mnuSepView"));
    mnuOverview = mnuView->addAction(QStringLiteral("全体図"));
    mnuOverview->setObjectName(QStringLiteral("mnuOverview"));
    connect(mnuOverview, &QAction::triggered, this, &frmMap::mnuOverview_Click);

    // Ctrl++ and Ctrl+− step the zoom around the viewport's centre; "=" is where "+" sits
    // without Shift on most keyboards.
    const auto stepKeys = [this](const QList<QKeySequence> &keys, int direction) {
        for (const QKeySequence &key : keys) {
            auto *shortcut = new QShortcut(key, this);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, [this, direction] {
                zoomStep(direction, QPointF(picFrame->width() / 2.0, picFrame->height() / 2.0));
            });
        }
    };
    stepKeys({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, +1);
    stepKeys({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1);

    // A new picture size refits a fitted view and keeps any other zoom within its range.
    connect(picMap, &MapSurface::PictureChanged, this, [this] {
        if (picMap->PictureSize() == m_fittedTo)
            return;
        m_fittedTo = picMap->PictureSize();
        if (m_fitZoom) {
            fitView();
            return;
        }
        const double scale = MapView::Clamp(picMap->Scale(), m_fittedTo, viewportPixels(m_frameWidth, m_frameHeight));
        if (scale != picMap->Scale())
            setZoom(scale, QPointF(picFrame->width() / 2.0, picFrame->height() / 2.0));
    });
    showZoom();
}

void frmMap::setZoom(double scale)
{
    m_fitZoom = false;
    setZoom(scale, QPointF(picFrame->width() / 2.0, picFrame->height() / 2.0));
}

void frmMap::mnuZoomFit_Click()
{
    m_fitZoom = true;
    fitView();
}

void frmMap::fitView()
{
    // The whole map from its top-left corner: both scroll bars at 0.
    picMap->SetScale(MapView::FitScale(picMap->PictureSize(), viewportPixels(m_frameWidth, m_frameHeight)));
    {
        const QSignalBlocker blockV(vsMap);
        const QSignalBlocker blockH(hsMap);
        vsMap->setValue(0);
        hsMap->setValue(0);
    }
    vsMap_Change();
    hsMap_Change();
    showZoom();
}

void frmMap::zoomStep(int direction, QPointF anchor)
{
    m_fitZoom = false;
    const QSize frame = viewportPixels(m_frameWidth, m_frameHeight);
    setZoom(MapView::Step(picMap->Scale(), picMap->PictureSize(), frame, direction), anchor);
}

void frmMap::picMap_MouseWheel(QPoint angleDelta, int Shift, QPointF at)
{
    // With Ctrl the wheel zooms, around the point under the mouse.
    // Fine-grained wheels (touchpads) add up to a whole notch before a step.
    if (Shift & 2) {
        m_zoomWheel += angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
        if (std::abs(m_zoomWheel) >= QWheelEvent::DefaultDeltasPerStep) {
            zoomStep(m_zoomWheel > 0 ? +1 : -1, at);
            m_zoomWheel = 0;
        }
        return;
    }
    // Otherwise it moves the vertical scroll bar (with Shift, the horizontal one) by its small
    // change, through its value so that the scrolling handler runs.
    const bool horizontal = (Shift & 1) || (angleDelta.y() == 0 && angleDelta.x() != 0);
    const int notch = horizontal ? (angleDelta.x() != 0 ? angleDelta.x() : angleDelta.y()) : angleDelta.y();
    if (notch != 0) {
        QScrollBar *bar = horizontal ? hsMap : vsMap;
        const int steps = notch > 0 ? -1 : 1;
        bar->setValue(bar->value() + steps * bar->singleStep());
    }
}

void frmMap::setZoom(double scale, QPointF anchor)
{
    const QSize frame = viewportPixels(m_frameWidth, m_frameHeight);
    if (!picMap->PictureSize().isEmpty())
        scale = MapView::Clamp(scale, picMap->PictureSize(), frame);
    else
        scale = std::clamp(scale, MapView::kMenuScales[0], MapView::kMaxScale);
    MapView before = picMap->View();
    before.offset = picMap->pos();
    const QPointF point = before.ToPicture(anchor);

    picMap->SetScale(scale);
    MapView after = picMap->View();
    const int v =
        MapView::ScrollValueFor(point.y(), anchor.y(), after, picMap->ZoomedHeight(), m_frameHeight, vsMap->maximum());
    const int h =
        MapView::ScrollValueFor(point.x(), anchor.x(), after, picMap->ZoomedWidth(), m_frameWidth, hsMap->maximum());
    // The handlers run here whether or not a value changes: the zoomed picture needs its offset.
    {
        const QSignalBlocker blockV(vsMap);
        const QSignalBlocker blockH(hsMap);
        vsMap->setValue(v);
        hsMap->setValue(h);
    }
    vsMap_Change();
    hsMap_Change();
    showZoom();
}

void frmMap::showZoom()
{
    const double scale = picMap->Scale();
    // The counters' captions shrink with them, down to a size that still reads.
    picMap->setFont(Fonts::Gothic(std::max(MapView::kCaptionPoints * scale, MapView::kMinCaptionPoints)));
    for (int i = 0; i < int(cmdMech.size()); ++i)
        showPiece(i);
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

void frmMap::centreViewOn(QPointF twips)
{
    const MapView view = picMap->View();
    const QPointF centre(picFrame->width() / 2.0, picFrame->height() / 2.0);
    vsMap->setValue(
        MapView::ScrollValueFor(twips.y(), centre.y(), view, picMap->ZoomedHeight(), m_frameHeight, vsMap->maximum()));
    hsMap->setValue(
        MapView::ScrollValueFor(twips.x(), centre.x(), view, picMap->ZoomedWidth(), m_frameWidth, hsMap->maximum()));
}

void frmMap::mnuOverview_Click()
{
    if (!m_overview) {
        m_overview = new frmOverview(*picMap, board().state, this);
        connect(m_overview, &frmOverview::CentreRequested, this, &frmMap::centreViewOn);
    }
    m_overview->show();
    m_overview->raise();
}

void frmMap::layoutClient()
{
    if (!picFrame || !Image1)
        return;
    // What the client area has beyond the layout's size goes to the map view.
    const int layoutWidth = Twips::ToPixels(13905);
    const int layoutHeight = Twips::ToPixels(9600);
    const int dx = std::max(0, m_client->width() - layoutWidth);
    const int dy = std::max(0, m_client->height() - layoutHeight);
    if (m_panel.empty()) {
        for (QWidget *w : m_client->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (w != picFrame && w != vsMap && w != hsMap && w != SepLine1 && w != SepLine2)
                m_panel.emplace_back(w, w->pos());
        }
    }
    for (const auto &[w, place] : m_panel)
        w->move(place + QPoint(dx, 0));

    const QRect frame = Twips::ToPixelRect(240, 240, MapRules::kFrameWidth, MapRules::kFrameHeight);
    const QRect vertical = Twips::ToPixelRect(10800, 240, 255, 9015);
    const QRect horizontal = Twips::ToPixelRect(240, 9240, 10575, 255);
    const float width = MapRules::kFrameWidth + float(Twips::FromPixels(dx));
    const float height = MapRules::kFrameHeight + float(Twips::FromPixels(dy));
    const bool changed = width != m_frameWidth || height != m_frameHeight;
    m_frameWidth = width;
    m_frameHeight = height;
    picFrame->setGeometry(frame.adjusted(0, 0, dx, dy));
    vsMap->setGeometry(vertical.translated(dx, 0).adjusted(0, 0, 0, dy));
    hsMap->setGeometry(horizontal.translated(0, dy).adjusted(0, 0, dx, 0));
    if (!changed || !m_zoomItems)
        return;
    // The scroll formula takes the viewport's size: the picture moves to where it says.
    if (m_fitZoom && !picMap->PictureSize().isEmpty()) {
        fitView();
    } else {
        vsMap_Change();
        hsMap_Change();
    }
}

void frmMap::restoreWindowSettings()
{
    const QSettings settings = windowSettings();
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    const QString zoom = settings.value(kZoomKey).toString();
    if (zoom == QStringLiteral("fit")) {
        m_fitZoom = true;
        showZoom();
        return;
    }
    bool ok = false;
    const double scale = zoom.toDouble(&ok);
    if (ok && std::isfinite(scale) && scale > 0 && scale != 1.0)
        setZoom(scale);
}

void frmMap::saveWindowSettings() const
{
    QSettings settings = windowSettings();
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kZoomKey, m_fitZoom ? QStringLiteral("fit") : QString::number(picMap->Scale(), 'g', 17));
}
