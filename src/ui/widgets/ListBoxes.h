#pragma once

class QAbstractItemView;

/// List boxes laid out to a described width.
namespace ListBoxes {

/// No horizontal scroll bar: an entry too wide for the box ends in "…" and shows whole in a
/// tooltip when the pointer rests on it.
void FitToWidth(QAbstractItemView *view);

} // namespace ListBoxes
