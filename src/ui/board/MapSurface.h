#pragma once

#include "core/board/MapView.h"
#include "core/grid/HexGrid.h"
#include "picture/MapPictureLoader.h"
#include "ui/board/MapScene.h"
#include "ui/board/PaintMapRegion.h"
#include "ui/grid/HexOverlay.h"

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <optional>
#include <utility>

struct BoardState;

/// The map picture `picMap`: the parent of the counters, the surface the markers are drawn on
/// (with a grid, the markers turned to a side and a drag's landing mark are drawn on a layer
/// above the counters, `picMapAbove`, which lets the mouse through).
/// Its position is kept in twips, as the scrolling handlers compute them, and its size in twips
/// of the picture at natural size; Place() puts the widget there at the view's zoom. It takes
/// its own mouse, keys and wheel and reports them as its signals, points as twips of the picture
/// at natural size whatever the zoom.
class MapSurface : public QWidget {
    Q_OBJECT
public:
    explicit MapSurface(QWidget *parent = nullptr);

    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    /// Moves the widget to Left and Top and sizes it to Width and Height at the zoom.
    void Place();

    /// The zoom: view pixels per picture pixel (1 at natural size). The widget is resized at
    /// the next Place().
    void SetScale(double scale);
    double Scale() const { return m_view.scale; }
    /// The mapping of picture twips to this widget's pixels (offset 0: its own corner).
    MapView View() const;
    /// Width and Height at the zoom, in twips of the zoomed picture: what the scroll bars move.
    float ZoomedWidth() const { return View().ZoomedTwips(Width); }
    float ZoomedHeight() const { return View().ZoomedTwips(Height); }
    /// The picture now shown, for views of it elsewhere (the overview).
    const MapPicture &Picture() const { return m_loader.Shown(); }

    /// Starts showing a picture file (JPEG, PNG or BMP, told by its content): its natural size
    /// is read from the header at once and taken in twips (Left and Top stay), and the rows
    /// appear as they are decoded, off the window's thread. False, with the message to show in
    /// `error`, when the file cannot be opened or is no picture; nothing changes then. A file
    /// found damaged while it is decoded ends in PictureFailed() and the earlier picture
    /// comes back from its file (or, when that is gone, no picture is shown). All decoding of
    /// map pictures goes through here.
    bool LoadPicture(const QString &path, QString *error);
    /// Shows no picture, as before the first map: the blank surface at its layout size.
    void ClearPicture();
    /// The shown picture's size in pixels; empty before any picture.
    QSize PictureSize() const { return m_loader.Shown().Size(); }
    /// True while a picture is still being decoded.
    bool IsLoading() const { return m_loader.IsLoading(); }

    /// What the view paints, at `scale` (the view's own or another), for a picture of the board
    /// painted apart from the view: its counters as they are stacked now.
    MapScene Scene(double scale) const;

    /// The pieces whose markers are drawn; the counters are child widgets and lie above them.
    void SetBoard(const BoardState *board) { m_board = board; }

    /// What is drawn over the picture for a grid, under the markers: the hexes' thin outline,
    /// and a range line with the hexes it passes through. No grid, nothing.
    struct GridOverlay {
        std::optional<HexGrid> grid;
        bool outline = false;
        std::optional<std::pair<Hex, Hex>> range;
        /// The grid the pieces stand on: a marker turned to a side of its counter's hex is then
        /// drawn on that side, above the counters, so that a counter in the neighbouring hex
        /// does not hide it. Without it every marker lies under the counters, as always.
        std::optional<HexGrid> pieces;
        /// The hex centres clicked in the grid dialog, with their misses.
        QList<HexOverlay::PointMark> marks;
        bool operator==(const GridOverlay &) const = default;
    };
    /// A change of the range line alone repaints only where the line was and is.
    void SetGridOverlay(const GridOverlay &overlay);

    /// Where a dragged counter will land, drawn above the counters while the drag goes on: the
    /// counter's outline at its top-left corner (twips) and, with the pieces' grid, its hex.
    struct Landing {
        QPointF corner;
        std::optional<Hex> hex;
        bool operator==(const Landing &) const = default;
    };
    /// Shows the landing mark there, or none.
    void SetLanding(const std::optional<Landing> &landing);
    const std::optional<Landing> &LandingShown() const { return m_landing; }

signals:
    /// The picture shown is about to be replaced or dropped: whatever paints from it apart from
    /// the view (a picture of the board being saved) lets go of it before this returns.
    void PictureLeaving();
    /// Rows of the shown picture were decoded, or another picture is shown.
    void PictureChanged();
    /// The picture of the last LoadPicture() is whole.
    void PictureLoaded();
    /// The picture of the last LoadPicture() turned out damaged; the earlier picture and its
    /// size are back (or no picture, when its file could not be read again). `message` is the
    /// text to show.
    void PictureFailed(const QString &path, const QString &message);

    /// A press on the map, which takes the focus: the button (1 left, 2 right, 4 any other),
    /// the shift state (1 Shift, 2 Ctrl, 4 Alt) and the point pressed.
    void MouseDown(int Button, int Shift, float X, float Y);
    /// The mouse moved over the map.
    void MouseMove(int Shift, QPointF at);
    /// The mouse left the map.
    void MouseLeave();
    /// A key pressed while the map has the focus; Tab, Backtab and Escape are left to the
    /// window.
    void KeyDown(int KeyCode, int Shift);
    /// Shift pressed (true) or let go while the map has the focus; the press also comes as
    /// KeyDown, after this.
    void ShiftChanged(bool held);
    /// The wheel turned over the map: its angle, the shift state, and the mouse in the pixels
    /// of the viewport the map lies in.
    void MouseWheel(QPoint angleDelta, int Shift, QPointF at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class AboveCounters;

    void loadFinished(bool ok, const QString &error);
    void takePictureSize();
    /// A square of the grid's outline, from those kept.
    QImage outlineSquare(const QRect &square);
    /// The scene of a paint of the view: its own zoom and size; the counters paint themselves.
    MapScene viewScene() const;
    /// The view pixels an overlay's range line covers.
    QRect rangeRect(const GridOverlay &overlay) const;
    /// What lies above the counters: the markers on a side and the landing mark.
    void paintAboveCounters(QPainter &painter, const QRect &exposed) const;
    /// The view pixels a landing mark covers.
    QRect landingRect(const Landing &landing) const;
    /// Shows the layer above the counters while it has something to draw.
    void showAboveCounters();

    /// The grid's outline as it was last painted, in squares of the view: a repaint of the
    /// map (a counter placed, the range line moved) takes its lines from here instead of
    /// drawing every hex again. Kept for one grid at one zoom, the squares used last.
    struct OutlineTiles {
        std::optional<HexGrid> grid;
        double scale = 0;
        qreal devicePixelRatio = 1;
        struct Tile {
            QImage image;
            quint64 used = 0;
        };
        QHash<quint64, Tile> tiles;
        quint64 uses = 0;
    };

    MapPictureLoader m_loader;
    QString m_loadingPath;
    float m_earlierWidth = 0;
    float m_earlierHeight = 0;
    const BoardState *m_board = nullptr;
    GridOverlay m_overlay;
    OutlineTiles m_outline;
    std::optional<Landing> m_landing;
    AboveCounters *m_above = nullptr; ///< made the first time something is drawn above the counters
    MapView m_view;
    CopiesRepaint m_copiesRepaint{this}; ///< paints again while the reduced copies are being made
};
