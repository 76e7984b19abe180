// When the board takes a new map's name: only once its picture is whole. Until then the board,
// a save, the autosave on disk (what a crash mid-decode leaves), the history and the record
// name the earlier map; a picture found damaged while it decodes leaves them as they were.
#include "../board/BoardWorld.h"

#include "core/boardlog/BoardLogFormat.h"
#include "core/common/TextFile.h"
#include "ui/board/MapSurface.h"
#include "ui/widgets/Twips.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A noisy JPEG large enough to take a while to decode; cut in half, it is found damaged only
// halfway through its rows.
QString WriteSlowJpeg(const QString &folder, const QString &name, bool cut)
{
    QImage noisy(3000, 2400, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(noisy.scanLine(y));
        for (int x = 0; x < noisy.width(); ++x)
            row[x] = qRgb((x * 7 + y) & 0xFF, (x ^ (y * 3)) & 0xFF, (y * 5 + x * x) & 0xFF);
    }
    const QString path = folder + u'/' + name;
    if (!noisy.save(path, "JPEG", 95))
        return {};
    QFile file(path);
    if (cut && !file.resize(file.size() / 2))
        return {};
    return path;
}

// The map a board log names, as the restore reads it from the first line.
QString MapOfLog(const QByteArray &bytes)
{
    return BoardLogFormat::CutHeaderLine(TextFile::DecodeLines(bytes).value(0)).header.map;
}

struct Fixture : BoardFixture {
    QString earlier;

    Fixture()
    {
        board.show();
        earlier = WritePicture(maps.path(), u"earlier.jpg"_s, 400, 300);
        selectMap(earlier);
        place(0, QPoint(60, 80));
        shown().clear();
    }
    QString autosavePath() const { return prog.filePath(u"autosave.log"_s); }
    QString autosavedMap() const { return MapOfLog(ContentOf(autosavePath())); }
    QStringList record() const { return RecordTexts(base.session.record()); }
    void clickWithChoices(const QString &button, const QList<std::optional<QString>> &choices)
    {
        seams.fileDialog.choices = choices;
        this->button(button)->click();
    }
};

} // namespace

class frmMap_MapName_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_pictures;
    QString m_slow;
    QString m_cut;

