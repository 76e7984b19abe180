#pragma once

// The yardstick of the board window's first paint that does the same text work: a plain
// QMainWindow with the board window's menu bar and menu items, its panel's button captions,
// its turn box, its heat scale's caption and its piece list's 24 entries, each where the board
// window has it, at the board window's size, in plain Qt widgets. It leaves out what is the
// board window's own making: the map view and its scroll bars, the painted heat scale, the
// coloured buttons, the title picture, the hidden counters. The caller sets the interface font
// first, as the program does.
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <cmath>
#include <memory>

namespace BoardTexts {

// The board window's layout is in twips; its font is laid out for 96 DPI, 15 twips a pixel.
inline int Pixels(double twips)
{
    return int(std::lround(twips / 15.0));
}

inline void Place(QWidget *widget, double left, double top, double width, double height)
{
    const int x = Pixels(left), y = Pixels(top);
    widget->setGeometry(x, y, Pixels(left + width) - x, Pixels(top + height) - y);
}

inline std::unique_ptr<QMainWindow> Window()
{
    auto window = std::make_unique<QMainWindow>();
    window->setWindowTitle(QStringLiteral("Gearhold Ver.1.21β"));
    auto *client = new QWidget(window.get());
    client->setMinimumSize(Pixels(13905), Pixels(9600));
    window->setCentralWidget(client);

    struct Button {
        const char16_t *caption;
        double left, top, width, height;
    };
    static const Button buttons[] = {
        {u"マップ選択", 11280, 240, 1215, 375},  {u"状況終了", 12600, 240, 1215, 375},
        {u"盤面保存", 11280, 720, 1215, 375},    {u"盤面再現", 12600, 720, 1215, 375},
        {u"捻り消去", 11280, 1320, 1215, 375},   {u"向き消去", 12600, 1320, 1215, 375},
        {u"全駒片付け", 11280, 1800, 1215, 375}, {u"指定駒片付け", 12600, 1800, 1215, 375},
        {u"名前変更", 11280, 2280, 1215, 375},   {u"フォルダ設定", 12600, 2280, 1215, 375},
        {u"機体登録", 11280, 2880, 1215, 375},   {u"データ参照", 12600, 2880, 1215, 375},
        {u"損害適用", 11280, 3360, 1215, 375},   {u"＋", 12120, 3840, 375, 255},
        {u"－", 12120, 4080, 375, 255},
    };
    for (const Button &b : buttons)
        Place(new QPushButton(QString::fromUtf16(b.caption), client), b.left, b.top, b.width, b.height);

    auto *turn = new QLineEdit(QStringLiteral("Start"), client);
    Place(turn, 11280, 3960, 735, 270);
    turn->setEnabled(false);
    Place(new QLabel(QStringLiteral("熱状態表"), client), 12840, 4200, 855, 255);
    // The heat scale's pointer, whose caption is the arrow.
    Place(new QPushButton(QStringLiteral("→"), client), 12720 + 120, 4440 + 3600, 495, 260);

    auto *list = new QListWidget(client);
    Place(list, 11280, 4440, 1215, 4380);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 1; i <= 24; ++i)
        list->addItem(QStringLiteral("未設定%1").arg(i));
    list->setCurrentRow(0);

    const auto menu = [&](const char16_t *title, std::initializer_list<const char16_t *> items) {
        QMenu *m = window->menuBar()->addMenu(QString::fromUtf16(title));
        for (const char16_t *item : items) {
            if (*item)
                m->addAction(QString::fromUtf16(item));
            else
                m->addSeparator();
        }
        return m;
    };
    QMenu *main = menu(u"メニュー", {u"マップ選択", u"", u"盤面保存", u"盤面再現", u"", u"状況終了"});
    main->actions().at(0)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    main->actions().at(2)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    main->actions().at(3)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    menu(u"メック", {u"捻り消去", u"向き消去", u"", u"全駒片付け", u"指定駒片付け", u"", u"名前変更", u"フォルダ設定"});
    menu(u"機体データ", {u"機体登録", u"データ参照", u"損害適用"});
    QMenu *edit = menu(u"編集", {u"元に戻す", u"やり直し", u"", u"行動記録"});
    edit->actions().at(0)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    edit->actions().at(0)->setEnabled(false);
    edit->actions().at(1)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    edit->actions().at(1)->setEnabled(false);
    QMenu *view = menu(
        u"表示", {u"25%", u"50%", u"100%", u"200%", u"全体表示", u"", u"全体図", u"", u"グリッド設定", u"グリッド線"});
    view->actions().at(2)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

    window->resize(client->minimumWidth(), client->minimumHeight() + window->menuBar()->sizeHint().height());
    return window;
}

} // namespace BoardTexts
