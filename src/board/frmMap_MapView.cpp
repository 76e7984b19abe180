// The map view of the board window: the viewport, the map picture and its scroll bars.
#include "board/frmMap.h"

#include "app/Twips.h"
#include "board/MapSurface.h"

#include <QScrollBar>

// The map surface is a child of the frame, so the frame clips it: the surface is as wide as the
// frame but 26700 twips high against 9000.
void frmMap::buildMapView()
{
    picFrame = new QWidget(m_client);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    Twips::Place(picFrame, 240, 240, 10520, 9000);
    picFrame->installEventFilter(this);

    picMap = new MapSurface(picFrame);
    picMap->setObjectName(QStringLiteral("picMap"));
    Twips::Place(picMap, 0, 0, 10520, 26700);
    // The window filters events of both the frame and the surface, since a press lands on
    // whichever widget is under the pointer.
    picMap->installEventFilter(this);

    vsMap = new QScrollBar(Qt::Vertical, m_client);
    vsMap->setObjectName(QStringLiteral("vsMap"));
    Twips::Place(vsMap, 10800, 240, 255, 9015);
    // Both bars run from 0 to 100 whatever the map's size, so their values are not map
    // coordinates.
    vsMap->setRange(0, 100);
    vsMap->setPageStep(5);
    vsMap->setSingleStep(1);

    hsMap = new QScrollBar(Qt::Horizontal, m_client);
    hsMap->setObjectName(QStringLiteral("hsMap"));
    Twips::Place(hsMap, 240, 9240, 10575, 255);
    hsMap->setRange(0, 100);
    hsMap->setPageStep(5);
    hsMap->setSingleStep(1);

    connect(vsMap, &QScrollBar::valueChanged, this, &frmMap::vsMap_Change);
    connect(hsMap, &QScrollBar::valueChanged, this, &frmMap::hsMap_Change);
}

void frmMap::cmdMap_Click()
{
}

void frmMap::vsMap_Change()
{
}

void frmMap::hsMap_Change()
{
}
