// The help of the board window: its keys and mouse actions, the program's version, and the
// line the empty map view shows.
#include "ui/board/frmMap.h"

#include "ui/board/MapFrame.h"
#include "ui/board/MapSurface.h"
#include "ui/help/frmAbout.h"
#include "ui/help/frmKeys.h"

#include <QLabel>
#include <QMenuBar>

void frmMap::buildHelpMenu()
{
    // After every other menu, as desktop programs have it.
    QMenu *mnuHelp = menuBar()->addMenu(tr("ヘルプ"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuKeys = mnuHelp->addAction(tr("キー操作"));
    mnuKeys->setObjectName(QStringLiteral("mnuKeys"));
    connect(mnuKeys, &QAction::triggered, this, &frmMap::mnuKeys_Click);
    mnuHelp->addSeparator()->setObjectName(QStringLiteral("mnuSepHelp"));
    mnuAbout = mnuHelp->addAction(tr("バージョン情報"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
    connect(mnuAbout, &QAction::triggered, this, &frmMap::mnuAbout_Click);

    // The empty map view tells where a map comes from; the mouse goes through to the map
    // below, which takes a piece without a map too.
    lblNoMap = new QLabel(tr("「マップ選択」でマップを開きます。"), picFrame);
    lblNoMap->setObjectName(QStringLiteral("lblNoMap"));
    lblNoMap->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblNoMap->adjustSize();
    connect(picMap, &MapSurface::PictureChanged, this, &frmMap::showNoMap);
    showNoMap();
}

void frmMap::showNoMap()
{
    if (!lblNoMap)
        return;
    const bool none = picMap->Picture().IsNull();
    if (none) {
        lblNoMap->move((picFrame->width() - lblNoMap->width()) / 2, (picFrame->height() - lblNoMap->height()) / 2);
        lblNoMap->raise();
    }
    lblNoMap->setVisible(none);
}

void frmMap::mnuKeys_Click()
{
    if (!m_keys)
        m_keys = new frmKeys(this);
    if (!m_keys->isVisible())
        placeBeside(m_keys);
    m_keys->show();
    m_keys->raise();
}

void frmMap::mnuAbout_Click()
{
    frmAbout dialog(this);
    dialog.exec();
}
