#pragma once

#include "core/board/MapView.h"
#include "core/grid/HexGrid.h"
#include "picture/MapPictureLoader.h"
#include "ui/board/PaintMapRegion.h"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <optional>
#include <utility>

struct BoardState;

/// The map picture `picMap`: the parent of the counters, the surface the markers are drawn on.
/// Its position is kept in twips, as the scrolling handlers compute them, and its size in twips
/// of the picture at natural size; Place() puts the widget there at the view's zoom.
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

    /// The pieces whose markers are drawn; the counters are child widgets and lie above them.
    void SetBoard(const BoardState *board) { m_board = board; }

    /// What is drawn over the picture for a grid, under the markers: the hexes' thin outline,
    /// and a range line with the hexes it passes through. No grid, nothing.
    struct GridOverlay {
        std::optional<HexGrid> grid;
        bool outline = false;
        std::optional<std::pair<Hex, Hex>> range;
        bool operator==(const GridOverlay &) const = default;
    };
    /// A change of the range line alone repaints only where the line was and is.
    void SetGridOverlay(const GridOverlay &overlay);

signals:
    /// Rows of the shown picture were decoded, or another picture is shown.
    void PictureChanged();
    /// The picture of the last LoadPicture() is whole.
    void PictureLoaded();
    /// The picture of the last LoadPicture() turned out damaged; the earlier picture and its
    /// size are back (or no picture, when its file could not be read again). `message` is the
    /// text to show.
    void PictureFailed(const QString &path, const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void loadFinished(bool ok, const QString &error);
    void takePictureSize();
    void paintOutline(QPainter &painter, const QRect &exposed);
    QRect rangeRect(const GridOverlay &overlay) const;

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
    MapView m_view;
    CopiesRepaint m_copiesRepaint{this}; ///< paints again while the reduced copies are being made
};
