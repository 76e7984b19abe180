#include "core/board/BoardStep.h"

#include "core/board/PieceRename.h"
#include "core/damage/DamageRules.h"
#include "core/unitdata/CodeTables.h"

#include <QStringList>

#include <algorithm>

namespace BoardSteps {

namespace {

BoardStep step(BoardStep::Kind kind, int piece, const QString &name, const QString &line)
{
    return BoardStep{kind, piece, name, line};
}

QString number(int n)
{
    return QString::number(n);
}

// A file's name without its folder, as a player recognises it: "\" and "/" both separate.
QString fileName(const QString &path)
{
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString colourCaption(qint32 color)
{
    for (const PieceRename::ColourOption &option : PieceRename::ColourOptions()) {
        if (option.color == color)
            return option.caption;
    }
    return QStringLiteral("&H%1&").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

// The structure under armour locations, named as the first armour location over it.
QString structureName(int s)
{
    for (int a = 0; a < kArmorLocations; ++a) {
        if (CodeTables::StructureOfArmor(a) == s)
            return CodeTables::ArmorLocationName(a);
    }
    return QString();
}

QString change(const QString &what, qint16 from, qint16 to)
{
    return what + u' ' + number(from) + QStringLiteral("→") + number(to);
}

} // namespace

BoardStep Place(int piece, const QString &pieceName)
{
    return step(BoardStep::Kind::Place, piece, pieceName + QStringLiteral("の配置"),
                pieceName + QStringLiteral("を配置"));
}

BoardStep PlaceOnHex(int piece, const QString &pieceName, const QString &fromHex, const QString &toHex, int range)
{
    const QString line = fromHex.isEmpty()
                             ? pieceName + QStringLiteral("を") + toHex + QStringLiteral("に配置")
                             : pieceName + QStringLiteral("を") + fromHex + QStringLiteral("から") + toHex +
                                   QStringLiteral("へ（") + number(range) + QStringLiteral("ヘクス）");
    return step(BoardStep::Kind::Place, piece, pieceName + QStringLiteral("の配置"), line);
}

BoardStep Facing(int piece, const QString &pieceName, int direction)
{
    return step(BoardStep::Kind::Facing, piece, pieceName + QStringLiteral("の向き"),
                pieceName + QStringLiteral("の向きを") + number(direction) + QStringLiteral("へ"));
}

BoardStep Twist(int piece, const QString &pieceName, int direction)
{
    return step(BoardStep::Kind::Twist, piece, pieceName + QStringLiteral("の捻り"),
                pieceName + QStringLiteral("の捻りを") + number(direction) + QStringLiteral("へ"));
}

BoardStep PutAwayOne(int piece, const QString &pieceName)
{
    return step(BoardStep::Kind::PutAwayOne, piece, pieceName + QStringLiteral("の片付け"),
                pieceName + QStringLiteral("を片付け"));
}

BoardStep ClearAll()
{
    return step(BoardStep::Kind::ClearAll, -1, QStringLiteral("全駒片付け"), QStringLiteral("全駒片付け"));
}

BoardStep PutAwayTwists()
{
    return step(BoardStep::Kind::PutAwayTwists, -1, QStringLiteral("捻り消去"),
                QStringLiteral("捻りのマーカーを全て消去"));
}

BoardStep PutAwayFacings()
{
    return step(BoardStep::Kind::PutAwayFacings, -1, QStringLiteral("向き消去"),
                QStringLiteral("向きのマーカーを全て消去"));
}

BoardStep Rename(int piece, const QString &before, const QString &after, const QString &mark, qint32 color)
{
    return step(BoardStep::Kind::Rename, piece, before + QStringLiteral("の名前変更"),
                before + QStringLiteral("：名前 ") + after + QStringLiteral("、マーク ") + mark +
                    QStringLiteral("、色 ") + colourCaption(color));
}

BoardStep Turn(const QString &turnText)
{
    return step(BoardStep::Kind::Turn, -1, QStringLiteral("ターン"),
                QStringLiteral("ターンを") + turnText + QStringLiteral("へ"));
}

BoardStep Heat(int heat)
{
    return step(BoardStep::Kind::Heat, -1, QStringLiteral("熱状態"),
                QStringLiteral("熱状態 ") + number(heat) + QStringLiteral("点"));
}

BoardStep Map(const QString &mapFile)
{
    return step(BoardStep::Kind::Map, -1, QStringLiteral("マップ選択"),
                QStringLiteral("マップ選択：") + fileName(mapFile));
}

BoardStep Restore(const QString &logFile)
{
    return step(BoardStep::Kind::Restore, -1, QStringLiteral("盤面再現"),
                QStringLiteral("盤面再現：") + fileName(logFile));
}

BoardStep Register(int piece, const QString &pieceName, const QString &designName)
{
    return step(BoardStep::Kind::Register, piece, pieceName + QStringLiteral("の機体登録"),
                pieceName + QStringLiteral("：機体登録 ") + designName);
}

BoardStep Delete(int piece, const QString &pieceName)
{
    return step(BoardStep::Kind::Delete, piece, pieceName + QStringLiteral("の登録削除"),
                pieceName + QStringLiteral("：登録削除"));
}

BoardStep Damage(int piece, const QString &pieceName, const QString &weapon, qint16 points, const QString &hitLocation,
                 const MechRecord &before, const MechRecord &after)
{
    return step(BoardStep::Kind::Damage, piece, pieceName + QStringLiteral("の損害適用"),
                pieceName + QStringLiteral("：") + weapon + u' ' + number(points) + QStringLiteral("点を") +
                    hitLocation + QStringLiteral("へ（") + Changes(before, after) + QStringLiteral("）"));
}

BoardStep Ammo(int piece, const QString &pieceName, const QString &slotName, qint16 left)
{
    return step(BoardStep::Kind::Ammo, piece, pieceName + QStringLiteral("の弾薬消費"),
                pieceName + QStringLiteral("：") + slotName + QStringLiteral(" 残弾 ") + number(left));
}

BoardStep Correction(int piece, const QString &pieceName, qint16 points, const QString &hitLocation,
                     const MechRecord &before, const MechRecord &after)
{
    return step(BoardStep::Kind::Correction, piece, pieceName + QStringLiteral("のダメージ修正"),
                pieceName + QStringLiteral("：ダメージ修正 ") + number(points) + QStringLiteral("点を") + hitLocation +
                    QStringLiteral("へ（") + Changes(before, after) + QStringLiteral("）"));
}

QString WeaponName(int weapon)
{
    // The seventeen weapons 1..17 are the equipment codes 0..16 in the same order.
    constexpr int kLastEquipmentWeapon = 17;
    if (weapon >= 1 && weapon <= kLastEquipmentWeapon)
        return CodeTables::EquipmentShortName(weapon - 1);
    const QStringList names = DamageRules::WeaponNames();
    if (weapon > kLastEquipmentWeapon && weapon < names.size())
        return names[weapon];
    return QStringLiteral("ダメージ");
}

QString Changes(const MechRecord &before, const MechRecord &after)
{
    // Damage runs from the limbs inward, so the outer locations come first; each structure
    // follows the first changed armour over it.
    QStringList parts;
    std::array<bool, kStructLocations> told{};
    const auto tellStructure = [&](int s) {
        if (s < 0 || s >= kStructLocations || told[s] || before.iStruct[s] == after.iStruct[s])
            return;
        told[s] = true;
        parts << change(structureName(s) + QStringLiteral("中枢"), before.iStruct[s], after.iStruct[s]);
    };
    for (int a = kArmorLocations - 1; a >= 0; --a) {
        if (before.iArmor[a] == after.iArmor[a])
            continue;
        parts << change(CodeTables::ArmorLocationName(a) + QStringLiteral("装甲"), before.iArmor[a], after.iArmor[a]);
        tellStructure(CodeTables::StructureOfArmor(a));
    }
    for (int s = kStructLocations - 1; s >= 0; --s)
        tellStructure(s);
    if (before.sStatus != after.sStatus)
        parts << QStringLiteral("状態 ") + before.sStatus + QStringLiteral("→") + after.sStatus;
    return parts.isEmpty() ? QStringLiteral("変化なし") : parts.join(QStringLiteral("、"));
}

} // namespace BoardSteps
