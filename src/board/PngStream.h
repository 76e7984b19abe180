#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

/// One PNG file decoded from top to bottom, a few rows at a time, straight into 32-bit pixels
/// laid out as Format(): QImage::Format_RGB32 for an opaque picture, premultiplied ARGB32 for
/// one with transparency, the same pixels Qt's own reader gives once converted to that format.
/// Only pictures stored row by row (not interlaced) are read this way.
/// Damage of any kind (a bad checksum, compressed data ending early) ends the decode: the
/// call returns a failure and ErrorString() says what the decoder found.
/// One thread at a time; it may be opened on one thread and read on another.
class PngStream {
public:
    PngStream();
    ~PngStream();
    PngStream(const PngStream &) = delete;
    PngStream &operator=(const PngStream &) = delete;

    /// True when a file's first bytes are the PNG signature.
    static bool IsPngStart(const QByteArray &head);

    /// Opens the file and reads its header, so that Size() is known before any row.
    bool Open(const QString &path);
    QSize Size() const;
    /// Stored in passes: read it with Qt's reader instead.
    bool IsInterlaced() const;
    QImage::Format Format() const;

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
