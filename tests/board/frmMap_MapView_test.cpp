#include "BoardWorld.h"

#include "core/common/TextFile.h"
#include "ui/board/MapSurface.h"
#include "ui/board/cmMap.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QScrollBar *bar(frmMap &board, const QString &name)
{
    return board.findChild<QScrollBar *>(name);
}

// Chooses `path` in the map dialog through the map button.

// Restores a log whose one header names `map` and no piece; the map dialogs that follow are
// answered with `mapChoices`. A map found nowhere opens the map dialog on its bare name.
void restoreLogNaming(BoardWorld &w, const QString &folder, const QString &map,
                      const QList<std::optional<QString>> &mapChoices)
{
    const QString log = folder + u"/preset.log"_s;
    QFile file(log);
    if (file.open(QIODevice::WriteOnly))
        file.write(TextFile::EncodeLines({map + u",0"_s}));
    file.close();
    w.seams.fileDialog.choices = {log};
    w.seams.fileDialog.choices += mapChoices;
    w.board.findChild<QPushButton *>(u"cmdLoad"_s)->click();
}

// A JPEG whose header reads well but whose data breaks off halfway; empty when it cannot be
// written.
QString WriteCutJpeg(const QString &path)
{
    QImage noisy(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, (y * 3) & 0xFF));
    QFile file(path);
    if (!noisy.save(path, "JPEG", 90) || !file.resize(file.size() / 2))
        return {};
    return path;
}

} // namespace

class frmMap_MapView_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_prog;
    QTemporaryDir m_maps;

