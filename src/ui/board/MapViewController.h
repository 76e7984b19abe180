#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QSize>

class MapSurface;
class QActionGroup;
class QScrollBar;
class QWidget;

/// The board window's view of the map: the zoom, where the scroll bars put the picture in the
/// viewport, the viewport's size as the window grows, and the window's size, place and zoom
/// kept for the next start. The window owns the controls and hands them in; this moves, sizes
/// and scales them. Positions on the board stay twips of the picture at natural size.
class MapViewController : public QObject {
    Q_OBJECT
public:
    /// `frame` is the viewport `picFrame`, `map` the picture in it, `vertical` and `horizontal`
    /// its scroll bars; `window` is the board window whose geometry is kept.
    MapViewController(QWidget &window, QWidget &frame, MapSurface &map, QScrollBar &vertical, QScrollBar &horizontal,
                      QObject *parent = nullptr);

    /// The zoom's menu items, checked as the zoom goes: 25 % … 200 % with their scale as data,
    /// and mnuZoomFit. Until they are given the viewport's size changes only move the bars.
    void SetZoomItems(QActionGroup *items);

    /// Shows the map at `scale` (kept within the zoom's range) around the viewport's centre;
    /// the fit ends.
    void SetZoom(double scale);
    /// One step of the zoom in (+1) or out (−1) around `anchor` (viewport pixels); the fit ends.
    void ZoomStep(int direction, QPointF anchor);
    /// The same around the viewport's centre.
    void ZoomStep(int direction);
    /// Fits the whole map into the viewport, now and whenever the map or the viewport changes.
    void Fit();
    /// Puts the viewport's centre on a picture point (twips), as near as the scroll bars allow.
    void CentreOn(QPointF twips);
    /// The wheel turned over the map (`at` in viewport pixels, `Shift` 1 Shift, 2 Ctrl): with
    /// Ctrl it zooms around the mouse, otherwise it moves a scroll bar by its small change.
    void Wheel(QPoint angleDelta, int Shift, QPointF at);

    /// True when, zoomed out or at the fit, the map has nothing to scroll along `along`: the
    /// whole map is in view, or it leaves grey beside it that way. That scroll bar is then
    /// disabled and the map stands in the middle of the viewport that way.
    bool WholeInView(Qt::Orientation along) const;

    /// Puts the picture where the vertical scroll bar's value says (in the middle when whole
    /// in view).
    void ScrollVertical();
    /// Puts the picture where the horizontal scroll bar's value says (in the middle when whole
    /// in view).
    void ScrollHorizontal();

    /// Lays the viewport and its scroll bars out with `gained` pixels beyond the layout's size,
    /// and the picture in the viewport again when its size changed.
    void Layout(QSize gained);

    /// Brings the counters' caption size, the counters (through ZoomChanged) and the zoom's
    /// menu items in line with the zoom.
    void ShowZoom();

    /// Gives the window its kept size and place, and the map its kept zoom.
    void RestoreSettings();
    /// Keeps the window's size and place and the zoom for the next start.
    void SaveSettings() const;

signals:
    /// The zoom is shown anew: the counters are to be placed for it.
    void ZoomChanged();

private:
    /// Shows the map at `scale`, the picture point under `anchor` (viewport pixels) staying as
    /// near to it as the scroll bars' steps allow.
    void setZoom(double scale, QPointF anchor);
    /// The fit itself: the whole map at the viewport's size, from its top-left corner.
    void fitView();
    /// The zoom kept from the last run, the picture from its top-left corner.
    void showKeptZoom(double scale);
    void pictureChanged();
    QPointF centre() const;
    static float centredOffset(float zoomedTwips, float frameTwips);
    static void showWhole(QScrollBar &bar, bool whole);
    QSize viewportPixels() const;

    QWidget &m_window;
    QWidget &m_frame;
    MapSurface &m_map;
    QScrollBar &m_vertical;
    QScrollBar &m_horizontal;
    QActionGroup *m_zoomItems = nullptr; ///< 25 % … 200 % and the fit, the current one checked

    float m_frameWidth; ///< the viewport in twips: its layout size and what the window gained
    float m_frameHeight;
    bool m_fitZoom = false; ///< the zoom follows the map's and the viewport's size
    QSize m_fittedTo;       ///< picture size the fit zoom was computed for
    int m_zoomWheel = 0;    ///< Ctrl+wheel turned since the last zoom step (eighths of a degree)
};
