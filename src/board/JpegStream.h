#pragma once

#include <QSize>
#include <QString>

#include <memory>

/// One JPEG file decoded from top to bottom, a few rows at a time, straight into 32-bit
/// pixels laid out as QImage::Format_RGB32 (blue, green, red, pad byte in memory).
/// Damage of any kind (a decoder error, the data ending early, corrupt entropy data) ends the
/// decode: the call returns a failure and ErrorString() says what the decoder found.
/// One thread at a time; it may be opened on one thread and read on another.
class JpegStream {
public:
    JpegStream();
    ~JpegStream();
    JpegStream(const JpegStream &) = delete;
    JpegStream &operator=(const JpegStream &) = delete;

    /// True when a file's first bytes are the JPEG start-of-image marker.
    static bool IsJpegStart(const QByteArray &head);

    /// Opens the file and reads its header, so that Size() is known before any row.
    bool Open(const QString &path);
    QSize Size() const;

    /// Decodes the next rows into `rows[0..count)`, each a row of Size().width() pixels.
    /// Returns the rows written (fewer only at the end of the picture), or -1 on damage.
    int ReadRows(uchar *const *rows, int count);

    /// Reads the rest of the file after the last row; false when it turns out damaged.
    bool Finish();

    QString ErrorString() const;

private:
    struct State;
    std::unique_ptr<State> d;
};
