/*
 * Settles where the program keeps its own files and prepares that place. A writable executable
 * folder is taken at once, with no disk access here. Otherwise the data folder is made and filled
 * with the example files it lacks, each grid following its map. If it cannot be made, the choice
 * falls back to the executable's folder. Failures never stop the choice: they become text in its
 * message.
 */
#include "core/common/ProgramFolder.h"

#include "core/common/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ProgramFolder {

namespace {

// The catalogue is looked up in any letter case, so a user's "ghud.txt" must keep a fresh
// "GHUD.txt" from being put in front of it.
bool holdsFileNamed(const QDir &folder, const QString &name)
{
    // Hidden and system files are listed too, because one of those under the same name also counts
    // as present.
    const QStringList present = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : present) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Copies through the crash-safe writer, so an interrupted first start leaves no half a map.
bool copyExample(const QString &from, const QString &to, QString *why)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        *why = source.errorString();
        return false;
    }
    const QByteArray bytes = source.readAll();
    // readAll returns whatever it got before an error, so without this check a partial read would
    // be written out as a complete example.
    if (source.error() != QFileDevice::NoError) {
        *why = source.errorString();
        return false;
    }
    return TextFile::WriteBytes(to, bytes, why);
}

} // namespace

QStringList ExampleFileNames()
{
    return {QStringLiteral("GHUD.txt"), QStringLiteral("map_hex.jpg")};
}

bool IsWritable(const QString &folder)
{
    const QFileInfo info(folder);
    // An ordinary file can be writable too, hence the folder test first.
    return info.isDir() && info.isWritable();
}

Choice Choose(const Facts &facts)
{
    Choice choice;
    if (facts.executableFolderWritable) {
        choice.folder = facts.executableFolder;
        return choice;
    }

    const QString data = QDir::cleanPath(facts.dataFolder);
    // mkpath also succeeds when the folder is already there, so later starts pass through here as
    // well.
    if (facts.dataFolder.isEmpty() || !QDir().mkpath(data)) {
        choice.folder = facts.executableFolder;
        choice.message =
            QCoreApplication::translate("ProgramFolder",
                                        "データフォルダ「%1」を作成できませんでした。\n"
                                        "機体データファイルとマップはプログラムのフォルダ「%2」から読みますが、"
                                        "フォルダ設定と盤面の自動保存は残せません。")
                .arg(QDir::toNativeSeparators(facts.dataFolder), QDir::toNativeSeparators(facts.executableFolder));
        return choice;
    }

    choice.folder = data;
    const QDir source(facts.executableFolder);
    const QDir target(data);
    QStringList failures;
    for (const QString &name : ExampleFileNames()) {
        // An example missing from the executable's folder is skipped silently; only a copy that
        // was tried and failed is reported.
        if (!QFileInfo(source.filePath(name)).isFile() || holdsFileNamed(target, name))
            continue;
        QString why;
        if (copyExample(source.filePath(name), target.filePath(name), &why)) {
            choice.copied.append(name);
            // A map's hex grid goes with it.
            const QString grid = name + QStringLiteral(".grid");
            // Reached only when the file itself was just copied, so a map the user already had is
            // not given a grid belonging to another picture.
            if (QFileInfo(source.filePath(grid)).isFile() && !holdsFileNamed(target, grid) &&
                copyExample(source.filePath(grid), target.filePath(grid), &why))
                choice.copied.append(grid);
        } else
            failures.append(QCoreApplication::translate("ProgramFolder", "「%1」：%2").arg(name, why));
    }
    // The data folder stays the choice even when examples could not be copied.
    if (!failures.isEmpty())
        choice.message =
            QCoreApplication::translate("ProgramFolder", "見本のファイルをデータフォルダ「%1」に写せませんでした。\n%2")
                .arg(QDir::toNativeSeparators(data), failures.join(u'\n'));
    return choice;
}

} // namespace ProgramFolder