private slots:
    void initTestCase()
    {
        Twips::SetLogicalDpi(144);
        m_slow = WriteSlowJpeg(m_pictures.path(), u"slow.jpg"_s, false);
        m_cut = WriteSlowJpeg(m_pictures.path(), u"cut.jpg"_s, true);
        QVERIFY(!m_slow.isEmpty() && !m_cut.isEmpty());
    }

    void selection_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("whole picture") << u"slow"_s;
        QTest::newRow("damaged picture") << u"cut"_s;
        QTest::newRow("BMP, decoded whole at once") << u"bmp"_s;
    }
    // A map selection: the step, its record line and the autosave come when the picture is
    // whole; a save pressed meanwhile waits for the picture and names the map that came.
    void selection()
    {
        QFETCH(QString, which);
        const bool damaged = which == u"cut";
        Fixture f;
        const QString map = which == u"slow"  ? m_slow
                            : which == u"cut" ? m_cut
                                              : WritePicture(f.maps.path(), u"whole.bmp"_s, 1200, 900, "BMP");
        const qsizetype steps = f.base.session.history().Count();
        const QStringList record = f.record();
        const QByteArray autosaved = ContentOf(f.autosavePath());

        f.clickWithChoices(u"cmdMap"_s, {map});
        QVERIFY(f.picMap()->IsLoading());
        QCOMPARE(f.base.board().mapFile, f.earlier);
        QCOMPARE(ContentOf(f.autosavePath()), autosaved);
        QCOMPARE(f.base.session.history().Count(), steps);
        QCOMPARE(f.record(), record);
        // The program dies here: the next run restores the autosave it left.
        {
            QTemporaryDir next;
            BoardWorld after(next.path());
            after.restore(f.autosavePath());
            QVERIFY(after.shown().isEmpty());
            QCOMPARE(after.base.board().mapFile, f.earlier);
            QCOMPARE(after.picMap()->PictureSize(), QSize(400, 300));
        }
        const QString saved = f.logs.filePath(u"meanwhile.log"_s);
        f.save(saved);
        QVERIFY(!f.picMap()->IsLoading());
        QCOMPARE(MapOfLog(ContentOf(saved)), damaged ? f.earlier : map);
        QCOMPARE(f.shown().last().text, u"盤面情報を記録しました。"_s);

        f.waitForPicture();
        if (damaged) {
            QCOMPARE(f.shown().first().title, u"マップ選択"_s);
            QVERIFY(f.shown().first().text.contains(map));
            QCOMPARE(f.base.board().mapFile, f.earlier);
            QCOMPARE(ContentOf(f.autosavePath()), autosaved);
            QCOMPARE(f.base.session.history().Count(), steps);
            QCOMPARE(f.record(), record);
        } else {
            QCOMPARE(f.shown().size(), 1); // the save's own
            QCOMPARE(f.base.board().mapFile, map);
            QCOMPARE(f.autosavedMap(), map);
            QCOMPARE(f.base.session.history().Count(), steps + 1);
            QCOMPARE(f.record().size(), record.size() + 1);
            QVERIFY(f.record().last().endsWith(u"マップ選択："_s + QFileInfo(map).fileName()));
            QCOMPARE(f.action(u"mnuUndo"_s)->text(), u"元に戻す：マップ選択"_s);
        }
    }

    // Pieces placed while a new map decodes stay, and the save waits to name the new map.
    void saveWhileTheMapDecodes()
    {
        Fixture f;
        f.clickWithChoices(u"cmdMap"_s, {m_slow});
        QVERIFY(f.picMap()->IsLoading());
        f.place(5, QPoint(200, 150));
        const QString saved = f.logs.filePath(u"meanwhile.log"_s);
        f.save(saved);
        const QByteArray log = ContentOf(saved);
        QCOMPARE(MapOfLog(log), m_slow);
        QCOMPARE(log, f.boardBytes());
        QVERIFY(!f.base.board().state.pieces[5].counter.PutAway);
        QCOMPARE(f.base.board().mapFile, m_slow);
    }

    // A second choice while the first still decodes: one step, for the map that came.
    void newerChoiceMeanwhile()
    {
        Fixture f;
        const qsizetype steps = f.base.session.history().Count();
        const QString second = WritePicture(f.maps.path(), u"second.jpg"_s, 640, 480);
        f.clickWithChoices(u"cmdMap"_s, {m_slow});
        f.clickWithChoices(u"cmdMap"_s, {second});
        QCOMPARE(f.base.board().mapFile, f.earlier);
        f.waitForPicture();
        QTest::qWait(50); // the first decode's end, if it were still to come
        QCOMPARE(f.base.board().mapFile, second);
        QCOMPARE(f.autosavedMap(), second);
        QCOMPARE(f.base.session.history().Count(), steps + 1);
        QVERIFY(f.record().last().endsWith(u"マップ選択：second.jpg"_s));
    }

    void restore_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("whole picture") << false;
        QTest::newRow("damaged picture") << true;
    }
    // A restore: the log's turn and pieces at once, its map's name once the picture is whole;
    // a damaged one leaves the earlier name in the board, the autosave and the step.
    void restore()
    {
        QFETCH(bool, damaged);
        const QString map = damaged ? m_cut : m_slow;
        Fixture f;
        const QString log = f.writeLog({map + u",3"_s});
        f.clickWithChoices(u"cmdLoad"_s, {log});
        QVERIFY(f.picMap()->IsLoading());
        QCOMPARE(f.txtR()->text(), u"3R"_s);
        QCOMPARE(f.base.board().mapFile, f.earlier);
        QCOMPARE(f.autosavedMap(), f.earlier);
        QVERIFY(f.record().last().endsWith(u"盤面再現：game.log"_s));

        f.waitForPicture();
        const QString named = damaged ? f.earlier : map;
        QCOMPARE(f.base.board().mapFile, named);
        QCOMPARE(f.autosavedMap(), named);
        QCOMPARE(f.base.session.history().Current().mapFile, named);
        QCOMPARE(f.shown().size(), damaged ? 1 : 0);
        QCOMPARE(f.txtR()->text(), u"3R"_s);
        // Undo takes the restore back, to the earlier map.
        f.key(Qt::Key_Z, Qt::ControlModifier);
        f.waitForPicture();
        QCOMPARE(f.txtR()->text(), u"Start"_s);
        QCOMPARE(f.base.board().mapFile, f.earlier);
        QCOMPARE(f.picMap()->PictureSize(), QSize(400, 300));
    }

    // A restore whose log differs from the board in its map alone is still a step.
    void restoreOfTheMapAlone()
    {
        Fixture f;
        f.key(Qt::Key_Z, Qt::ControlModifier); // the placement: the board is the log's but for the map
        const qsizetype steps = f.base.session.history().Count();
        f.restore(f.writeLog({m_slow + u",0"_s}));
        QCOMPARE(f.base.board().mapFile, m_slow);
        QCOMPARE(f.base.session.history().Count(), steps);
        QCOMPARE(f.action(u"mnuUndo"_s)->text(), u"元に戻す：盤面再現"_s);
        QVERIFY(f.record().last().endsWith(u"盤面再現：game.log"_s));
    }

    // Of many headers the last one's map names the board, once it is whole.
    void lastHeaderWins()
    {
        Fixture f;
        const QString first = WritePicture(f.maps.path(), u"first.jpg"_s, 500, 400);
        f.clickWithChoices(u"cmdLoad"_s,
                           {f.writeLog({first + u",1"_s, m_slow + u",2"_s, first + u",3"_s, m_slow + u",4"_s})});
        QCOMPARE(f.base.board().mapFile == m_slow, !f.picMap()->IsLoading());
        f.waitForPicture();
        QCOMPARE(f.base.board().mapFile, m_slow);
        QCOMPARE(f.txtR()->text(), u"4R"_s);
        QCOMPARE(f.picMap()->PictureSize(), QSize(3000, 2400));
    }

    // Steps taken while a restored map decodes name it as well: undoing them keeps the map,
    // undoing the restore brings the earlier one back, and redo the restored one; each names
    // the board once its picture is whole.
    void stepsWhileTheMapDecodes()
    {
        Fixture f;
        f.clickWithChoices(u"cmdLoad"_s, {f.writeLog({m_slow + u",3"_s})});
        QVERIFY(f.picMap()->IsLoading());
        f.button(u"cmdPlus"_s)->click();
        QCOMPARE(f.txtR()->text(), u"4R"_s);
        f.waitForPicture();
        QCOMPARE(f.base.board().mapFile, m_slow);

        f.key(Qt::Key_Z, Qt::ControlModifier); // the turn
        QVERIFY(!f.picMap()->IsLoading());
        QCOMPARE(f.txtR()->text(), u"3R"_s);
        QCOMPARE(f.base.board().mapFile, m_slow);

        f.key(Qt::Key_Z, Qt::ControlModifier); // the restore
        QCOMPARE(f.txtR()->text(), u"Start"_s);
        QVERIFY(f.picMap()->IsLoading());
        QCOMPARE(f.base.board().mapFile, m_slow);
        f.waitForPicture();
        QCOMPARE(f.base.board().mapFile, f.earlier);
        QCOMPARE(f.autosavedMap(), f.earlier);

        f.key(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(f.picMap()->IsLoading());
        QCOMPARE(f.base.board().mapFile, f.earlier);
        QCOMPARE(f.autosavedMap(), f.earlier);
        f.waitForPicture();
        QCOMPARE(f.base.board().mapFile, m_slow);
        QCOMPARE(f.autosavedMap(), m_slow);
        QCOMPARE(f.txtR()->text(), u"3R"_s);
        QVERIFY(f.shown().isEmpty());
    }

    // A selection made while a restored map still decodes wins; the restore's step still
    // names its own map, so undoing the selection brings that map.
    void selectionWhileARestoredMapDecodes()
    {
        Fixture f;
        const QString second = WritePicture(f.maps.path(), u"second.jpg"_s, 640, 480);
        f.clickWithChoices(u"cmdLoad"_s, {f.writeLog({m_slow + u",3"_s})});
        f.clickWithChoices(u"cmdMap"_s, {second});
        QCOMPARE(f.base.board().mapFile, f.earlier);
        f.waitForPicture();
        QCOMPARE(f.base.board().mapFile, second);
        QCOMPARE(f.autosavedMap(), second);
        QCOMPARE(f.action(u"mnuUndo"_s)->text(), u"元に戻す：マップ選択"_s);

        f.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.base.board().mapFile, second);
        f.waitForPicture();
        QCOMPARE(f.base.board().mapFile, m_slow);
        QCOMPARE(f.txtR()->text(), u"3R"_s);
    }

    // A redone step whose map is found damaged on the way keeps its map's name, as one whose
    // file cannot be opened at all does; the picture shown is the earlier one.
    void redoneMapFoundDamaged()
    {
        Fixture f;
        const QString second = f.maps.filePath(u"second.jpg"_s);
        QVERIFY(QFile::copy(m_slow, second));
        f.selectMap(second);
        QCOMPARE(f.base.board().mapFile, second);
        f.key(Qt::Key_Z, Qt::ControlModifier);
        f.waitForPicture();
        QCOMPARE(f.base.board().mapFile, f.earlier);
        QVERIFY(QFile::remove(second) && QFile::copy(m_cut, second));

        f.key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(f.base.board().mapFile, f.earlier);
        QCOMPARE(f.autosavedMap(), f.earlier);
        f.waitForPicture();
        QCOMPARE(f.shown().size(), 1);
        QVERIFY(f.shown()[0].text.contains(second));
        QCOMPARE(f.base.board().mapFile, second);
        QCOMPARE(f.picMap()->PictureSize(), QSize(400, 300));
    }
};

QTEST_MAIN(frmMap_MapName_test)
#include "frmMap_MapName_test.moc"
