// The startup decision over any settings-file bytes: the working folder is either the
// program folder or the first line exactly as read, and nothing crashes.
#include "core/common/SettingsFile.h"
#include "core/common/TextFile.h"

#include <QByteArray>
#include <QDir>
#include <QMessageLogContext>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Wildcard patterns with "[" make Qt warn about the regular expression; the warnings say
    // nothing about our code and flood the fuzzer's output.
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return true;
    }();
    (void)quiet;
    static QTemporaryDir program;
    static const bool ready = [] {
        QDir(program.path()).mkpath(QStringLiteral("maps"));
        return TextFile::WriteLines(program.path() + QStringLiteral("/maps/forest.jpg"), {QStringLiteral("x")});
    }();
    (void)ready;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!TextFile::WriteBytes(SettingsFile::SettingsPath(program.path()), bytes))
        return 0;
    const QString decided = SettingsFile::DecideWorkingFolder(program.path());
    const QStringList lines = TextFile::DecodeLines(bytes);
    const QString programFolder = SettingsFile::ProgramFolderWithSeparator(program.path());
    if (decided != programFolder && (lines.isEmpty() || decided != lines.first()))
        std::abort();
    return 0;
}
