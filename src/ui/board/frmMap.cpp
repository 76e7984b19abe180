#include "ui/board/frmMap.h"

#include "core/board/PieceRename.h"

#include "core/Version.h"
#include "core/common/SettingsFile.h"
#include "core/session/GHMW_base.h"
#include "core/unitdata/InitMechData.h"
#include "platform/Platform.h"
#include "ui/board/HeatScale.h"
#include "ui/board/MapFrame.h"
#include "ui/board/MapSurface.h"
#include "ui/board/MapViewController.h"
#include "ui/board/MechCounter.h"
#include "ui/board/cmMap.h"
#include "ui/net/RoomPort.h"
#include "ui/settings/frmDirSet.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/ListBoxes.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/VbColor.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QResource>
#include <QScrollBar>
#include <QShortcut>

namespace {

// The client area holds every control whole: the layout's outer size, taken as the inner
// size, leaves room for the lowest and rightmost controls on any frame and menu bar.
constexpr double kClientWidth = 13905;
constexpr double kClientHeight = 9600;

QWidget *makeRule(QWidget *parent, const QString &name, double left, double top, double width, const QColor &color)
{
    auto *rule = new QWidget(parent);
    rule->setObjectName(name);
    rule->setGeometry(Twips::ToPixels(left), Twips::ToPixels(top),
                      Twips::ToPixels(left + width) - Twips::ToPixels(left), 1);
    rule->setAutoFillBackground(true);
    QPalette p = rule->palette();
    p.setColor(QPalette::Window, color);
    rule->setPalette(p);
    return rule;
}

// The title graphic: width and height as 16-bit little-endian numbers, then RGB rows.
QImage titleImage()
{
    const QByteArray data = QResource(QStringLiteral(":/board/title.rgb")).uncompressedData();
    if (data.size() < 4)
        return {};
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const int width = bytes[0] | bytes[1] << 8;
    const int height = bytes[2] | bytes[3] << 8;
    if (data.size() != 4 + qsizetype(width) * height * 3)
        return {};
    return QImage(bytes + 4, width, height, width * 3, QImage::Format_RGB888).copy();
}

} // namespace

frmMap::frmMap(GHMW_base &base, const Platform &platform, QWidget *parent)
    : QMainWindow(parent), m_base(base), m_platform(platform)
{
    setObjectName(QStringLiteral("frmMap"));
    setWindowTitle(QStringLiteral("Gearhold Ver.") + Version::Shown());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmMapClient"));
    m_client->setAutoFillBackground(true);
    QPalette p = m_client->palette();
    p.setColor(QPalette::Window, ToQColor(0x00C0C0C0));
    m_client->setPalette(p);
    m_client->setMinimumSize(Twips::ToPixels(kClientWidth), Twips::ToPixels(kClientHeight));
    setCentralWidget(m_client);

    m_cmMap = std::make_unique<cmMap>(m_platform.fileDialog, this);

    buildMapView();
    buildPieces();
    buildPanel();
    buildTurnCounter();
    buildHeatScale();
    buildMenus();
    buildViewMenu();
    buildGridMenu();
    buildNetMenu();
    buildPrintMenu();
    buildPictureMenu();
    buildHelpMenu();
    connectInput();

    // The layout's size is the start and the least; the map view takes whatever is added.
    const QSize layout(m_client->minimumWidth(), m_client->minimumHeight() + menuBar()->sizeHint().height());
    setMinimumSize(layout);
    resize(layout);

    // Escape anywhere in the board window ends the program, as the end button does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &frmMap::cmdEnd_Click);

    Form_Load();
    // Connected after the start board is in place: the start is no change to keep.
    connect(&session(), &BoardSession::changed, this, &frmMap::session_Changed);
    m_view->RestoreSettings();
}

frmMap::~frmMap() = default;

const Board &frmMap::board() const
{
    return m_base.session.board();
}

