/*
 * Drives the board window as a user would: it queues answers for the scripted file dialog, clicks
 * buttons found by object name, and sends mouse and key events to the map surface. Answers have to
 * be queued before the click that opens the dialog. Loading a map or a log then waits for the
 * picture, so later clicks land on a finished map. The free functions at the end write and read
 * the files such tests use.
 */
#include "support/BoardDriver.h"

#include "core/boardlog/BoardLogFormat.h"
#include "core/common/TextFile.h"
#include "ui/board/MapSurface.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

QPushButton *BoardDriver::button(const QString &name)
{
    return control<QPushButton>(name);
}

QAction *BoardDriver::action(const QString &name)
{
    return control<QAction>(name);
}

QListWidget *BoardDriver::lstMech()
{
    return control<QListWidget>(QStringLiteral("lstMech"));
}

QLineEdit *BoardDriver::txtR()
{
    return control<QLineEdit>(QStringLiteral("txtR"));
}

MapSurface *BoardDriver::picMap()
{
    return control<MapSurface>(QStringLiteral("picMap"));
}

QPushButton *BoardDriver::counter(int i)
{
    return control<QPushButton>(QStringLiteral("cmdMech_%1").arg(i));
}

// The row is selected before the click, because the click acts on the list's current piece;
// `pixel` is in the surface's own coordinates, not the picture's.
void BoardDriver::place(int piece, QPoint pixel, Qt::MouseButton button)
{
    lstMech()->setCurrentRow(piece);
    QTest::mouseClick(picMap(), button, Qt::NoModifier, pixel);
}

void BoardDriver::key(Qt::Key k, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(picMap(), k, modifiers);
}

// Appends its answer, so any still queued stay ahead of it; save and restore replace the queue
// instead.
void BoardDriver::selectMap(const std::optional<QString> &path)
{
    seams.fileDialog.choices.append(path);
    button(QStringLiteral("cmdMap"))->click();
    waitForPicture();
}

void BoardDriver::waitForPicture()
{
    // The picture is decoded off the window's thread: wait until it is whole (or refused).
    QTRY_VERIFY_WITH_TIMEOUT(!picMap()->IsLoading(), 20000);
}

void BoardDriver::save(const QString &path)
{
    seams.fileDialog.choices = {path};
    button(QStringLiteral("cmdSave"))->click();
}

void BoardDriver::restore(const std::optional<QString> &log, const QList<std::optional<QString>> &mapChoices)
{
    seams.fileDialog.choices = {log};
    // The log's answer comes first, then the maps': log A with maps {B, C} queues A, B, C.
    seams.fileDialog.choices += mapChoices;
    button(QStringLiteral("cmdLoad"))->click();
    waitForPicture();
}

void BoardDriver::inDamageDialog(const std::function<void(QWidget *dialog)> &drive)
{
    // Set up before the click, since a modal dialog would hold the click until it closes; the
    // reject afterwards ends it, so `drive` must leave it open.
    WhenModalShown([drive](QWidget *dialog) {
        drive(dialog);
        qobject_cast<QDialog *>(dialog)->reject();
    });
    button(QStringLiteral("cmdDamage"))->click();
}

QByteArray BoardDriver::boardBytes() const
{
    return BoardLogFormat::BuildFile(base.board()).bytes;
}

QString BoardFixture::writeLog(const QStringList &lines, const QString &name)
{
    return WriteLog(logs.path(), lines, name);
}

// A file that can't be opened gives the same empty result as an empty one.
QByteArray ContentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QString WriteLog(const QString &folder, const QStringList &lines, const QString &name)
{
    const QString path = folder + u'/' + name;
    WriteFile(path, TextFile::EncodeLines(lines));
    return path;
}

// `format` decides the encoding whatever the name's suffix; when null, Qt goes by the suffix.
QString WritePicture(const QString &folder, const QString &name, int w, int h, const char *format, const QColor &color)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder + u'/' + name;
    image.save(path, format);
    return path;
}
