#include "platform/UserSettings.h"

#include "core/common/FileLimits.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QScreen>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <sys/stat.h>

namespace UserSettings {

namespace {

enum class Kind { Absent, Ordinary, Oversized, Link, Other };

// What stands under `path`, told from its directory entry (lstat): nothing is opened, so a
// FIFO cannot hold the caller and a link is not followed.
Kind kindOf(const QString &path)
{
    struct stat entry {};
    if (::lstat(QFile::encodeName(path).constData(), &entry) != 0)
        return Kind::Absent; // nothing there, or nothing that could be read or written either
    if (S_ISLNK(entry.st_mode))
        return Kind::Link;
    if (!S_ISREG(entry.st_mode))
        return Kind::Other;
    return entry.st_size > kFileBytes ? Kind::Oversized : Kind::Ordinary;
}

QString lockPath(const QString &path)
{
    // Where QSettings keeps its lock (QLockFile) while it writes.
    return path + QStringLiteral(".lock");
}

// QWidget::saveGeometry's bytes: its magic number and version, then the frame, the normal
// geometry, the screen, the window's state, the screen's width (version 2) and the widget's
// own geometry (version 3). Rectangles are their edges, as QDataStream writes a QRect.
constexpr quint32 kGeometryMagic = 0x1D9D0CB;

struct Edges {
    qint32 left = 0, top = 0, right = -1, bottom = -1;
    bool operator==(const Edges &) const = default;
};

struct Geometry {
    quint16 major = 0, minor = 0;
    Edges frame, normal, own;
    qint32 screen = 0;
    quint8 maximized = 0, fullScreen = 0;
    qint32 screenWidth = 0;
    bool operator==(const Geometry &) const = default;
};

QDataStream &operator>>(QDataStream &in, Edges &e)
{
    return in >> e.left >> e.top >> e.right >> e.bottom;
}

QDataStream &operator<<(QDataStream &out, const Edges &e)
{
    return out << e.left << e.top << e.right << e.bottom;
}

std::optional<Geometry> parseGeometry(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    Geometry g;
    in >> magic >> g.major >> g.minor;
    if (in.status() != QDataStream::Ok || magic != kGeometryMagic || g.major < 1 || g.major > 3)
        return std::nullopt;
    in >> g.frame >> g.normal >> g.screen >> g.maximized >> g.fullScreen;
    if (g.major > 1)
        in >> g.screenWidth;
    if (g.major > 2)
        in >> g.own;
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return g;
}

QByteArray geometryBytes(const Geometry &g)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << kGeometryMagic << g.major << g.minor << g.frame << g.normal << g.screen << g.maximized << g.fullScreen;
    if (g.major > 1)
        out << g.screenWidth;
    if (g.major > 2)
        out << g.own;
    return bytes;
}

// Along one axis: an extent no longer than the area's, starting inside it. Worked in 64 bits,
// as the edges may be anything.
void fitAxis(qint32 &first, qint32 &last, qint64 areaFirst, qint64 areaLength)
{
    qint64 length = qint64(last) - first + 1;
    if (length > areaLength)
        length = areaLength;
    const qint64 start = std::clamp<qint64>(first, areaFirst, areaFirst + areaLength - std::max<qint64>(length, 1));
    first = qint32(start);
    last = qint32(start + length - 1);
}

Edges fitEdges(Edges e, const QRect &area)
{
    fitAxis(e.left, e.right, area.x(), area.width());
    fitAxis(e.top, e.bottom, area.y(), area.height());
    return e;
}

QRect availableArea(const QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QString FilePath()
{
    // Qt keeps the folder of the user's settings to itself, and QSettings::setPath moves it. A
    // settings object of a name that has no files tells it without opening ours: made, it
    // reads only files of its own name.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("gearhold-folder-probe"),
                          QStringLiteral("none"));
    const QString folder = QFileInfo(QFileInfo(probe.fileName()).absolutePath()).absolutePath();
    return folder + QStringLiteral("/gearhold/gearhold.ini");
}

QString CheckAtStart()
{
    const QString path = FilePath();
    const Kind kind = kindOf(path);
    if (kind == Kind::Absent || kind == Kind::Ordinary)
        return {};
    const bool oversized = kind == Kind::Oversized;
    const QString limit = FileLimits::SizeText(kFileBytes);
    // A rename moves the name only: a link's target, a FIFO or a device stay as they are, and
    // nothing is opened.
    const QString aside = path + QStringLiteral(".bad");
    const QString shownPath = QDir::toNativeSeparators(path);
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) == 0)
        return oversized
                   ? QCoreApplication::translate(
                         "UserSettings",
                         "ウィンドウの設定ファイル「%1」は%2を超えるため読み込まず、「%3」に移しました。"
                         "ウィンドウの大きさと倍率は既定で始めます。")
                         .arg(shownPath, limit, QFileInfo(aside).fileName())
                   : QCoreApplication::translate(
                         "UserSettings",
                         "ウィンドウの設定ファイル「%1」は通常のファイルではないため読み込まず、「%2」に移しました。"
                         "ウィンドウの大きさと倍率は既定で始めます。")
                         .arg(shownPath, QFileInfo(aside).fileName());
    return oversized ? QCoreApplication::translate("UserSettings",
                                                   "ウィンドウの設定ファイル「%1」は%2を超えるため読み込みません。"
                                                   "ウィンドウの大きさと倍率は既定で始めます。")
                           .arg(shownPath, limit)
                     : QCoreApplication::translate(
                           "UserSettings", "ウィンドウの設定ファイル「%1」は通常のファイルではないため読み込みません。"
                                           "ウィンドウの大きさと倍率は既定で始めます。")
                           .arg(shownPath);
}

