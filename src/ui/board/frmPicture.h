#pragma once

#include "core/board/BoardPicture.h"

#include <QDialog>
#include <QSize>

#include <functional>
#include <optional>

class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;

/// The board-picture dialog: at 100 % or at the view's zoom, the whole map or the part in
/// view, and PNG, JPEG or a JPEG kept within a size. It hands back what was chosen; the
/// caller asks for the file and makes the picture.
class frmPicture : public QDialog {
    Q_OBJECT
public:
    struct Choice {
        bool atZoom = false; ///< the view's zoom, else 100 %
        bool inView = false; ///< the part in view, else the whole map
        BoardPicture::Format format = BoardPicture::Format::Png;
        qint64 bound = 0; ///< JpegWithin: the most bytes
    };

    /// `zoom` is the view's; `sizeOf` gives the picture's pixels for a choice of zoom and area.
    frmPicture(double zoom, std::function<QSize(bool atZoom, bool inView)> sizeOf, QWidget *parent = nullptr);

    /// What OK decided; nothing after Cancel.
    const std::optional<Choice> &Decision() const { return m_decision; }

private:
    Choice current() const;
    void showSize();
    void cmdOK_Click();

    std::function<QSize(bool, bool)> m_sizeOf;
    std::optional<Choice> m_decision;

    QRadioButton *optFull = nullptr;
    QRadioButton *optZoom = nullptr;
    QRadioButton *optWhole = nullptr;
    QRadioButton *optView = nullptr;
    QRadioButton *optPng = nullptr;
    QRadioButton *optJpeg = nullptr;
    QRadioButton *optJpegWithin = nullptr;
    QDoubleSpinBox *txtBound = nullptr;
    QLabel *lblSize = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;
};
