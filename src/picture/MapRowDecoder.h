#pragma once

#include <QSize>
#include <QString>

/// A map picture file decoded from top to bottom, a few rows at a time, straight into the
/// 32-bit pixels the view paints. Damage of any kind ends the decode: the call returns a
/// failure and ErrorString() says what the decoder found. One thread at a time; it may be
/// opened on one thread and read on another.
class MapRowDecoder {
public:
    virtual ~MapRowDecoder() = default;

    /// The picture's size, known from the header before any row.
    virtual QSize Size() const = 0;
    /// Decodes the next rows into `rows[0..count)`, each a row of Size().width() pixels.
    /// Returns the rows written (fewer only at the end of the picture), or -1 on damage.
    virtual int ReadRows(uchar *const *rows, int count) = 0;
    /// Reads the rest of the file after the last row; false when it turns out damaged.
    virtual bool Finish() = 0;
    virtual QString ErrorString() const = 0;
};
