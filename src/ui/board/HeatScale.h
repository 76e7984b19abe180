#pragma once

#include <QWidget>

/// The heat scale `picSlider`: a dark-red box with its axis and ticks; the pointer is a child.
class HeatScale : public QWidget {
    Q_OBJECT
public:
    explicit HeatScale(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
