// The map view of the board window: the viewport, the map picture and its scroll bars.
#include "ui/board/frmMap.h"

#include "core/board/BoardStep.h"
#include "core/board/MapRules.h"
#include "core/common/SettingsFile.h"
#include "core/session/GHMW_base.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/board/MapFrame.h"
#include "ui/board/MapScrollBar.h"
#include "ui/board/MapSurface.h"
#include "ui/board/MapViewController.h"
#include "ui/board/cmMap.h"
#include "ui/widgets/Twips.h"

#include <QScrollBar>

#include <utility>

void frmMap::buildMapView()
{
    picFrame = new MapFrame(m_client);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    Twips::Place(picFrame, 240, 240, MapRules::kFrameWidth, MapRules::kFrameHeight);

    picMap = new MapSurface(picFrame);
    picMap->setObjectName(QStringLiteral("picMap"));
    picMap->Width = MapRules::kBlankWidth;
    picMap->Height = MapRules::kBlankHeight;
    picMap->Place();
    picMap->SetBoard(&board().state);
    connect(picMap, &MapSurface::PictureLoaded, this, &frmMap::picMap_Loaded);
    connect(picMap, &MapSurface::PictureFailed, this, &frmMap::picMap_LoadFailed);

    vsMap = new MapScrollBar(Qt::Vertical, m_client);
    vsMap->setObjectName(QStringLiteral("vsMap"));
    Twips::Place(vsMap, 10800, 240, 255, 9015);
    vsMap->setRange(0, MapRules::kScrollMax);
    vsMap->setPageStep(5);
    vsMap->setSingleStep(1);

    hsMap = new MapScrollBar(Qt::Horizontal, m_client);
    hsMap->setObjectName(QStringLiteral("hsMap"));
    Twips::Place(hsMap, 240, 9240, 10575, 255);
    hsMap->setRange(0, MapRules::kScrollMax);
    hsMap->setPageStep(5);
    hsMap->setSingleStep(1);

    m_view = new MapViewController(*this, *picFrame, *picMap, *vsMap, *hsMap, this);
    connect(vsMap, &QScrollBar::valueChanged, this, &frmMap::vsMap_Change);
    connect(hsMap, &QScrollBar::valueChanged, this, &frmMap::hsMap_Change);
}

void frmMap::cmdMap_Click()
{
    // The step is kept once the picture is whole: until then the board names the earlier map.
    if (selectMap())
        m_pendingMap->step = BoardSteps::Map(m_pendingMap->path);
    else
        commit(BoardSteps::Map(board().mapFile));
}

bool frmMap::selectMap(const QString &preset)
{
    cmMap &dialog = *m_cmMap;
    dialog.InitDir = m_base.gsFolder.isEmpty() ? SettingsFile::ProgramFolderWithSeparator(m_platform.programFolder)
                                               : m_base.gsFolder;
    dialog.DialogTitle = MapRules::DialogTitle();
    dialog.Filter = MapRules::DialogFilter();
    dialog.FilterIndex = 1;
    dialog.Flags = cmMap::kFileMustExist;
    dialog.DefaultExt = QStringLiteral("jpg"); // every caller sets its own before showing
    // The preset is for this call only: the restore hands in the bare name of a log's map.
    dialog.FileName = preset;

    // A cancel (reported or not) leaves the name the dialog was opened with; only its
    // emptiness counts.
    dialog.ShowOpen();
    const QString name = dialog.FileName;
    if (name.isEmpty()) {
        m_platform.messages.Show(this, MapRules::NothingSelected());
        return false;
    }
    dialog.FileName.clear();

    if (MapRules::HasFolder(name))
        return showMap(name);
    // A cancelled preset: the bare name is kept and no picture is shown. (The restore, the
    // one caller with a preset, puts the earlier name back itself.)
    if (preset.isEmpty())
        letPendingMapGo();
    board().mapFile = name;
    return false;
}

bool frmMap::showMap(const QString &path)
{
    QString error;
    if (!picMap->LoadPicture(path, &error)) {
        // The earlier map and its name stay, so the board still shows what it names.
        m_platform.messages.Show(this, MapRules::PictureRefused(error));
        return false;
    }
    // A choice made while an earlier one still decodes replaces it; the board goes on naming
    // the settled map until this picture is whole.
    letPendingMapGo();
    m_pendingMap = PendingMap{path, std::nullopt, -1, false};

    // The range is set again; the values stay, so the view moves at the next scroll change.
    vsMap->setMaximum(MapRules::kScrollMax);
    vsMap->setMinimum(0);
    return true;
}

QString frmMap::mapInView() const
{
    return m_pendingMap ? m_pendingMap->path : board().mapFile;
}

void frmMap::letPendingMapGo()
{
    // Steps that named it keep the name: undo or redo to them brings the picture again.
    m_pendingMap.reset();
    m_base.mapComing.clear();
}

void frmMap::picMap_Loaded()
{
    if (!m_pendingMap)
        return;
    const PendingMap pending = *std::exchange(m_pendingMap, std::nullopt);
    m_base.mapComing.clear();
    board().mapFile = pending.path;
    if (pending.step) {
        commit(*pending.step);
        return;
    }
    // Picture whole while the restore that chose it still reads its log: its step names it.
    if (pending.from < 0)
        return;
    // The steps taken meanwhile named it already; a board a dialog amended meanwhile did not.
    if (m_base.history.Current().mapFile != pending.path && m_base.history.Index() >= pending.from)
        m_base.history.Amend(board());
    autosave();
}

void frmMap::picMap_LoadFailed(const QString &path, const QString &message)
{
    if (m_pendingMap && m_pendingMap->path == path) {
        if (m_pendingMap->named) {
            // An undone or redone step names its map whether or not the picture comes, as
            // when its file cannot be opened at all.
            board().mapFile = path;
        } else if (m_pendingMap->from >= 0) {
            // The restore's steps named a map that never came.
            m_base.history.RenameMap(m_pendingMap->from, path, board().mapFile);
        }
        letPendingMapGo();
    }
    m_platform.messages.Show(this, MapRules::PictureRefused(message));
    autosave();
}

void frmMap::vsMap_Change()
{
    m_view->ScrollVertical();
}

void frmMap::hsMap_Change()
{
    m_view->ScrollHorizontal();
}
