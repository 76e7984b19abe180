/*
 * Builds push buttons with a raised look drawn by a style sheet, placing them through Twips; the
 * button maker applies the same styling call that can later recolour an existing button.
 */
#include "app/Controls.h"

#include "app/Twips.h"
#include "app/VbColor.h"

#include <QPushButton>

namespace Controls {

void SetGraphicalStyle(QPushButton *button, qint32 backColor)
{
    const QColor c = ToQColor(backColor);
    // Light top and left edges look raised, and pressing swaps light and dark so the button looks
    // sunken. The focus rule comes last, so its dotted border replaces those edges while the
    // button has focus.
    button->setStyleSheet(QStringLiteral("QPushButton{background-color:%1;border:1px solid #404040;"
                                         "border-top-color:#ffffff;border-left-color:#ffffff;padding:0px;}"
                                         "QPushButton:pressed{border-top-color:#404040;border-left-color:#404040;"
                                         "border-bottom-color:#ffffff;border-right-color:#ffffff;}"
                                         "QPushButton:disabled{color:#808080;}"
                                         "QPushButton:focus{border:1px dotted #000000;}")
                              .arg(c.name()));
}

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption, double left,
                        double top, double width, double height, qint32 backColor, const QString &toolTip)
{
    // A non-null parent owns the button and deletes it.
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    Twips::Place(button, left, top, width, height);
    SetGraphicalStyle(button, backColor);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

} // namespace Controls
