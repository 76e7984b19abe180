#pragma once

#include "core/board/BoardPicture.h"
#include "ui/board/MapScene.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <atomic>
#include <mutex>
#include <optional>

struct AsideProgress;

/// The board as a picture file, painted band by band from the map view's scene and written out
/// as it goes, so that the largest map at any zoom is never whole in memory. Any thread.
namespace BoardPictureWriter {

/// Paints `area` (view pixels of the scene) into an RGB32 image, as the view paints it.
QImage Paint(const MapScene &scene, const QRect &area);

struct Job {
    MapScene scene;
    QRect area; ///< view pixels of the scene
    BoardPicture::Format format = BoardPicture::Format::Png;
    qint64 bound = 0; ///< JpegWithin: the most bytes the file may have
    QString path;
    /// Set while the picture the scene paints from is about to go: painting stops at once.
    /// `pictureLock` is held while a band is painted, so whoever sets it and then takes the
    /// lock knows the picture is no longer read.
    std::atomic<bool> *leaving = nullptr;
    std::mutex *pictureLock = nullptr;
};

struct Outcome {
    std::optional<QString> failed; ///< the message to show
    bool stopped = false;
    int quality = 0;  ///< JPEG: the quality written
    qint64 bytes = 0; ///< the file's size
};

/// Writes the job's picture crash-safely: the file is replaced whole or not at all.
Outcome Write(const Job &job, AsideProgress *progress = nullptr);

} // namespace BoardPictureWriter
