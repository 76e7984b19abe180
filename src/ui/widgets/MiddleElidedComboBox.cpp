#include "ui/widgets/MiddleElidedComboBox.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

MiddleElidedComboBox::MiddleElidedComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentText()); });
    // Entries in the open list are never cut: it is made as wide as they need.
    view()->setTextElideMode(Qt::ElideNone);
}

QString MiddleElidedComboBox::ShownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style draws the label a pixel in from each side of the field.
    return fontMetrics().elidedText(currentText(), Qt::ElideMiddle, field.width() - 2);
}

void MiddleElidedComboBox::showPopup()
{
    const int frame = 2 * view()->frameWidth() + 4;
    const int needed = view()->sizeHintForColumn(0) + frame;
    view()->setMinimumWidth(std::max(width(), needed));
    QComboBox::showPopup();
}

void MiddleElidedComboBox::paintEvent(QPaintEvent *)
{
    // QComboBox's own painting with the label text cut in the middle instead of at its end.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = ShownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
