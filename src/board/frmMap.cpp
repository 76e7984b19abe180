/*
 * Builds the fixed-size board window from positions given in twips and turns Qt's events into
 * calls on handlers that take key codes, button numbers and twip coordinates. The constructor
 * makes the client area, fills it part by part, fixes the size once the menus exist and calls
 * Form_Load last, since that fills a list made along the way. Panel buttons and menu items are
 * wired to the same handlers, so a command behaves alike from either place. Key, mouse and wheel
 * input on the map, the slider and the pieces passes through eventFilter, which consumes what it
 * handles.
 */
#include "board/frmMap.h"

#include "app/Controls.h"
#include "app/GHMW_base.h"
#include "app/KeyMapping.h"
#include "app/Platform.h"
#include "app/SettingsFile.h"
#include "app/Twips.h"
#include "app/VbColor.h"
#include "app/frmDirSet.h"
#include "board/HeatScale.h"
#include "board/MapSurface.h"
#include "board/cmMap.h"
#include "unitdata/InitMechData.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

namespace {

// The client area holds every control whole: the layout's outer size, taken as the inner
// size, leaves room for the lowest and rightmost controls on any frame and menu bar.
constexpr double kClientWidth = 13905;
// Of the controls buildPanel places, Image1 reaches lowest, to 9000 + 480 = 9480, and the
// right-hand button column reaches furthest right, to 12600 + 1215 = 13815. A control moved beyond
// 9600 or 13905 would be cut off, because the client area has a fixed size.
constexpr double kClientHeight = 9600;

// Makes a horizontal line one pixel high as a plain child widget, so it needs no painting code and
// is deleted with its parent.
QWidget *makeRule(QWidget *parent, const QString &name, double left, double top, double width, const QColor &color)
{
    auto *rule = new QWidget(parent);
    rule->setObjectName(name);
    // The width is the difference of two converted positions, not the converted width. The right
    // end therefore lands on the pixel that left + width converts to, in line with controls placed
    // at that position, however the conversion rounds.
    rule->setGeometry(Twips::ToPixels(left), Twips::ToPixels(top), Twips::ToPixels(left + width) - Twips::ToPixels(left), 1);
    // A plain child widget leaves its background unpainted by default; without this the palette
    // colour set below would not show.
    rule->setAutoFillBackground(true);
    QPalette p = rule->palette();
    p.setColor(QPalette::Window, color);
    rule->setPalette(p);
    return rule;
}

// The title graphic: the program's name on a steel plate, drawn here rather than shipped.
QPixmap titleGraphic(QSize size)
{
    // A new pixmap starts with undefined contents, so the gradient fill below has to cover all of
    // it before anything else is drawn.
    QPixmap pixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient steel(0, 0, 0, size.height());
    steel.setColorAt(0, QColor(0x70, 0x78, 0x88));
    steel.setColorAt(0.5, QColor(0x30, 0x34, 0x40));
    steel.setColorAt(1, QColor(0x58, 0x60, 0x70));
    painter.fillRect(pixmap.rect(), steel);
    painter.setPen(QPen(QColor(0xE0, 0xB0, 0x40), 2));
    // The pen is two pixels wide and centred on the outline, so the rectangle is drawn in to keep
    // the whole stroke inside. At a width of 100 the outline runs from x = 1 to x = 98 and the
    // stroke covers 0 to 99.
    painter.drawRect(pixmap.rect().adjusted(1, 1, -2, -2));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Multiplying before dividing keeps the integer result useful: a height of 32 gives 192 / 10 =
    // 19 pixels, whereas 6 / 10 on its own would be 0.
    font.setPixelSize(size.height() * 6 / 10);
    font.setLetterSpacing(QFont::PercentageSpacing, 115);
    painter.setFont(font);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    // The dark copy, shifted one pixel right and down, has to be drawn before the gold one so that
    // it shows only as a shadow.
    painter.drawText(pixmap.rect().translated(1, 1), Qt::AlignCenter, QStringLiteral("GEARHOLD"));
    painter.setPen(QColor(0xF0, 0xD0, 0x70));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("GEARHOLD"));
    return pixmap;
}

} // namespace

