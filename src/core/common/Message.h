#pragma once

#include <QString>

/// A message box the model decides: its text, its title and its kind, which gives the icon and
/// the buttons. Model functions return it; every form shows it with one seam call,
/// MessageBoxSeam::Show(parent, message).
struct Message {
    enum class Kind {
        Information,       ///< information icon, OK
        Warning,           ///< warning icon, OK
        OverwriteQuestion, ///< warning icon, OK and Cancel
        Error,             ///< error icon, OK
        YesNoQuestion,     ///< information icon, Yes and No
    };

    QString text;
    QString title;
    Kind kind = Kind::Information;

    bool operator==(const Message &) const = default;
};
