// Saving, restoring and autosaving the board of the board window.
#include "ui/board/frmMap.h"

#include "core/board/BoardStep.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/boardlog/GameRecord.h"
#include "core/boardlog/RestoreBoardLog.h"
#include "core/boardlog/SaveBoardLog.h"
#include "core/common/FileLimits.h"
#include "core/common/KeepAnswering.h"
#include "core/session/GHMW_base.h"
#include "platform/DriveListSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/board/MapSurface.h"
#include "ui/board/cmMap.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The save and the restore open the shared dialog the same way but for its title: in the
// program folder, on log files, a cancel reported. The file name is not preset: it opens with
// the log chosen last.
void setUpLogDialog(cmMap &dialog, const QString &programFolder, const QString &title)
{
    dialog.InitDir = programFolder;
    dialog.DialogTitle = title;
    dialog.Filter = SaveBoardLog::Filter();
    dialog.MoreFilters.clear();
    dialog.FilterIndex = SaveBoardLog::kFilterIndex;
    dialog.Flags = SaveBoardLog::kFlags;
    dialog.CancelError = true;
    dialog.DefaultExt = SaveBoardLog::DefaultExt(); // every caller sets its own before showing
}

} // namespace

BoardLogFormat::BuildResult frmMap::buildLog() const
{
    return BoardLogFormat::BuildFile(board());
}

void frmMap::waitForComingMap()
{
    if (session().map().state() == MapName::State::Shown || !picMap->IsLoading())
        return;
    // A decode is seconds at most. The window goes on painting meanwhile, takes no input, and
    // shows that it waits.
    QEventLoop whole;
    connect(picMap, &MapSurface::PictureLoaded, &whole, &QEventLoop::quit);
    connect(picMap, &MapSurface::PictureFailed, &whole, &QEventLoop::quit);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    while (picMap->IsLoading())
        whole.exec(QEventLoop::ExcludeUserInputEvents);
    QApplication::restoreOverrideCursor();
}

void frmMap::cmdSave_Click()
{
    MessageBoxSeam &boxes = m_platform.messages;
    // A save while a new map decodes names the map on the screen, once its picture is whole
    // (the earlier one only when the new one turns out damaged).
    waitForComingMap();
    // Built first: a board holding a text the log cannot store is refused before the user
    // picks a name for nothing.
    const BoardLogFormat::BuildResult file = buildLog();
    if (!file.ok) {
        boxes.Show(this, SaveBoardLog::Refused(file.errorString));
        return;
    }

    setUpLogDialog(*m_cmMap, m_platform.programFolder, SaveBoardLog::DialogTitle());
    if (m_cmMap->ShowSave() != cmMap::Result::Confirmed) {
        boxes.Show(this, SaveBoardLog::Cancelled());
        return;
    }
    if (m_cmMap->FileName.isEmpty()) {
        boxes.Show(this, SaveBoardLog::EmptyName());
        return;
    }
    const QString target = SaveBoardLog::WithLogExtension(m_cmMap->FileName);
    m_cmMap->FileName = target; // the next save or restore opens with it
    // One question names every file the save replaces: the log, and a record beside it that
    // may hold the user's own text.
    const QString recordPath = GameRecord::PathFor(target);
    const bool logExists = QFileInfo(target).isFile();
    const bool recordExists = QFileInfo::exists(recordPath);
    if (logExists || recordExists) {
        const BoardLogMessage question = recordExists ? SaveBoardLog::OverwriteWithRecordQuestion(recordPath, logExists)
                                                      : SaveBoardLog::OverwriteQuestion();
        if (boxes.Show(this, question) != MessageBoxSeam::Answer::Ok)
            return;
    }
    // The log and its record as a pair: both written whole before either replaces a file, the
    // record named after the log it belongs to; the log stays exactly what it always was. A
    // record of megabytes is written beside the window.
    const QList<RecordLine> record = session().record();
    const GameRecord::SaveOutcome saved = KeepAnswering::Aside([target, bytes = file.bytes, recordPath, record] {
        return GameRecord::SaveWithLog(target, bytes, recordPath, record);
    });
    if (saved.log) {
        boxes.Show(this, *saved.log);
        return;
    }
    if (saved.record) {
        boxes.Show(this, saved.nothingWritten ? *saved.record : SaveBoardLog::DoneWithoutRecord(*saved.record));
        return;
    }
    boxes.Show(this, SaveBoardLog::Done());
}

