#include "app/DriveListSeam.h"
#include "app/FileDialogSeam.h"
#include "app/Fonts.h"
#include "app/GHMW_base.h"
#include "app/MessageBoxSeam.h"
#include "app/Platform.h"
#include "app/ProgramFolder.h"
#include "app/Twips.h"
#include "board/frmMap.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

int main(int argc, char *argv[])
{
    const std::jthread fontConfiguration = Fonts::LoadConfigurationInBackground();
    QApplication app(argc, argv);
    // The name gives an installed program its data folder, ~/.local/share/gearhold, and ties
    // its windows to the desktop entry; message boxes take their title from ApplicationTitle().
    QApplication::setApplicationName(QStringLiteral("gearhold"));
    QApplication::setDesktopFileName(QStringLiteral("gearhold"));
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/gearhold.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);

    // Every text the user sees is Japanese, Qt's own buttons and file dialogs included,
    // whatever the system's locale.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    Fonts::RegisterSubstitutes();
    Twips::UseScreenDpi();
    const std::jthread fontsReady = Fonts::PrepareInBackground(QApplication::font());

    GHMW_base base;
    QtMessageBox messages;
    QtFileDialog fileDialog;
    QtDriveList drives;
    // applicationDirPath() is the executable's real folder, also when it was started through
    // the symbolic link an install puts on the PATH.
    const QString executableFolder = QApplication::applicationDirPath();
    const ProgramFolder::Choice programFolder = ProgramFolder::Choose(
        {executableFolder, ProgramFolder::IsWritable(executableFolder),
         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)});
    if (!programFolder.message.isEmpty())
        messages.Show(nullptr, programFolder.message, QString(), MessageBoxSeam::Icon::Exclamation,
                      MessageBoxSeam::Buttons::Ok);
    const Platform platform{messages, fileDialog, drives, programFolder.folder};

    frmMap board(base, platform);
    board.show();
    return app.exec();
}
