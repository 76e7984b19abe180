#include "app/FileDialogSeam.h"

#include <QDir>
#include <QFileDialog>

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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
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
