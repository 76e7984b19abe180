/*
 * Builds coloured push buttons at twips rectangles, recolours them later, and turns arbitrary text
 * into a tooltip that Qt shows literally.
 */
#include "ui/widgets/Controls.h"

#include "ui/widgets/GraphicalButton.h"
#include "ui/widgets/Twips.h"

#include <QPushButton>
#include <QTextDocument>

namespace Controls {

void SetGraphicalStyle(QPushButton *button, qint32 backColor)
{
    // A null pointer or a button of another class fails the cast and is left unchanged.
    if (auto *graphical = qobject_cast<GraphicalButton *>(button))
        graphical->SetBackColor(backColor);
}

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption, double left, double top,
                        double width, double height, qint32 backColor, const QString &toolTip)
{
    auto *button = new GraphicalButton(caption, parent);
    button->SetBackColor(backColor);
    button->setObjectName(name);
    Twips::Place(button, left, top, width, height);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

QString PlainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    // Escaped by hand: Qt's own conversion turns ideographic spaces into plain ones.
    QString html = text.toHtmlEscaped();
    // Done after the escaping, which would otherwise turn these tags into visible text;
    // white-space:pre below keeps runs of spaces.
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QStringLiteral("<p style=\"white-space:pre\">") + html + QStringLiteral("</p>");
}

} // namespace Controls
