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
    if (settings && tree->header()->restoreState(settings->value(QLatin1StringView(kColumnsKey)).toByteArray()))
        return;
    // The first time, the columns as wide as what the folder shows in them once it is read
    // and its entries, which come in a moment later, are in the view.
    QObject::connect(
        model, &QFileSystemModel::directoryLoaded, tree,
        [tree] {
            QTimer::singleShot(0, tree, [tree] {
                for (int column = 0; column < tree->header()->count(); ++column)
                    tree->resizeColumnToContents(column);
            });
        },
        Qt::SingleShotConnection);
}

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
    if (!request.filter.isEmpty())
        dialog.setNameFilter(QtNameFilter(request.filter));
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
