/*
 * Builds the BoardStep for each kind of board change, pairing a short name for the edit menu with
 * a fuller line for the game's record. Each builder fills in a kind, a piece index and two
 * translated texts and passes them to step; nothing here touches the board itself. Piece names go
 * through PieceRename::ShownName first. Damage and Correction also take the record from before and
 * after the change, and Changes turns the differences into one list.
 */
#include "core/board/BoardStep.h"

#include "core/board/PieceRename.h"
#include "core/damage/DamageRules.h"
#include "core/unitdata/CodeTables.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace BoardSteps {

namespace {

// For sentences that reach the lookup through a variable. The literals are marked with
// QT_TRANSLATE_NOOP where they are written, and the context there must be "BoardSteps" as here, or
// the translation is not found.
QString translated(const char *source)
{
    return QCoreApplication::translate("BoardSteps", source);
}

// A step names its piece as the window shows it.
BoardStep step(BoardStep::Kind kind, int piece, const QString &name, const QString &line)
{
    return BoardStep{kind, piece, name, line};
}

QString number(int n)
{
    return QString::number(n);
}

QString shown(const QString &pieceName)
{
    return PieceRename::ShownName(pieceName);
}

// A file's name without its folder, as a player recognises it: "\" and "/" both separate.
QString fileName(const QString &path)
{
    // lastIndexOf gives -1 for a separator that is absent, so the larger index is the last
    // separator of either sort, and -1 remains only when there is none. "maps\old/a.jpg" becomes
    // "a.jpg"; a bare name comes back whole.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString colourCaption(qint32 color)
{
    for (const PieceRename::ColourOption &option : PieceRename::ColourOptions()) {
        if (option.color == color)
            return option.caption;
    }
    // A colour outside the option table is shown as eight hex digits: 0x00C0FF gives
    // "&H0000C0FF&". The letters come out of arg in lower case, hence toUpper.
    return QStringLiteral("&H%1&").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

// The structure under armour locations, named as the first armour location over it.
QString structureName(int s)
{
    // Where several armour locations cover the same structure, the lowest index names it. A
    // structure that no armour location maps to gets an empty name.
    for (int a = 0; a < kArmorLocations; ++a) {
        if (CodeTables::StructureOfArmor(a) == s)
            return CodeTables::ShownArmorLocation(a);
    }
    return QString();
}

// `sentence` names what changed (%1), from (%2) and to (%3).
QString change(const char *sentence, const QString &what, qint16 from, qint16 to)
{
    // The sentence must carry %1, %2 and %3. All three go in with one arg call, so a percent sign
    // inside the inserted name is not taken for a place marker.
    return translated(sentence).arg(what, number(from), number(to));
}

} // namespace

BoardStep Place(int piece, const QString &pieceName)
{
    return step(BoardStep::Kind::Place, piece,
                QCoreApplication::translate("BoardSteps", "%1の配置").arg(shown(pieceName)),
                QCoreApplication::translate("BoardSteps", "%1を配置").arg(shown(pieceName)));
}

// Shares its kind and menu name with Place; only the record line differs. An empty fromHex means
// there is no starting hex to tell, and range is then ignored.
BoardStep PlaceOnHex(int piece, const QString &pieceName, const QString &fromHex, const QString &toHex, int range)
{
    // translate itself replaces %n with range, also choosing a plural form where the language has
    // one. The arg call then fills the numbered places only.
    const QString line = fromHex.isEmpty()
                             ? QCoreApplication::translate("BoardSteps", "%1を%2に配置").arg(shown(pieceName), toHex)
                             : QCoreApplication::translate("BoardSteps", "%1を%2から%3へ（%nヘクス）", nullptr, range)
                                   .arg(shown(pieceName), fromHex, toHex);
    return step(BoardStep::Kind::Place, piece,
                QCoreApplication::translate("BoardSteps", "%1の配置").arg(shown(pieceName)), line);
}

BoardStep Facing(int piece, const QString &pieceName, int direction)
{
    return step(BoardStep::Kind::Facing, piece,
                QCoreApplication::translate("BoardSteps", "%1の向き").arg(shown(pieceName)),
                QCoreApplication::translate("BoardSteps", "%1の向きを%2へ").arg(shown(pieceName), number(direction)));
}

BoardStep Twist(int piece, const QString &pieceName, int direction)
{
    return step(BoardStep::Kind::Twist, piece,
                QCoreApplication::translate("BoardSteps", "%1の捻り").arg(shown(pieceName)),
                QCoreApplication::translate("BoardSteps", "%1の捻りを%2へ").arg(shown(pieceName), number(direction)));
}

BoardStep PutAwayOne(int piece, const QString &pieceName)
{
    return step(BoardStep::Kind::PutAwayOne, piece,
                QCoreApplication::translate("BoardSteps", "%1の片付け").arg(shown(pieceName)),
                QCoreApplication::translate("BoardSteps", "%1を片付け").arg(shown(pieceName)));
}

BoardStep ClearAll()
{
    // Steps that concern the whole board carry piece -1, as do the turn, heat, map and restore
    // steps.
    return step(BoardStep::Kind::ClearAll, -1, QCoreApplication::translate("BoardSteps", "全駒片付け"),
                QCoreApplication::translate("BoardSteps", "全駒片付け"));
}

BoardStep PutAwayTwists()
{
    return step(BoardStep::Kind::PutAwayTwists, -1, QCoreApplication::translate("BoardSteps", "捻り消去"),
                QCoreApplication::translate("BoardSteps", "捻りのマーカーを全て消去"));
}

BoardStep PutAwayFacings()
{
    return step(BoardStep::Kind::PutAwayFacings, -1, QCoreApplication::translate("BoardSteps", "向き消去"),
                QCoreApplication::translate("BoardSteps", "向きのマーカーを全て消去"));
}

BoardStep Rename(int piece, const QString &before, const QString &after, const QString &mark, qint32 color)
{
    // Both texts identify the piece by its name before the change, since that is the name the
    // preceding lines of the record used; the new name appears only as a value in the line.
    return step(BoardStep::Kind::Rename, piece,
                QCoreApplication::translate("BoardSteps", "%1の名前変更").arg(shown(before)),
                QCoreApplication::translate("BoardSteps", "%1：名前 %2、マーク %3、色 %4")
                    .arg(shown(before), shown(after), mark, colourCaption(color)));
}

BoardStep Turn(const QString &turnText)
{
    return step(BoardStep::Kind::Turn, -1, QCoreApplication::translate("BoardSteps", "ターン"),
                QCoreApplication::translate("BoardSteps", "ターンを%1へ").arg(turnText));
}

BoardStep Heat(int heat)
{
    // Heat is a merging kind, and the piece is -1 each time, so presses in a row count as the same
    // piece and can form one step.
    return step(BoardStep::Kind::Heat, -1, QCoreApplication::translate("BoardSteps", "熱状態"),
                QCoreApplication::translate("BoardSteps", "熱状態 %n点", nullptr, heat));
}

BoardStep Map(const QString &mapFile)
{
    return step(BoardStep::Kind::Map, -1, QCoreApplication::translate("BoardSteps", "マップ選択"),
                QCoreApplication::translate("BoardSteps", "マップ選択：%1").arg(fileName(mapFile)));
}

BoardStep Restore(const QString &logFile)
{
    return step(BoardStep::Kind::Restore, -1, QCoreApplication::translate("BoardSteps", "盤面再現"),
                QCoreApplication::translate("BoardSteps", "盤面再現：%1").arg(fileName(logFile)));
}

BoardStep Register(int piece, const QString &pieceName, const QString &designName)
{
    return step(BoardStep::Kind::Register, piece,
                QCoreApplication::translate("BoardSteps", "%1の機体登録").arg(shown(pieceName)),
                QCoreApplication::translate("BoardSteps", "%1：機体登録 %2").arg(shown(pieceName), designName));
}

BoardStep Delete(int piece, const QString &pieceName)
{
    return step(BoardStep::Kind::Delete, piece,
                QCoreApplication::translate("BoardSteps", "%1の登録削除").arg(shown(pieceName)),
                QCoreApplication::translate("BoardSteps", "%1：登録削除").arg(shown(pieceName)));
}

BoardStep Damage(int piece, const QString &pieceName, const QString &weapon, qint16 points, const QString &hitLocation,
                 const MechRecord &before, const MechRecord &after)
{
    // Changes compares the two records, so before has to be a copy taken ahead of the damage;
    // passing the updated record twice would read as no change. %n takes the points, and the other
    // four values go in together.
    return step(BoardStep::Kind::Damage, piece,
                QCoreApplication::translate("BoardSteps", "%1の損害適用").arg(shown(pieceName)),
                QCoreApplication::translate("BoardSteps", "%1：%2 %n点を%3へ（%4）", nullptr, points)
                    .arg(shown(pieceName), weapon, hitLocation, Changes(before, after)));
}

BoardStep Ammo(int piece, const QString &pieceName, const QString &slotName, qint16 left)
{
    // left is the count after the shot, written as given; nothing is subtracted here.
    return step(BoardStep::Kind::Ammo, piece,
                QCoreApplication::translate("BoardSteps", "%1の弾薬消費").arg(shown(pieceName)),
                QCoreApplication::translate("BoardSteps", "%1：%2 残弾 %3")
                    .arg(shown(pieceName), CodeTables::Shown(slotName), number(left)));
}

BoardStep Correction(int piece, const QString &pieceName, qint16 points, const QString &hitLocation,
                     const MechRecord &before, const MechRecord &after)
{
    // Worded like Damage but without a weapon, because a correction has only points and a
    // location.
    return step(BoardStep::Kind::Correction, piece,
                QCoreApplication::translate("BoardSteps", "%1のダメージ修正").arg(shown(pieceName)),
                QCoreApplication::translate("BoardSteps", "%1：ダメージ修正 %n点を%2へ（%3）", nullptr, points)
                    .arg(shown(pieceName), hitLocation, Changes(before, after)));
}

QString WeaponName(int weapon)
{
    // The seventeen weapons 1..17 are the equipment codes 0..16 in the same order.
    constexpr int kLastEquipmentWeapon = 17;
    // Weapon numbers start at 1 and equipment codes at 0, hence the subtraction: weapon 1 reads
    // code 0 and weapon 17 reads code 16.
    if (weapon >= 1 && weapon <= kLastEquipmentWeapon)
        return CodeTables::Shown(CodeTables::EquipmentShortName(weapon - 1));
    const QStringList names = DamageRules::WeaponNames();
    // Above 17 the weapon number indexes the name list directly, so weapon 18 reads names[18].
    // Zero, negative numbers and numbers past the end of the list fall through to the general word
    // for damage.
    if (weapon > kLastEquipmentWeapon && weapon < names.size())
        return names[weapon];
    return QCoreApplication::translate("BoardSteps", "ダメージ");
}

QString Changes(const MechRecord &before, const MechRecord &after)
{
    // Damage runs from the limbs inward, so the outer locations come first; each structure
    // follows the first changed armour over it.
    QStringList parts;
    // Marks the structures already listed, so one that is reached from several armour locations
    // and again from the closing loop appears once.
    std::array<bool, kStructLocations> told{};
    const auto tellStructure = [&](int s) {
        // The range test must stay first, because told and both iStruct arrays are indexed by s
        // right after it.
        if (s < 0 || s >= kStructLocations || told[s] || before.iStruct[s] == after.iStruct[s])
            return;
        told[s] = true;
        // The name comes from structureName and not from the armour that led here, so a structure
        // reads the same whichever armour over it changed.
        parts << change(QT_TRANSLATE_NOOP("BoardSteps", "%1中枢 %2→%3"), structureName(s), before.iStruct[s],
                        after.iStruct[s]);
    };
    for (int a = kArmorLocations - 1; a >= 0; --a) {
        if (before.iArmor[a] == after.iArmor[a])
            continue;
        parts << change(QT_TRANSLATE_NOOP("BoardSteps", "%1装甲 %2→%3"), CodeTables::ShownArmorLocation(a),
                        before.iArmor[a], after.iArmor[a]);
        // Called only for armour that changed. With centre armour going 5→0 and its structure
        // 12→10, the two entries end up next to each other.
        tellStructure(CodeTables::StructureOfArmor(a));
    }
    // Picks up structures that changed while the armour over them did not, for example when that
    // armour was already at 0. Those listed above are skipped through told.
    for (int s = kStructLocations - 1; s >= 0; --s)
        tellStructure(s);
    // The status comes last, after all locations. Armour, structure and status are the only fields
    // compared, so records that differ elsewhere alone give the text for no change.
    if (before.sStatus != after.sStatus)
        parts << QCoreApplication::translate("BoardSteps", "状態 %1→%2")
                     .arg(CodeTables::Shown(before.sStatus), CodeTables::Shown(after.sStatus));
    // The changes are a list of any length: only the mark between them is the language's.
    return parts.isEmpty() ? QCoreApplication::translate("BoardSteps", "変化なし")
                           : parts.join(QCoreApplication::translate("BoardSteps", "、"));
}

} // namespace BoardSteps
