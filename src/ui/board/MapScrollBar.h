#pragma once

#include <QScrollBar>

/// The map's scroll bars `vsMap` and `hsMap`. A step of the map moves only the slider, and in
/// Qt's Fusion style (its own, where the desktop names none) the groove and arrows look the
/// same at every value between the ends; so a value change repaints the slider's old and new
/// places only, not the whole bar, whose gradients were most of a scroll step's painting. In
/// other styles and at the ends the bar repaints whole; every other change is Qt's own bar's.
class MapScrollBar : public QScrollBar {
    Q_OBJECT
public:
    MapScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect sliderRect() const;
    bool atEnd(int value) const { return value <= minimum() || value >= maximum(); }

    QRect m_paintedSlider; ///< where the last paint put the slider; empty until one has
    int m_paintedValue = 0;
};
