// Saving, restoring and autosaving the board of the board window.
#include "board/frmMap.h"

#include "app/DriveListSeam.h"
#include "app/GHMW_base.h"
#include "app/KeepAnswering.h"
#include "app/MessageBoxSeam.h"
#include "app/Platform.h"
#include "board/cmMap.h"
#include "boardlog/BoardLogFormat.h"
#include "boardlog/RestoreBoardLog.h"
#include "boardlog/SaveBoardLog.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

namespace {

MessageBoxSeam::Answer showMessage(MessageBoxSeam &boxes, QWidget *parent, const BoardLogMessage &message)
{
    using Kind = BoardLogMessage::Kind;
    using Icon = MessageBoxSeam::Icon;
    switch (message.kind) {
    case Kind::Information:
        return boxes.Show(parent, message.text, message.title, Icon::Information, MessageBoxSeam::Buttons::Ok);
    case Kind::Warning:
        return boxes.Show(parent, message.text, message.title, Icon::Exclamation, MessageBoxSeam::Buttons::Ok);
    case Kind::OverwriteQuestion:
        return boxes.Show(parent, message.text, message.title, Icon::Exclamation, MessageBoxSeam::Buttons::OkCancel);
    case Kind::Error:
        return boxes.Show(parent, message.text, message.title, Icon::Critical, MessageBoxSeam::Buttons::Ok);
    }
    return MessageBoxSeam::Answer::Ok;
}

// The save and the restore open the shared dialog the same way but for its title: in the
// program folder, on log files, a cancel reported. The file name is not preset: it opens with
// the log chosen last.
void setUpLogDialog(cmMap &dialog, const QString &programFolder, const QString &title)
{
    dialog.InitDir = programFolder;
    dialog.DialogTitle = title;
    dialog.Filter = SaveBoardLog::Filter();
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

void frmMap::cmdSave_Click()
{
    MessageBoxSeam &boxes = m_platform.messages;
    // Built first: a board holding a text the log cannot store is refused before the user
    // picks a name for nothing.
    const BoardLogFormat::BuildResult file = buildLog();
    if (!file.ok) {
        showMessage(boxes, this, SaveBoardLog::Refused(file.errorString));
        return;
    }

    setUpLogDialog(*m_cmMap, m_platform.programFolder, SaveBoardLog::DialogTitle());
    if (m_cmMap->ShowSave() != cmMap::Result::Confirmed) {
        showMessage(boxes, this, SaveBoardLog::Cancelled());
        return;
    }
    if (m_cmMap->FileName.isEmpty()) {
        showMessage(boxes, this, SaveBoardLog::EmptyName());
        return;
    }
    const QString target = SaveBoardLog::WithLogExtension(m_cmMap->FileName);
    m_cmMap->FileName = target; // the next save or restore opens with it
    if (QFileInfo(target).isFile() &&
        showMessage(boxes, this, SaveBoardLog::OverwriteQuestion()) != MessageBoxSeam::Answer::Ok)
        return;
    if (const auto failed = SaveBoardLog::Write(target, file.bytes)) {
        showMessage(boxes, this, *failed);
        return;
    }
    showMessage(boxes, this, SaveBoardLog::Done());
}

void frmMap::cmdLoad_Click()
{
    MessageBoxSeam &boxes = m_platform.messages;
    setUpLogDialog(*m_cmMap, m_platform.programFolder, RestoreBoardLog::DialogTitle());
    if (m_cmMap->ShowOpen() != cmMap::Result::Confirmed) {
        showMessage(boxes, this, RestoreBoardLog::Cancelled());
        return;
    }
    const QString path = m_cmMap->FileName;
    if (path.isEmpty()) {
        showMessage(boxes, this, RestoreBoardLog::EmptyName());
        return;
    }
    if (!QFileInfo(path).isFile()) {
        showMessage(boxes, this, RestoreBoardLog::MissingFile());
        return;
    }
    // Read and checked whole first: a refused file leaves the board exactly as it was.
    // Read on a thread of its own: a log at the size limit takes a while to take apart.
    const RestoreBoardLog::ReadResult read = KeepAnswering::Aside([path] { return RestoreBoardLog::Read(path); });
    if (!read.log) {
        showMessage(boxes, this, *read.refused);
        return;
    }

    // Every header first, so an aborted map choice leaves every piece untouched. A log may
    // hold thousands of them: the window keeps answering, and a map an earlier header of
    // this restore already shows is not decoded again.
    bool aborted = false;
    KeepAnswering answering;
    m_restoredMaps.clear();
    for (const BoardLogFormat::Header &header : read.log->headers) {
        answering.Now();
        if (!settleMap(header)) {
            aborted = true;
            break;
        }
        board().turn = header.turn;
        showTurn();
    }
    // The map selection empties the dialog's name; the next save opens with the log's.
    m_cmMap->FileName = path;
    if (aborted) {
        showMessage(boxes, this, RestoreBoardLog::Aborted());
        autosave(); // an earlier header of a hand-made log may have changed the map and turn
        return;
    }

    for (int p : BoardLogFormat::ApplyPieces(*read.log, board()))
        showPiece(p);
    showNames();
    autosave();
}

bool frmMap::settleMap(const BoardLogFormat::Header &header)
{
    MessageBoxSeam &boxes = m_platform.messages;
    if (header.map == BoardLogFormat::NoMapFile()) {
        // Whatever the user does here stays; the restore goes on either way.
        showMessage(boxes, this, RestoreBoardLog::AskForMap());
        selectMap();
        return true;
    }
    // A found file that is no readable picture counts as not found once its message is shown.
    for (const QString &candidate :
         RestoreBoardLog::MapCandidates(header.map, m_base.gsFolder, m_platform.drives.Drives())) {
        if (candidate == board().mapFile && m_restoredMaps.contains(candidate))
            return true;
        if (showMap(candidate)) {
            m_restoredMaps.insert(candidate);
            return true;
        }
    }
    showMessage(boxes, this, RestoreBoardLog::AskForMap());
    // A cancel leaves the bare preset name as the map's name; an abort changes nothing.
    const QString previous = board().mapFile;
    if (selectMap(RestoreBoardLog::BareName(header.map)))
        return true;
    board().mapFile = previous;
    return false;
}

void frmMap::autosave()
{
    // A board holding a text the log cannot store is simply not kept; the save says why.
    const BoardLogFormat::BuildResult file = buildLog();
    if (!file.ok)
        return;
    if (const auto told = m_autosave.KeepIn(m_platform.programFolder, file.bytes))
        showMessage(m_platform.messages, this, *told);
}
