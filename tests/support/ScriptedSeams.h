#pragma once

#include "platform/DriveListSeam.h"
#include "platform/FileDialogSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "platform/SecretStoreSeam.h"
#include "ui/net/RoomPort.h"

#include <QList>
#include <QMap>
#include <QSet>

#include <optional>

/// A message box that records what it was asked to show and answers from a script
/// (OK, Yes or the first button when the script has run out).
class ScriptedMessageBox final : public MessageBoxSeam {
public:
    struct Shown {
        QString text;
        QString title;
        Icon icon;
        Buttons buttons;
    };
    Answer Show(QWidget *parent, const QString &text, const QString &title, Icon icon, Buttons buttons) override;

    QList<Answer> answers; ///< taken from the front, one per box
    QList<Shown> shown;
};

/// A file dialog that records each request and returns scripted choices; nullopt is a cancel.
class ScriptedFileDialog final : public FileDialogSeam {
public:
    struct Call {
        bool save;
        FileDialogRequest request;
    };
    std::optional<QString> ShowOpen(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QString> ShowSave(QWidget *parent, const FileDialogRequest &request) override;

    QList<std::optional<QString>> choices; ///< taken from the front; cancel when empty
    QList<Call> calls;
};

/// Drives given by the test, some of them not ready.
class FakeDriveList final : public DriveListSeam {
public:
    QStringList Drives() override { return drives; }
    bool IsReady(const QString &drive) override { return !notReady.contains(drive); }

    QStringList drives{QStringLiteral("/")};
    QSet<QString> notReady;
};

/// A secret store that answers or not, as the test says, keeping what it is given in memory.
class ScriptedSecretStore final : public SecretStoreSeam {
public:
    Answer Read(const QString &key) override;
    Answer Write(const QString &key, const QString &secret) override;
    Answer Remove(const QString &key) override;

    bool answers = true; ///< false: as a desktop with no secret service
    QMap<QString, QString> kept;
    QStringList calls; ///< "read KEY", "write KEY", "remove KEY", answered or not
};

/// A seat that joins and leaves at once, as the test scripts it, and reports what the test
/// makes it report.
class FakeRoomPort final : public RoomPort {
    Q_OBJECT
public:
    void Join(const RoomAddress &address, BoardSession &session) override;
    void Leave() override;
    RoomState State() const override { return m_state; }
    QString UndoText() const override { return undoText; }
    QString RedoText() const override { return redoText; }

    /// The state the seat reports now (signalled).
    void SetState(RoomState state);

    RoomState joinGives = RoomState::Connected; ///< the state a join ends in
    QString joinNotice;                         ///< a notice the join gives first, if any
    QList<RoomAddress> joins;
    int leaves = 0;
    QString undoText, redoText;

private:
    RoomState m_state = RoomState::Left;
};

/// A fresh set of scripted seams and the platform over them.
struct ScriptedPlatform {
    explicit ScriptedPlatform(const QString &programFolder);

    ScriptedMessageBox messages;
    ScriptedFileDialog fileDialog;
    FakeDriveList drives;
    ScriptedSecretStore secrets;
    Platform platform;
};
