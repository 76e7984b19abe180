/*
 * Reads files under a byte limit, and works out how many bytes a decoded picture may take on this
 * machine. The memory figures come from /proc and the process's address-space limit on Linux;
 * elsewhere, or where a figure is missing, fallbacks stand in. MachineMemory() feeds
 * PictureCeiling(), and DecodedBytes() gives a picture's need in the same unit.
 */
#include "core/common/FileLimits.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace FileLimits {

namespace {

// A "Name:   1234 kB" line of /proc/meminfo or /proc/self/status, in bytes; -1 when absent.
qint64 procField(const QByteArray &text, const QByteArray &name)
{
    // The newline in front makes the name match only at the start of a line. The first line has
    // none before it, hence the separate startsWith() test.
    const qsizetype at = text.indexOf('\n' + name + ':');
    const qsizetype from = at < 0 ? (text.startsWith(name + ':') ? 0 : -1) : at + 1;
    if (from < 0)
        return -1;
    const qsizetype end = text.indexOf('\n', from);
    // The 1 is the colon: "MemTotal:   2048 kB" leaves "2048 kB", which becomes 2048 * 1024 =
    // 2097152.
    QByteArray value = text.mid(from + name.size() + 1, end < 0 ? -1 : end - from - name.size() - 1).trimmed();
    const bool kilo = value.endsWith("kB");
    if (kilo)
        value.chop(2);
    bool ok = false;
    const qint64 n = value.trimmed().toLongLong(&ok);
    return ok ? (kilo ? n * 1024 : n) : -1;
}

// A file that cannot be opened gives an empty array, for which procField() answers -1.
QByteArray readProc(const char *path)
{
    QFile file(QString::fromLatin1(path));
    // These files are small and never block; they have no size to ask for first.
    return file.open(QIODevice::ReadOnly) ? file.read(64 << 10) : QByteArray();
}

} // namespace

// `bytes` is filled only when `ok` is set. An empty ordinary file is a success with no bytes.
BoundedRead ReadBounded(const QString &path, qint64 limit)
{
    BoundedRead r;
    // A FIFO or a device would hold the caller in open() or read() for as long as it likes.
    if (!QFileInfo(path).isFile()) {
        r.errorString = QCoreApplication::translate("FileLimits", "通常のファイルではありません。");
        return r;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.errorString = file.errorString();
        return r;
    }
    if (file.size() > limit) {
        r.tooBig = true;
        return r;
    }
    // The extra byte tells a file of exactly `limit` bytes, which is accepted, from a longer one.
    r.bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        r.errorString = file.errorString();
        r.bytes.clear();
        return r;
    }
    if (r.bytes.size() > limit) {
        r.tooBig = true;
        r.bytes.clear();
        return r;
    }
    r.ok = true;
    return r;
}

Memory MachineMemory()
{
    Memory m;
    // The field's default of 0 would mean that no address space is left.
    m.addressSpaceLeft = -1;
#ifdef Q_OS_LINUX
    const QByteArray info = readProc("/proc/meminfo");
    m.physical = procField(info, "MemTotal");
    m.available = procField(info, "MemAvailable");
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const qint64 used = procField(readProc("/proc/self/status"), "VmSize");
        // An unknown VmSize (-1) counts as 0. The outer max keeps a process already over its limit
        // at 0, because a negative result would read as "no limit".
        m.addressSpaceLeft = std::max<qint64>(0, qint64(limit.rlim_cur) - std::max<qint64>(0, used));
    }
#endif
    if (m.physical <= 0)
        m.physical = qint64(1) << 30; // unknown: as if a small machine
    // Needs the physical figure settled first, as it may take it over.
    if (m.available < 0)
        m.available = m.physical;
    return m;
}

qint64 PictureCeiling(const Memory &memory)
{
    // With 8 GB installed, 3 GB available and 2 GB of address space left, the ceiling is 1 GB.
    qint64 least = std::min(memory.physical, memory.available);
    if (memory.addressSpaceLeft >= 0)
        least = std::min(least, memory.addressSpaceLeft);
    return std::max<qint64>(0, least / 2);
}

qint64 DecodedBytes(qint64 width, qint64 height)
{
    return std::max<qint64>(0, width) * std::max<qint64>(0, height) * 4;
}

QString SizeText(qint64 bytes)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = kKilo * 1024;
    constexpr qint64 kGiga = kMega * 1024;
    if (bytes >= kGiga)
        return QString::number(double(bytes) / double(kGiga), 'f', 1) + QStringLiteral(" GB");
    if (bytes >= kMega)
        return bytes % kMega == 0 ? QString::number(bytes / kMega) + QStringLiteral(" MB")
                                  : QString::number(double(bytes) / double(kMega), 'f', 1) + QStringLiteral(" MB");
    // Rounds up, so 1025 bytes show as "2 KB".
    if (bytes >= kKilo)
        return QString::number((bytes + kKilo - 1) / kKilo) + QStringLiteral(" KB");
    return QCoreApplication::translate("FileLimits", "%1 バイト").arg(QString::number(bytes));
}

} // namespace FileLimits
