#include "app/DriveListSeam.h"
#include "app/FileDialogSeam.h"
#include "app/Fonts.h"
#include "app/GHMW_base.h"
#include "app/MessageBoxSeam.h"
#include "app/Platform.h"
#include "app/Twips.h"
#include "board/frmMap.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    const std::jthread fontConfiguration = Fonts::LoadConfigurationInBackground();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GHMW"));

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
    const Platform platform{messages, fileDialog, drives, QApplication::applicationDirPath()};

    frmMap board(base, platform);
    board.show();
    return app.exec();
}