void frmMap::cmdLoad_Click()
{
    MessageBoxSeam &boxes = m_platform.messages;
    setUpLogDialog(*m_cmMap, m_platform.programFolder, RestoreBoardLog::DialogTitle());
    if (m_cmMap->ShowOpen() != cmMap::Result::Confirmed) {
        boxes.Show(this, RestoreBoardLog::Cancelled());
        return;
    }
    const QString path = m_cmMap->FileName;
    if (path.isEmpty()) {
        boxes.Show(this, RestoreBoardLog::EmptyName());
        return;
    }
    if (!QFileInfo(path).isFile()) {
        boxes.Show(this, RestoreBoardLog::MissingFile());
        return;
    }
    // Read and checked whole first: a refused file leaves the board exactly as it was.
    // Read on a thread of its own, the record beside it too: a log or a record at its size
    // limit takes a while to take apart.
    struct Files {
        RestoreBoardLog::ReadResult log;
        GameRecord::ReadResult record;
    };
    Files files = KeepAnswering::Aside([path] {
        Files read{RestoreBoardLog::Read(path), {}};
        if (read.log.log) {
            // The record is the log's own only when it says so or says nothing of its log.
            const QByteArray logBytes = FileLimits::ReadBounded(path, FileLimits::kBoardLogBytes).bytes;
            read.record = GameRecord::ReadFor(GameRecord::PathFor(path), &logBytes);
        }
        return read;
    });
    const RestoreBoardLog::ReadResult &read = files.log;
    if (!read.log) {
        boxes.Show(this, *read.refused);
        return;
    }

    // Every header first, so an aborted map choice leaves every piece untouched. A log may
    // hold thousands of them: the window keeps answering, and a map an earlier header of
    // this restore already shows is not decoded again.
    bool aborted = false;
    KeepAnswering answering;
    session().restoreStarted();
    Board after = board();
    std::optional<QString> bareMap;
    for (const BoardLogFormat::Header &header : read.log->headers) {
        answering.Now();
        if (!settleMap(header, bareMap)) {
            aborted = true;
            break;
        }
        after.turn = header.turn;
        showTurn(after);
    }
    // The map selection empties the dialog's name; the next save opens with the log's.
    m_cmMap->FileName = path;
    if (aborted) {
        boxes.Show(this, RestoreBoardLog::Aborted());
        // An earlier header of a hand-made log may have changed the map and turn.
        commitRestore(path, after, bareMap, false);
        return;
    }

    BoardLogFormat::ApplyPieces(*read.log, after);
    // A log saved with its record brings the game's story back too; the restore is its
    // newest line. A record too big to read, or one of another log, is left aside, and the
    // record says so.
    using Found = GameRecord::ReadResult::Found;
    const QString recordPath = GameRecord::PathFor(path);
    if (files.record.found == Found::Lines) {
        // Handed over, not shared: the record's next line would copy a shared list whole.
        session().setRecord(std::exchange(files.record.lines, {}));
    } else if (files.record.found != Found::None) {
        QList<RecordLine> record = session().record();
        record.append(
            {files.record.found == Found::TooBig ? GameRecord::LeftAside(recordPath) : GameRecord::NotOfLog(recordPath),
             -1});
        session().setRecord(record);
    }
    commitRestore(path, after, bareMap, files.record.found != Found::None);
}

void frmMap::commitRestore(const QString &path, Board after, const std::optional<QString> &bareMap, bool newRecord)
{
    // The board names the map whose picture is whole now: one the restore chose may have come
    // whole meanwhile. A map it chose that still decodes is named by the step now, and by
    // the board once its picture is whole.
    after.mapFile = bareMap.value_or(board().mapFile);
    // A restore that changes nothing on the board still brings its record into view and
    // beside the autosave.
    if (!commit(BoardSteps::Restore(path), after) && newRecord)
        session().amend(board());
}

bool frmMap::settleMap(const BoardLogFormat::Header &header, std::optional<QString> &bareMap)
{
    MessageBoxSeam &boxes = m_platform.messages;
    if (header.map == BoardLogFormat::NoMapFile()) {
        // Whatever the user does here stays; the restore goes on either way.
        boxes.Show(this, RestoreBoardLog::AskForMap());
        const MapChoice choice = selectMap();
        if (choice.kind == MapChoice::Kind::Picture) {
            session().mapChosenByRestore(choice.name);
            bareMap.reset();
        } else if (choice.kind == MapChoice::Kind::Bare) {
            session().mapDropped();
            bareMap = choice.name;
        }
        return true;
    }
    // A found file that is no readable picture counts as not found once its message is shown.
    for (const QString &candidate :
         RestoreBoardLog::MapCandidates(header.map, m_base.gsFolder, m_platform.drives.Drives())) {
        if (session().restoreShows(candidate))
            return true;
        if (showMap(candidate)) {
            session().mapChosenByRestore(candidate);
            bareMap.reset();
            return true;
        }
    }
    boxes.Show(this, RestoreBoardLog::AskForMap());
    // A cancel (the bare preset name back) or an abort changes nothing and ends the restore.
    const MapChoice choice = selectMap(RestoreBoardLog::BareName(header.map));
    if (choice.kind != MapChoice::Kind::Picture)
        return false;
    session().mapChosenByRestore(choice.name);
    bareMap.reset();
    return true;
}

void frmMap::keepAutosaveRecord(const QString &autosavePath, const QByteArray &logBytes)
{
    const QList<RecordLine> &record = session().record();
    // Like the board, the record is written only once this run has something of its own; the
    // previous run's went aside with its log at the autosave's first write.
    if (record.isEmpty())
        return;
    // A failing record is not worth a second message beside the autosave's own; the next
    // change tries again.
    m_autosaveRecord.Keep(GameRecord::PathFor(autosavePath), record, GameRecord::LogId(logBytes),
                          GameRecord::RecordFile::Pace::Aside);
}

void frmMap::autosave()
{
    // A record written whole beside the window lets events in: a change meanwhile is kept
    // once that write is done.
    if (m_autosaveRecord.Busy()) {
        m_autosaveRecord.Again();
        return;
    }
    do {
        // A board holding a text the log cannot store is simply not kept; the save says why.
        const BoardLogFormat::BuildResult file = buildLog();
        if (!file.ok)
            return;
        if (const auto told = m_autosave.KeepIn(m_platform.programFolder, file.bytes))
            m_platform.messages.Show(this, *told);
        // The record goes beside whichever autosave this run has claimed, once its log holds
        // this board: a record never names a board its log does not hold.
        if (!m_autosave.ClaimedPath().isEmpty() && !m_autosave.NeedsWrite(file.bytes))
            keepAutosaveRecord(m_autosave.ClaimedPath(), file.bytes);
    } while (m_autosaveRecord.TakeAgain());
}
