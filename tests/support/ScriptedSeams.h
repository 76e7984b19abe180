#pragma once

#include "platform/DriveListSeam.h"
#include "platform/FileDialogSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"

#include <QList>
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

/// A fresh set of scripted seams and the platform over them.
struct ScriptedPlatform {
    explicit ScriptedPlatform(const QString &programFolder);

    ScriptedMessageBox messages;
    ScriptedFileDialog fileDialog;
    FakeDriveList drives;
    Platform platform;
};
