/*
 * Checks how a filter string becomes a Qt name filter, then drives the real file dialog and
 * measures what it shows. ShowOpen blocks while its dialog is open, so each dialog test first
 * queues a zero timer; it fires inside the dialog's own event loop, waits for the folder to be
 * read, takes its measurements and rejects the dialog. The dialog's look is saved in the user
 * settings and carried from one opening to the next, so each dialog test clears those settings
 * before it starts.
 */
#include "platform/FileDialogSeam.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

class FileDialogSeam_test : public QObject {
    Q_OBJECT
private slots:
    void nameFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // A text that already names its pattern comes back unchanged instead of naming it twice.
        QTest::newRow("map filter names its pattern") << u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s << u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)"_s;
        QTest::newRow("log filter") << u"ﾛｸﾞﾌｧｲﾙ(*.log)|*.log"_s << u"ﾛｸﾞﾌｧｲﾙ(*.log)"_s;
        QTest::newRow("plain text gets the pattern") << u"Maps|*.jpg"_s << u"Maps (*.jpg)"_s;
        // Qt separates patterns by spaces, so the semicolon has to be replaced:
        // "Pictures|*.jpg;*.png" becomes "Pictures (*.jpg *.png)".
        QTest::newRow("several patterns") << u"Pictures|*.jpg;*.png"_s << u"Pictures (*.jpg *.png)"_s;
        QTest::newRow("no bar") << u"*.jpg"_s << u"*.jpg"_s;
    }
    void nameFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(QtNameFilter(filter), expected);
    }

    // The real dialog opens large enough for its columns, in the folder it is asked for, and
    // the next opening brings back the size and column widths the user left it with.
    void dialogKeepsItsLook()
    {
        // Test mode turns QStandardPaths to test folders, so it is switched on before the first
        // QSettings is made. Clearing then drops a size or column width left by an earlier test or
        // run, which would change the first opening.
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QSettings::IniFormat, QSettings::UserScope, u"gearhold"_s, u"gearhold"_s).clear();
        // Two folders, so that the second opening can show that size and widths come back while
        // the folder does not.
        QTemporaryDir first;
        QTemporaryDir second;
        // The same name and length in both folders, so that the entries ask for about the same
        // widths. The 123456 bytes give the size column a text of some length.
        for (const QString &folder : {first.path(), second.path()}) {
            QFile file(folder + u"/ﾏｯﾌﾟ_森林地帯_大型版.jpg"_s);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(123456, 'x'));
        }
        // What one opening looked like before it was changed; widths and needed run in parallel,
        // one entry a column. All of it stays empty if the dialog was not found or its folder
        // never filled.
        struct Seen {
            QSize size;
            QString folder;
            QList<int> widths;
            QList<int> needed;
        };
        // Opens the dialog on `folder`, looks at it once its folder is read, then `change`s it
        // and cancels.
        auto open = [](const QString &folder, const std::function<void(QFileDialog *, QTreeView *)> &change) {
            Seen seen;
            // Capturing by reference works because ShowOpen below does not return before the
            // dialog is closed, and the locals outlive that call.
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                // Qt's own dialog gives its detail list this object name; a native dialog would
                // have no such child.
                auto *tree = dialog->findChild<QTreeView *>(u"treeView"_s);
                // The file model reads folders in another thread, so the list is empty at first.
                // If it stays so, the dialog is still rejected, since ShowOpen would otherwise
                // never return.
                if (!QTest::qWaitFor([tree] { return tree->model()->rowCount(tree->rootIndex()) > 0; }))
                    return dialog->reject();
                // What the file's entry needs in each column: its text, and in the first its icon.
                auto needed = [tree](int column) {
                    const QString text = tree->model()->index(0, column, tree->rootIndex()).data().toString();
                    // For a text 200 pixels wide and a 16 pixel icon the name column needs 200 +
                    // 16 + 4 + 6 = 226; in the other columns a text of 60 needs 66.
                    return tree->fontMetrics().horizontalAdvance(text) +
                           (column == 0 ? tree->iconSize().width() + 4 : 0) + 6;
                };
                // The columns are fitted once the entries are in; the user changes them after.
                QTest::qWait(300);
                // All measurements come before the change, so that they describe the dialog as it
                // opened.
                seen.size = dialog->size();
                seen.folder = dialog->directory().absolutePath();
                for (int column = 0; column < 4; ++column) {
                    seen.widths << tree->header()->sectionSize(column);
                    seen.needed << needed(column);
                }
                // The change has to be made while the dialog is still open: rejecting it ends
                // ShowOpen, and the look it is left with is what the next opening must bring back.
                change(dialog, tree);
                dialog->reject();
            });
            QtFileDialog seam;
            FileDialogRequest request;
            request.initDir = folder;
            request.title = u"戦闘マップ選択"_s;
            request.filter = u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s;
            request.flags = 4096;
            const bool cancelled = !seam.ShowOpen(nullptr, request).has_value();
            return std::pair{seen, cancelled};
        };

        // Uneven numbers, unlikely to come up as a default or a fitted width, so finding them
        // again means they were saved and restored. The dialog is cancelled, so the look must be
        // kept even when no file is chosen.
        const auto [before, cancelled] = open(first.path(), [](QFileDialog *dialog, QTreeView *tree) {
            dialog->resize(901, 601);
            tree->header()->resizeSection(0, 333);
        });
        QVERIFY(cancelled);
        QCOMPARE(before.folder, first.path());
        // Checked before the widths are indexed below.
        QCOMPARE(before.widths.size(), 4);
        for (int column = 0; column < 4; ++column)
            QVERIFY2(
                before.widths[column] >= before.needed[column],
                qPrintable(u"column %1: %2 < %3"_s.arg(column).arg(before.widths[column]).arg(before.needed[column])));
        // All four columns fit across the dialog without scrolling.
        QVERIFY(before.size.width() >= before.widths[0] + before.widths[1] + before.widths[2] + before.widths[3]);

        const auto [after, cancelledAgain] = open(second.path(), [](QFileDialog *, QTreeView *) {});
        QCOMPARE(after.size, QSize(901, 601));
        QCOMPARE(after.widths[0], 333);
        // The three columns the user did not touch keep their fitted widths.
        QCOMPARE(after.widths.mid(1), before.widths.mid(1));
        // Its starting folder is still the one asked for.
        QCOMPARE(after.folder, second.path());
        // A new QSettings object reads the value back. A missing key gives an invalid size, which
        // counts as empty.
        QVERIFY(!QSettings(QSettings::IniFormat, QSettings::UserScope, u"gearhold"_s, u"gearhold"_s)
                     .value(u"FileDialog/size"_s)
                     .toSize()
                     .isEmpty());
    }

    // The map dialog lists its own filter first, then every picture the program reads and all
    // files; a picture's name in any case counts. Its name column takes the width the dialog
    // has free, so that a long name shows whole.
    void mapDialogFiltersAndNames_data()
    {
        // The index of the filter to select, in the order the dialog lists them.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("shown");
        // The long name stands last in every row, because the test takes it from there.
        const QString longName = u"ﾏｯﾌﾟ_森林地帯_大型版_第二版_夜戦用の山岳と河川.jpg"_s;
        QTest::newRow("map files") << 0 << QStringList{u"a.JPG"_s, longName};
        QTest::newRow("pictures") << 1 << QStringList{u"a.JPG"_s, u"b.png"_s, u"c.Jpeg"_s, u"e.BMP"_s, longName};
        QTest::newRow("all files") << 2 << QStringList{u"a.JPG"_s, u"b.png"_s, u"c.Jpeg"_s,
                                                       u"d.txt"_s, u"e.BMP"_s, longName};
    }
    void mapDialogFiltersAndNames()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, shown);
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QSettings::IniFormat, QSettings::UserScope, u"gearhold"_s, u"gearhold"_s).clear();
        QTemporaryDir folder;
        // Taken before shown is sorted further down.
        const QString longName = shown.last();
        // All six files exist in every row, so a name missing from the list was left out by the
        // filter.
        for (const QString &name : {u"a.JPG"_s, u"b.png"_s, u"c.Jpeg"_s, u"d.txt"_s, u"e.BMP"_s, longName}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        // The results are carried out of the timer and compared after the dialog has closed. A
        // failing QCOMPARE inside the lambda would leave only the lambda, with the dialog still
        // open.
        QStringList filters;
        QStringList listed;
        int nameWidth = 0;
        int nameNeeded = 0;
        int columnsWidth = 0;
        int viewWidth = 0;
        int lastWidth = 0;
        int lastNeeded = 0;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            filters = dialog->nameFilters();
            dialog->selectNameFilter(filters.value(filter));
            auto *tree = dialog->findChild<QTreeView *>(u"treeView"_s);
            // Filtering happens later than the selection, so this waits for the exact number of
            // rows. A timeout is not checked here: the list comparison below then fails and shows
            // what was listed.
            QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) == shown.size(); }, 3000);
            // Time for the columns to be fitted to the entries now shown.
            QTest::qWait(300);
            for (int row = 0; row < tree->model()->rowCount(tree->rootIndex()); ++row)
                listed << tree->model()->index(row, 0, tree->rootIndex()).data().toString();
            nameWidth = tree->header()->sectionSize(0);
            nameNeeded = tree->fontMetrics().horizontalAdvance(longName) + tree->iconSize().width() + 4 + 6;
            for (int column = 0; column < tree->header()->count(); ++column)
                columnsWidth += tree->header()->sectionSize(column);
            viewWidth = tree->viewport()->width();
            const int last = tree->header()->count() - 1;
            lastWidth = tree->header()->sectionSize(last);
            // QTreeView makes sizeHintForColumn protected, while QAbstractItemView has it public,
            // hence the cast. The column needs the wider of its contents and its header caption.
            lastNeeded = std::max(static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(last),
                                  tree->header()->sectionSizeHint(last));
            dialog->reject();
        });
        QtFileDialog seam;
        FileDialogRequest request;
        request.initDir = folder.path();
        request.title = u"戦闘マップ選択"_s;
        request.filter = u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s;
        request.moreFilters = {u"画像ファイル(*.jpg *.jpeg *.png *.bmp)|*.jpg;*.jpeg;*.png;*.bmp"_s,
                               u"すべてのファイル(*)|*"_s};
        request.flags = 4096;
        QVERIFY(!seam.ShowOpen(nullptr, request).has_value());
        // The part after each bar is gone, and the request's own filter comes before the further
        // ones.
        QCOMPARE(filters, QStringList({u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)"_s, u"画像ファイル(*.jpg *.jpeg *.png *.bmp)"_s,
                                       u"すべてのファイル(*)"_s}));
        // Only which files are shown matters here, not the order the dialog puts them in.
        listed.sort();
        shown.sort();
        QCOMPARE(listed, shown);
        QVERIFY2(nameWidth >= nameNeeded, qPrintable(u"%1 < %2"_s.arg(nameWidth).arg(nameNeeded)));
        // What is left over beside the columns is the name column's, not the last column's.
        QCOMPARE(columnsWidth, viewWidth);
        // Exactly what it needs: a last column stretched over the free width would be wider and
        // fail.
        QCOMPARE(lastWidth, lastNeeded);
    }

    // A name column left narrower than its names, from an earlier opening, takes the width the
    // dialog has free the next time, as far as the names need.
    void cutNamesTakeTheFreeWidth()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QSettings::IniFormat, QSettings::UserScope, u"gearhold"_s, u"gearhold"_s).clear();
        QTemporaryDir folder;
        const QString longName = u"ﾏｯﾌﾟ_森林地帯_大型版_第二版_夜戦用の山岳と河川.jpg"_s;
        QFile file(folder.filePath(longName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Runs one opening and hands its list to look just before cancelling. Both openings use
        // the same folder, so only the saved look differs between them.
        const auto open = [&](const std::function<void(QTreeView *)> &look) {
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                auto *tree = dialog->findChild<QTreeView *>(u"treeView"_s);
                QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) == 1; }, 3000);
                QTest::qWait(300);
                look(tree);
                dialog->reject();
            });
            QtFileDialog seam;
            FileDialogRequest request;
            request.initDir = folder.path();
            request.filter = u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s;
            request.flags = 4096;
            QVERIFY(!seam.ShowOpen(nullptr, request).has_value());
        };
        int needed = 0;
        open([&](QTreeView *tree) {
            // Measured first, then the column is cut to 60 pixels, and the dialog closes with that
            // width as the one to remember.
            needed = tree->fontMetrics().horizontalAdvance(longName) + tree->iconSize().width() + 4 + 6;
            tree->header()->resizeSection(0, 60);
        });
        int width = 0;
        int free = 0;
        open([&](QTreeView *tree) {
            width = tree->header()->sectionSize(0);
            // The width left for names beside the other columns: a viewport of 700 with others of
            // 80, 90 and 130 leaves 400.
            free = tree->viewport()->width();
            for (int column = 1; column < tree->header()->count(); ++column)
                free -= tree->header()->sectionSize(column);
        });
        // Shows that the first look did run and that 60 pixels really cut the name; otherwise the
        // next check would prove nothing.
        QVERIFY(needed > 60);
        QVERIFY2(width >= needed, qPrintable(u"%1 < %2"_s.arg(width).arg(needed)));
        // The name column grew only into free width, so the columns together do not reach past the
        // view.
        QVERIFY(free >= width);
    }
};

// The dialogs are widgets and need a full QApplication, which this main creates.
QTEST_MAIN(FileDialogSeam_test)
#include "FileDialogSeam_test.moc"
