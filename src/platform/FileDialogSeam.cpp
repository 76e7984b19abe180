#include "platform/FileDialogSeam.h"

#include "platform/UserSettings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <memory>

QString QtNameFilter(const QString &filter)
{
    const qsizetype bar = filter.indexOf(u'|');
    if (bar < 0)
        return filter;
    const QString shown = filter.left(bar);
    const QString pattern = filter.mid(bar + 1).replace(u';', u' ');
    // Qt reads the last parenthesis of the shown text as the pattern: a text that already
    // names it ("ﾛｸﾞﾌｧｲﾙ(*.log)") is used as it is, so the list shows it as written.
    if (shown.endsWith(u'(' + pattern + u')'))
        return shown;
    return shown + QStringLiteral(" (") + pattern + u')';
}

namespace {

// The dialog's size and column widths, kept between openings (and runs) in the program's own
// settings, not in the settings file of the board aid.
constexpr auto kSizeKey = "FileDialog/size";
constexpr auto kColumnsKey = "FileDialog/columns";

// Large enough that the four columns (name, size, type, date) show whole.
QSize defaultSize(const QWidget &dialog)
{
    const QFontMetrics metrics(dialog.font());
    return {metrics.horizontalAdvance(QLatin1Char('x')) * 120, metrics.height() * 28};
}

QRect availableArea(const QWidget &dialog)
{
    const QScreen *screen = dialog.screen();
    return screen ? screen->availableGeometry() : QRect();
}

// Restores the size and column widths kept from the last opening. Only these: the dialog's own
// saved state would also bring back the last folder, and each caller names where it opens.
// The size is kept within the screen: Qt would take any.
void restoreLook(QFileDialog &dialog, const QSettings *settings)
{
    dialog.setViewMode(QFileDialog::Detail);
    const QSize size = settings ? settings->value(QLatin1StringView(kSizeKey)).toSize() : QSize();
    dialog.resize(size.isValid() ? UserSettings::FitSize(size, availableArea(dialog)) : defaultSize(dialog));
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *model = dialog.findChild<QFileSystemModel *>();
    if (!tree || !model)
        return;
    const bool kept =
        settings && tree->header()->restoreState(settings->value(QLatin1StringView(kColumnsKey)).toByteArray());
    // Once a folder's entries are in the view (they come a moment after it is read): the first
    // time, every column as wide as what it shows; then, each folder, a name column too narrow
    // for its names takes what the dialog has free.
    auto fitted = std::make_shared<bool>(kept);
    QObject::connect(model, &QFileSystemModel::directoryLoaded, tree, [tree, fitted] {
        QTimer::singleShot(0, tree, [tree, fitted] {
            QHeaderView *header = tree->header();
            const bool first = !*fitted;
            if (first) {
                for (int column = 0; column < header->count(); ++column)
                    tree->resizeColumnToContents(column);
                *fitted = true;
            }
            FitNameColumn(*tree, first);
        });
    });
}

} // namespace

void FitNameColumn(QTreeView &tree, bool allFree)
{
    QHeaderView *header = tree.header();
    const int count = header->count();
    if (count == 0)
        return;
    // What a column's entries need (public as the item view's, protected as the tree's).
    const QAbstractItemView &view = tree;
    const int needed = std::max(view.sizeHintForColumn(0), header->sectionSizeHint(0));
    if (!allFree && header->sectionSize(0) >= needed)
        return;
    // Free: the view's width beyond what every column needs, the last one (which the header
    // stretches) no wider than its own contents.
    int used = 0;
    for (int column = 0; column < count; ++column) {
        if (header->isSectionHidden(column))
            continue;
        const bool last = column == count - 1 && header->stretchLastSection();
        used += last ? std::max(view.sizeHintForColumn(column), header->sectionSizeHint(column))
                     : header->sectionSize(column);
    }
    const int free = tree.viewport()->width() - used;
    if (free <= 0)
        return;
    const int wider = allFree ? free : std::min(free, needed - header->sectionSize(0));
    header->resizeSection(0, header->sectionSize(0) + wider);
}

namespace {

void keepLook(const QFileDialog &dialog)
{
    QList<std::pair<QString, QVariant>> look{
        {QLatin1StringView(kSizeKey), UserSettings::FitSize(dialog.size(), availableArea(dialog))}};
    if (const auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView")))
        look.append({QLatin1StringView(kColumnsKey), tree->header()->saveState()});
    UserSettings::Write(look);
}

std::optional<QString> run(QWidget *parent, const FileDialogRequest &request, bool save)
{
    QFileDialog dialog(parent, request.title, request.initDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The callers ask their own overwrite question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setFileMode(save ? QFileDialog::AnyFile
                            : ((request.flags & 4096) ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
    QStringList filters;
    for (const QString &filter : QStringList{request.filter} + request.moreFilters)
        if (!filter.isEmpty())
            filters << QtNameFilter(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // A picture named X.JPG is a picture too.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    // The same settings as the board window's size and zoom.
    restoreLook(dialog, UserSettings::Read().get());
    const int answer = dialog.exec();
    keepLook(dialog);
    if (answer != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::cleanPath(dialog.selectedFiles().constFirst());
}

} // namespace

std::optional<QString> QtFileDialog::ShowOpen(QWidget *parent, const FileDialogRequest &request)
{
    return run(parent, request, false);
}

std::optional<QString> QtFileDialog::ShowSave(QWidget *parent, const FileDialogRequest &request)
{
    return run(parent, request, true);
}
