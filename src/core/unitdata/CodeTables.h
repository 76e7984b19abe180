#pragma once

#include <QString>

/// The tables that give the unit record's numbers their meaning.
namespace CodeTables {

/// Name of an armour location 0..10 ("頭部" …); empty for any other code.
QString ArmorLocationName(int code);

/// Structure location under an armour location 0..10 (front and rear share one); -1 otherwise.
int StructureOfArmor(int code);

/// Short name of an equipment code 0..32 ("MG" … "手駆動装置"); empty for any other code.
QString EquipmentShortName(int code);

/// Rounds one ton of ammunition holds; 0 for a code that is not ammunition.
int ShotsPerTon(int code);

/// True for the twelve ammunition codes 17..28.
bool IsAmmunition(int code);

/// Status texts, compared exactly; files store them as they are, in every language.
QString StatusGood();         ///< "良好"
QString StatusWrecked();      ///< "大破"
QString StatusUnregistered(); ///< "未登録"

/// What the window shows for a text these tables give and files store (a status, an armour
/// location, an equipment name): its translation into the interface's language; any other
/// text (the user's own) as it is.
QString Shown(const QString &stored);

/// The shown name of armour location 0..10 (Shown(ArmorLocationName(code))).
QString ShownArmorLocation(int code);

} // namespace CodeTables
