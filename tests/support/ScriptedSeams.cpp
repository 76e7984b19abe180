#include "support/ScriptedSeams.h"

#include <QSettings>

MessageBoxSeam::Answer ScriptedMessageBox::Show(QWidget *, const QString &text, const QString &title, Icon icon,
                                                Buttons buttons)
{
    shown.append({text, title, icon, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    return buttons == Buttons::YesNo ? Answer::Yes : buttons == Buttons::SaveDiscardCancel ? Answer::Save : Answer::Ok;
}

std::optional<QString> ScriptedFileDialog::ShowOpen(QWidget *, const FileDialogRequest &request)
{
    calls.append({false, request});
    return choices.isEmpty() ? std::nullopt : choices.takeFirst();
}

std::optional<QString> ScriptedFileDialog::ShowSave(QWidget *, const FileDialogRequest &request)
{
    calls.append({true, request});
    return choices.isEmpty() ? std::nullopt : choices.takeFirst();
}

ScriptedPlatform::ScriptedPlatform(const QString &programFolder) : platform{messages, fileDialog, drives, programFolder}
{
    // The board window's size and zoom go to the world's own folder: every world starts as a
    // first run, and no test reads or writes the user's settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, programFolder + QStringLiteral("/user-settings"));
}
