#include "core/unitdata/DataView.h"

#include "core/board/Board.h"
#include "core/common/NumberRules.h"
#include "core/unitdata/CodeTables.h"

#include <algorithm>
#include <array>

using NumberRules::FormatInt;

namespace DataView {

namespace {

constexpr int kMaxWeaponLines = 21;

QString maxAndCurrent(qint16 max, qint16 current)
{
    return FormatInt(max) + QStringLiteral(" (") + FormatInt(current) + u')';
}

struct LocationLine {
    const char16_t *label;
    int structure;
    int front;
    int rear; // -1: no rear armour
};

// The labels are padded so that the values of every line below the head start in one column
// of a fixed-pitch font.
constexpr std::array<LocationLine, 8> kLocationLines{{
    {u"　Head：", 0, 0, -1},
    {u"　Center Torso： ", 1, 1, 2},
    {u"　Right Torso ： ", 2, 3, 4},
    {u"　Left Torso  ： ", 3, 5, 6},
    {u"　Right Arm   ： ", 4, 7, -1},
    {u"　Left Arm    ： ", 5, 8, -1},
    {u"　Right Foot  ： ", 6, 9, -1},
    {u"　Left Foot   ： ", 7, 10, -1},
}};

} // namespace

QString WeaponName(int code)
{
    const QString name = CodeTables::EquipmentShortName(code);
    return name.isEmpty() ? QStringLiteral("コード") + FormatInt(code) : name;
}

QString PartName(int code)
{
    const QString name = CodeTables::ArmorLocationName(code);
    return name.isEmpty() ? QStringLiteral("部位コード") + FormatInt(code) : name;
}

QString NotRegisteredLine()
{
    return QStringLiteral("　この機体は機体データが登録されていません。");
}

QString WeightLine(const MechRecord &record)
{
    return QStringLiteral("　Weight：") + FormatInt(record.iWeight);
}

QString MovementLine(const MechRecord &record)
{
    return QStringLiteral("　WalkMP：") + FormatInt(record.iMP[0]) + QStringLiteral("  RunMP：") +
           FormatInt(record.iMP[1]) + QStringLiteral("  JumpMP：") + FormatInt(record.iMP[2]);
}

QString HeatSinkLine(const MechRecord &record)
{
    return QStringLiteral("　Heat Sink：") + FormatInt(record.iHeatSink);
}

Listing Build(const Board &board, int piece, const QString &pieceName)
{
    const QString captionHead = QStringLiteral("機体データ参照：") + pieceName;
    Listing listing;
    if (piece < 0 || piece >= kPieceCount) {
        listing.caption = QStringLiteral("GHMW：機体データ参照");
        listing.lines = {QStringLiteral("　機体が選択されていません。")};
        return listing;
    }
    const MechRecord &m = board.gMech[piece];
    if (!IsRegistered(m)) {
        listing.caption = captionHead + QStringLiteral("/データ未登録");
        listing.lines = {NotRegisteredLine()};
        return listing;
    }
    listing.caption = captionHead + u'/' + m.sID + u' ' + m.sName;

    const QString blank = QStringLiteral("　");
    QStringList &out = listing.lines;
    out << QStringLiteral("　機体データ：") + pieceName + QStringLiteral(" /Status：") + m.sStatus << blank
        << QStringLiteral("　ID：") + m.sID + QStringLiteral("　Name：") + m.sName << WeightLine(m) << MovementLine(m)
        << HeatSinkLine(m);

    // A slot count from outside (a board log) never reaches past the piece's eleven slots.
    const int slotCount = std::clamp(int(m.iAmmoCount), 0, kAmmoSlots);
    for (int s = 0; s < slotCount; ++s)
        out << blank + board.gsAmmoName[piece][s] + u'：' + FormatInt(board.giAmmo[piece][s]);

    out << blank << QStringLiteral("　Armer：");
    for (const LocationLine &l : kLocationLines) {
        QString line = QString::fromUtf16(l.label) + maxAndCurrent(m.iStructMax[l.structure], m.iStruct[l.structure]) +
                       QStringLiteral(" || ") + maxAndCurrent(m.iArmorMax[l.front], m.iArmor[l.front]);
        if (l.rear >= 0)
            line += QStringLiteral(" / ") + maxAndCurrent(m.iArmorMax[l.rear], m.iArmor[l.rear]);
        out << line;
    }

    out << blank << QStringLiteral("　Weapon：");
    for (int i = 0; i < kMaxWeaponLines && m.iWeapon[i] != kEquipmentEnd; ++i) {
        QString line = blank + WeaponName(m.iWeapon[i]) + u'/' + PartName(m.iWeaponPart[i]);
        if (m.sWeaponAmount[i] != u"0")
            line += u'/' + m.sWeaponAmount[i];
        out << line;
    }
    return listing;
}

} // namespace DataView