private slots:
    void initTestCase()
    {
        // 10 twips a pixel, so that twips and pixels convert exactly.
        Twips::SetLogicalDpi(144);
    }

    void blankBeforeAnyPicture()
    {
        BoardWorld w(m_prog.path());
        MapSurface *picMap = w.picMap();
        QCOMPARE(picMap->Width, 10520.f);
        QCOMPARE(picMap->Height, 26700.f);
        QCOMPARE(picMap->size(), QSize(1052, 2670));
        QVERIFY(picMap->PictureSize().isEmpty());
        QCOMPARE(picMap->parentWidget()->objectName(), u"picFrame"_s);
        QCOMPARE(picMap->parentWidget()->size(), QSize(1052, 900));
        QVERIFY(w.base.board().mapFile.isEmpty());
    }

    void dialogSettings_data()
    {
        QTest::addColumn<QString>("gsFolder");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("initDir"); // "" stands for the program folder with "/"
        QTest::newRow("working folder, no preset") << u"/games/maps/"_s << QString() << u"/games/maps/"_s;
        QTest::newRow("working folder, preset") << u"/games/maps/"_s << u"forest.jpg"_s << u"/games/maps/"_s;
        QTest::newRow("no working folder") << QString() << QString() << QString();
    }
    void dialogSettings()
    {
        QFETCH(QString, gsFolder);
        QFETCH(QString, preset);
        QFETCH(QString, initDir);
        BoardWorld w(m_prog.path());
        w.base.gsFolder = gsFolder;
        // The one selection that opens on a preset is the restore's, for a map found nowhere.
        if (preset.isEmpty())
            w.board.findChild<QAction *>(u"mnuMap"_s)->trigger();
        else
            restoreLogNaming(w, m_maps.path(), preset, {std::nullopt});
        QCOMPARE(w.seams.fileDialog.calls.size(), preset.isEmpty() ? 1 : 2);
        const auto call = w.seams.fileDialog.calls.last();
        QVERIFY(!call.save);
        QCOMPARE(call.request.initDir, initDir.isEmpty() ? m_prog.path() + u'/' : initDir);
        QCOMPARE(call.request.title, u"戦闘マップ選択"_s);
        QCOMPARE(call.request.filter, u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s);
        QCOMPARE(call.request.filterIndex, 1);
        QCOMPARE(call.request.flags, 4096);
        QCOMPARE(call.request.fileName, preset);
        QCOMPARE(call.request.defaultExt, u"jpg"_s);
        // The preset is for that one opening only.
        w.board.findChild<QAction *>(u"mnuMap"_s)->trigger();
        QVERIFY(w.seams.fileDialog.calls.last().request.fileName.isEmpty());
        QCOMPARE(w.base.gsFolder, gsFolder);
    }

    // A cancel with a preset bare name returns that name and loads nothing; the restore that
    // handed it in then keeps the earlier map and its name.
    void presetBareNameCancelled()
    {
        BoardWorld w(m_prog.path());
        const QString first = WritePicture(m_maps.path(), u"first.jpg"_s, 800, 700);
        w.selectMap(first);
        restoreLogNaming(w, m_maps.path(), u"forest.jpg"_s, {std::nullopt});
        QCOMPARE(w.seams.fileDialog.calls.last().request.fileName, u"forest.jpg"_s);
        QCOMPARE(w.base.board().mapFile, first);
        QCOMPARE(w.picMap()->PictureSize(), QSize(800, 700));
        // The restore's own two messages, none from the map selection.
        QCOMPARE(w.seams.messages.shown.size(), 2);
        w.board.findChild<QAction *>(u"mnuMap"_s)->trigger();
        QVERIFY(w.seams.fileDialog.calls.last().request.fileName.isEmpty());
    }

    void cancelWithoutPreset_data()
    {
        QTest::addColumn<bool>("cancelError");
        QTest::newRow("plain cancel") << false;
        QTest::newRow("cancel error set by a save") << true;
    }
    void cancelWithoutPreset()
    {
        QFETCH(bool, cancelError);
        BoardWorld w(m_prog.path());
        const QString first = WritePicture(m_maps.path(), u"first.jpg"_s, 800, 700);
        w.selectMap(first);
        // Stands in for a board save, which leaves CancelError set on the shared dialog.
        const_cast<cmMap &>(w.board.FileDialog()).CancelError = cancelError;
        w.selectMap(std::nullopt);
        QCOMPARE(w.seams.messages.shown.size(), 1);
        const auto &shown = w.seams.messages.shown[0];
        QCOMPARE(shown.text, u"マップが選択されていません。"_s);
        QCOMPARE(shown.title, u"マップ選択"_s);
        QCOMPARE(shown.icon, MessageBoxSeam::Icon::Exclamation);
        QCOMPARE(shown.buttons, MessageBoxSeam::Buttons::Ok);
        QCOMPARE(w.base.board().mapFile, first);
        QCOMPARE(w.picMap()->PictureSize(), QSize(800, 700));
    }

    void choiceLoadsAtNaturalSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("jpeg") << u"a.jpg"_s << QByteArray("JPEG");
        QTest::newRow("png") << u"b.png"_s << QByteArray("PNG");
        QTest::newRow("bmp") << u"c.bmp"_s << QByteArray("BMP");
        QTest::newRow("png named .jpg") << u"d.jpg"_s << QByteArray("PNG");
    }
    void choiceLoadsAtNaturalSize()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        BoardWorld w(m_prog.path());
        const QString path = WritePicture(m_maps.path(), name, 1234, 987, format.constData());
        w.selectMap(path);
        MapSurface *picMap = w.picMap();
        QCOMPARE(picMap->PictureSize(), QSize(1234, 987));
        QCOMPARE(picMap->Width, 12340.f);
        QCOMPARE(picMap->Height, 9870.f);
        QCOMPARE(picMap->geometry(), QRect(0, 0, 1234, 987));
        QCOMPARE(w.base.board().mapFile, path);
        QVERIFY(w.board.FileDialog().FileName.isEmpty());
        QVERIFY(w.seams.messages.shown.isEmpty());
    }

    void exampleMap()
    {
        BoardWorld w(m_prog.path());
        w.selectMap(QStringLiteral(GH_EXAMPLES "/map_hex.jpg"));
        QCOMPARE(w.picMap()->PictureSize(), QSize(2112, 1632));
    }

    // Qt refuses pictures above 128 MB unless told otherwise; maps may be far larger.
    void pictureAboveQtsDefaultLimit()
    {
        BoardWorld w(m_prog.path());
        const QString path = WritePicture(m_maps.path(), u"huge.jpg"_s, 6000, 6000);
        w.selectMap(path);
        QVERIFY(w.seams.messages.shown.isEmpty());
        QCOMPARE(w.picMap()->PictureSize(), QSize(6000, 6000));
        QCOMPARE(w.picMap()->Height, 60000.f);
    }

    void unreadablePicture_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray jpegHead;
        {
            QFile f(WritePicture(m_maps.path(), u"head.jpg"_s, 64, 64));
            QVERIFY(f.open(QIODevice::ReadOnly));
            jpegHead = f.read(200);
        }
        QTest::newRow("text file") << QByteArray("this is no picture\r\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("jpeg header, garbage after") << jpegHead + QByteArray(4000, '\xA5');
        QTest::newRow("gif") << QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01"
                                           "\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                                           43);
    }
    // A chosen file that is no readable picture: a message, and the earlier map and its name stay.
    void unreadablePicture()
    {
        QFETCH(QByteArray, content);
        BoardWorld w(m_prog.path());
        const QString good = WritePicture(m_maps.path(), u"good.jpg"_s, 900, 800);
        w.selectMap(good);
        const QString bad = m_maps.path() + u"/bad.jpg"_s;
        {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        }
        w.selectMap(bad);
        QCOMPARE(w.seams.messages.shown.size(), 1);
        const auto &shown = w.seams.messages.shown[0];
        QCOMPARE(shown.title, u"マップ選択"_s);
        QCOMPARE(shown.icon, MessageBoxSeam::Icon::Exclamation);
        QCOMPARE(shown.buttons, MessageBoxSeam::Buttons::Ok);
        QVERIFY(shown.text.contains(bad));
        QCOMPARE(w.base.board().mapFile, good);
        QCOMPARE(w.picMap()->PictureSize(), QSize(900, 800));
        QCOMPARE(w.picMap()->Height, 8000.f);
    }

    // A map whose header reads well but whose data breaks off is found damaged while it is
    // decoded: the message of the map selection, and the earlier map and its name come back.
    void damagedWhileDecoding()
    {
        BoardWorld w(m_prog.path());
        const QString good = WritePicture(m_maps.path(), u"whole.jpg"_s, 900, 800);
        w.selectMap(good);
        const QString cut = WriteCutJpeg(m_maps.path() + u"/cut.jpg"_s);
        QVERIFY(!cut.isEmpty());

        w.selectMap(cut);
        QCOMPARE(w.seams.messages.shown.size(), 1);
        QCOMPARE(w.seams.messages.shown[0].title, u"マップ選択"_s);
        QCOMPARE(w.seams.messages.shown[0].icon, MessageBoxSeam::Icon::Exclamation);
        QVERIFY(w.seams.messages.shown[0].text.contains(cut));
        QCOMPARE(w.base.board().mapFile, good);
        QCOMPARE(w.picMap()->PictureSize(), QSize(900, 800));
        QCOMPARE(w.picMap()->Height, 8000.f);
    }

    // The earlier map is read again from its file after a damaged choice; when that file is
    // gone meanwhile, the message says so and no map is shown.
    void damagedWhileDecodingAndTheEarlierFileGone()
    {
        BoardWorld w(m_prog.path());
        const QString good = WritePicture(m_maps.path(), u"soon-gone.jpg"_s, 900, 800);
        w.selectMap(good);
        const QString cut = WriteCutJpeg(m_maps.path() + u"/cut-again.jpg"_s);
        QVERIFY(!cut.isEmpty());
        QVERIFY(QFile::remove(good));

        w.selectMap(cut);
        QCOMPARE(w.seams.messages.shown.size(), 1);
        const QString text = w.seams.messages.shown[0].text;
        QVERIFY(text.contains(cut));
        QVERIFY(text.contains(good));
        QVERIFY(text.contains(u"前のマップファイルも読み込めません。"_s));
        QVERIFY(text.endsWith(u"マップを表示しません。"_s));
        QVERIFY(w.picMap()->PictureSize().isEmpty());
    }

    // A second choice made while the first map still decodes wins: its picture and its name
    // stay, and the first never shows.
    void newerChoiceWins()
    {
        BoardWorld w(m_prog.path());
        QImage big(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < big.height(); ++y)
            for (int x = 0; x < big.width(); ++x)
                big.setPixel(x, y, qRgb((x * 5 + y) & 0xFF, (x ^ (y * 3)) & 0xFF, (y * 7) & 0xFF));
        const QString first = m_maps.path() + u"/first.jpg"_s;
        QVERIFY(big.save(first, "JPEG", 95));
        const QString second = WritePicture(m_maps.path(), u"second.jpg"_s, 640, 480);
        w.seams.fileDialog.choices = {first, second};
        auto *cmdMap = w.board.findChild<QPushButton *>(u"cmdMap"_s);
        cmdMap->click();
        cmdMap->click();
        auto *surface = w.picMap();
        QTRY_VERIFY_WITH_TIMEOUT(!surface->IsLoading(), 20000);
        QTest::qWait(50);
        QCOMPARE(surface->PictureSize(), QSize(640, 480));
        QCOMPARE(w.base.board().mapFile, second);
        QVERIFY(w.seams.messages.shown.isEmpty());
    }

    void scrolling_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("value");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        // 1500 × 1200 pixels: 15000 × 12000 twips against a 10520 × 9000 viewport.
        QTest::newRow("large, 0") << QSize(1500, 1200) << 0 << 0.f << 0.f;
        QTest::newRow("large, 50") << QSize(1500, 1200) << 50 << -2240.f << -1500.f;
        QTest::newRow("large, 100") << QSize(1500, 1200) << 100 << -4480.f << -3000.f;
        // 300 × 200 pixels: smaller than the viewport, so it moves right and down.
        QTest::newRow("small, 0") << QSize(300, 200) << 0 << 0.f << 0.f;
        QTest::newRow("small, 50") << QSize(300, 200) << 50 << 3760.f << 3500.f;
        QTest::newRow("small, 100") << QSize(300, 200) << 100 << 7520.f << 7000.f;
    }
    void scrolling()
    {
        QFETCH(QSize, pixels);
        QFETCH(int, value);
        QFETCH(float, left);
        QFETCH(float, top);
        BoardWorld w(m_prog.path());
        w.selectMap(WritePicture(m_maps.path(), u"s.jpg"_s, pixels.width(), pixels.height()));
        bar(w.board, u"hsMap"_s)->setValue(value);
        bar(w.board, u"vsMap"_s)->setValue(value);
        MapSurface *picMap = w.picMap();
        QCOMPARE(picMap->Left, left);
        QCOMPARE(picMap->Top, top);
        QCOMPARE(picMap->pos(), QPoint(Twips::ToPixels(left), Twips::ToPixels(top)));
        QCOMPARE(picMap->size(), pixels);
    }

    // A new map keeps the old offset and the scroll values until a scroll bar moves again.
    void newMapKeepsTheOffset()
    {
        BoardWorld w(m_prog.path());
        w.selectMap(WritePicture(m_maps.path(), u"one.jpg"_s, 1500, 1200));
        QScrollBar *vsMap = bar(w.board, u"vsMap"_s);
        vsMap->setValue(50);
        MapSurface *picMap = w.picMap();
        QCOMPARE(picMap->Top, -1500.f);
        w.selectMap(WritePicture(m_maps.path(), u"two.jpg"_s, 1500, 2100));
        QCOMPARE(picMap->Top, -1500.f);
        QCOMPARE(picMap->Height, 21000.f);
        QCOMPARE(vsMap->value(), 50);
        QCOMPARE(vsMap->minimum(), 0);
        QCOMPARE(vsMap->maximum(), 100);
        vsMap->setValue(51);
        QCOMPARE(picMap->Top, float(-12000.0 * 0.51));
    }

    // The wheel over the map moves the vertical bar one small step; with Shift the horizontal.
    void wheelScrolls()
    {
        BoardWorld w(m_prog.path());
        w.selectMap(WritePicture(m_maps.path(), u"w.jpg"_s, 1500, 1200));
        MapSurface *picMap = w.picMap();
        QWheelEvent down(QPointF(10, 10), picMap->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picMap, &down);
        QCOMPARE(bar(w.board, u"vsMap"_s)->value(), 1);
        QCOMPARE(picMap->Top, -30.f);
    }
};

QTEST_MAIN(frmMap_MapView_test)
#include "frmMap_MapView_test.moc"
