#pragma once

#include "core/session/GHMW_base.h"
#include "support/BoardEdit.h"
#include "support/ModalDriver.h"
#include "support/ScriptedSeams.h"
#include "ui/board/frmMap.h"

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>

class MapSurface;
class QAction;
class QLineEdit;
class QListWidget;
class QPushButton;

/// The board window as the form tests drive it: a fresh world over scripted seams, its
/// program folder the one given, with the controls found by their names and the common
/// moves (a click on the map, a key, a dialog got through) one call each.
struct BoardDriver {
    explicit BoardDriver(const QString &programFolder) : seams(programFolder), board(base, seams.platform) {}

    GHMW_base base;
    ScriptedPlatform seams;
    frmMap board;

    template <typename T> T *control(const QString &name) { return board.findChild<T *>(name); }
    QPushButton *button(const QString &name);
    QAction *action(const QString &name);
    QListWidget *lstMech();
    QLineEdit *txtR();
    MapSurface *picMap();
    QList<ScriptedMessageBox::Shown> &shown() { return seams.messages.shown; }
    QList<ScriptedFileDialog::Call> &calls() { return seams.fileDialog.calls; }

    /// Counter i on the map.
    QPushButton *counter(int i);
    /// Selects piece `piece` in the list and clicks the map at `pixel`.
    void place(int piece, QPoint pixel, Qt::MouseButton button = Qt::LeftButton);
    /// A key on the map picture.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// Chooses `path` in the map dialog (nothing: cancel) and waits for the picture.
    void selectMap(const std::optional<QString> &path);
    /// Saves through the save dialog into `path`.
    void save(const QString &path);
    /// Waits until the map picture being decoded is whole (or refused): the board takes a new
    /// map's name only then.
    void waitForPicture();
    /// Chooses `log` in the restore dialog, then answers the map dialogs with `mapChoices`, and
    /// waits for the picture.
    void restore(const std::optional<QString> &log, const QList<std::optional<QString>> &mapChoices = {});
    /// Opens the damage dialog and runs `drive` in it; the dialog is closed afterwards.
    void inDamageDialog(const std::function<void(QWidget *dialog)> &drive);

    /// The board log the board as it stands must give.
    QByteArray boardBytes() const;
};

/// Temporary program, log and map folders for one test.
struct BoardFolders {
    QTemporaryDir prog;
    QTemporaryDir logs;
    QTemporaryDir maps;
};

/// The board window over temporary folders of its own.
struct BoardFixture : BoardFolders, BoardDriver {
    BoardFixture() : BoardDriver(prog.path()) {}
    /// Writes a board log of these lines into the log folder; returns its path.
    QString writeLog(const QStringList &lines, const QString &name = QStringLiteral("game.log"));
};

/// A whole file's bytes; empty when it cannot be read.
QByteArray ContentOf(const QString &path);
/// Writes bytes to a file, failing the test when it cannot.
void WriteFile(const QString &path, const QByteArray &bytes);
/// Writes lines as a board log would hold them; returns the path.
QString WriteLog(const QString &folder, const QStringList &lines, const QString &name = QStringLiteral("game.log"));
/// Writes a plain picture of w × h pixels; returns its path.
QString WritePicture(const QString &folder, const QString &name, int w, int h, const char *format = "JPEG",
                     const QColor &color = QColor(0x80, 0xA0, 0x60));
