#pragma once

#include "core/unitdata/MechRecord.h"

#include <QString>
#include <QtGlobal>

/// One change of the board as the program names it: what the edit menu calls it and the line
/// the game's record gives it. The same value feeds undo and redo and the record.
struct BoardStep {
    enum class Kind {
        Place,
        Facing,
        Twist,
        PutAwayOne,
        ClearAll,
        PutAwayTwists,
        PutAwayFacings,
        Rename,
        Turn,
        Heat,
        Map,
        Restore,
        Register,
        Delete,
        Damage,
        Ammo,
        Correction,
    };

    Kind kind = Kind::Place;
    int piece = -1; ///< the piece it concerns; -1 for the whole board
    QString name;   ///< for the edit menu: "未設定1の配置"
    QString line;   ///< for the record, without its turn: "未設定1を配置"

    /// Presses of these kinds on the same piece in a row are one step, as typing is in an editor.
    bool Merges() const { return kind == Kind::Facing || kind == Kind::Twist || kind == Kind::Heat; }

    bool operator==(const BoardStep &) const = default;
};

/// The steps of every change the board window and its dialogs make, in the program's words.
namespace BoardSteps {

BoardStep Place(int piece, const QString &pieceName);
/// A placing click on a map with a hex grid, naming the hexes: "未設定1を0805に配置", or for a
/// piece already on the board "未設定1を0805から0809へ（4ヘクス）".
BoardStep PlaceOnHex(int piece, const QString &pieceName, const QString &fromHex, const QString &toHex, int range);
BoardStep Facing(int piece, const QString &pieceName, int direction);
BoardStep Twist(int piece, const QString &pieceName, int direction);
BoardStep PutAwayOne(int piece, const QString &pieceName);
BoardStep ClearAll();
BoardStep PutAwayTwists();
BoardStep PutAwayFacings();
/// A rename as it left the piece: its name before, and the name, mark and colour after.
BoardStep Rename(int piece, const QString &before, const QString &after, const QString &mark, qint32 color);
/// The turn counter moved to `turnText` ("3R", "Start").
BoardStep Turn(const QString &turnText);
BoardStep Heat(int heat);
/// A map selection; `mapFile` is the map's name now (a full path or a bare name).
BoardStep Map(const QString &mapFile);
/// A whole restore of the log `logFile`.
BoardStep Restore(const QString &logFile);
BoardStep Register(int piece, const QString &pieceName, const QString &designName);
BoardStep Delete(int piece, const QString &pieceName);
/// A damage press: the weapon, the points dealt, the hit location, and the record before and
/// after, whose differences the line lists location by location.
BoardStep Damage(int piece, const QString &pieceName, const QString &weapon, qint16 points, const QString &hitLocation,
                 const MechRecord &before, const MechRecord &after);
/// One shot of ammunition from a slot, and the rounds left.
BoardStep Ammo(int piece, const QString &pieceName, const QString &slotName, qint16 left);
BoardStep Correction(int piece, const QString &pieceName, qint16 points, const QString &hitLocation,
                     const MechRecord &before, const MechRecord &after);

/// A weapon of the damage dialog as the record names it: the short name of its equipment
/// ("LRM15"), the physical attacks and falls by their own names, "ダメージ" for a typed amount.
QString WeaponName(int weapon);

/// What changed between two records, in the order damage runs inward: "胴中央装甲 5→0、胴中央中枢
/// 12→10"; "変化なし" when nothing did.
QString Changes(const MechRecord &before, const MechRecord &after);

} // namespace BoardSteps
