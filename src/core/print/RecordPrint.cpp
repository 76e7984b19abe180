/*
 * Turns a map path, a date and the record's lines into the translated texts of a printed record,
 * passing the lines through unchanged.
 */
#include "core/print/RecordPrint.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace RecordPrint {

Document Build(const QString &mapFile, const QDate &date, const QStringList &lines)
{
    Document d;
    d.title = QCoreApplication::translate("RecordPrint", "行動記録");
    // The file's own name: the folders it lies in say nothing of the game.
    const QString name = QFileInfo(mapFile).fileName();
    // An empty path, or one that ends in a slash, has no file name and takes the text for no map.
    d.mapLine = name.isEmpty() ? QCoreApplication::translate("RecordPrint", "マップ：（未選択）")
                               : QCoreApplication::translate("RecordPrint", "マップ：%1").arg(name);
    d.dateLine =
        QCoreApplication::translate("RecordPrint", "日付：%1").arg(date.toString(QStringLiteral("yyyy/MM/dd")));
    d.lines = lines;
    return d;
}

QString PageText(int page, int pages)
{
    return QCoreApplication::translate("RecordPrint", "%1 / %2 ページ").arg(page).arg(pages);
}

} // namespace RecordPrint
