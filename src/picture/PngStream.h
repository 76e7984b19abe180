#pragma once

#include "picture/MapRowDecoder.h"

#include <QImage>

#include <memory>

/// One PNG file decoded from top to bottom, a few rows at a time, straight into 32-bit pixels
/// laid out as Format(): QImage::Format_RGB32 for an opaque picture, premultiplied ARGB32 for
/// one with transparency, the same pixels Qt's own reader gives once converted to that format.
/// Only pictures stored row by row (not interlaced) are read this way.
/// Damage is a bad checksum or compressed data ending early.
class PngStream : public MapRowDecoder {
public:
    PngStream();
    ~PngStream() override;
    PngStream(const PngStream &) = delete;
    PngStream &operator=(const PngStream &) = delete;

    /// True when a file's first bytes are the PNG signature.
    static bool IsPngStart(const QByteArray &head);

    /// Opens the file and reads its header, so that Size() is known before any row.
    bool Open(const QString &path);
    QSize Size() const override;
    /// Stored in passes: read it with Qt's reader instead.
    bool IsInterlaced() const;
    QImage::Format Format() const;

    int ReadRows(uchar *const *rows, int count) override;
    bool Finish() override;
    QString ErrorString() const override;

private:
    struct State;
    std::unique_ptr<State> d;
};
