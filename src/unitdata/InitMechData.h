#pragma once

struct GHMW_base;

/// The startup reset of the unit data. It clears identity, weight, heat sinks, movement,
/// current armour and structure and equipment entries 0..20 of every piece, and both
/// ammunition tables; the maxima, entries 21..30, the status and the slot count stay.
void InitMechData(GHMW_base &base);