void frmMap::buildPanel()
{
    // The command buttons of the right-hand panel; the menu items take their captions.
    struct PanelButton {
        QPushButton *frmMap::*member;
        const char16_t *name;
        const char *caption; ///< source texts of their translations
        double left, top;
        const char *toolTip;
        void (frmMap::*handler)();
    };
    static const PanelButton buttons[] = {
        {&frmMap::cmdMap, u"cmdMap", QT_TRANSLATE_NOOP("frmMap", "マップ選択"), 11280, 240,
         QT_TRANSLATE_NOOP("frmMap", "バトルに使用するマップを選択します。"), &frmMap::cmdMap_Click},
        {&frmMap::cmdEnd, u"cmdEnd", QT_TRANSLATE_NOOP("frmMap", "状況終了"), 12600, 240,
         QT_TRANSLATE_NOOP("frmMap", "このソフトを終了させます。"), &frmMap::cmdEnd_Click},
        {&frmMap::cmdSave, u"cmdSave", QT_TRANSLATE_NOOP("frmMap", "盤面保存"), 11280, 720,
         QT_TRANSLATE_NOOP("frmMap", "現在の盤面を保存します。"), &frmMap::cmdSave_Click},
        {&frmMap::cmdLoad, u"cmdLoad", QT_TRANSLATE_NOOP("frmMap", "盤面再現"), 12600, 720,
         QT_TRANSLATE_NOOP("frmMap", "以前の盤面を読み出します。"), &frmMap::cmdLoad_Click},
        {&frmMap::cmdMill, u"cmdMill", QT_TRANSLATE_NOOP("frmMap", "捻り消去"), 11280, 1320,
         QT_TRANSLATE_NOOP("frmMap", "機体の捻りのマーカーを全て消去します。"), &frmMap::cmdMill_Click},
        {&frmMap::cmdPoint, u"cmdPoint", QT_TRANSLATE_NOOP("frmMap", "向き消去"), 12600, 1320,
         QT_TRANSLATE_NOOP("frmMap", "機体の向きのマーカーを全て消去します。"), &frmMap::cmdPoint_Click},
        {&frmMap::cmdClear, u"cmdClear", QT_TRANSLATE_NOOP("frmMap", "全駒片付け"), 11280, 1800,
         QT_TRANSLATE_NOOP("frmMap", "マップ上の全ての駒を片付けます。"), &frmMap::cmdClear_Click},
        {&frmMap::cmdErase, u"cmdErase", QT_TRANSLATE_NOOP("frmMap", "指定駒片付け"), 12600, 1800,
         QT_TRANSLATE_NOOP("frmMap", "指定した駒をマップ上から片付けます。"), &frmMap::cmdErase_Click},
        {&frmMap::cmdName, u"cmdName", QT_TRANSLATE_NOOP("frmMap", "名前変更"), 11280, 2280,
         QT_TRANSLATE_NOOP("frmMap", "リスト内の任意の機体の名前を変更します。"), &frmMap::cmdName_Click},
        {&frmMap::cmdSet, u"cmdSet", QT_TRANSLATE_NOOP("frmMap", "フォルダ設定"), 12600, 2280, "",
         &frmMap::cmdSet_Click},
        {&frmMap::cmdRegist, u"cmdRegist", QT_TRANSLATE_NOOP("frmMap", "機体登録"), 11280, 2880,
         QT_TRANSLATE_NOOP("frmMap", "機体にメックのデータを登録します。"), &frmMap::cmdRegist_Click},
        {&frmMap::cmdData, u"cmdData", QT_TRANSLATE_NOOP("frmMap", "データ参照"), 12600, 2880,
         QT_TRANSLATE_NOOP("frmMap", "機体データを参照します。"), &frmMap::cmdData_Click},
        {&frmMap::cmdDamage, u"cmdDamage", QT_TRANSLATE_NOOP("frmMap", "損害適用"), 11280, 3360, "",
         &frmMap::cmdDamage_Click},
    };
    for (const PanelButton &b : buttons) {
        QPushButton *button =
            Controls::MakeButton(m_client, QString::fromUtf16(b.name), tr(b.caption), b.left, b.top, 1215, 375,
                                 Controls::kButtonBlue, *b.toolTip ? tr(b.toolTip) : QString());
        this->*b.member = button;
        connect(button, &QPushButton::clicked, this, b.handler);
    }

    const QPalette system = palette();
    SepLine1 = makeRule(m_client, QStringLiteral("SepLine1"), 0, 0, kClientWidth, system.color(QPalette::Dark));
    SepLine2 = makeRule(m_client, QStringLiteral("SepLine2"), 0, 15, kClientWidth, system.color(QPalette::Light));
    Line2 = makeRule(m_client, QStringLiteral("Line2"), 11280, 1200, 13800 - 11280, Qt::black);
    Line1 = makeRule(m_client, QStringLiteral("Line1"), 11280, 2760, 13800 - 11280, Qt::black);

    lstMech = new QListWidget(m_client);
    lstMech->setObjectName(QStringLiteral("lstMech"));
    Twips::Place(lstMech, 11280, 4440, 1215, 4380);
    ListBoxes::FitToWidth(lstMech);

    Image1 = new QLabel(m_client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Twips::Place(Image1, 11640, 9000, 2130, 480);
    // Drawn by tools/maketitle and kept as a picture: drawing its text at startup would cost
    // the board window a noticeable part of its first paint.
    Image1->setPixmap(QPixmap::fromImage(titleImage()));
    Image1->setScaledContents(true);

    connect(lstMech, &QListWidget::itemDoubleClicked, this, [this] { lstMech_DblClick(); });
    // A piece is always chosen, and the list shows which: Ctrl+click or Ctrl+Space on the
    // chosen entry would otherwise clear its highlight while it stays the current piece.
    connect(lstMech, &QListWidget::itemSelectionChanged, this, [this] {
        if (QListWidgetItem *current = lstMech->currentItem(); current && !current->isSelected())
            current->setSelected(true);
    });
}

void frmMap::buildMenus()
{
    // Each item runs its button's handler under its button's caption.
    auto item = [this](QMenu *menu, const QString &name, const QPushButton *button, void (frmMap::*handler)()) {
        QAction *action = menu->addAction(button->text());
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    auto separator = [](QMenu *menu, const QString &name) { menu->addSeparator()->setObjectName(name); };

    QMenu *mnuMain = menuBar()->addMenu(tr("メニュー"));
    mnuMain->setObjectName(QStringLiteral("mnuMain"));
    mnuMap = item(mnuMain, QStringLiteral("mnuMap"), cmdMap, &frmMap::cmdMap_Click);
    separator(mnuMain, QStringLiteral("mnuSep1"));
    mnuSave = item(mnuMain, QStringLiteral("mnuSave"), cmdSave, &frmMap::cmdSave_Click);
    mnuLoad = item(mnuMain, QStringLiteral("mnuLoad"), cmdLoad, &frmMap::cmdLoad_Click);
    separator(mnuMain, QStringLiteral("mnuSep2"));
    mnuEnd = item(mnuMain, QStringLiteral("mnuEnd"), cmdEnd, &frmMap::cmdEnd_Click);

    QMenu *mnuMech = menuBar()->addMenu(tr("メック"));
    mnuMech->setObjectName(QStringLiteral("mnuMech"));
    mnuMill = item(mnuMech, QStringLiteral("mnuMill"), cmdMill, &frmMap::cmdMill_Click);
    mnuPoint = item(mnuMech, QStringLiteral("mnuPoint"), cmdPoint, &frmMap::cmdPoint_Click);
    separator(mnuMech, QStringLiteral("mnuSep3"));
    mnuClear = item(mnuMech, QStringLiteral("mnuClear"), cmdClear, &frmMap::cmdClear_Click);
    mnuErase = item(mnuMech, QStringLiteral("mnuErase"), cmdErase, &frmMap::cmdErase_Click);
    separator(mnuMech, QStringLiteral("mnuSep4"));
    mnuName = item(mnuMech, QStringLiteral("mnuName"), cmdName, &frmMap::cmdName_Click);
    mnuSet = item(mnuMech, QStringLiteral("mnuSet"), cmdSet, &frmMap::cmdSet_Click);

    QMenu *mnuKitai = menuBar()->addMenu(tr("機体データ"));
    mnuKitai->setObjectName(QStringLiteral("mnuKitai"));
    mnuRegist = item(mnuKitai, QStringLiteral("mnuRegist"), cmdRegist, &frmMap::cmdRegist_Click);
    mnuData = item(mnuKitai, QStringLiteral("mnuData"), cmdData, &frmMap::cmdData_Click);
    mnuDamage = item(mnuKitai, QStringLiteral("mnuDamage"), cmdDamage, &frmMap::cmdDamage_Click);

    // The usual keys of a desktop program, shown beside the items; M, S and O are none of the
    // board's own direction and heat keys.
    mnuMap->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    mnuSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));

    // Undo, redo and the game's record, after the menus above.
    QMenu *mnuEdit = menuBar()->addMenu(tr("編集"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    auto editItem = [this, mnuEdit](const QString &name, const QString &caption, void (frmMap::*handler)()) {
        QAction *action = mnuEdit->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    mnuUndo = editItem(QStringLiteral("mnuUndo"), tr("元に戻す"), &frmMap::mnuUndo_Click);
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuRedo = editItem(QStringLiteral("mnuRedo"), tr("やり直し"), &frmMap::mnuRedo_Click);
    mnuRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    separator(mnuEdit, QStringLiteral("mnuSep5"));
    mnuRecord = editItem(QStringLiteral("mnuRecord"), tr("行動記録"), &frmMap::mnuRecord_Click);
}

void frmMap::Form_Load()
{
    m_base.gsFolder = SettingsFile::DecideWorkingFolder(m_platform.programFolder);
    move(0, 0);
    Board start = board();
    start.turn = 0;
    start.mapFile.clear();
    start.names = Board().names;
    lstMech->clear();
    for (int i = 0; i < kPieceCount; ++i)
        lstMech->addItem(PieceRename::ShownName(start.names[i]));
    lstMech->setCurrentRow(0);
    InitMechData(start);
    // Undo goes back as far as the start board, and no further.
    session().reset(start);
    showEditMenu();
    // The start board is no change: the previous run's autosave stays until the board changes.
    m_autosave.SetBaseline(buildLog().bytes);
}

void frmMap::Form_Resize()
{
    // The separator lines run to the window's inner width.
    const int width = m_client->width();
    SepLine1->setFixedWidth(width);
    SepLine2->setFixedWidth(width);
}

void frmMap::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    keepFrameMargins();
    if (SepLine1)
        Form_Resize();
    layoutClient();
}

void frmMap::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    keepFrameMargins();
}

void frmMap::keepFrameMargins()
{
    // Maximised, the window manager may leave out the borders a window opened beside has.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    if (const QMargins frame = frameMargins(); !frame.isNull())
        m_frameMargins = frame;
}

void frmMap::closeEvent(QCloseEvent *event)
{
    // No question and nothing of the board saved: closing the board window ends the program.
    // Only the window's size, place and zoom are kept for the next start; a seat in a room
    // leaves it.
    m_view->SaveSettings();
    if (inRoom()) {
        m_leaving = true;
        m_room->Leave();
    }
    event->accept();
}

void frmMap::cmdEnd_Click()
{
    close();
}

void frmMap::cmdSet_Click()
{
    frmDirSet dialog(m_base, m_platform, this);
    dialog.exec();
}

void frmMap::connectInput()
{
    connect(picMap, &MapSurface::MouseDown, this, &frmMap::picMap_MouseDown);
    connect(picMap, &MapSurface::MouseMove, this, &frmMap::picMap_MouseMove);
    connect(picMap, &MapSurface::MouseLeave, this, &frmMap::clearRange);
    connect(picMap, &MapSurface::KeyDown, this, &frmMap::picMap_KeyDown);
    connect(picMap, &MapSurface::ShiftChanged, this, &frmMap::followShift);
    connect(picMap, &MapSurface::MouseWheel, m_view, &MapViewController::Wheel);
    connect(picFrame, &MapFrame::MouseWheel, m_view, &MapViewController::Wheel);
    for (MechCounter *counter : cmdMech) {
        connect(counter, &MechCounter::Click, this, &frmMap::cmdMech_Click);
        connect(counter, &MechCounter::KeyDown, this, &frmMap::cmdMech_KeyDown);
        connect(counter, &MechCounter::ShiftChanged, this, &frmMap::followShift);
        connect(counter, &MechCounter::ToolTipRequested, this, &frmMap::cmdMech_ToolTip);
    }
    connect(picSlider, &HeatScale::KeyDown, this, &frmMap::picSlider_KeyDown);
    connect(picSlider, &HeatScale::ShiftChanged, this, &frmMap::followShift);
}
