// The view of the board window: its menu, the overview and the layout that gives the map view
// what the window gains. The zoom, the scrolling and the window's kept size are the view
// controller's (MapViewController); positions on the board stay twips of the picture at
// natural size throughout.
#include "ui/board/frmMap.h"

#include "core/board/MapView.h"
#include "ui/board/MapFrame.h"
#include "ui/board/MapSurface.h"
#include "ui/board/MapViewController.h"
#include "ui/board/frmOverview.h"
#include "ui/widgets/Twips.h"

#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "platform/UserSettings.h"

#include <QActionGroup>
#include <QLocale>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>

#include <algorithm>
#include <cmath>
#include <tuple>

double frmMap::Zoom() const
{
    return picMap->Scale();
}

void frmMap::buildViewMenu()
{
    QMenu *mnuView = menuBar()->addMenu(tr("表示"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    auto *zoomItems = new QActionGroup(this);
    const auto zoomItem = [&](const QString &name, const QString &caption) {
        QAction *action = mnuView->addAction(caption);
        action->setObjectName(name);
        action->setCheckable(true);
        zoomItems->addAction(action);
        return action;
    };
    for (double scale : MapView::kMenuScales) {
        const int percent = int(std::lround(scale * 100));
        QAction *action = zoomItem(QStringLiteral("mnuZoom%1").arg(percent), QStringLiteral("%1%").arg(percent));
        action->setData(scale);
        connect(action, &QAction::triggered, this, [this, scale] { m_view->SetZoom(scale); });
        if (percent == 100)
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    }
    QAction *fit = zoomItem(QStringLiteral("mnuZoomFit"), tr("全体表示"));
    connect(fit, &QAction::triggered, m_view, &MapViewController::Fit);
    mnuView->addSeparator()->setObjectName(QStringLiteral("mnuSepView"));
    mnuOverview = mnuView->addAction(tr("全体図"));
    mnuOverview->setObjectName(QStringLiteral("mnuOverview"));
    connect(mnuOverview, &QAction::triggered, this, &frmMap::mnuOverview_Click);

    // The language's menu names itself in both, so that either reader finds it.
    mnuView->addSeparator()->setObjectName(QStringLiteral("mnuSepLanguage"));
    QMenu *mnuLanguage = mnuView->addMenu(tr("言語 / Language"));
    mnuLanguage->setObjectName(QStringLiteral("mnuLanguage"));
    auto *languageItems = new QActionGroup(this);
    const Language::Interface chosen = UserSettings::KeptLanguage().value_or(shownLanguage());
    for (const auto &[name, caption, language] :
         {std::tuple{QStringLiteral("mnuLanguageJa"), tr("日本語"), Language::Interface::Japanese},
          std::tuple{QStringLiteral("mnuLanguageEn"), tr("English"), Language::Interface::English}}) {
        QAction *action = mnuLanguage->addAction(caption);
        action->setObjectName(name);
        action->setCheckable(true);
        action->setChecked(language == chosen);
        languageItems->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, chosenLanguage = language] { mnuLanguage_Click(chosenLanguage); });
    }

    // Ctrl++ and Ctrl+− step the zoom around the viewport's centre; "=" is where "+" sits
    // without Shift on most keyboards.
    const auto stepKeys = [this](const QList<QKeySequence> &keys, int direction) {
        for (const QKeySequence &key : keys) {
            auto *shortcut = new QShortcut(key, this);
            shortcut->setContext(Qt::WindowShortcut);
            connect(shortcut, &QShortcut::activated, this, [this, direction] { m_view->ZoomStep(direction); });
        }
    };
    stepKeys({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, +1);
    stepKeys({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1);

    // Every zoom places the counters again, at their size for it.
    connect(m_view, &MapViewController::ZoomChanged, this, [this] {
        for (int i = 0; i < int(cmdMech.size()); ++i)
            showPiece(i);
    });
    m_view->SetZoomItems(zoomItems);
    m_view->ShowZoom();
}

Language::Interface frmMap::shownLanguage() const
{
    // The translations make their language's locale the default one (Startup).
    return QLocale().language() == QLocale::English ? Language::Interface::English : Language::Interface::Japanese;
}

void frmMap::mnuLanguage_Click(Language::Interface language)
{
    if (!UserSettings::KeepLanguage(language)) {
        m_platform.messages.Show(this, tr("表示の言語を設定ファイルに残せませんでした。"), QString(),
                                 MessageBoxSeam::Icon::Exclamation, MessageBoxSeam::Buttons::Ok);
        return;
    }
    if (language != shownLanguage())
        m_platform.messages.Show(this,
                                 language == Language::Interface::English
                                     ? tr("次の起動から表示が英語（English）になります。")
                                     : tr("次の起動から表示が日本語になります。"),
                                 QString(), MessageBoxSeam::Icon::Information, MessageBoxSeam::Buttons::Ok);
}

void frmMap::mnuOverview_Click()
{
    if (!m_overview) {
        m_overview = new frmOverview(*picMap, board().state, this);
        connect(m_overview, &frmOverview::CentreRequested, m_view, &MapViewController::CentreOn);
    }
    if (!m_overview->isVisible())
        placeBeside(m_overview);
    m_overview->show();
    m_overview->raise();
}

void frmMap::layoutClient()
{
    if (!picFrame || !Image1)
        return;
    // What the client area has beyond the layout's size goes to the map view; the panel keeps
    // to the right edge, and a maximised window gives its piece list room as well.
    const int layoutWidth = Twips::ToPixels(13905);
    const int layoutHeight = Twips::ToPixels(9600);
    const int dx = std::max(0, m_client->width() - layoutWidth);
    const int dy = std::max(0, m_client->height() - layoutHeight);
    const int panelWidth = layoutPanel(dx, dy);
    m_view->Layout(QSize(dx - panelWidth, dy));
    showNoMap();
}
