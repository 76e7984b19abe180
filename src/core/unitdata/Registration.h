#pragma once

#include "core/common/Message.h"
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct Board;
struct MechRecord;

namespace Catalog {
struct Design;
}

/// Registering a catalogue design to a piece, deleting it again, and the short summary the
/// registration dialog shows.
namespace Registration {

/// Writes one ammunition slot: for an ammunition code its name and amount (tons) times
/// shots per ton, rounded half to even. Any other code leaves the slot as it was.
void SetAmmo(Board &board, qint16 code, const QString &amount, qint16 piece, qint16 slot);

/// Writes a checked design into the record of a piece, field by field; nothing is cleared
/// first, and the equipment list gets its 99 directly behind the last entry.
void Register(Board &board, int piece, const Catalog::Design &design);

struct Outcome {
    bool registered = false;
    QString message; ///< when refused: why, naming the catalogue line and the field
};

/// Registers line `catalogIndex` of the catalogue (gsCatalog) to `piece`. A line that breaks the
/// format is refused whole: the record and the ammunition tables stay exactly as they were.
Outcome RegisterFromCatalog(Board &board, const QStringList &catalog, int piece, int catalogIndex);

/// Deletes the registration of a piece. The ammunition tables and equipment entries 21..30
/// are left alone; the slot count of 0 keeps anyone from reading the old slots.
void DeleteRegistration(Board &board, int piece);

/// Marks every piece without a design "未登録"; registered pieces keep their status.
void MarkUnregistered(Board &board);

/// A refusal of the registration dialog (a catalogue that cannot be read, a design that breaks
/// the format) as a message box under the dialog's title.
Message Refused(const QString &why);

/// "登録済" or "未登録", as the registration dialog lists a piece.
QString RegistrationText(const MechRecord &record);

/// The six summary lines of a registered piece, joined by CR LF, or the one line that says
/// no unit data is registered.
QString ShowSummary(const MechRecord &record, const QString &pieceName);

} // namespace Registration
