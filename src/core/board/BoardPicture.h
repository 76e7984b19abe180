#pragma once

#include "core/common/FileLimits.h"

#include <QSize>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

/// The board saved as a picture: the rules of what can be made, the search for a JPEG's
/// quality under a size, and the texts of its dialog and messages.
namespace BoardPicture {

enum class Format {
    Png,
    Jpeg,       ///< at kJpegQuality
    JpegWithin, ///< the best quality whose file stays within a size the user gives
};

inline constexpr int kJpegQuality = 90;
/// The highest quality the search starts from: above it a file grows much and shows no more.
inline constexpr int kHighestQuality = 95;
/// The largest side a JPEG file can have.
inline constexpr int kJpegMaxSide = 65500;
/// Rows painted at a time: only this many rows of the picture are ever in memory.
inline constexpr int kBandRows = 256;

/// Why a picture of `size` pixels in `format` (with `bound` bytes for JpegWithin) cannot be
/// made on a machine with `memory`; nothing when it can.
std::optional<QString> Refusal(QSize size, Format format, qint64 bound, const FileLimits::Memory &memory);

/// What the search found.
struct Search {
    bool fits = false;    ///< a quality whose file stays within the bound was found
    bool stopped = false; ///< the user stopped it
    int quality = 0;      ///< the best quality that fits, or the lowest tried when none does
    qint64 bytes = 0;     ///< the file's size at that quality (past the bound: more than it)
    int tries = 0;
};
/// Finds the highest quality from `highest` down whose file stays within `bound` bytes, by
/// halving the range each try (the file shrinks with the quality). `sizeAt` gives the file's
/// bytes at a quality (it may stop counting past the bound), or -1 when the user stopped.
Search FindQuality(qint64 bound, const std::function<qint64(int quality)> &sizeAt, int highest = kHighestQuality);

QString SaveTitle();          ///< "盤面を画像で保存"
QString PngFilter();          ///< "PNG画像(*.png)|*.png"
QString JpegFilter();         ///< "JPEG画像(*.jpg)|*.jpg"
QString NoMapText();          ///< no picture to save
QString LoadingText();        ///< the picture is still being read
QString ProgressText();       ///< "盤面の画像を作成しています…"
QString SizeText(QSize size); ///< "%1 × %2 画素"
/// No quality keeps the file within the bound.
QString CannotFitText(qint64 bound, qint64 smallest);
QString WriteFailedText(const QString &path, const QString &why);

} // namespace BoardPicture
