#pragma once

#include <QString>
#include <QStringList>

struct Board;
struct MechRecord;

/// The data view's listing of everything the record of one piece holds.
namespace DataView {

struct Listing {
    QString caption;
    QStringList lines;
};

/// Caption and lines of the data view for `piece`, named `pieceName` in the piece list.
/// A piece number outside 0..23 (no piece selected) gives a listing that says so.
Listing Build(const Board &board, int piece, const QString &pieceName);

/// Lines the data view and the registration dialog's summary share.
QString NotRegisteredLine();                  ///< "　この機体は機体データが登録されていません。"
QString WeightLine(const MechRecord &record); ///< "　Weight：" and the weight
QString MovementLine(const MechRecord &record); ///< walking, running and jumping MP
QString HeatSinkLine(const MechRecord &record); ///< "　Heat Sink：" and the count

/// The short name of an equipment code; a code without one shows as "コード" & the code.
QString WeaponName(int code);

/// The name of an armour location; a code without one shows as "部位コード" & the code.
QString PartName(int code);

} // namespace DataView
