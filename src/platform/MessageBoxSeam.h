#pragma once

#include "core/common/Message.h"

#include <QString>

class QWidget;

/// The modal message box, behind a seam so tests can answer it.
class MessageBoxSeam {
public:
    enum class Icon { None, Exclamation, Information, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, SaveDiscardCancel };
    enum class Answer { Ok, Cancel, Yes, No, Save, Discard };

    virtual ~MessageBoxSeam() = default;

    /// Shows the box and returns the button pressed. An empty title shows the application title.
    virtual Answer Show(QWidget *parent, const QString &text, const QString &title, Icon icon, Buttons buttons) = 0;

    /// Shows a message the model decided, its kind giving the icon and the buttons: the one call
    /// every form makes.
    Answer Show(QWidget *parent, const Message &message);
};

/// Qt's message box.
class QtMessageBox final : public MessageBoxSeam {
public:
    Answer Show(QWidget *parent, const QString &text, const QString &title, Icon icon, Buttons buttons) override;
};
