#pragma once

#include <QString>
#include <QStringList>

struct GHMW_base;

/// The data view's listing of everything the record of one piece holds.
namespace DataView {

struct Listing {
    QString caption;
    QStringList lines;
};

/// Caption and lines of the data view for `piece`, named `pieceName` in the piece list.
/// A piece number outside 0..23 (no piece selected) gives a listing that says so.
Listing Build(const GHMW_base &base, int piece, const QString &pieceName);

/// The short name of an equipment code; a code without one shows as "コード" & the code.
QString WeaponName(int code);

/// The name of an armour location; a code without one shows as "部位コード" & the code.
QString PartName(int code);

} // namespace DataView
