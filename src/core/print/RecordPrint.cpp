#include "core/print/RecordPrint.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace RecordPrint {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RecordPrint", text);
}

} // namespace

Document Build(const QString &mapFile, const QDate &date, const QStringList &lines)
{
    Document d;
    d.title = tr("行動記録");
    // The file's own name: the folders it lies in say nothing of the game.
    const QString name = QFileInfo(mapFile).fileName();
    d.mapLine = name.isEmpty() ? tr("マップ：（未選択）") : tr("マップ：%1").arg(name);
    d.dateLine = tr("日付：%1").arg(date.toString(QStringLiteral("yyyy/MM/dd")));
    d.lines = lines;
    return d;
}

QString PageText(int page, int pages)
{
    return tr("%1 / %2 ページ").arg(page).arg(pages);
}

} // namespace RecordPrint
