#include "core/grid/HexPieces.h"

#include "core/common/NumberRules.h"

namespace HexPieces {

namespace {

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

int FacingDirection(const HexGrid &grid, double twipsPerPixel, const PieceState &piece)
{
    const std::optional<Hex> hex = PieceHex(grid, twipsPerPixel, piece);
    if (!hex || piece.facing.PutAway)
        return 0;
    const QPointF corner = cornerOnHex(grid, twipsPerPixel, *hex);
    for (int d = 1; d <= 6; ++d) {
        const HexRules::MarkerCorner at =
            HexRules::DirectionPosition(NumberRules::RoundToInt32(corner.x()), NumberRules::RoundToInt32(corner.y()), d,
                                        grid.columnPitch * twipsPerPixel, grid.rowPitch * twipsPerPixel);
        if (float(at.Left) == piece.facing.Left && float(at.Top) == piece.facing.Top)
            return d;
    }
    return 0;
}

QString DirectionName(int direction)
{
    static const QString kNames[] = {QStringLiteral("北"), QStringLiteral("北東"), QStringLiteral("南東"),
                                     QStringLiteral("南"), QStringLiteral("南西"), QStringLiteral("北西")};
    return direction >= 1 && direction <= 6 ? kNames[direction - 1] : QStringLiteral("未設定");
}

QString CounterToolTip(const QString &name, const HexGrid &grid, double twipsPerPixel, const PieceState &piece,
                       std::optional<int> range)
{
    const std::optional<Hex> hex = PieceHex(grid, twipsPerPixel, piece);
    QString text = name;
    if (hex)
        text += QChar(0x3000) + HexRules::HexNumber(*hex);
    text += QChar(0x3000) + QStringLiteral("向き：") + DirectionName(FacingDirection(grid, twipsPerPixel, piece));
    if (range)
        text += QChar(0x3000) + QStringLiteral("距離：%1ヘクス").arg(*range);
    return text;
}

} // namespace HexPieces
