#pragma once

#include "core/common/Language.h"

#include <QByteArray>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <utility>

class QSettings;

/// Qt's settings of the program, `gearhold/gearhold.ini` in the user's configuration folder:
/// the board window's size, place and zoom, the file dialog's size and columns, and the connect
/// dialog's server, room and player (never a password: RoomSettings). They come
/// from outside like any file: read only from an ordinary file of a sane size, never written
/// through a link planted under its name, and every size and place in them kept within the
/// screen before it is used and before it is kept again.
namespace UserSettings {

/// A real file is a few hundred bytes.
inline constexpr qint64 kFileBytes = qint64(64) << 10;

/// The file; QSettings::setPath moves its folder, as the tests and benchmarks do.
QString FilePath();

/// At the start, before anything reads the settings: anything but an ordinary file of at most
/// kFileBytes under the file's name (a larger file, a link, a FIFO, a device, a folder) is
/// renamed to `gearhold.ini.bad` without being opened, so the window starts with its defaults
/// and keeps its settings in a new file at its end. The one line that says so, or nothing
/// when the file is sound or there is none.
QString CheckAtStart();

/// The settings as the file has them, or none when it is absent or not an ordinary file of at
/// most kFileBytes (then it is not opened).
std::unique_ptr<const QSettings> Read();

/// Keeps `values` (key and value) beside the others in the file. A link under the file's name
/// is replaced by the file rather than written through; anything else that is no ordinary file
/// of a sane size, under its name or its lock's, is left alone and nothing is kept. False when
/// nothing was kept.
bool Write(const QList<std::pair<QString, QVariant>> &values);

/// The interface's language chosen in the board window's menu and kept for the next start
/// (key "language": "ja" or "en"), or nothing.
std::optional<Language::Interface> KeptLanguage();
/// Keeps `language` as the one chosen; false when nothing was kept.
bool KeepLanguage(Language::Interface language);

/// `size` no larger than `area`'s.
QSize FitSize(QSize size, const QRect &area);
/// The same on the available area of the primary screen.
QSize FitSize(QSize size);

/// A window's kept size and place (QWidget::saveGeometry) within `area`: its frame, its normal
/// and its own rectangle no larger than the area and inside it, the frame's margins kept.
/// The same bytes when it fits already; nothing for bytes that are no such geometry.
QByteArray FitGeometry(const QByteArray &geometry, const QRect &area);
/// The same on the available area of the screen the window's frame lies on (the primary
/// screen when it lies on none).
QByteArray FitGeometry(const QByteArray &geometry);

} // namespace UserSettings
