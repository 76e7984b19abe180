#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class FileDialogSeam;
class QWidget;

/// The board window's one file dialog component, shared by the map selection, the save and
/// the restore. Every property keeps its value until a caller sets it again.
class cmMap {
public:
    /// What a show call ended in. CancelError is raised only when the property is set.
    enum class Result { Confirmed, Cancelled, CancelError };

    static constexpr int kCancelErrorNumber = 32755;
    static constexpr qint32 kFileMustExist = 4096;

    cmMap(FileDialogSeam &dialog, QWidget *owner);

    QString InitDir;
    QString DialogTitle;
    QString Filter;          ///< "shown text|pattern"
    QStringList MoreFilters; ///< offered after Filter, each "shown text|pattern"; set by each caller
    qint16 FilterIndex = 1;
    qint32 Flags = 0;
    bool CancelError = false;
    QString FileName; ///< in: the name the dialog opens with; out: the chosen full path
    QString DefaultExt = QStringLiteral("jpg");

    /// Shows the open dialog. A confirmed choice leaves its full path in FileName; a cancel
    /// leaves FileName as it was.
    Result ShowOpen();
    /// Shows the save dialog; it accepts a file that does not exist yet.
    Result ShowSave();

private:
    Result show(bool save);

    FileDialogSeam &m_dialog;
    QWidget *m_owner;
};
