#pragma once

#include "core/common/Message.h"
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct MechRecord;

/// How damage reaches a unit: the weapon list, the hit locations, the transfer chains from
/// the outside in, and the report texts of destroyed locations.
namespace DamageRules {

inline constexpr int kWeaponCount = 21;      ///< entries of the weapon list, the blank one first
inline constexpr int kHitLocationCount = 15; ///< hit locations 0..14, front and rear of each part

/// Entry texts of the weapon list in index order; index 0 is the blank entry.
QStringList WeaponNames();

/// Entry texts of the hit-location list in index order ("頭" … "左脚背面").
QStringList HitLocationNames();

/// The damage one press deals for weapon index 0..10: the fixed values, and for the blank entry
/// the number at the start of the typed text, rounded half to even and held in 16 bits.
/// Indices 11..20 (typed totals) and unknown indices give 0; their amount is settled separately.
qint16 WeaponDamage(int weapon, const QString &typed);

/// True for the entries whose total the user types (11..20): the hint asks for it.
bool TakesTypedTotal(int weapon);

/// The text of the message label when a weapon is chosen: the typed-total hint or "".
QString WeaponHint(int weapon);

/// What one press deals and what the text box and the message label show afterwards.
struct Settled {
    qint16 damage = 0;
    QString txtDamage;
    QString lblMsg;
};

/// Settles the amount of one press: fixed weapons keep `weaponDamage`; grouped attacks deal
/// 5 and leave the rest in the text box; the others deal the typed total at once.
Settled SettleAmount(int weapon, qint16 weaponDamage, const QString &typed);

/// The report text of a destroyed location: kind 1 an armour location 0..10, kind 0 a
/// structure location 0..7. Empty for anything else.
QString DamageMessage(int location, int kind);

/// One step of a transfer chain: an armour location and the structure beneath it.
struct ChainStep {
    int armor;
    int structure;
};

/// The transfer chain of a hit location 0..14, outside in; the last step's structure is the
/// head or the centre torso. Empty for anything else.
QList<ChainStep> TransferChain(int hitLocation);

// The steps of a chain, on one record. igDPoint is the running remainder: after a step it
// holds what is left of the value that step touched; 0 or below means used up. Each step
// after HitArmor acts only while igDPoint is 0 or below. Report lines are appended to `report`.

void HitArmor(MechRecord &mech, qint16 giDamage, qint16 &igDPoint, int a);
void PassToStruct(MechRecord &mech, qint16 &igDPoint, int a, int s, QStringList &report);
void PassToArmor(MechRecord &mech, qint16 &igDPoint, int a, int s, QStringList &report);
void WreckMech(MechRecord &mech, qint16 igDPoint, int s, QStringList &report);

/// Runs the whole chain of a hit location with `giDamage` points and returns its report lines.
/// igDPoint is left as the last step left it; the caller resets it.
QStringList RunTransferChain(MechRecord &mech, int hitLocation, qint16 giDamage, qint16 &igDPoint);

/// The refusal for a piece without a design, and the title of the apply messages.
QString NotRegisteredText(); ///< "データが登録されていません。"
QString ApplyTitle();        ///< "ダメージ適用"
/// The press on a piece without unit data, as a message box.
Message NotRegistered();

/// The message label for a wrecked unit: its name and "は大破しました。".
QString WreckedMessage(const QString &pieceName);

} // namespace DamageRules
