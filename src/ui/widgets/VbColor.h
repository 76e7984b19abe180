#pragma once

#include <QColor>
#include <QtGlobal>

/// Colours are &H00BBGGRR& integers in the model (red in the low byte); forms turn them into
/// QColor here and nowhere else.
inline QColor ToQColor(qint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline qint32 FromQColor(const QColor &c)
{
    return qint32(c.red() | (c.green() << 8) | (c.blue() << 16));
}
