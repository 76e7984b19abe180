#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QString>

/// Where the program's translations are: translations/ beside the program, in the build folder
/// as in an install.
inline QString TranslationsFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
}
