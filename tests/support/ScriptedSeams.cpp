/*
 * Stands in for message boxes, file dialogs, the secret store and the room connection, so that
 * tests run with nobody at the screen. Each call is recorded first and then answered from what the
 * test queued or set, so even a refused or cancelled request can be checked afterwards.
 * ScriptedPlatform ties the seams into one Platform that refers to them, and they must live as
 * long as it does.
 */
#include "support/ScriptedSeams.h"

#include <QSettings>

MessageBoxSeam::Answer ScriptedMessageBox::Show(QWidget *, const QString &text, const QString &title, Icon icon,
                                                Buttons buttons)
{
    shown.append({text, title, icon, buttons});
    // An empty script falls back on the consenting button: Yes for YesNo, Save for
    // SaveDiscardCancel, otherwise Ok.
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

SecretStoreSeam::Answer ScriptedSecretStore::Read(const QString &key)
{
    calls.append(QStringLiteral("read ") + key);
    if (!answers)
        return {false, QString(), QStringLiteral("no secret service")};
    // A key that was never kept gives a null string with the same leading true as one that is
    // there.
    return {true, kept.value(key), QString()};
}

SecretStoreSeam::Answer ScriptedSecretStore::Write(const QString &key, const QString &secret)
{
    calls.append(QStringLiteral("write ") + key);
    if (!answers)
        return {false, QString(), QStringLiteral("no secret service")};
    kept.insert(key, secret);
    return {true, QString(), QString()};
}

SecretStoreSeam::Answer ScriptedSecretStore::Remove(const QString &key)
{
    calls.append(QStringLiteral("remove ") + key);
    if (!answers)
        return {false, QString(), QStringLiteral("no secret service")};
    kept.remove(key);
    return {true, QString(), QString()};
}

void FakeRoomPort::Join(const RoomAddress &address, BoardSession &)
{
    // The notice goes out before the state changes, so a listener hears it while State() still
    // gives the old state.
    joins.append(address);
    if (!joinNotice.isEmpty())
        emit notice(joinNotice);
    SetState(joinGives);
}

void FakeRoomPort::Leave()
{
    ++leaves;
    SetState(RoomState::Left);
}

void FakeRoomPort::SetState(RoomState state)
{
    // Stored before the signal, so a slot that calls State() sees the new value.
    m_state = state;
    emit stateChanged(state);
}

ScriptedPlatform::ScriptedPlatform(const QString &programFolder)
    : platform{messages, fileDialog, drives, programFolder, &secrets}
{
    // The board window's size and zoom go to the world's own folder: every world starts as a
    // first run, and no test reads or writes the user's settings.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, programFolder + QStringLiteral("/user-settings"));
}
