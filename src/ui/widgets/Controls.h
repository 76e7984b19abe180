#pragma once

#include <QString>
#include <QtGlobal>

class QPushButton;
class QWidget;

/// Helpers that build the board's controls the same way everywhere.
namespace Controls {

/// The light blue of the command buttons.
inline constexpr qint32 kButtonBlue = 0x00FF8080;

/// Sets the face colour of a button made by MakeButton.
void SetGraphicalStyle(QPushButton *button, qint32 backColor);

/// A command button at a twips rectangle, named as the control, in the coloured style.
QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption, double left, double top,
                        double width, double height, qint32 backColor, const QString &toolTip = {});

/// A tooltip text that shows exactly as written: Qt takes a tooltip that looks like markup as
/// rich text, so a text from a file or from the user (a piece's name) is escaped first.
QString PlainToolTip(const QString &text);

} // namespace Controls