frmMap::frmMap(GHMW_base &base, const Platform &platform, QWidget *parent)
    : QMainWindow(parent), m_base(base), m_platform(platform)
{
    setObjectName(QStringLiteral("frmMap"));
    setWindowTitle(QStringLiteral("Gearhold Ver.1.21β"));
    // CustomizeWindowHint switches off the default title bar buttons, so just the ones listed
    // appear; there is no maximize button, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("frmMapClient"));
    m_client->setAutoFillBackground(true);
    QPalette p = m_client->palette();
    p.setColor(QPalette::Window, ToQColor(0x00C0C0C0));
    m_client->setPalette(p);
    m_client->setFixedSize(Twips::ToPixels(kClientWidth), Twips::ToPixels(kClientHeight));
    setCentralWidget(m_client);

    m_cmMap = std::make_unique<cmMap>(m_platform.fileDialog, this);

    buildMapView();
    buildPieces();
    buildPanel();
    buildTurnCounter();
    buildHeatScale();
    buildMenus();

    // The menu bar takes its height from the window, not from the client area, so its height is
    // added. This has to follow buildMenus, because the size hint depends on the menus in the bar.
    setFixedSize(m_client->width(), m_client->height() + menuBar()->sizeHint().height());

    // Escape anywhere in the board window ends the program, as the end button does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // With window context the shortcut works whichever control in this window has the focus, but
    // not while another window, such as a dialog, is the active one.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &frmMap::cmdEnd_Click);

    Form_Load();
}

// Defined here, where cmMap.h is included, because destroying the unique_ptr's cmMap needs the
// complete type.
frmMap::~frmMap() = default;

