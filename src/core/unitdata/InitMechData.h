#pragma once

struct Board;
struct MechRecord;

/// Clears what the startup reset and a deletion both clear in one record: identity, weight,
/// heat sinks, movement, current armour and structure, and equipment entries 0..20.
void ClearDesign(MechRecord &record);

/// The startup reset of the unit data. It clears identity, weight, heat sinks, movement,
/// current armour and structure and equipment entries 0..20 of every piece, and both
/// ammunition tables; the maxima, entries 21..30, the status and the slot count stay.
void InitMechData(Board &board);
