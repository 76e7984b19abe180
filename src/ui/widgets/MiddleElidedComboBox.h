#pragma once

#include <QComboBox>

/// A drop-down list whose closed box shows a text too long for it cut in the middle, so that
/// its end, which tells entries apart ("Long Range Missile 15"), stays in view; the whole text
/// of the chosen entry is its tooltip, and the open list is as wide as its longest entry.
class MiddleElidedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit MiddleElidedComboBox(QWidget *parent = nullptr);

    /// The text the closed box shows for the chosen entry at its present width.
    QString ShownText() const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
