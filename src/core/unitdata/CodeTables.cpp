/*
 * Turns numeric codes for armour locations and equipment into names and figures, using the code as
 * an index into a constant table. A code outside its table gives an empty text, -1 or 0, so
 * callers may pass an unchecked number. Names come back as the stored source text; only Shown and
 * ShownArmorLocation give the translated form meant for display.
 */
#include "core/unitdata/CodeTables.h"

#include <QCoreApplication>

#include <array>

namespace CodeTables {

namespace {

// The names are what files store; each is also the source text of what the window shows.
struct ArmorLocation {
    const char *name;
    // Index of the structure behind this armour; a front and its rear share one, so 11 armour
    // codes map onto structures 0 to 7.
    int structure;
};

// The row's position is the code, so inserting or moving a row changes what existing codes mean;
// Catalog's kStructureNameCode also points into this table by position.
constexpr std::array<ArmorLocation, 11> kArmorLocations{{
    {QT_TRANSLATE_NOOP("CodeTables", "頭部"), 0},
    {QT_TRANSLATE_NOOP("CodeTables", "胴中央"), 1},
    {QT_TRANSLATE_NOOP("CodeTables", "胴中央背面"), 1},
    {QT_TRANSLATE_NOOP("CodeTables", "右胴"), 2},
    {QT_TRANSLATE_NOOP("CodeTables", "右胴背面"), 2},
    {QT_TRANSLATE_NOOP("CodeTables", "左胴"), 3},
    {QT_TRANSLATE_NOOP("CodeTables", "左胴背面"), 3},
    {QT_TRANSLATE_NOOP("CodeTables", "右腕"), 4},
    {QT_TRANSLATE_NOOP("CodeTables", "左腕"), 5},
    {QT_TRANSLATE_NOOP("CodeTables", "右脚"), 6},
    {QT_TRANSLATE_NOOP("CodeTables", "左脚"), 7},
}};

struct Equipment {
    const char *shortName;
    // Zero marks equipment that is not ammunition; IsAmmunition relies on this.
    int shotsPerTon;
};

// Here too the position is the code: ammunition takes codes 17 to 28, so code 18 gives 45 shots.
constexpr std::array<Equipment, 33> kEquipment{{
    {QT_TRANSLATE_NOOP("CodeTables", "MG"), 0},          {QT_TRANSLATE_NOOP("CodeTables", "SL"), 0},
    {QT_TRANSLATE_NOOP("CodeTables", "ML"), 0},          {QT_TRANSLATE_NOOP("CodeTables", "LL"), 0},
    {QT_TRANSLATE_NOOP("CodeTables", "PPC"), 0},         {QT_TRANSLATE_NOOP("CodeTables", "AC2"), 0},
    {QT_TRANSLATE_NOOP("CodeTables", "AC5"), 0},         {QT_TRANSLATE_NOOP("CodeTables", "AC10"), 0},
    {QT_TRANSLATE_NOOP("CodeTables", "AC20"), 0},        {QT_TRANSLATE_NOOP("CodeTables", "Flamer"), 0},
    {QT_TRANSLATE_NOOP("CodeTables", "LRM5"), 0},        {QT_TRANSLATE_NOOP("CodeTables", "LRM10"), 0},
    {QT_TRANSLATE_NOOP("CodeTables", "LRM15"), 0},       {QT_TRANSLATE_NOOP("CodeTables", "LRM20"), 0},
    {QT_TRANSLATE_NOOP("CodeTables", "SRM2"), 0},        {QT_TRANSLATE_NOOP("CodeTables", "SRM4"), 0},
    {QT_TRANSLATE_NOOP("CodeTables", "SRM6"), 0},        {QT_TRANSLATE_NOOP("CodeTables", "Ammo(MG)"), 200},
    {QT_TRANSLATE_NOOP("CodeTables", "Ammo(AC2)"), 45},  {QT_TRANSLATE_NOOP("CodeTables", "Ammo(AC5)"), 20},
    {QT_TRANSLATE_NOOP("CodeTables", "Ammo(AC10)"), 10}, {QT_TRANSLATE_NOOP("CodeTables", "Ammo(AC20)"), 5},
    {QT_TRANSLATE_NOOP("CodeTables", "Ammo(LRM5)"), 24}, {QT_TRANSLATE_NOOP("CodeTables", "Ammo(LRM10)"), 12},
    {QT_TRANSLATE_NOOP("CodeTables", "Ammo(LRM15)"), 8}, {QT_TRANSLATE_NOOP("CodeTables", "Ammo(LRM20)"), 6},
    {QT_TRANSLATE_NOOP("CodeTables", "Ammo(SRM2)"), 50}, {QT_TRANSLATE_NOOP("CodeTables", "Ammo(SRM4)"), 25},
    {QT_TRANSLATE_NOOP("CodeTables", "Ammo(SRM6)"), 15}, {QT_TRANSLATE_NOOP("CodeTables", "JJ"), 0},
    {QT_TRANSLATE_NOOP("CodeTables", "HS"), 0},          {QT_TRANSLATE_NOOP("CodeTables", "前腕駆動装置"), 0},
    {QT_TRANSLATE_NOOP("CodeTables", "手駆動装置"), 0},
}};

} // namespace

QString ArmorLocationName(int code)
{
    if (code < 0 || code >= int(kArmorLocations.size()))
        return {};
    return QString::fromUtf8(kArmorLocations[code].name);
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
    return QString::fromUtf8(kEquipment[code].shortName);
}

int ShotsPerTon(int code)
{
    if (code < 0 || code >= int(kEquipment.size()))
        return 0;
    return kEquipment[code].shotsPerTon;
}

bool IsAmmunition(int code)
{
    // An unknown code counts as no ammunition, since its lookup gives 0.
    return ShotsPerTon(code) > 0;
}

QString StatusGood()
{
    // The macro only marks the text for translation and leaves it unchanged, so this is the stored
    // form; pass it through Shown for display.
    return QStringLiteral(QT_TRANSLATE_NOOP("CodeTables", "良好"));
}

QString StatusWrecked()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("CodeTables", "大破"));
}

QString StatusUnregistered()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("CodeTables", "未登録"));
}

QString Shown(const QString &stored)
{
    // A text of the user's own (a catalogue's status) has no translation and stays as it is.
    if (stored.isEmpty())
        return stored;
    // The stored text itself is the lookup key, so rewording a name in the tables also cuts it off
    // from its existing translation.
    return QCoreApplication::translate("CodeTables", stored.toUtf8().constData());
}

QString ShownArmorLocation(int code)
{
    // An unknown code gives an empty name, which Shown hands back unchanged.
    return Shown(ArmorLocationName(code));
}

} // namespace CodeTables
