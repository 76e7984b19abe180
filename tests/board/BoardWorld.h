#pragma once

#include "app/GHMW_base.h"
#include "board/frmMap.h"
#include "support/ScriptedSeams.h"

#include <QColor>
#include <QImage>
#include <QString>

/// A fresh board window over scripted seams, its program folder a temporary folder.
struct BoardWorld {
    explicit BoardWorld(const QString &programFolder) : seams(programFolder), board(base, seams.platform) {}

    GHMW_base base;
    ScriptedPlatform seams;
    frmMap board;
};

/// Writes a plain picture of w × h pixels; returns its path.
inline QString WritePicture(const QString &folder, const QString &name, int w, int h, const char *format = "JPEG",
                            const QColor &color = QColor(0x80, 0xA0, 0x60))
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder + u'/' + name;
    image.save(path, format);
    return path;
}
