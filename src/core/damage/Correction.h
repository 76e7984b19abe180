#pragma once

#include "core/common/Message.h"
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct MechRecord;

/// Taking back damage that was entered wrongly: one hit location at a time, structure first,
/// never above the design's maxima.
namespace Correction {

/// What a correction of one hit location changes, and the name its report lines use.
struct Target {
    QString name;
    int armor = -1;
    int structure = -1;
};

/// The target of hit location 0..14; front and rear of an arm or leg correct the same part.
/// An empty name and -1 locations for anything else.
Target TargetOf(int hitLocation);

/// The question asked before a correction, and the title of all its messages.
QString QuestionText(); ///< "ダメージを修正しますか？"
QString Title();        ///< "ダメージ修正"
/// The question as a message box, Yes and No.
Message Question();
/// A refusal (Refusal's text) as a message box.
Message Refused(const QString &why);

/// Why the typed text cannot be a correction, or "" when it can: empty, not a number as a
/// whole, or zero.
QString Refusal(const QString &typed);

/// The amount a typed text corrects: its value rounded half to even, held in 16 bits.
qint16 Amount(const QString &typed);

/// Gives `n` points back to the hit location: first what the structure misses (at most n),
/// then what is left of n to the armour, each capped at its maximum. Returns the report lines.
QStringList CorrectDamage(MechRecord &mech, int hitLocation, qint16 n);

} // namespace Correction
