#include "core/unitdata/CodeTables.h"

#include <array>

namespace CodeTables {

namespace {

struct ArmorLocation {
    const char16_t *name;
    int structure;
};

constexpr std::array<ArmorLocation, 11> kArmorLocations{{
    {u"頭部", 0},
    {u"胴中央", 1},
    {u"胴中央背面", 1},
    {u"右胴", 2},
    {u"右胴背面", 2},
    {u"左胴", 3},
    {u"左胴背面", 3},
    {u"右腕", 4},
    {u"左腕", 5},
    {u"右脚", 6},
    {u"左脚", 7},
}};

struct Equipment {
    const char16_t *shortName;
    int shotsPerTon;
};

constexpr std::array<Equipment, 33> kEquipment{{
    {u"MG", 0},          {u"SL", 0},           {u"ML", 0},          {u"LL", 0},           {u"PPC", 0},
    {u"AC2", 0},         {u"AC5", 0},          {u"AC10", 0},        {u"AC20", 0},         {u"Flamer", 0},
    {u"LRM5", 0},        {u"LRM10", 0},        {u"LRM15", 0},       {u"LRM20", 0},        {u"SRM2", 0},
    {u"SRM4", 0},        {u"SRM6", 0},         {u"Ammo(MG)", 200},  {u"Ammo(AC2)", 45},   {u"Ammo(AC5)", 20},
    {u"Ammo(AC10)", 10}, {u"Ammo(AC20)", 5},   {u"Ammo(LRM5)", 24}, {u"Ammo(LRM10)", 12}, {u"Ammo(LRM15)", 8},
    {u"Ammo(LRM20)", 6}, {u"Ammo(SRM2)", 50},  {u"Ammo(SRM4)", 25}, {u"Ammo(SRM6)", 15},  {u"JJ", 0},
    {u"HS", 0},          {u"前腕駆動装置", 0}, {u"手駆動装置", 0},
}};

} // namespace

QString ArmorLocationName(int code)
{
    if (code < 0 || code >= int(kArmorLocations.size()))
        return {};
    return QString::fromUtf16(kArmorLocations[code].name);
}

int StructureOfArmor(int code)
{
    if (code < 0 || code >= int(kArmorLocations.size()))
        return -1;
    return kArmorLocations[code].structure;
}

QString EquipmentShortName(int code)
{
    if (code < 0 || code >= int(kEquipment.size()))
        return {};
    return QString::fromUtf16(kEquipment[code].shortName);
}

int ShotsPerTon(int code)
{
    if (code < 0 || code >= int(kEquipment.size()))
        return 0;
    return kEquipment[code].shotsPerTon;
}

bool IsAmmunition(int code)
{
    return ShotsPerTon(code) > 0;
}

QString StatusGood()
{
    return QStringLiteral("良好");
}

QString StatusWrecked()
{
    return QStringLiteral("大破");
}

QString StatusUnregistered()
{
    return QStringLiteral("未登録");
}

} // namespace CodeTables