// Places the command buttons in two columns, at 11280 and 12600, each 1215 wide, which leaves a
// gap of 105 twips. Each button made here has a counterpart in buildMenus connected to the same
// handler, so a change to a command's wiring belongs in both places.
void frmMap::buildPanel()
{
    using Controls::MakeButton;
    const qint32 blue = Controls::kButtonBlue;
    cmdMap = MakeButton(m_client, QStringLiteral("cmdMap"), QStringLiteral("マップ選択"), 11280, 240, 1215, 375, blue,
                        QStringLiteral("バトルに使用するマップを選択します。"));
    cmdEnd = MakeButton(m_client, QStringLiteral("cmdEnd"), QStringLiteral("状況終了"), 12600, 240, 1215, 375, blue,
                        QStringLiteral("このソフトを終了させます。"));
    cmdSave = MakeButton(m_client, QStringLiteral("cmdSave"), QStringLiteral("盤面保存"), 11280, 720, 1215, 375, blue,
                         QStringLiteral("現在の盤面を保存します。"));
    cmdLoad = MakeButton(m_client, QStringLiteral("cmdLoad"), QStringLiteral("盤面再現"), 12600, 720, 1215, 375, blue,
                         QStringLiteral("以前の盤面を読み出します。"));
    cmdMill = MakeButton(m_client, QStringLiteral("cmdMill"), QStringLiteral("捻り消去"), 11280, 1320, 1215, 375, blue,
                         QStringLiteral("機体の捻りのマーカーを全て消去します。"));
    cmdPoint = MakeButton(m_client, QStringLiteral("cmdPoint"), QStringLiteral("向き消去"), 12600, 1320, 1215, 375, blue,
                          QStringLiteral("機体の向きのマーカーを全て消去します。"));
    cmdClear = MakeButton(m_client, QStringLiteral("cmdClear"), QStringLiteral("全駒片付け"), 11280, 1800, 1215, 375, blue,
                          QStringLiteral("マップ上の全ての駒を片付けます。"));
    cmdErase = MakeButton(m_client, QStringLiteral("cmdErase"), QStringLiteral("指定駒片付け"), 12600, 1800, 1215, 375,
                          blue, QStringLiteral("指定した駒をマップ上から片付けます。"));
    cmdName = MakeButton(m_client, QStringLiteral("cmdName"), QStringLiteral("名前変更"), 11280, 2280, 1215, 375, blue,
                         QStringLiteral("リスト内の任意の機体の名前を変更します。"));
    cmdSet = MakeButton(m_client, QStringLiteral("cmdSet"), QStringLiteral("フォルダ設定"), 12600, 2280, 1215, 375, blue);
    cmdRegist = MakeButton(m_client, QStringLiteral("cmdRegist"), QStringLiteral("機体登録"), 11280, 2880, 1215, 375, blue,
                           QStringLiteral("機体にメックのデータを登録します。"));
    cmdData = MakeButton(m_client, QStringLiteral("cmdData"), QStringLiteral("データ参照"), 12600, 2880, 1215, 375, blue,
                         QStringLiteral("機体データを参照します。"));
    cmdDamage = MakeButton(m_client, QStringLiteral("cmdDamage"), QStringLiteral("損害適用"), 11280, 3360, 1215, 375, blue);

    // This is the window's own palette, not the client area's, which has been given a fixed grey.
    // The dark line with a light one below it reads as an engraved groove under the menu bar.
    const QPalette system = palette();
    SepLine1 = makeRule(m_client, QStringLiteral("SepLine1"), 0, 0, kClientWidth, system.color(QPalette::Dark));
    SepLine2 = makeRule(m_client, QStringLiteral("SepLine2"), 0, 15, kClientWidth, system.color(QPalette::Light));
    // The two black rules lie in the gaps between button groups: 1200 falls between the row ending
    // at 720 + 375 = 1095 and the one starting at 1320, and 2760 between 2655 and 2880.
    Line2 = makeRule(m_client, QStringLiteral("Line2"), 11280, 1200, 13800 - 11280, Qt::black);
    Line1 = makeRule(m_client, QStringLiteral("Line1"), 11280, 2760, 13800 - 11280, Qt::black);

    lstMech = new QListWidget(m_client);
    lstMech->setObjectName(QStringLiteral("lstMech"));
    Twips::Place(lstMech, 11280, 4440, 1215, 4380);

    Image1 = new QLabel(m_client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Twips::Place(Image1, 11640, 9000, 2130, 480);
    // The graphic is drawn to the label's size, so the label has to be placed first.
    Image1->setPixmap(titleGraphic(Image1->size()));

    connect(cmdEnd, &QPushButton::clicked, this, &frmMap::cmdEnd_Click);
    connect(cmdMap, &QPushButton::clicked, this, &frmMap::cmdMap_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmMap::cmdSave_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &frmMap::cmdLoad_Click);
    connect(cmdMill, &QPushButton::clicked, this, &frmMap::cmdMill_Click);
    connect(cmdPoint, &QPushButton::clicked, this, &frmMap::cmdPoint_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmMap::cmdClear_Click);
    connect(cmdErase, &QPushButton::clicked, this, &frmMap::cmdErase_Click);
    connect(cmdName, &QPushButton::clicked, this, &frmMap::cmdName_Click);
    connect(cmdSet, &QPushButton::clicked, this, &frmMap::cmdSet_Click);
    connect(cmdRegist, &QPushButton::clicked, this, &frmMap::cmdRegist_Click);
    connect(cmdData, &QPushButton::clicked, this, &frmMap::cmdData_Click);
    connect(cmdDamage, &QPushButton::clicked, this, &frmMap::cmdDamage_Click);
    connect(lstMech, &QListWidget::itemDoubleClicked, this, [this] { lstMech_DblClick(); });
}

void frmMap::buildMenus()
{
    // Adds one menu entry and connects it to a member function without arguments; the checked flag
    // that triggered carries is dropped. The action is returned so that the caller can keep it in
    // a member.
    auto item = [this](QMenu *menu, const QString &name, const QString &caption, void (frmMap::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    auto separator = [](QMenu *menu, const QString &name) { menu->addSeparator()->setObjectName(name); };

    QMenu *mnuMain = menuBar()->addMenu(QStringLiteral("メニュー"));
    mnuMain->setObjectName(QStringLiteral("mnuMain"));
    mnuMap = item(mnuMain, QStringLiteral("mnuMap"), QStringLiteral("マップ選択"), &frmMap::cmdMap_Click);
    separator(mnuMain, QStringLiteral("mnuSep1"));
    mnuSave = item(mnuMain, QStringLiteral("mnuSave"), QStringLiteral("盤面保存"), &frmMap::cmdSave_Click);
    mnuLoad = item(mnuMain, QStringLiteral("mnuLoad"), QStringLiteral("盤面再現"), &frmMap::cmdLoad_Click);
    separator(mnuMain, QStringLiteral("mnuSep2"));
    mnuEnd = item(mnuMain, QStringLiteral("mnuEnd"), QStringLiteral("状況終了"), &frmMap::cmdEnd_Click);

    QMenu *mnuMech = menuBar()->addMenu(QStringLiteral("メック"));
    mnuMech->setObjectName(QStringLiteral("mnuMech"));
    mnuMill = item(mnuMech, QStringLiteral("mnuMill"), QStringLiteral("捻り消去"), &frmMap::cmdMill_Click);
    mnuPoint = item(mnuMech, QStringLiteral("mnuPoint"), QStringLiteral("向き消去"), &frmMap::cmdPoint_Click);
    separator(mnuMech, QStringLiteral("mnuSep3"));
    mnuClear = item(mnuMech, QStringLiteral("mnuClear"), QStringLiteral("全駒片付け"), &frmMap::cmdClear_Click);
    mnuErase = item(mnuMech, QStringLiteral("mnuErase"), QStringLiteral("指定駒片付け"), &frmMap::cmdErase_Click);
    separator(mnuMech, QStringLiteral("mnuSep4"));
    mnuName = item(mnuMech, QStringLiteral("mnuName"), QStringLiteral("名前変更"), &frmMap::cmdName_Click);
    mnuSet = item(mnuMech, QStringLiteral("mnuSet"), QStringLiteral("フォルダ設定"), &frmMap::cmdSet_Click);

    QMenu *mnuKitai = menuBar()->addMenu(QStringLiteral("機体データ"));
    mnuKitai->setObjectName(QStringLiteral("mnuKitai"));
    mnuRegist = item(mnuKitai, QStringLiteral("mnuRegist"), QStringLiteral("機体登録"), &frmMap::cmdRegist_Click);
    mnuData = item(mnuKitai, QStringLiteral("mnuData"), QStringLiteral("データ参照"), &frmMap::cmdData_Click);
    mnuDamage = item(mnuKitai, QStringLiteral("mnuDamage"), QStringLiteral("損害適用"), &frmMap::cmdDamage_Click);
}

// Sets the starting state of the window and of the shared data in m_base. It needs lstMech, so it
// can run only after buildPanel.
void frmMap::Form_Load()
{
    m_base.gsFolder = SettingsFile::DecideWorkingFolder(m_platform.programFolder);
    move(0, 0);
    tRnd = 0;
    sMapFileName.clear();
    m_base.gsMapFile.clear();
    lstMech->clear();
    // The label counts from 1 while rows count from 0: row 0 ends in 1 and row 23 in 24.
    for (int i = 0; i < 24; ++i)
        lstMech->addItem(QStringLiteral("未設定") + QString::number(i + 1));
    lstMech->setCurrentRow(0);
    InitMechData(m_base);
    // The start board is no change: the previous run's autosave stays until the board changes.
    m_autosave.SetBaseline(buildLog().bytes);
}

// Needs both separator lines to exist; resizeEvent checks for them before calling.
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
    // Resize events can arrive before buildPanel has made the lines, and then there is nothing to
    // stretch.
    if (SepLine1)
        Form_Resize();
}

void frmMap::closeEvent(QCloseEvent *event)
{
    // No question and nothing saved: closing the board window ends the program.
    event->accept();
}

void frmMap::cmdEnd_Click()
{
    // Going through close() means that the button, the menu item and Escape end in closeEvent,
    // just as the title bar's close button does.
    close();
}

void frmMap::cmdSet_Click()
{
    // The dialog runs modally on the stack and its result is not read, so nothing in this window
    // is refreshed after it closes.
    frmDirSet dialog(m_base, m_platform, this);
    dialog.exec();
}

// Sees events of the objects this window is installed on as a filter, before they do. Returning
// true ends the event there, so the widget's own handling never acts on it as well; whatever
// matches no branch goes on to the base class.
bool frmMap::eventFilter(QObject *watched, QEvent *event)
{
    // The cast is valid for key events only, so this may be called only where isKey is true.
    const auto keyDown = [event] {
        const auto *key = static_cast<QKeyEvent *>(event);
        return ToVirtualKey(key->key(), key->modifiers(), key->nativeScanCode());
    };
    const bool isKey = event->type() == QEvent::KeyPress;
    // Tab keeps moving the focus between controls, as the platform does everywhere.
    if (isKey) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        // These keys must leave before the branches below, which consume every key press on the
        // map, the slider and the pieces. Tab would otherwise no longer leave those widgets.
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Escape)
            return QMainWindow::eventFilter(watched, event);
    }

    if (watched == picMap) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // Left gives 1, right gives 2, and any other button, side buttons included, gives 4.
            const int button = mouse->button() == Qt::LeftButton ? 1 : mouse->button() == Qt::RightButton ? 2 : 4;
            // Only the modifier state is wanted here, so key 0 is passed and the resulting key
            // code is ignored.
            const int shift = ToVirtualKey(0, mouse->modifiers()).Shift;
            // Taking the focus before the handler runs sends the key presses that follow to the
            // map's key branch below, unless the handler moves the focus on.
            picMap->setFocus(Qt::MouseFocusReason);
            // The position is in pixels relative to picMap itself, so the twips passed on count
            // from the map's corner and not from the visible part of it.
            picMap_MouseDown(button, shift, float(Twips::FromPixels(mouse->position().x())),
                             float(Twips::FromPixels(mouse->position().y())));
            return true;
        }
        if (isKey) {
            const VirtualKey vk = keyDown();
            picMap_KeyDown(vk.KeyCode, vk.Shift);
            return true;
        }
    }
    if (watched == picSlider && isKey) {
        const VirtualKey vk = keyDown();
        picSlider_KeyDown(vk.KeyCode, vk.Shift);
        return true;
    }
    if (isKey) {
        // The index in cmdMech is what tells the handler which piece had the focus, so the order
        // of that container matters.
        for (int i = 0; i < int(cmdMech.size()); ++i) {
            if (watched == cmdMech[i]) {
                const VirtualKey vk = keyDown();
                cmdMech_KeyDown(i, vk.KeyCode, vk.Shift);
                return true;
            }
        }
    }
    // The mouse wheel over the map moves the vertical scroll bar (with Shift, the horizontal
    // one) by its small change, through its value so that the scrolling handler runs.
    if (event->type() == QEvent::Wheel && (watched == picMap || watched == picFrame)) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint delta = wheel->angleDelta();
        // A wheel or touchpad that reports sideways movement alone scrolls horizontally even
        // without Shift.
        const bool horizontal = (wheel->modifiers() & Qt::ShiftModifier) || (delta.y() == 0 && delta.x() != 0);
        // With Shift held, the movement may be reported on either axis, so x is used when it is
        // not zero and y otherwise.
        const int notch = horizontal ? (delta.x() != 0 ? delta.x() : delta.y()) : delta.y();
        if (notch != 0) {
            QScrollBar *bar = horizontal ? hsMap : vsMap;
            // Only the sign counts: a delta of 120 moves the bar back by one singleStep, and -240
            // moves it forward by one, not two. The scroll bar itself keeps the value within its
            // range.
            const int steps = notch > 0 ? -1 : 1;
            bar->setValue(bar->value() + steps * bar->singleStep());
        }
        // Consumed even when the delta is zero and nothing moved, so that no other wheel handling
        // follows.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
