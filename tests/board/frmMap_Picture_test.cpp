/*
 * Saves the board as an image and checks the file pixel by pixel against what the map view paints.
 * Some tests go the user's way, through the menu, the picture dialog and a file dialog answered in
 * advance; others fill in a writer job themselves to set a byte bound or a stop flag. The helpers
 * first bring the board to a known state and zoom, then take reference pixels from the view. Tests
 * that expect no picture check for a message or a stopped outcome and, where a path was given,
 * that nothing was written.
 */
#include "core/board/BoardPicture.h"
#include "picture/MapPicture.h"
#include "picture/PictureRows.h"
#include "support/BoardDriver.h"
#include "support/ModalDriver.h"
#include "ui/board/BoardPictureWriter.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmPicture.h"
#include "ui/print/RunAside.h"

#include <QAction>
#include <QBuffer>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <atomic>
#include <cmath>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// The example map with its grid, and pieces placed about it with their markers turned.
void setUpBoard(BoardFixture &w, bool outline)
{
    // Map and grid go into the fixture's folder before the map is selected, the grid under the
    // map's full name plus ".grid". A check that fails in this helper returns from the helper
    // only, not from the calling test.
    const QString map = w.maps.filePath(u"map_hex.jpg"_s);
    QVERIFY(QFile::copy(QStringLiteral(GH_EXAMPLES "/map_hex.jpg"), map));
    QVERIFY(QFile::copy(QStringLiteral(GH_EXAMPLES "/map_hex.jpg.grid"), map + u".grid"_s));
    w.selectMap(map);
    // The grid commands may become enabled only after selectMap has returned, so this waits before
    // the outline is switched on.
    QTRY_VERIFY(w.action(u"mnuGridLines"_s)->isEnabled());
    if (outline)
        w.action(u"mnuGridLines"_s)->trigger();
    // Spot i and key i belong to piece i. The last two spots are only 10 by 15 pixels apart, so
    // neighbouring pieces and their drawing order take part in the comparison too.
    const QPoint spots[] = {{60, 70}, {140, 90}, {95, 150}, {300, 200}, {310, 215}};
    const Qt::Key facing[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5};
    for (int i = 0; i < 5; ++i) {
        w.place(i, spots[i]);
        // Keys act on the selected piece, so they must follow its placing at once. The plain digit
        // turns the facing marker, the shifted one the twist marker.
        w.key(facing[i]);
        w.key(Qt::Key_6, Qt::ShiftModifier);
    }
    // Gives one piece a colour other than the starting one and another a caption other than its
    // number, so a picture painted with the defaults would differ.
    EditBoard(w.base, [](Board &b) {
        b.state.pieces.edit(2).BackColor = 0x00FF8000;
        b.state.pieces.edit(3).Caption = u"Ｋ"_s;
    });
}

void setZoom(BoardFixture &w, double zoom)
{
    // The action's name carries the percentage: 0.25 becomes mnuZoom25. Only zooms that have such
    // a menu item can be passed.
    w.action(u"mnuZoom%1"_s.arg(int(std::lround(zoom * 100))))->trigger();
    QCOMPARE(w.board.Zoom(), zoom);
    // Zoomed out the view paints from the reduced copies once they are made; its first paint
    // asks for them (the window is not on a screen here).
    if (zoom <= 0.5) {
        w.picMap()->Picture().NeedCopies();
        QTRY_VERIFY_WITH_TIMEOUT(w.picMap()->Picture().CopiesComplete(), 20000);
    }
}

// What the map view shows of `area` (its pixels), counters and all.
QImage viewPixels(BoardFixture &w, const QRect &area)
{
    // Comparing two QImages also compares their formats, so both sides are brought to RGB32 first.
    return w.picMap()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// Saves the board picture through the menu with these choices into `path`.
void saveThroughMenu(BoardFixture &w, const QString &path, bool atZoom, bool inView, const QString &format,
                     double boundMb = 0)
{
    // The answer has to be queued before the menu runs, because the file dialog is asked while
    // trigger() is still under way.
    w.seams.fileDialog.choices = {path};
    bool seen = false;
    // Registered before the trigger, since the modal dialog holds up the calling code until it is
    // closed. The locals captured by reference are still alive then.
    WhenModalShown([&](QWidget *dialog) {
        auto *picture = qobject_cast<frmPicture *>(dialog);
        // An unexpected dialog is closed so that the test does not hang; seen stays false and the
        // last check fails.
        if (!picture) {
            dialog->close();
            return;
        }
        seen = true;
        picture->findChild<QRadioButton *>(atZoom ? u"optZoom"_s : u"optFull"_s)->setChecked(true);
        picture->findChild<QRadioButton *>(inView ? u"optView"_s : u"optWhole"_s)->setChecked(true);
        picture->findChild<QRadioButton *>(format)->setChecked(true);
        // A bound of 0 leaves the dialog's own value alone.
        if (boundMb > 0)
            picture->findChild<QDoubleSpinBox *>(u"txtBound"_s)->setValue(boundMb);
        QTest::mouseClick(picture->findChild<QPushButton *>(u"cmdOK"_s), Qt::LeftButton);
    });
    w.action(u"mnuPicture"_s)->trigger();
    QVERIFY(seen);
}

} // namespace

