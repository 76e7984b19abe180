#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

/// How much of a file from outside the program takes in, in one place: a file past these
/// limits is refused with a message before it is read, so no file can hold up the window or
/// take the machine's memory.
namespace FileLimits {

/// Board logs: a real one is about 11 KB; a few hundred times that is still no log.
inline constexpr qint64 kBoardLogBytes = qint64(4) << 20;
/// A game's record beside its log: a line of some 60 bytes a step, so even 100,000 steps stay
/// far below this.
inline constexpr qint64 kRecordBytes = qint64(16) << 20;
/// The unit catalogue: 201 lines of a few hundred bytes each at the very most.
inline constexpr qint64 kCatalogBytes = qint64(1) << 20;
/// A map's grid file: four short lines of some 30 bytes each.
inline constexpr qint64 kGridBytes = 4096;
/// The settings file's first line: no path is longer (the system's PATH_MAX).
inline constexpr qint64 kSettingsLineBytes = 4096;
/// A JPEG header, markers and all, ends within this many bytes: the largest header carried in
/// practice is an ICC profile spread over 255 segments of 64 KB.
inline constexpr qint64 kJpegHeaderBytes = qint64(16) << 20;
/// A map picture a room's server hands a seat: a scanned map of a few megabytes at most, with
/// room to spare.
inline constexpr qint64 kRoomPictureBytes = qint64(64) << 20;
/// Whatever a file holds, the window never goes longer than this without answering.
inline constexpr qint64 kWindowAnswerMs = 500;

/// A file read whole, but never past a limit: its bytes, or why not.
struct BoundedRead {
    bool ok = false;
    bool tooBig = false; ///< the file holds more than the limit; nothing was kept
    QByteArray bytes;
    QString errorString; ///< why it could not be read (not for tooBig)
};
/// Reads an ordinary file of at most `limit` bytes. Its size is asked first, and at most one
/// byte past the limit is read, so a file that grows meanwhile cannot get past it either.
BoundedRead ReadBounded(const QString &path, qint64 limit);

/// What the machine can give a picture now.
struct Memory {
    qint64 physical = 0;         ///< installed memory
    qint64 available = 0;        ///< memory the system can hand out without swapping
    qint64 addressSpaceLeft = 0; ///< what an address-space limit (ulimit -v) leaves; -1 without one
};
/// The figures of this machine and process, read from the system now.
Memory MachineMemory();

/// The most bytes a decoded picture may take: half of the least of the physical memory, the
/// available memory and the address space left. Half, because a new map is decoded while the
/// old one is still shown, and the program and the system need the rest.
qint64 PictureCeiling(const Memory &memory);

/// Decoded bytes of a picture of width × height pixels at 4 bytes a pixel.
qint64 DecodedBytes(qint64 width, qint64 height);

/// A byte count for a message: "4 MB", "16.0 GB", "512 KB".
QString SizeText(qint64 bytes);

} // namespace FileLimits
