/*
 * Decides whether the board can be written as a picture, searches for a JPEG quality under a byte
 * limit, and words the messages. Refusal works from the dimensions and a memory estimate alone, so
 * it needs nothing painted first. FindQuality knows nothing of pictures: it drives the caller's
 * sizeAt and reports through a Search.
 */
#include "core/board/BoardPicture.h"

#include <QCoreApplication>

namespace BoardPicture {

std::optional<QString> Refusal(QSize size, Format format, qint64 bound, const FileLimits::Memory &memory)
{
    if (size.isEmpty())
        return NoMapText();
    // The side limit binds both JPEG formats: 65500 pixels pass and 65501 are refused, while a PNG
    // of that size goes on to the memory estimate.
    if (format != Format::Png && (size.width() > kJpegMaxSide || size.height() > kJpegMaxSide)) {
        return QCoreApplication::translate(
                   "BoardPicture",
                   "JPEG画像の縦横は %1 画素までです。この画像は %2 です。\nPNGで保存するか、倍率を下げてください。")
            .arg(kJpegMaxSide)
            .arg(SizeText(size));
    }
    // What is in memory at once: the band being painted and those being compressed with
    // their filtered rows (eight bands' worth at most), and for a bounded JPEG the best file
    // found so far and the one being tried.
    const qint64 ceiling = FileLimits::PictureCeiling(memory);
    const qint64 bands = 8 * FileLimits::DecodedBytes(size.width(), kBandRows);
    // The bound matters for JpegWithin alone; a total exactly equal to the ceiling is still
    // accepted.
    const qint64 files = format == Format::JpegWithin ? 2 * bound : 0;
    if (bands + files > ceiling) {
        return QCoreApplication::translate(
                   "BoardPicture",
                   "画像が大きすぎて作れません。\n(%1、作成中に %2 を使います。この環境で使えるのは %3 までです)")
            .arg(SizeText(size), FileLimits::SizeText(bands + files), FileLimits::SizeText(ceiling));
    }
    return std::nullopt;
}

Search FindQuality(qint64 bound, const std::function<qint64(int)> &sizeAt, int highest)
{
    Search s;
    // Tries one quality and records it in s. A stop yields nullopt and leaves the best result of
    // the earlier tries in s, though the stopped try is counted.
    const auto fits = [&](int quality) -> std::optional<bool> {
        const qint64 bytes = sizeAt(quality);
        ++s.tries;
        if (bytes < 0)
            return std::nullopt;
        if (bytes <= bound) {
            if (!s.fits || quality > s.quality) {
                s.fits = true;
                s.quality = quality;
                s.bytes = bytes;
            }
            return true;
        }
        // Until something fits, the lowest failing quality is kept; quality 0 means that none is
        // recorded yet. The first fit overwrites it, and later failures no longer touch it.
        if (!s.fits && (s.quality == 0 || quality < s.quality)) {
            s.quality = quality;
            s.bytes = bytes;
        }
        return false;
    };
    // The highest first: most pictures fit as they are.
    const std::optional<bool> top = fits(highest);
    if (!top) {
        s.stopped = true;
        return s;
    }
    if (*top)
        return s;
    int low = 1;
    int high = highest - 1;
    while (low <= high) {
        // From 95 the range is 1 to 94, so 48 comes next, then 72 if it fits or 24 if not. Leaving
        // mid out of the new range ends the loop after at most seven such tries.
        const int mid = (low + high + 1) / 2;
        const std::optional<bool> f = fits(mid);
        if (!f) {
            s.stopped = true;
            return s;
        }
        if (*f)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return s;
}

QString SaveTitle()
{
    return QCoreApplication::translate("BoardPicture", "盤面を画像で保存");
}
QString PngFilter()
{
    return QCoreApplication::translate("BoardPicture", "PNG画像(*.png)|*.png");
}
QString JpegFilter()
{
    return QCoreApplication::translate("BoardPicture", "JPEG画像(*.jpg)|*.jpg");
}
QString NoMapText()
{
    return QCoreApplication::translate("BoardPicture", "画像にするマップがありません。先にマップを選択してください。");
}
QString LoadingText()
{
    return QCoreApplication::translate("BoardPicture",
                                       "マップを読み込んでいます。読み込みが終わってから保存してください。");
}
QString ProgressText()
{
    return QCoreApplication::translate("BoardPicture", "盤面の画像を作成しています…");
}
QString SizeText(QSize size)
{
    return QCoreApplication::translate("BoardPicture", "%1 × %2 画素").arg(size.width()).arg(size.height());
}
QString CannotFitText(qint64 bound, qint64 smallest)
{
    return QCoreApplication::translate("BoardPicture", "画像を %1 以下に収められません。品質を最も下げても %2 "
                                                       "になります。\n上限を上げるか、倍率や範囲を小さくしてください。")
        .arg(FileLimits::SizeText(bound), FileLimits::SizeText(smallest));
}
QString WriteFailedText(const QString &path, const QString &why)
{
    return QCoreApplication::translate("BoardPicture", "画像ファイルを書き込めません。\n%1\n(%2)").arg(path, why);
}

} // namespace BoardPicture
