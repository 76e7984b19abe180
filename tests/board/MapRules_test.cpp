/*
 * Checks the map's scrolling arithmetic, the test for a folder in a file name and the exact dialog
 * and message texts. Each calculation has a table of rows that feeds the test function of the same
 * name, so a new case needs only a new row. The functions under test are called directly with
 * plain values; no row depends on another.
 */
#include "core/board/MapRules.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets the test table carry the struct by value: addColumn and QFETCH need a meta-type for it.
Q_DECLARE_METATYPE(BoardControl)

class MapRules_test : public QObject {
    Q_OBJECT
private slots:
    // The expected offset is (frame - picture) * value / 100. For 24480 in 9000 at 50 that is
    // -15480 * 0.5 = -7740, a shift upwards. A picture smaller than its frame turns the sign, so
    // it moves down instead.
    void scrollOffset_data()
    {
        QTest::addColumn<float>("picture");
        QTest::addColumn<float>("frame");
        QTest::addColumn<int>("value");
        QTest::addColumn<float>("offset");
        QTest::newRow("tall, top") << 24480.f << 9000.f << 0 << 0.f;
        QTest::newRow("tall, middle") << 24480.f << 9000.f << 50 << -7740.f;
        QTest::newRow("tall, bottom edge at the frame's") << 24480.f << 9000.f << 100 << -15480.f;
        QTest::newRow("wide, one step") << 31680.f << 10520.f << 1 << -211.6f;
        QTest::newRow("small, top") << 3000.f << 9000.f << 0 << 0.f;
        QTest::newRow("small, middle moves down") << 3000.f << 9000.f << 50 << 3000.f;
        QTest::newRow("small, end moves down by the difference") << 3000.f << 9000.f << 100 << 6000.f;
        QTest::newRow("blank box") << 26700.f << 9000.f << 100 << -17700.f;
        // The quotient is a double: one third of the way is not rounded to single first.
        QTest::newRow("a third") << 9300.f << 9000.f << 33 << float(-300.0 * (33.0 / 100.0));
    }
    void scrollOffset()
    {
        QFETCH(float, picture);
        QFETCH(float, frame);
        QFETCH(int, value);
        QFETCH(float, offset);
        QCOMPARE(MapRules::ScrollOffset(picture, frame, value, 100), offset);
    }

    void scrollValueFor_data()
    {
        QTest::addColumn<BoardControl>("counter");
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("value"); // -1: none
        QTest::newRow("middle") << BoardControl{810, 4500, false} << 9000.f << 50;
        // 1125 / 9000 is 12.5 %, exactly between two values. This row tells rounding to even from
        // rounding half up, which would give 13; the 37.5 row gives 38 either way.
        QTest::newRow("12.5 to even") << BoardControl{0, 1125, false} << 9000.f << 12;
        QTest::newRow("37.5 to even") << BoardControl{0, 3375, false} << 9000.f << 38;
        QTest::newRow("put away") << BoardControl{0, 30000, true} << 9000.f << -1;
        // The height is the divisor, not a fixed 9000: 31810 / 35000 is 90.9 %, hence 91.
        QTest::newRow("low on a tall map") << BoardControl{0, 31810, false} << 35000.f << 91;
        QTest::newRow("above the picture clamps to 0") << BoardControl{0, -900, false} << 9000.f << 0;
        QTest::newRow("below the picture clamps to 100") << BoardControl{0, 29490, false} << 9000.f << 100;
    }
    void scrollValueFor()
    {
        QFETCH(BoardControl, counter);
        QFETCH(float, height);
        QFETCH(int, value);
        // The result is empty for a counter that is put away. Real results are clamped to 0 to
        // 100, so -1 can stand for empty without hiding a value.
        const std::optional<int> got = MapRules::ScrollValueFor(counter, height);
        QCOMPARE(got.value_or(-1), value);
    }

    void hasFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("hasFolder");
        QTest::newRow("full path") << u"/home/u/maps/forest.jpg"_s << true;
        QTest::newRow("bare name") << u"forest.jpg"_s << false;
        QTest::newRow("empty") << QString() << false;
    }
    void hasFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, hasFolder);
        QCOMPARE(MapRules::HasFolder(name), hasFolder);
    }

    void texts()
    {
        QCOMPARE(MapRules::DialogTitle(), u"戦闘マップ選択"_s);
        QCOMPARE(MapRules::DialogFilter(), u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s);
        QCOMPARE(MapRules::SelectionTitle(), u"マップ選択"_s);
        QCOMPARE(MapRules::NothingSelectedText(), u"マップが選択されていません。"_s);
        QCOMPARE(
            MapRules::UnreadablePictureText(u"/m/a.jpg"_s, u"マップファイルが壊れています。"_s),
            u"マップ画像を表示できません。\n/m/a.jpg\nマップファイルが壊れています。\n前のマップをそのまま使います。"_s);
        // The reason may itself span lines and is inserted unchanged. The path of the picture that
        // failed comes before it, the previous map's path after it.
        QCOMPARE(
            MapRules::UnreadablePictureNoMapText(
                u"/m/b.jpg"_s, u"壊れています。\n前のマップファイルも読み込めません。"_s, u"/m/a.jpg"_s),
            u"マップ画像を表示できません。\n/m/b.jpg\n壊れています。\n前のマップファイルも読み込めません。\n/m/a.jpg\n"
            u"マップを表示しません。"_s);
    }
};

QTEST_GUILESS_MAIN(MapRules_test)
#include "MapRules_test.moc"
