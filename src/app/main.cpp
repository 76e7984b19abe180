#include "app/DisplayProbe.h"
#include "app/Startup.h"
#include "core/common/CommandLine.h"
#include "core/common/ProgramFolder.h"
#include "core/session/GHMW_base.h"
#include "platform/DriveListSeam.h"
#include "platform/FileDialogSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "platform/SecretStoreSeam.h"
#include "ui/board/frmMap.h"
#include "ui/net/SeatPort.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The help, the version and a wrong option need no display; without one Qt would abort.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A plain start asks nothing of the command line; anything else is decided, and told, in
    // the terminal's language.
    const std::optional<Language::Interface> asked = CommandLine::LanguageAsked(arguments);
    if (!arguments.isEmpty()) {
        CommandLine::Decision decided;
        Startup::InTerminalLanguage(argc, argv, asked, [&] { decided = CommandLine::Decide(arguments); });
        if (!decided.run) {
            std::fputs(decided.output.toLocal8Bit().constData(), stdout);
            std::fputs(decided.error.toLocal8Bit().constData(), stderr);
            return decided.exitCode;
        }
    }
    if (!DisplayProbe::Available(arguments)) {
        Startup::InTerminalLanguage(argc, argv, asked, [] {
            std::fputs((CommandLine::NoDisplay() + u'\n').toLocal8Bit().constData(), stderr);
        });
        return 1;
    }

    std::jthread background = Startup::PrepareInBackground();
    QApplication app(argc, argv);
    const Startup::Application prepared = Startup::PrepareApplication(std::move(background), asked);

    GHMW_base base;
    QtMessageBox messages;
    QtFileDialog fileDialog;
    QtDriveList drives;
    // applicationDirPath() is the executable's real folder, also when it was started through
    // the symbolic link an install puts on the PATH.
    const QString executableFolder = QApplication::applicationDirPath();
    const ProgramFolder::Choice programFolder =
        ProgramFolder::Choose({executableFolder, ProgramFolder::IsWritable(executableFolder),
                               QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)});
    if (!programFolder.message.isEmpty())
        messages.Show(nullptr, programFolder.message, QString(), MessageBoxSeam::Icon::Exclamation,
                      MessageBoxSeam::Buttons::Ok);
    QtKeychainStore secrets;
    const Platform platform{messages, fileDialog, drives, programFolder.folder, &secrets};

    const QString settingsFound = Startup::CheckSettings();
    // A room's seat, made before the window that uses it; map pictures fetched from a room are
    // kept in the program folder.
    SeatPort room(QDir(programFolder.folder).filePath(QStringLiteral("mapcache")));
    frmMap board(base, platform);
    board.SetRoomPort(&room);
    board.show();
    Startup::GiveIconAfterFirstPaint(board);
    Startup::TellOnceUp(board, messages, settingsFound);
    return app.exec();
}