namespace {

QString languageKey()
{
    return QStringLiteral("language");
}

} // namespace

std::optional<Language::Interface> KeptLanguage()
{
    const std::unique_ptr<const QSettings> settings = Read();
    if (!settings)
        return std::nullopt;
    return Language::FromCode(settings->value(languageKey()).toString());
}

bool KeepLanguage(Language::Interface language)
{
    return Write({{languageKey(), Language::Code(language)}});
}

std::unique_ptr<const QSettings> Read()
{
    const QString path = FilePath();
    if (kindOf(path) != Kind::Ordinary)
        return nullptr;
    return std::make_unique<const QSettings>(path, QSettings::IniFormat);
}

bool Write(const QList<std::pair<QString, QVariant>> &values)
{
    const QString path = FilePath();
    switch (kindOf(path)) {
    case Kind::Absent:
    case Kind::Ordinary:
        break;
    case Kind::Link:
        // QSettings would write into the link's target (its save follows links): the link
        // goes, and the save puts a file of our own in its place.
        if (!QFile::remove(path))
            return false;
        break;
    case Kind::Oversized:
    case Kind::Other:
        return false;
    }
    // Its lock is opened to be read when it is there already: only an ordinary one will do.
    if (const Kind lock = kindOf(lockPath(path)); lock != Kind::Absent && lock != Kind::Ordinary)
        return false;
    QSettings settings(path, QSettings::IniFormat);
    for (const auto &[key, value] : values)
        settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QSize FitSize(QSize size, const QRect &area)
{
    return size.boundedTo(area.size());
}

QSize FitSize(QSize size)
{
    return FitSize(size, availableArea(nullptr));
}

QByteArray FitGeometry(const QByteArray &geometry, const QRect &area)
{
    const std::optional<Geometry> kept = parseGeometry(geometry);
    if (!kept)
        return {};
    if (area.isEmpty())
        return geometry;
    Geometry fitted = *kept;
    // The widget's own rectangles lie inside its frame by the frame's margins, when the frame
    // holds them at all.
    QRect inner = area;
    const Edges &f = kept->frame;
    const Edges &o = kept->own;
    if (kept->major > 2 && o.left >= f.left && o.top >= f.top && o.right <= f.right && o.bottom <= f.bottom) {
        // A margin of more than a quarter of the screen is no frame's.
        const auto margin = [](qint32 outer, qint32 innerEdge, int most) {
            return int(std::min<qint64>(std::abs(qint64(innerEdge) - outer), most));
        };
        const QRect shrunk =
            area.adjusted(margin(f.left, o.left, area.width() / 4), margin(f.top, o.top, area.height() / 4),
                          -margin(f.right, o.right, area.width() / 4), -margin(f.bottom, o.bottom, area.height() / 4));
        if (!shrunk.isEmpty())
            inner = shrunk;
    }
    fitted.frame = fitEdges(kept->frame, area);
    fitted.normal = fitEdges(kept->normal, inner);
    if (kept->major > 2)
        fitted.own = fitEdges(kept->own, inner);
    return fitted == *kept ? geometry : geometryBytes(fitted);
}

QByteArray FitGeometry(const QByteArray &geometry)
{
    const std::optional<Geometry> kept = parseGeometry(geometry);
    if (!kept)
        return {};
    const Edges &f = kept->frame;
    const QPoint centre(int((qint64(f.left) + f.right) / 2), int((qint64(f.top) + f.bottom) / 2));
    return FitGeometry(geometry, availableArea(QGuiApplication::screenAt(centre)));
}

} // namespace UserSettings
