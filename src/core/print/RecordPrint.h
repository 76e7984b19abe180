#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

/// The game's record as it is printed, as data: its heading, the map it was played on, the
/// day it was printed and its lines, oldest first.
namespace RecordPrint {

struct Document {
    QString title;    ///< "行動記録"
    QString mapLine;  ///< "マップ：" and the map's file name, or that none is chosen
    QString dateLine; ///< "日付：" and the day
    QStringList lines;
};

/// The document of `lines` played on `mapFile` (a full path, a bare name or empty), printed on
/// `date`.
Document Build(const QString &mapFile, const QDate &date, const QStringList &lines);

/// The foot of each page: "%1 / %2 ページ".
QString PageText(int page, int pages);

} // namespace RecordPrint
