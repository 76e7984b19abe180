#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class QTreeView;
class QWidget;

/// What the board's file dialog is opened with.
struct FileDialogRequest {
    QString initDir;
    QString title;
    QString filter;          ///< "shown text|pattern"
    QStringList moreFilters; ///< further filters offered after it, each "shown text|pattern"
    int filterIndex = 1;
    qint32 flags = 0;   ///< 4096: an open dialog confirms only an existing file
    QString fileName;   ///< the name the dialog opens with
    QString defaultExt; ///< appended to a typed name without extension
};

/// The platform's file dialog, behind a seam so tests can pick a file or cancel.
class FileDialogSeam {
public:
    virtual ~FileDialogSeam() = default;
    /// The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> ShowOpen(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual std::optional<QString> ShowSave(QWidget *parent, const FileDialogRequest &request) = 0;
};

/// Qt's own file dialog (not the desktop's), so its texts follow the program's Japanese.
class QtFileDialog final : public FileDialogSeam {
public:
    std::optional<QString> ShowOpen(QWidget *parent, const FileDialogRequest &request) override;
    std::optional<QString> ShowSave(QWidget *parent, const FileDialogRequest &request) override;
};

/// Widens the file dialog's name column by what the view has free beyond the other columns'
/// contents: all of it with `allFree`, otherwise only when its names are cut, as far as they need.
void FitNameColumn(QTreeView &tree, bool allFree);

/// Turns a "shown text|pattern" filter into Qt's "shown text (pattern)" form.
QString QtNameFilter(const QString &filter);
