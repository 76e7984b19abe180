// The board window as it grows and beside what it opens: the panel of a maximised window, the
// windows opened beside the board, a map whole in view, the map dialog's filters, the help.
#include "BoardWorld.h"
#include "core/Version.h"
#include "picture/DecoderVersions.h"
#include "ui/board/MapSurface.h"
#include "ui/board/cmMap.h"
#include "ui/help/frmAbout.h"
#include "ui/help/frmKeys.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

using namespace Qt::StringLiterals;

namespace {

QScrollBar *bar(frmMap &board, const QString &name)
{
    return board.findChild<QScrollBar *>(name);
}

QWidget *client(frmMap &board)
{
    return board.centralWidget();
}

// A widget's rectangle on the screen.
QRect onScreen(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

void wheel(MapSurface *surface, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(5, 5);
    QWheelEvent event(at, surface->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &event);
}

} // namespace

class frmMap_Panel_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_maps;

private slots:
    void init() { Twips::SetLogicalDpi(144); }

    // At the layout's size every control stands where the layout puts it, and it comes back
    // there from a maximised window.
    void layoutSizeKeepsEveryPlace_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        const auto row = [](const char16_t *name, int left, int top, int width, int height) {
            QTest::newRow(QString::fromUtf16(name).toUtf8())
                << QString::fromUtf16(name) << QRect(left, top, width, height);
        };
        row(u"cmdMap", 11280, 240, 1215, 375);
        row(u"cmdEnd", 12600, 240, 1215, 375);
        row(u"cmdLoad", 12600, 720, 1215, 375);
        row(u"cmdName", 11280, 2280, 1215, 375);
        row(u"cmdDamage", 11280, 3360, 1215, 375);
        row(u"txtR", 11280, 3960, 735, 270);
        row(u"cmdPlus", 12120, 3840, 375, 255);
        row(u"lblHeat", 12840, 4200, 855, 255);
        row(u"lstMech", 11280, 4440, 1215, 4380);
        row(u"picSlider", 12720, 4440, 1095, 3975);
        row(u"Image1", 11640, 9000, 2130, 480);
        row(u"picFrame", 240, 240, 10520, 9000);
        row(u"vsMap", 10800, 240, 255, 9015);
        row(u"hsMap", 240, 9240, 10575, 255);
    }
    void layoutSizeKeepsEveryPlace()
    {
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        auto *control = w.board.findChild<QWidget *>(name);
        QVERIFY(control);
        const QRect expected = Twips::ToPixelRect(twips.x(), twips.y(), twips.width(), twips.height());
        QCOMPARE(control->geometry(), expected);
        w.board.showMaximized();
        QTRY_VERIFY(client(w.board)->width() > 1391);
        w.board.showNormal();
        QTRY_COMPARE(client(w.board)->size(), QSize(1391, 960));
        QCOMPARE(control->geometry(), expected);
        auto *list = w.lstMech();
        QVERIFY(!list->isWrapping());
        QCOMPARE(list->gridSize(), QSize());
    }

    // Maximised, the list shows every piece with its whole name; the map view keeps the rest.
    void maximisedListShowsEveryPiece_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::newRow("96 DPI") << 96.0;
        QTest::newRow("144 DPI") << 144.0;
    }
    void maximisedListShowsEveryPiece()
    {
        QFETCH(double, dpi);
        Twips::SetLogicalDpi(dpi);
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        EditBoard(w.base, [](Board &b) {
            b.names[0] = u"アトラス AS7-D"_s;
            b.names[5] = u"マローダー MAD-3R（中隊長）"_s;
            b.names[23] = u"ウォーハンマー WHM-6R"_s;
        });
        auto *list = w.lstMech();
        const auto shownWhole = [list](int i) {
            const QRect entry = list->visualItemRect(list->item(i));
            return list->viewport()->rect().contains(entry) &&
                   entry.width() >= list->fontMetrics().horizontalAdvance(list->item(i)->text());
        };
        QVERIFY(!shownWhole(23) || !shownWhole(5));

        w.board.showMaximized();
        QTRY_VERIFY(client(w.board)->width() > Twips::ToPixels(13905));
        QApplication::processEvents();
        for (int i = 0; i < 24; ++i)
            QVERIFY2(shownWhole(i), qPrintable(u"entry %1: %2"_s.arg(i + 1).arg(list->item(i)->text())));
        // The panel still lies beside the map view, at the window's right edge.
        QWidget *frame = w.picMap()->parentWidget();
        QVERIFY(bar(w.board, u"vsMap"_s)->geometry().right() < list->geometry().left());
        QVERIFY(frame->width() > Twips::ToPixels(10520));
        QVERIFY(w.control<QWidget>(u"picSlider"_s)->geometry().right() < client(w.board)->width());
        QVERIFY(!list->geometry().intersects(w.control<QWidget>(u"picSlider"_s)->geometry()));
        QVERIFY(!list->geometry().intersects(w.control<QWidget>(u"Image1"_s)->geometry()));

        // A longer name widens it again.
        EditBoard(w.base, [](Board &b) { b.names[2] = u"バトルマスター BLR-1G（第二中隊長機）"_s; });
        QVERIFY(shownWhole(2));
    }

    // The overview, the record, the grid set-up and the key listing open beside the board
    // window where the screen has room, else over its panel: never over the middle of the map,
    // never over the menu bar.
    void windowsBesideTheBoard_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("where"); // "right", "left" or "panel"
        const QStringList wheres{u"right"_s, u"left"_s, u"panel"_s};
        const QList<std::pair<QString, QString>> windows{{u"mnuOverview"_s, u"frmOverview"_s},
                                                         {u"mnuRecord"_s, u"frmRecord"_s},
                                                         {u"mnuGrid"_s, u"frmGrid"_s},
                                                         {u"mnuKeys"_s, u"frmKeys"_s}};
        for (const auto &[item, window] : windows)
            for (const QString &where : wheres)
                QTest::newRow(qPrintable(window + u", "_s + where)) << item << window << where;
    }
    void windowsBesideTheBoard()
    {
        QFETCH(QString, item);
        QFETCH(QString, window);
        QFETCH(QString, where);
        Twips::SetLogicalDpi(96);
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        w.selectMap(WritePicture(m_maps.path(), u"map.jpg"_s, 1200, 900));
        const QRect screen = w.board.screen()->availableGeometry();
        if (where == u"left"_s)
            w.board.move(screen.right() + 1 - w.board.frameGeometry().width(), 0);
        if (where == u"panel"_s) {
            w.board.showMaximized();
            QTRY_VERIFY(client(w.board)->width() > Twips::ToPixels(13905));
        }
        QTRY_VERIFY(where != u"left"_s || w.board.frameGeometry().right() == screen.right());
        w.action(item)->trigger();
        auto *opened = w.board.findChild<QWidget *>(window);
        QVERIFY(opened);
        QTRY_VERIFY(opened->isVisible());
        const QRect board = w.board.frameGeometry();
        const QRect placed = opened->frameGeometry();
        QVERIFY(screen.contains(placed));
        const QRect map = onScreen(w.picMap()->parentWidget());
        if (where == u"right"_s) {
            QCOMPARE(placed.left(), board.right() + 1);
            QCOMPARE(placed.top(), board.top());
        } else if (where == u"left"_s) {
            QCOMPARE(placed.right(), board.left() - 1);
            QCOMPARE(placed.top(), board.top());
        } else {
            const QRect area = onScreen(client(w.board));
            QCOMPARE(placed.right(), area.right());
            QCOMPARE(placed.top(), area.top());
            QVERIFY(!placed.contains(map.center()));
        }
        QVERIFY(placed.top() >= onScreen(client(w.board)).top() || !board.intersects(placed));
    }

    // A second window beside the board goes below the first, not over it.
    void windowsBesideEachOther()
    {
        Twips::SetLogicalDpi(96);
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        w.action(u"mnuOverview"_s)->trigger();
        w.action(u"mnuRecord"_s)->trigger();
        w.action(u"mnuKeys"_s)->trigger();
        const QRect overview = w.board.findChild<QWidget *>(u"frmOverview"_s)->frameGeometry();
        const QRect record = w.board.findChild<QWidget *>(u"frmRecord"_s)->frameGeometry();
        const QRect keys = w.board.findChild<QWidget *>(u"frmKeys"_s)->frameGeometry();
        QCOMPARE(overview.topLeft(), QPoint(w.board.frameGeometry().right() + 1, w.board.frameGeometry().top()));
        QCOMPARE(record.topLeft(), QPoint(overview.left(), overview.bottom() + 1));
        // The key listing has no room below them: it goes to the top beside the board again.
        QVERIFY(keys.height() > w.board.screen()->availableGeometry().bottom() - record.bottom());
        QCOMPARE(keys.topLeft(), overview.topLeft());
    }

    // Zoomed out or fitted, a map whole in view stands in the middle of the viewport with its
    // scroll bars disabled, and the wheel does not move it; at 100 % the scroll bars move it
    // as they always do.
    void wholeMapInTheMiddle_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("verticalOn");
        QTest::addColumn<bool>("horizontalOn");
        QTest::newRow("25 %") << u"mnuZoom25"_s << QSize(2000, 1600) << false << false;
        QTest::newRow("fit") << u"mnuZoomFit"_s << QSize(3000, 1000) << false << false;
        QTest::newRow("fit, a small map") << u"mnuZoomFit"_s << QSize(300, 200) << false << false;
        QTest::newRow("50 %, wide") << u"mnuZoom50"_s << QSize(4000, 600) << false << true;
        QTest::newRow("50 %, tall") << u"mnuZoom50"_s << QSize(600, 4000) << true << false;
        QTest::newRow("100 %, small") << u"mnuZoom100"_s << QSize(400, 300) << true << true;
    }
    void wholeMapInTheMiddle()
    {
        QFETCH(QString, zoom);
        QFETCH(QSize, picture);
        QFETCH(bool, verticalOn);
        QFETCH(bool, horizontalOn);
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        w.selectMap(WritePicture(m_maps.path(), u"map-%1x%2.jpg"_s.arg(picture.width()).arg(picture.height()),
                                 picture.width(), picture.height()));
        w.action(zoom)->trigger();
        MapSurface *surface = w.picMap();
        const QSize frame = surface->parentWidget()->size();
        QScrollBar *vs = bar(w.board, u"vsMap"_s);
        QScrollBar *hs = bar(w.board, u"hsMap"_s);
        QCOMPARE(vs->isEnabled(), verticalOn);
        QCOMPARE(hs->isEnabled(), horizontalOn);
        if (!verticalOn)
            QCOMPARE(vs->value(), 0);
        if (!horizontalOn)
            QCOMPARE(hs->value(), 0);
        if (!verticalOn)
            QCOMPARE(surface->y(), (frame.height() - surface->height()) / 2);
        if (!horizontalOn)
            QCOMPARE(surface->x(), (frame.width() - surface->width()) / 2);

        // The wheel moves a map only along a way it does not fit.
        const QPoint before = surface->pos();
        const int v = vs->value();
        const int h = hs->value();
        wheel(surface, QPoint(0, -120));
        wheel(surface, QPoint(0, -120), Qt::ShiftModifier);
        QCOMPARE(vs->value(), verticalOn ? v + 1 : 0);
        QCOMPARE(hs->value(), horizontalOn ? h + 1 : 0);
        if (!verticalOn)
            QCOMPARE(surface->y(), before.y());
        if (!horizontalOn)
            QCOMPARE(surface->x(), before.x());

        if (zoom == u"mnuZoom100"_s) {
            // At natural size a map smaller than the viewport moves down by up to the difference.
            vs->setValue(100);
            QCOMPARE(surface->Top, -(surface->Height - 9000.f));
        }
        // Zoomed in, a bar comes back where the map no longer fits.
        w.action(u"mnuZoom200"_s)->trigger();
        QCOMPARE(vs->isEnabled(), surface->height() > frame.height());
        QCOMPARE(hs->isEnabled(), surface->width() > frame.width());
    }

    // The map dialog keeps its filter first and offers every picture the program reads and all
    // files after it; the save and the restore keep their own filter alone.
    void mapDialogFilters()
    {
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        w.seams.fileDialog.choices.append(std::nullopt);
        w.button(u"cmdMap"_s)->click();
        QCOMPARE(w.calls().size(), 1);
        const FileDialogRequest &map = w.calls().last().request;
        QCOMPARE(map.filter, u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s);
        QCOMPARE(map.filterIndex, 1);
        QCOMPARE(map.moreFilters, QStringList({u"画像ファイル(*.jpg *.jpeg *.png *.bmp)|*.jpg;*.jpeg;*.png;*.bmp"_s,
                                               u"すべてのファイル(*)|*"_s}));
        QCOMPARE(w.board.FileDialog().Filter, u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s);

        w.seams.fileDialog.choices.append(std::nullopt);
        w.button(u"cmdSave"_s)->click();
        QCOMPARE(w.calls().size(), 2);
        QVERIFY(w.calls().last().request.moreFilters.isEmpty());
    }

    // The help comes after every other menu: the key listing beside the board, and the
    // program's name, version and libraries.
    void helpMenu()
    {
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        const QList<QAction *> menus = w.board.menuBar()->actions();
        QCOMPARE(menus.last()->text(), u"ヘルプ"_s);
        QStringList items;
        for (const QAction *a : menus.last()->menu()->actions())
            if (!a->isSeparator())
                items << a->text();
        QCOMPARE(items, QStringList({u"キー操作"_s, u"バージョン情報"_s}));
        QCOMPARE(w.action(u"mnuKeys"_s)->text(), u"キー操作"_s);
        QCOMPARE(w.action(u"mnuAbout"_s)->text(), u"バージョン情報"_s);
    }
    void aboutBox()
    {
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        QString name;
        QString libraries;
        QString title;
        WhenModalShown([&](QWidget *dialog) {
            title = dialog->windowTitle();
            name = dialog->findChild<QLabel *>(u"lblName"_s)->text();
            libraries = dialog->findChild<QLabel *>(u"lblLibraries"_s)->text();
            dialog->findChild<QPushButton *>(u"cmdOK"_s)->click();
        });
        w.action(u"mnuAbout"_s)->trigger();
        QCOMPARE(title, u"バージョン情報"_s);
        QCOMPARE(name, u"Gearhold Ver."_s + Version::Shown());
        const QStringList lines = libraries.split(u'\n');
        QCOMPARE(lines.value(1), u"Qt "_s + QString::fromLatin1(qVersion()));
        QVERIFY(lines.contains(u"libpng "_s + DecoderVersions::Png()));
        QVERIFY(lines.contains(u"libjpeg-turbo "_s + DecoderVersions::Jpeg()));
        QVERIFY(DecoderVersions::Png().startsWith(u"1."_s));
        QVERIFY(DecoderVersions::Jpeg().count(u'.') == 2);
        QCOMPARE(lines.size(), 5);
    }

    // The key listing names what the board's keys and mouse do, as its handlers do it.
    void keyListing_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("action");
        QTest::newRow("digits") << u"1～6（数字キー）"_s << u"向きのマーカーを1～6の方向へ（1が真上、時計回り）"_s;
        QTest::newRow("Shift") << u"Shift＋1～6（数字キー）"_s << u"捻りのマーカーを1～6の方向へ"_s;
        QTest::newRow("Ctrl, Alt") << u"Ctrl＋1～6、Alt＋1～6"_s << u"何もしません"_s;
        QTest::newRow("Num Lock on") << u"テンキー1～6（Num Lock オン）"_s << u"向きのマーカーを1～6の方向へ"_s;
        QTest::newRow("Num Lock off") << u"Shift＋テンキー1～6、テンキー1～6（Num Lock オフ）"_s
                                      << u"捻りのマーカーを1～6の方向へ"_s;
        QTest::newRow("heat up on the map") << u"テンキー7（Num Lock オン）"_s << u"熱を1上げます"_s;
        QTest::newRow("heat down on the map") << u"テンキー8（Num Lock オン）"_s << u"熱を1下げます"_s;
        QTest::newRow("heat scale up") << u"↑、テンキー＋"_s << u"熱を1上げます"_s;
        QTest::newRow("range") << u"Shift を押している間（グリッドがあるとき）"_s
                               << u"選んだ駒からマウスの下のヘクスまでの線と距離を表示します"_s;
        QTest::newRow("drag") << u"駒をドラッグ"_s << u"マップ上で離すとそこへ置きます"_s;
        QTest::newRow("zoom") << u"Ctrl＋ホイール"_s << u"マウスの位置を中心に拡大・縮小します"_s;
        QTest::newRow("undo") << u"Ctrl＋Z"_s << u"元に戻す"_s;
        QTest::newRow("redo") << u"Ctrl＋Y、Ctrl＋Shift＋Z"_s << u"やり直し"_s;
        QTest::newRow("Escape") << u"Esc"_s << u"このソフトを終了します（駒のドラッグ中はドラッグを取り消します）"_s;
    }
    void keyListing()
    {
        QFETCH(QString, keys);
        QFETCH(QString, action);
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        w.action(u"mnuKeys"_s)->trigger();
        auto *listing = w.board.findChild<frmKeys *>(u"frmKeys"_s);
        QVERIFY(listing);
        QVERIFY(listing->isVisible());
        QVERIFY(!listing->isModal());
        QCOMPARE(listing->windowTitle(), u"キー操作"_s);
        QTableWidget *table = listing->tblKeys;
        int found = -1;
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0) && table->item(row, 0)->text() == keys)
                found = row;
        QVERIFY2(found >= 0, qPrintable(keys));
        QCOMPARE(table->item(found, 1)->text(), action);
        // Every key shows whole.
        QVERIFY(table->columnWidth(0) >= table->fontMetrics().horizontalAdvance(keys));
        // Opened again, it is the same window.
        w.action(u"mnuKeys"_s)->trigger();
        QCOMPARE(w.board.findChildren<frmKeys *>().size(), 1);
    }

    // The empty map view says how a map is opened; the line lets a click through to the map,
    // and goes once a map is shown.
    void emptyMapLine()
    {
        QTemporaryDir prog;
        BoardWorld w(prog.path());
        w.board.show();
        auto *line = w.control<QLabel>(u"lblNoMap"_s);
        QVERIFY(line);
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), u"「マップ選択」でマップを開きます。"_s);
        QWidget *frame = w.picMap()->parentWidget();
        QCOMPARE(line->geometry().center().x(), frame->rect().center().x());
        QVERIFY(std::abs(line->geometry().center().y() - frame->rect().center().y()) <= 1);
        QCOMPARE(frame->childAt(line->geometry().center()), w.picMap());
        w.selectMap(WritePicture(m_maps.path(), u"shown.jpg"_s, 800, 600));
        QVERIFY(!line->isVisible());
    }
};

QTEST_MAIN(frmMap_Panel_test)
#include "frmMap_Panel_test.moc"
