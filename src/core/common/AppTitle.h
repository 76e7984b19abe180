#pragma once

#include <QString>

/// The application title: what a message box given no title shows.
inline QString ApplicationTitle()
{
    return QStringLiteral("GHMW");
}
