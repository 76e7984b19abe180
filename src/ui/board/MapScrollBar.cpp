#include "ui/board/MapScrollBar.h"

#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionSlider>

MapScrollBar::MapScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
}

QRect MapScrollBar::sliderRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The style draws the slider's outline over the edge of its place.
    constexpr int kOutline = 2;
    return style()
        ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this)
        .adjusted(-kOutline, -kOutline, kOutline, kOutline)
        .intersected(rect());
}

void MapScrollBar::sliderChange(SliderChange change)
{
    const bool sliderOnly = change == SliderValueChange && !m_paintedSlider.isEmpty() && !atEnd(value()) &&
                            !atEnd(m_paintedValue) &&
                            style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 &&
                            !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
    if (!sliderOnly) {
        QScrollBar::sliderChange(change);
        return;
    }
    // Until the next paint the slider is still shown where it was painted last, however many
    // values came meanwhile.
    update(m_paintedSlider.united(sliderRect()));
}

void MapScrollBar::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    m_paintedSlider = sliderRect();
    m_paintedValue = value();
}
