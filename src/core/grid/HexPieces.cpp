#include "core/grid/HexPieces.h"

#include "core/board/PieceRename.h"
#include "core/common/NumberRules.h"

#include <QCoreApplication>

#include <cmath>

namespace HexPieces {

namespace {

QString translated(const char *source)
{
    return QCoreApplication::translate("HexPieces", source);
}

// The counter's top-left corner when it stands on the centre of its hex: where a placing
// click on that hex puts it (190 twips up and left of the point).
QPointF cornerOnHex(const HexGrid &grid, double twipsPerPixel, Hex hex)
{
    return grid.Centre(hex) * twipsPerPixel - QPointF(190, 190);
}

// The marker corner for a direction around a counter on a hex: the fixed table stretched to
// the pitches of the hex's own sheet.
HexRules::MarkerCorner cornerFor(const HexGrid &grid, double twipsPerPixel, Hex hex, int direction)
{
    const QPointF corner = cornerOnHex(grid, twipsPerPixel, hex);
    const HexGrid sheet = grid.sheets.isEmpty() ? grid : grid.Sheet(hex.sheet);
    return HexRules::DirectionPosition(NumberRules::RoundToInt32(corner.x()), NumberRules::RoundToInt32(corner.y()),
                                       direction, sheet.columnPitch * twipsPerPixel, sheet.rowPitch * twipsPerPixel);
}

} // namespace

QPointF SnapToHex(const HexGrid &grid, double twipsPerPixel, QPointF point)
{
    // Whole twips, as a click at natural size gives, so that a board log holds plain numbers.
    const QPointF centre = grid.Centre(grid.HexAt(point / twipsPerPixel)) * twipsPerPixel;
    return QPointF(NumberRules::RoundToInt32(centre.x()), NumberRules::RoundToInt32(centre.y()));
}

std::optional<Hex> PieceHex(const HexGrid &grid, double twipsPerPixel, const PieceState &piece)
{
    if (piece.counter.PutAway)
        return std::nullopt;
    const double half = PieceRules::kCounterSize / 2.0;
    return grid.HexAt(QPointF(piece.counter.Left + half, piece.counter.Top + half) / twipsPerPixel);
}

bool ApplyKey(const HexGrid &grid, double twipsPerPixel, PieceState &piece, const PieceRules::KeyAction &action)
{
    if (action.effect != PieceRules::KeyEffect::Facing && action.effect != PieceRules::KeyEffect::Twist)
        return false;
    const std::optional<Hex> hex = PieceHex(grid, twipsPerPixel, piece);
    if (!hex)
        return PieceRules::ApplyKey(piece, action);
    const HexRules::MarkerCorner to = cornerFor(grid, twipsPerPixel, *hex, action.direction);
    BoardControl &marker = action.effect == PieceRules::KeyEffect::Facing ? piece.facing : piece.twist;
    marker.Left = float(to.Left);
    marker.Top = float(to.Top);
    marker.PutAway = false;
    return true;
}

int MarkerDirection(const HexGrid &grid, double twipsPerPixel, const PieceState &piece, const BoardControl &marker)
{
    const std::optional<Hex> hex = PieceHex(grid, twipsPerPixel, piece);
    if (!hex || marker.PutAway)
        return 0;
    for (int d = 1; d <= 6; ++d) {
        const HexRules::MarkerCorner at = cornerFor(grid, twipsPerPixel, *hex, d);
        if (float(at.Left) == marker.Left && float(at.Top) == marker.Top)
            return d;
    }
    return 0;
}

int FacingDirection(const HexGrid &grid, double twipsPerPixel, const PieceState &piece)
{
    return MarkerDirection(grid, twipsPerPixel, piece, piece.facing);
}

int TwistDirection(const HexGrid &grid, double twipsPerPixel, const PieceState &piece)
{
    return MarkerDirection(grid, twipsPerPixel, piece, piece.twist);
}

std::optional<QPointF> MarkerOnSide(const HexGrid &grid, double twipsPerPixel, const PieceState &piece,
                                    const BoardControl &marker)
{
    const int d = MarkerDirection(grid, twipsPerPixel, piece, marker);
    if (d == 0)
        return std::nullopt;
    // The neighbour's centre from the hex's own, in picture pixels: a column across takes
    // half a row up or down, the columns being stacked half a hex apart (in rows: a row down
    // takes half a hex to the side), along the grid as the scan turned it.
    const Hex hex = *PieceHex(grid, twipsPerPixel, piece);
    const HexGrid sheet = grid.sheets.isEmpty() ? grid : grid.Sheet(hex.sheet);
    const double c = sheet.columnPitch, r = sheet.rowPitch;
    static constexpr double kAcross[] = {0, 1, 1, 0, -1, -1};
    static constexpr double kDown[] = {-1, -0.5, 0.5, 1, 0.5, -0.5};
    static constexpr double kAcrossInRows[] = {0.5, 1, 0.5, -0.5, -1, -0.5};
    static constexpr double kDownInRows[] = {-1, 0, 1, 1, 0, -1};
    const double across = (sheet.inRows ? kAcrossInRows : kAcross)[d - 1] * c;
    const double down = (sheet.inRows ? kDownInRows : kDown)[d - 1] * r;
    QPointF toNeighbour(across, down);
    if (sheet.angle != 0) {
        const double t = sheet.angle * M_PI / 180.0;
        toNeighbour = QPointF(across * std::cos(t) - down * std::sin(t), across * std::sin(t) + down * std::cos(t));
    }
    // The side's middle is half way to the neighbour's centre; the marker sits a fifth of
    // that half in from it.
    constexpr double kInFromTheSide = 0.2;
    const QPointF centre = grid.Centre(hex) + toNeighbour * (0.5 * (1 - kInFromTheSide));
    const double half = PieceRules::kMarkerSize / 2.0;
    return centre * twipsPerPixel - QPointF(half, half);
}

QString DirectionName(int direction)
{
    static constexpr const char *kNames[] = {
        QT_TRANSLATE_NOOP("HexPieces", "北"),   QT_TRANSLATE_NOOP("HexPieces", "北東"),
        QT_TRANSLATE_NOOP("HexPieces", "南東"), QT_TRANSLATE_NOOP("HexPieces", "南"),
        QT_TRANSLATE_NOOP("HexPieces", "南西"), QT_TRANSLATE_NOOP("HexPieces", "北西")};
    return direction >= 1 && direction <= 6 ? translated(kNames[direction - 1])
                                            : QCoreApplication::translate("HexPieces", "未設定");
}

QString DirectionName(int direction, bool inRows)
{
    if (!inRows)
        return DirectionName(direction);
    // Hexes in rows have no side straight up: their sides clockwise from the upper right one.
    switch (direction) {
    case 1:
        return DirectionName(2);
    case 2:
        return QCoreApplication::translate("HexPieces", "東");
    case 3:
        return DirectionName(3);
    case 4:
        return DirectionName(5);
    case 5:
        return QCoreApplication::translate("HexPieces", "西");
    case 6:
        return DirectionName(6);
    default:
        return DirectionName(0);
    }
}

QString CounterToolTip(const QString &name, const HexGrid &grid, double twipsPerPixel, const PieceState &piece,
                       std::optional<int> range)
{
    const std::optional<Hex> hex = PieceHex(grid, twipsPerPixel, piece);
    QString text = PieceRename::ShownName(name);
    if (hex)
        text += QChar(0x3000) + HexRules::HexNumber(*hex);
    // The counter's facts side by side, each a label with its value.
    text += QChar(0x3000) + QCoreApplication::translate("HexPieces", "向き：%1")
                                .arg(DirectionName(FacingDirection(grid, twipsPerPixel, piece), grid.inRows));
    // The twist only once it is turned: a piece just placed has it under its counter.
    if (const int twist = TwistDirection(grid, twipsPerPixel, piece))
        text +=
            QChar(0x3000) + QCoreApplication::translate("HexPieces", "捻り：%1").arg(DirectionName(twist, grid.inRows));
    if (range)
        text += QChar(0x3000) + QCoreApplication::translate("HexPieces", "距離：%nヘクス", nullptr, *range);
    return text;
}

} // namespace HexPieces
