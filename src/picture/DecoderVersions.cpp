#include "picture/DecoderVersions.h"

#include <cstdio>

#include <jpeglib.h>
#include <png.h>

namespace DecoderVersions {

QString Jpeg()
{
    // The libjpeg interface names no version at run time; the build's is the one in use.
    constexpr int number = LIBJPEG_TURBO_VERSION_NUMBER;
    return QStringLiteral("%1.%2.%3").arg(number / 1000000).arg(number / 1000 % 1000).arg(number % 1000);
}

QString Png()
{
    return QString::fromLatin1(png_get_libpng_ver(nullptr));
}

} // namespace DecoderVersions
