#include "board/MapPicture.h"

#include <new>

MapPicture::~MapPicture()
{
    // The wrapper goes before the memory it points into.
    m_image = QImage();
}

std::unique_ptr<MapPicture> MapPicture::Allocate(const QString &path, QSize size)
{
    if (size.isEmpty())
        return nullptr;
    auto picture = Announce(path, size);
    picture->m_bytesPerLine = qsizetype(size.width()) * 4;
    // Left uninitialised: the decoder writes every byte, and the view never reads a row
    // before it is published, so the pages are first touched by the decoder itself.
    picture->m_pixels.reset(new (std::nothrow) uchar[size_t(picture->m_bytesPerLine) * size_t(size.height())]);
    if (!picture->m_pixels)
        return nullptr;
    const uchar *pixels = picture->m_pixels.get();
    picture->m_image = QImage(pixels, size.width(), size.height(), picture->m_bytesPerLine, QImage::Format_RGB32);
    if (picture->m_image.isNull())
        return nullptr;
    return picture;
}

std::unique_ptr<MapPicture> MapPicture::Announce(const QString &path, QSize size)
{
    auto picture = std::make_unique<MapPicture>();
    picture->m_path = path;
    picture->m_size = size;
    return picture;
}

void MapPicture::Adopt(QImage image)
{
    m_pixels.reset();
    m_bytesPerLine = image.bytesPerLine();
    m_image = std::move(image);
    PublishRows(m_image.height());
}