// Each test builds its own BoardFixture, so no board or folder carries over from one test to the
// next.
class frmMap_Picture_test : public QObject {
    Q_OBJECT
private slots:
    // Between the overview and the grid's items, which stay the menu's last.
    void menuItemBeforeTheGrid()
    {
        BoardFixture w;
        QAction *item = w.action(u"mnuPicture"_s);
        QVERIFY(item);
        QCOMPARE(item->text(), u"盤面を画像で保存…"_s);
        QStringList names;
        for (QAction *a : w.control<QMenu>(u"mnuView"_s)->actions())
            names << a->objectName();
        // Takes three names in a row, so an item slipped in between fails as well as a wrong
        // order.
        QCOMPARE(names.mid(names.indexOf(u"mnuOverview"_s), 3),
                 (QStringList{u"mnuOverview"_s, u"mnuSepPicture"_s, u"mnuPicture"_s}));
        QCOMPARE(names.mid(names.size() - 3), (QStringList{u"mnuSepGrid"_s, u"mnuGrid"_s, u"mnuGridLines"_s}));
    }

    // The picture's pixels are the map view's at the same zoom: picture, outline, markers and
    // counters.
    void sameAsTheView_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("outline");
        // Gives eight rows. At 25 and 50 % setZoom also waits for the reduced copies the view
        // paints from.
        for (const double zoom : {0.25, 0.5, 1.0, 2.0}) {
            for (const bool outline : {false, true})
                QTest::addRow("%d %%%s", int(zoom * 100), outline ? ", outline" : "") << zoom << outline;
        }
    }
    void sameAsTheView()
    {
        QFETCH(double, zoom);
        QFETCH(bool, outline);
        BoardFixture w;
        setUpBoard(w, outline);
        setZoom(w, zoom);
        w.picMap()->setFocus(); // no counter shows the focus
        const QRect whole(QPoint(0, 0), w.picMap()->size());
        const QString path = w.logs.filePath(u"board.png"_s);
        saveThroughMenu(w, path, true, false, u"optPng"_s);
        QVERIFY(w.shown().isEmpty());
        const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), whole.size());
        QVERIFY(saved == viewPixels(w, whole));
        // And as the painting itself gives it, off the window's thread or not.
        QVERIFY(BoardPictureWriter::Paint(w.picMap()->Scene(zoom), whole) == saved);
    }

    // At 100 % while the view shows another zoom: the view's own pixels at 100 %.
    void fullSizeFromAnotherZoom()
    {
        BoardFixture w;
        setUpBoard(w, true);
        setZoom(w, 1.0);
        w.picMap()->setFocus();
        // The reference must be taken before the zoom changes, as the view can no longer show it
        // afterwards.
        const QImage atFull = viewPixels(w, QRect(QPoint(0, 0), w.picMap()->size()));
        setZoom(w, 0.5);
        const QString path = w.logs.filePath(u"full.png"_s);
        saveThroughMenu(w, path, false, false, u"optPng"_s);
        QVERIFY(QImage(path).convertToFormat(QImage::Format_RGB32) == atFull);
    }

    // The part in view: what the viewport shows, at its place on the map.
    void partInView()
    {
        BoardFixture w;
        setUpBoard(w, true);
        setZoom(w, 2.0);
        // Scrolled both ways, so a picture wrongly cut from the map's top left corner would not
        // match.
        w.control<QScrollBar>(u"vsMap"_s)->setValue(40);
        w.control<QScrollBar>(u"hsMap"_s)->setValue(60);
        w.picMap()->setFocus();
        QWidget *frame = w.control<QWidget>(u"picFrame"_s);
        // The frame's corner in map pixels: with the map at (-60, -40) in the frame, this starts
        // at (60, 40). The intersection drops any part of the frame the map does not cover.
        const QRect shown = QRect(w.picMap()->mapFrom(frame, QPoint(0, 0)), frame->size()) & w.picMap()->rect();
        const QString path = w.logs.filePath(u"view.png"_s);
        saveThroughMenu(w, path, true, true, u"optPng"_s);
        const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(saved.size(), shown.size());
        QVERIFY(saved == viewPixels(w, shown));
    }

    // A JPEG kept within a size stays within it, at the best quality that does.
    void jpegWithinItsBound_data()
    {
        QTest::addColumn<qint64>("bound");
        for (const qint64 kb : {120, 200, 350, 600, 1024, 4096})
            QTest::addRow("%lld KB", kb) << kb * 1024;
    }
    void jpegWithinItsBound()
    {
        QFETCH(qint64, bound);
        BoardFixture w;
        setUpBoard(w, true);
        BoardPictureWriter::Job job;
        job.scene = w.picMap()->Scene(1.0);
        job.area = QRect(QPoint(0, 0), job.scene.size);
        job.format = BoardPicture::Format::JpegWithin;
        job.bound = bound;
        job.path = w.logs.filePath(u"bounded.jpg"_s);
        const BoardPictureWriter::Outcome out = BoardPictureWriter::Write(job);
        QVERIFY2(!out.failed, qPrintable(out.failed.value_or(QString())));
        const qint64 size = QFileInfo(job.path).size();
        QCOMPARE(size, out.bytes);
        QVERIFY2(size <= bound, qPrintable(u"%1 > %2"_s.arg(size).arg(bound)));
        QVERIFY(!QImage(job.path).isNull());
        // One step better would not have fitted.
        if (out.quality < BoardPicture::kHighestQuality) {
            QBuffer better;
            better.open(QIODevice::WriteOnly);
            // Encodes the same pixels in memory at the next quality up. This takes the size to
            // grow with the quality, so one step is enough to test; at the highest quality there
            // is none to try.
            const auto rows = PictureRows::Start(better, job.area.size(), PictureRows::Format::Jpeg, out.quality + 1);
            QVERIFY(rows->Write(BoardPictureWriter::Paint(job.scene, job.area)) && rows->Finish());
            QVERIFY(better.size() > bound);
        }
    }

    void boundTooSmallIsTold()
    {
        BoardFixture w;
        setUpBoard(w, false);
        const QString path = w.logs.filePath(u"tiny.jpg"_s);
        saveThroughMenu(w, path, false, false, u"optJpegWithin"_s, 0.05);
        QCOMPARE(w.shown().size(), 1);
        QVERIFY2(w.shown()[0].text.startsWith(u"画像を 52 KB 以下に収められません。"_s), qPrintable(w.shown()[0].text));
        // A refused save must not leave a file over the bound behind.
        QVERIFY(!QFileInfo::exists(path));
    }

    void plainJpeg()
    {
        BoardFixture w;
        setUpBoard(w, false);
        const QString path = w.logs.filePath(u"board.jpg"_s);
        saveThroughMenu(w, path, false, false, u"optJpeg"_s);
        QCOMPARE(w.calls().last().request.defaultExt, u"jpg"_s);
        // Only the size is compared, because JPEG does not keep pixels exactly.
        QCOMPARE(QImage(path).size(), w.picMap()->PictureSize());
    }

    // Stopped by the user, or by a new map about to replace the picture: no file is left.
    void stoppedWritesNothing_data()
    {
        QTest::addColumn<bool>("byTheMap");
        QTest::addColumn<int>("format");
        QTest::newRow("user, PNG") << false << int(BoardPicture::Format::Png);
        QTest::newRow("user, bounded JPEG") << false << int(BoardPicture::Format::JpegWithin);
        QTest::newRow("new map, PNG") << true << int(BoardPicture::Format::Png);
        QTest::newRow("new map, JPEG") << true << int(BoardPicture::Format::Jpeg);
    }
    void stoppedWritesNothing()
    {
        QFETCH(bool, byTheMap);
        QFETCH(int, format);
        BoardFixture w;
        setUpBoard(w, false);
        // Exactly one of the two stop signals is set in each row, and before Write begins, so the
        // result does not depend on timing or a second thread.
        std::atomic<bool> leaving{byTheMap};
        std::mutex lock;
        AsideProgress progress;
        progress.stop = !byTheMap;
        BoardPictureWriter::Job job;
        job.scene = w.picMap()->Scene(1.0);
        job.area = QRect(QPoint(0, 0), job.scene.size);
        job.format = BoardPicture::Format(format);
        job.bound = 1 << 20;
        job.path = w.logs.filePath(u"stopped.png"_s);
        job.leaving = &leaving;
        job.pictureLock = &lock;
        const BoardPictureWriter::Outcome out = BoardPictureWriter::Write(job, &progress);
        // A stop is reported apart from a failure, so it carries no error text.
        QVERIFY(out.stopped);
        QVERIFY(!out.failed);
        // Looks at the folder rather than at the path, so a partial file under another name would
        // be noticed too.
        QVERIFY(QDir(w.logs.path()).isEmpty());
    }

    void noMapIsTold()
    {
        BoardFixture w;
        // Triggered directly, because without a map a message has to come in place of both the
        // picture dialog and the file dialog.
        w.action(u"mnuPicture"_s)->trigger();
        QCOMPARE(w.shown().size(), 1);
        QCOMPARE(w.shown()[0].text, BoardPicture::NoMapText());
        QVERIFY(w.calls().isEmpty());
    }
};

QTEST_MAIN(frmMap_Picture_test)
#include "frmMap_Picture_test.moc"
