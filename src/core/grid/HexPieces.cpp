#include "core/grid/HexPieces.h"

#include "core/board/PieceRename.h"
#include "core/common/NumberRules.h"

#include <QCoreApplication>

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
    const QPointF corner = cornerOnHex(grid, twipsPerPixel, *hex);
    const HexRules::MarkerCorner to =
        HexRules::DirectionPosition(NumberRules::RoundToInt32(corner.x()), NumberRules::RoundToInt32(corner.y()),
                                    action.direction, grid.columnPitch * twipsPerPixel, grid.rowPitch * twipsPerPixel);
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
    const QPointF corner = cornerOnHex(grid, twipsPerPixel, *hex);
    for (int d = 1; d <= 6; ++d) {
        const HexRules::MarkerCorner at =
            HexRules::DirectionPosition(NumberRules::RoundToInt32(corner.x()), NumberRules::RoundToInt32(corner.y()), d,
                                        grid.columnPitch * twipsPerPixel, grid.rowPitch * twipsPerPixel);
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
    // half a row up or down, the columns being stacked half a hex apart.
    const double c = grid.columnPitch, r = grid.rowPitch;
    static constexpr double kAcross[] = {0, 1, 1, 0, -1, -1};
    static constexpr double kDown[] = {-1, -0.5, 0.5, 1, 0.5, -0.5};
    const QPointF toNeighbour(kAcross[d - 1] * c, kDown[d - 1] * r);
    // The side's middle is half way to the neighbour's centre; the marker sits a fifth of
    // that half in from it.
    constexpr double kInFromTheSide = 0.2;
    const QPointF centre =
        grid.Centre(*PieceHex(grid, twipsPerPixel, piece)) + toNeighbour * (0.5 * (1 - kInFromTheSide));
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

QString CounterToolTip(const QString &name, const HexGrid &grid, double twipsPerPixel, const PieceState &piece,
                       std::optional<int> range)
{
    const std::optional<Hex> hex = PieceHex(grid, twipsPerPixel, piece);
    QString text = PieceRename::ShownName(name);
    if (hex)
        text += QChar(0x3000) + HexRules::HexNumber(*hex);
    // The counter's facts side by side, each a label with its value.
    text += QChar(0x3000) + QCoreApplication::translate("HexPieces", "向き：%1")
                                .arg(DirectionName(FacingDirection(grid, twipsPerPixel, piece)));
    // The twist only once it is turned: a piece just placed has it under its counter.
    if (const int twist = TwistDirection(grid, twipsPerPixel, piece))
        text += QChar(0x3000) + QCoreApplication::translate("HexPieces", "捻り：%1").arg(DirectionName(twist));
    if (range)
        text += QChar(0x3000) + QCoreApplication::translate("HexPieces", "距離：%nヘクス", nullptr, *range);
    return text;
}

} // namespace HexPieces
