/*
 * Builds a small tool window whose single table lists the board's key and mouse actions. All the
 * work happens in the constructor: it fills a local list of text pairs, turns each pair into a
 * table row and then sizes the window from the table's measurements. The list is plain text with
 * no link to the handlers, so a changed shortcut has to be changed here by hand as well.
 */
#include "ui/help/frmKeys.h"

#include <QFont>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

frmKeys::frmKeys(QWidget *parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmKeys"));
    setWindowTitle(tr("キー操作"));

    // A heading has no action. The keys read as the handlers take them (the map's, the
    // counters' and the heat scale's, and the window's shortcuts).
    const std::vector<std::pair<QString, QString>> rows = {
        {tr("マップか駒にフォーカスがあるとき（リストで選んだ駒に働きます）"), QString()},
        {tr("1～6（数字キー）"), tr("向きのマーカーを1～6の方向へ（1が真上、時計回り）")},
        {tr("Shift＋1～6（数字キー）"), tr("捻りのマーカーを1～6の方向へ")},
        {tr("Ctrl＋1～6、Alt＋1～6"), tr("何もしません")},
        {tr("テンキー1～6（Num Lock オン）"), tr("向きのマーカーを1～6の方向へ")},
        {tr("Shift＋テンキー1～6、テンキー1～6（Num Lock オフ）"), tr("捻りのマーカーを1～6の方向へ")},
        {tr("End、↓、Page Down、←、→"), tr("捻りのマーカーを1、2、3、4、6の方向へ（Num Lock オフのテンキーと同じ）")},
        {tr("テンキー7（Num Lock オン）"), tr("熱を1上げます")},
        {tr("テンキー8（Num Lock オン）"), tr("熱を1下げます")},
        {tr("↑、Home、Page Up、テンキー7～9（Num Lock オフ）"), tr("何もしません")},
        {tr("Shift を押している間（グリッドがあるとき）"),
         tr("選んだ駒からマウスの下のヘクスまでの線と距離を表示します")},
        {tr("熱状態表にフォーカスがあるとき（ポインタ「→」をクリック）"), QString()},
        {tr("↑、テンキー＋"), tr("熱を1上げます")},
        {tr("↓、テンキー－"), tr("熱を1下げます")},
        {tr("テンキー7（Num Lock オン）、テンキー8（Num Lock オフ）"), tr("熱を1上げます")},
        {tr("テンキー8（Num Lock オン）、テンキー2（Num Lock オフ）"), tr("熱を1下げます")},
        {tr("マウス"), QString()},
        {tr("マップをクリック（どのボタンでも）"), tr("選んだ駒をそこに置きます（マーカーは駒の下に集まります）")},
        {tr("駒をクリック"), tr("その駒を選びます")},
        {tr("駒をドラッグ"), tr("マップ上で離すとそこへ置きます")},
        {tr("ドラッグをマップの外か元の位置で離す、ドラッグ中に Esc"), tr("何も動きません")},
        {tr("リストの駒をダブルクリック"), tr("その駒が見えるようにマップを縦にスクロールします")},
        {tr("ホイール"), tr("マップを縦にスクロールします（縦にマップ全体が見えているときは動きません）")},
        {tr("Shift＋ホイール"), tr("マップを横にスクロールします（横にマップ全体が見えているときは動きません）")},
        {tr("Ctrl＋ホイール"), tr("マウスの位置を中心に拡大・縮小します")},
        {tr("駒の上でマウスを止める（グリッドがあるとき）"),
         tr("名前、ヘクス、向きと、選んだ駒からの距離を表示します")},
        {tr("ウィンドウ"), QString()},
        {tr("Ctrl＋M"), tr("マップ選択")},
        {tr("Ctrl＋S"), tr("盤面保存")},
        {tr("Ctrl＋O"), tr("盤面再現")},
        {tr("Ctrl＋Z"), tr("元に戻す")},
        {tr("Ctrl＋Y、Ctrl＋Shift＋Z"), tr("やり直し")},
        {tr("Ctrl＋＋、Ctrl＋="), tr("拡大します")},
        {tr("Ctrl＋－"), tr("縮小します")},
        {tr("Ctrl＋0"), tr("100%で表示します")},
        {tr("Esc"), tr("このソフトを終了します（駒のドラッグ中はドラッグを取り消します）")},
        {tr("Tab、Shift＋Tab"), tr("次、前のコントロールへフォーカスを移します")},
    };

    tblKeys = new QTableWidget(int(rows.size()), 2, this);
    tblKeys->setObjectName(QStringLiteral("tblKeys"));
    tblKeys->setHorizontalHeaderLabels({tr("操作"), tr("働き")});
    tblKeys->verticalHeader()->hide();
    tblKeys->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblKeys->setSelectionMode(QAbstractItemView::NoSelection);
    // The table takes neither focus nor selection, so a click on the listing does not make it the
    // receiver of the keys it describes.
    tblKeys->setFocusPolicy(Qt::NoFocus);
    tblKeys->setWordWrap(false);
    QFont heading = tblKeys->font();
    heading.setBold(true);
    for (int row = 0; row < int(rows.size()); ++row) {
        auto *key = new QTableWidgetItem(rows[row].first);
        // An empty second text is the mark of a heading, so an action row must have a text of its
        // own or it would be drawn bold across both columns.
        if (rows[row].second.isEmpty()) {
            key->setFont(heading);
            tblKeys->setItem(row, 0, key);
            tblKeys->setSpan(row, 0, 1, 2);
            continue;
        }
        tblKeys->setItem(row, 0, key);
        tblKeys->setItem(row, 1, new QTableWidgetItem(rows[row].second));
    }
    // The fitting comes after the rows are filled and the headings are bold, since it measures the
    // items as they are then.
    tblKeys->resizeColumnsToContents();
    tblKeys->resizeRowsToContents();
    tblKeys->horizontalHeader()->setStretchLastSection(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tblKeys);

    // As large as the listing, as far as the screen allows (the board window keeps it on it).
    const QHeaderView *header = tblKeys->horizontalHeader();
    // The scroll bar's width is reserved even when the bar is not needed, so that its appearance
    // does not take room from the columns.
    int width = tblKeys->frameWidth() * 2 + tblKeys->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < 2; ++column)
        width += header->sectionSize(column);
    // The header's size hint is used because the window has not been shown and laid out yet.
    int height = tblKeys->frameWidth() * 2 + header->sizeHint().height();
    for (int row = 0; row < tblKeys->rowCount(); ++row)
        height += tblKeys->rowHeight(row);
    // Multiplying before dividing keeps the integer result meaningful: 1040 usable pixels give
    // 1040 * 9 / 10 = 936, while 9 / 10 alone would be 0. A taller listing scrolls; without a
    // screen the full height stands.
    if (const QScreen *shown = screen())
        height = std::min(height, shown->availableGeometry().height() * 9 / 10);
    resize(width, height);
}
