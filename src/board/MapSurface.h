#pragma once

#include <QImage>
#include <QWidget>

struct BoardState;

/// The map picture `picMap`: the parent of the counters, the surface the markers are drawn on.
/// Its position and size are kept in twips, as the scrolling handlers compute them; Place()
/// puts the widget there.
class MapSurface : public QWidget {
    Q_OBJECT
public:
    explicit MapSurface(QWidget *parent = nullptr);

    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    /// Moves and sizes the widget to Left, Top, Width and Height.
    void Place();

    /// Reads a picture file (JPEG, PNG or BMP, told by its content) and, when it could be read
    /// whole, shows it and takes its natural size in twips, keeping Left and Top. Otherwise
    /// returns false with the message to show in `error`, and the earlier picture stays.
    /// All decoding of map pictures happens here.
    bool LoadPicture(const QString &path, QString *error);
    /// The shown picture's size in pixels; empty before any picture.
    QSize PictureSize() const { return m_picture.size(); }

    /// The pieces whose markers are drawn; the counters are child widgets and lie above them.
    void SetBoard(const BoardState *board) { m_board = board; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    const BoardState *m_board = nullptr;
};
