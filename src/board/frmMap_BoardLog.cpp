// Saving and restoring the board of the board window.
#include "board/frmMap.h"

#include "app/GHMW_base.h"
#include "app/MessageBoxSeam.h"
#include "app/Platform.h"
#include "board/cmMap.h"
#include "boardlog/BoardLogFormat.h"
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

QStringList pieceNames(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

void frmMap::cmdSave_Click()
{
    MessageBoxSeam &boxes = m_platform.messages;
    // Built first: a board holding a text the log cannot store is refused before the user
    // picks a name for nothing.
    const BoardLogFormat::BuildResult file =
        BoardLogFormat::BuildFile(sMapFileName, txtR->text(), m_board, pieceNames(lstMech), m_base);
    if (!file.ok) {
        showMessage(boxes, this, SaveBoardLog::Refused(file.errorString));
        return;
    }

    m_cmMap->InitDir = m_platform.programFolder;
    m_cmMap->DialogTitle = SaveBoardLog::DialogTitle();
    m_cmMap->Filter = SaveBoardLog::Filter();
    m_cmMap->FilterIndex = SaveBoardLog::kFilterIndex;
    m_cmMap->Flags = SaveBoardLog::kFlags;
    m_cmMap->CancelError = true;
    m_cmMap->DefaultExt = SaveBoardLog::DefaultExt(); // every caller sets its own before showing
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
}
