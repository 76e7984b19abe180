/*
 * Compares two boards part by part into a bit set, and copies the parts of such a set from one
 * board to another. Both directions number the parts alike, pieces first, so a set from Changed()
 * can be handed to Copy().
 */
#include "net/RoomParts.h"

namespace RoomParts {

namespace {

// The list of names may be shorter than the pieces; a missing name equals an empty one.
QString nameOf(const Board &b, int p)
{
    return p < b.names.size() ? b.names[p] : QString();
}

bool pieceDiffers(const Board &a, const Board &b, int p)
{
    // Shared elements are equal without a look inside: most steps change one piece.
    const auto same = [p](const auto &x, const auto &y) { return x.SharesWith(y, p) || x[p] == y[p]; };
    return !same(a.state.pieces, b.state.pieces) || !same(a.gMech, b.gMech) || !same(a.giAmmo, b.giAmmo) ||
           !same(a.gsAmmoName, b.gsAmmoName) || nameOf(a, p) != nameOf(b, p);
}

} // namespace

Set Changed(const Board &a, const Board &b)
{
    Set parts;
    for (int p = 0; p < kPieceCount; ++p)
        parts[p] = pieceDiffers(a, b, p);
    parts[kTurn] = a.turn != b.turn;
    parts[kHeat] = a.heatTop != b.heatTop;
    parts[kMap] = a.mapFile != b.mapFile;
    return parts;
}

void Copy(const Board &from, Board &to, const Set &parts)
{
    // Names are written by index below, so the list must reach the last piece first.
    if (to.names.size() < kPieceCount)
        to.names.resize(kPieceCount);
    for (int p = 0; p < kPieceCount; ++p) {
        if (!parts[p])
            continue;
        // Elements shared already are skipped: they stay shared, and comparing them later stays
        // cheap.
        if (!to.state.pieces.SharesWith(from.state.pieces, p))
            to.state.pieces.edit(p) = from.state.pieces[p];
        if (!to.gMech.SharesWith(from.gMech, p))
            to.gMech.edit(p) = from.gMech[p];
        if (!to.giAmmo.SharesWith(from.giAmmo, p))
            to.giAmmo.edit(p) = from.giAmmo[p];
        if (!to.gsAmmoName.SharesWith(from.gsAmmoName, p))
            to.gsAmmoName.edit(p) = from.gsAmmoName[p];
        to.names[p] = nameOf(from, p);
    }
    if (parts[kTurn])
        to.turn = from.turn;
    if (parts[kHeat])
        to.heatTop = from.heatTop;
    if (parts[kMap])
        to.mapFile = from.mapFile;
}

} // namespace RoomParts
