#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QIODevice;

/// A picture written out from the top down, band by band, so that a picture far larger than
/// any one band is never whole in memory: PNG compressed by zlib on up to four threads, a band
/// each, JPEG through libjpeg-turbo.
class PictureRows {
public:
    enum class Format { Png, Jpeg };

    /// A writer of a `size` picture into `device` (open for writing); JPEG at `quality`
    /// (1..100, 4:2:0), PNG at zlib's fastest level, which keeps a big map's save short.
    static std::unique_ptr<PictureRows> Start(QIODevice &device, QSize size, Format format, int quality = 90);

    virtual ~PictureRows() = default;
    /// The next rows, top down: an RGB32 band as wide as the picture. False when writing
    /// failed (the device's error, or that of the encoder): Error() says why.
    virtual bool Write(const QImage &band) = 0;
    /// Ends the picture after its last row.
    virtual bool Finish() = 0;
    QString Error() const { return m_error; }

    /// The largest side a JPEG can have.
    static constexpr int kJpegMaxSide = 65500;

protected:
    QString m_error;
};
