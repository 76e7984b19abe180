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
    const MapChoice choice = selectMap();
    if (choice.kind == MapChoice::Kind::Picture) {
        session().mapChosen(choice.name, BoardSteps::Map(choice.name));
    } else if (choice.kind == MapChoice::Kind::Bare) {
        // A bare name is kept and no picture is shown; a picture still decoding will not come.
        session().mapDropped();
        Board after = board();
        after.mapFile = choice.name;
        commit(BoardSteps::Map(choice.name), after);
    }
}

frmMap::MapChoice frmMap::selectMap(const QString &preset)
{
    cmMap &dialog = *m_cmMap;
    dialog.InitDir = m_base.gsFolder.isEmpty() ? SettingsFile::ProgramFolderWithSeparator(m_platform.programFolder)
                                               : m_base.gsFolder;
    dialog.DialogTitle = MapRules::DialogTitle();
    dialog.Filter = MapRules::DialogFilter();
    dialog.MoreFilters = MapRules::MoreDialogFilters();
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
        return {};
    }
    dialog.FileName.clear();

    if (MapRules::HasFolder(name))
        return showMap(name) ? MapChoice{MapChoice::Kind::Picture, name} : MapChoice{};
    // A cancelled preset: the bare name, and no picture.
    return {MapChoice::Kind::Bare, name};
}

bool frmMap::showMap(const QString &path)
{
    QString error;
    if (!picMap->LoadPicture(path, &error)) {
        // The earlier map and its name stay, so the board still shows what it names.
        m_platform.messages.Show(this, MapRules::PictureRefused(error));
        return false;
    }
    m_mapPath = path;
    // The range is set again; the values stay, so the view moves at the next scroll change.
    vsMap->setMaximum(MapRules::kScrollMax);
    vsMap->setMinimum(0);
    return true;
}

void frmMap::picMap_Loaded()
{
    session().mapLoaded();
}

void frmMap::picMap_LoadFailed(const QString &path, const QString &message)
{
    session().mapFailed(path);
    m_platform.messages.Show(this, MapRules::PictureRefused(message));
}

void frmMap::vsMap_Change()
{
    m_view->ScrollVertical();
}

void frmMap::hsMap_Change()
{
    m_view->ScrollHorizontal();
}
