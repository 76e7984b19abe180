#pragma once

#include "picture/MapRowDecoder.h"

#include <memory>

/// One JPEG file decoded from top to bottom, a few rows at a time, straight into 32-bit
/// pixels laid out as QImage::Format_RGB32 (blue, green, red, pad byte in memory); a CMYK or
/// YCCK file comes out in the colours other picture viewers give it.
/// Damage is a decoder error, the data ending early or corrupt entropy data.
class JpegStream : public MapRowDecoder {
public:
    JpegStream();
    ~JpegStream() override;
    JpegStream(const JpegStream &) = delete;
    JpegStream &operator=(const JpegStream &) = delete;

    /// Turns a row of `width` inverted CMYK pixels (cyan, magenta, yellow, black in memory) into
    /// RGB32 in place, as a CMYK or YCCK file's rows are.
    static void CmykToRgb32(uchar *row, int width);

    /// True when a file's first bytes are the JPEG start-of-image marker.
    static bool IsJpegStart(const QByteArray &head);

    /// Opens the file and reads its header, so that Size() is known before any row.
    bool Open(const QString &path);
    QSize Size() const override;

    int ReadRows(uchar *const *rows, int count) override;
    bool Finish() override;
    QString ErrorString() const override;

private:
    struct State;
    std::unique_ptr<State> d;
};
