/*
 * Checks the heat scale: the conversion of a top position into a heat, the penalty text and
 * tooltip for it, the keys that move the position, and the lines of the drawn scale. The tests
 * share one geometry: heat 0 lies at 3600 and each further point lowers the position by 120, down
 * to 0 at heat 30. The expected values are written out here or derived from that step.
 */
#include "core/board/HeatTable.h"
#include "core/common/KeyMapping.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

class HeatTable_test : public QObject {
    Q_OBJECT
private slots:
    void wholeTable_data()
    {
        QTest::addColumn<int>("heat");
        QTest::addColumn<float>("top");
        QTest::addColumn<QString>("penalty");
        const QString none = u"ペナルティなし"_s;
        // The index is the heat, so the order of the entries matters. One-digit numbers are
        // full-width while 10 is half-width, and a full-width space parts the penalties; the
        // comparison is exact, so one changed character fails the row.
        const QStringList texts{
            none,
            none,
            none,
            none,
            none,
            u"移動力－１"_s,
            u"移動力－１"_s,
            u"移動力－１"_s,
            u"移動力－１　射撃修正＋１"_s,
            u"移動力－１　射撃修正＋１"_s,
            u"移動力－２　射撃修正＋１"_s,
            u"移動力－２　射撃修正＋１"_s,
            u"移動力－２　射撃修正＋１"_s,
            u"移動力－２　射撃修正＋２"_s,
            u"移動力－２　射撃修正＋２　エンジン停止（回避値４）"_s,
            u"移動力－３　射撃修正＋２　エンジン停止（回避値４）"_s,
            u"移動力－３　射撃修正＋２　エンジン停止（回避値４）"_s,
            u"移動力－３　射撃修正＋３　エンジン停止（回避値４）"_s,
            u"移動力－３　射撃修正＋３　エンジン停止（回避値６）"_s,
            u"移動力－３　射撃修正＋３　エンジン停止（回避値４）　弾薬爆発（回避値４）"_s,
            u"移動力－４　射撃修正＋３　エンジン停止（回避値４）　弾薬爆発（回避値４）"_s,
            u"移動力－４　射撃修正＋３　エンジン停止（回避値４）　弾薬爆発（回避値４）"_s,
            u"移動力－４　射撃修正＋３　エンジン停止（回避値８）　弾薬爆発（回避値４）"_s,
            u"移動力－４　射撃修正＋３　エンジン停止（回避値８）　弾薬爆発（回避値６）"_s,
            u"移動力－４　射撃修正＋４　エンジン停止（回避値８）　弾薬爆発（回避値６）"_s,
            u"移動力－５　射撃修正＋４　エンジン停止（回避値８）　弾薬爆発（回避値６）"_s,
            u"移動力－５　射撃修正＋４　エンジン停止（回避値10）　弾薬爆発（回避値６）"_s,
            u"移動力－５　射撃修正＋４　エンジン停止（回避値10）　弾薬爆発（回避値６）"_s,
            u"移動力－５　射撃修正＋４　エンジン停止（回避値10）　弾薬爆発（回避値８）"_s,
            u"移動力－５　射撃修正＋４　エンジン停止（回避値10）　弾薬爆発（回避値８）"_s,
            u"移動力－５　射撃修正＋４　エンジン停止（不可能）　弾薬爆発（回避値８）"_s,
        };
        // The loop below reads up to index 30. A missing entry makes this check fail and return
        // before the list is read past its end.
        QCOMPARE(texts.size(), 31);
        for (int heat = 0; heat <= 30; ++heat)
            QTest::addRow("heat %d", heat) << heat << float(3600 - 120 * heat) << texts[heat];
    }
    void wholeTable()
    {
        QFETCH(int, heat);
        QFETCH(float, top);
        QFETCH(QString, penalty);
        QCOMPARE(HeatTable::HeatAt(top), qint16(heat));
        QCOMPARE(HeatTable::PenaltyText(heat), penalty);
        QCOMPARE(HeatTable::ToolTip(top), u"熱状態："_s + QString::number(heat) + u"点/"_s + penalty);
    }

    void examples_data()
    {
        QTest::addColumn<float>("top");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("start") << 3600.0f << u"熱状態：0点/ペナルティなし"_s;
        QTest::newRow("heat 14") << 1920.0f << u"熱状態：14点/移動力－２　射撃修正＋２　エンジン停止（回避値４）"_s;
        // 18 prints a higher shutdown roll than 19 to 21: the sheet says so.
        QTest::newRow("heat 18") << 1440.0f << u"熱状態：18点/移動力－３　射撃修正＋３　エンジン停止（回避値６）"_s;
        QTest::newRow("heat 19")
            << 1320.0f << u"熱状態：19点/移動力－３　射撃修正＋３　エンジン停止（回避値４）　弾薬爆発（回避値４）"_s;
        QTest::newRow("heat 30")
            << 0.0f << u"熱状態：30点/移動力－５　射撃修正＋４　エンジン停止（不可能）　弾薬爆発（回避値８）"_s;
        // Between two steps the nearest heat counts, a half to the even one.
        QTest::newRow("half to even down") << 3540.0f << u"熱状態：0点/ペナルティなし"_s;
        // 3420 is 180 below 3600, which is 1.5 points and goes to 2, while 3540 is 0.5 and goes to
        // 0. Rounding halves upwards would give 1 for the latter, so the pair tells the two ways
        // apart.
        QTest::newRow("half to even up") << 3420.0f << u"熱状態：2点/ペナルティなし"_s;
    }
    void examples()
    {
        QFETCH(float, top);
        QFETCH(QString, toolTip);
        QCOMPARE(HeatTable::ToolTip(top), toolTip);
    }

    void outsideTheTable_data()
    {
        QTest::addColumn<int>("heat");
        // One step off either end gives an empty text, not that of the nearest heat.
        QTest::newRow("below") << -1;
        QTest::newRow("above") << 31;
    }
    void outsideTheTable()
    {
        QFETCH(int, heat);
        QCOMPARE(HeatTable::PenaltyText(heat), QString());
    }

    void keys_data()
    {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("after");
        QTest::newRow("up") << Vk::Up << 3600.0f << 3480.0f;
        QTest::newRow("keypad 7") << Vk::Numpad0 + 7 << 1920.0f << 1800.0f;
        QTest::newRow("keypad plus") << Vk::Add << 1920.0f << 1800.0f;
        // More heat means a lower position, and the ends hold: Up at heat 30 stays at 0 instead of
        // going to -120, as Down at heat 0 stays at 3600.
        QTest::newRow("up at heat 30") << Vk::Up << 0.0f << 0.0f;
        QTest::newRow("up to heat 30") << Vk::Up << 120.0f << 0.0f;
        QTest::newRow("down") << Vk::Down << 0.0f << 120.0f;
        QTest::newRow("keypad 8") << Vk::Numpad0 + 8 << 1920.0f << 2040.0f;
        QTest::newRow("keypad minus") << Vk::Subtract << 1920.0f << 2040.0f;
        QTest::newRow("down at heat 0") << Vk::Down << 3600.0f << 3600.0f;
        QTest::newRow("down to heat 0") << Vk::Down << 3480.0f << 3600.0f;
        QTest::newRow("home") << Vk::Home << 1920.0f << 1920.0f;
        // The 7 of the digit row is another key code than keypad 7. A key without a meaning here
        // hands the position back unchanged.
        QTest::newRow("digit 7") << Vk::Digit0 + 7 << 1920.0f << 1920.0f;
        QTest::newRow("keypad 9") << Vk::Numpad0 + 9 << 1920.0f << 1920.0f;
    }
    void keys()
    {
        QFETCH(int, keyCode);
        QFETCH(float, top);
        QFETCH(float, after);
        QCOMPARE(HeatTable::TopAfterKey(top, keyCode), after);
    }

    void scaleLines()
    {
        const auto &lines = HeatTable::ScaleLines();
        // Sets are compared at the end, so the order of the lines in ScaleLines does not matter.
        QSet<QString> names;
        QSet<int> longTicks;
        QSet<int> shortTicks;
        for (const HeatTable::ScaleLine &line : lines) {
            names.insert(line.name);
            if (line.name == u"Line4"_s) {
                QCOMPARE(line.X1, 360.0f);
                QCOMPARE(line.X2, 360.0f);
                QCOMPARE(line.Y1, 3720.0f);
                QCOMPARE(line.Y2, 120.0f);
                QCOMPARE(line.widthPixels, 3);
                continue;
            }
            QCOMPARE(line.X1, 600.0f);
            QCOMPARE(line.Y1, line.Y2);
            QCOMPARE(line.widthPixels, 1);
            // Skips the four letters of the name to get its number. 5 to 11 are the seven long
            // ticks and 12 to 35 the 24 short ones, 31 in all for the heats 0 to 30.
            const int number = line.name.mid(4).toInt();
            if (number <= 11) {
                QCOMPARE(line.X2, 840.0f);
                longTicks.insert(int(line.Y1));
            } else {
                QCOMPARE(line.X2, 720.0f);
                shortTicks.insert(int(line.Y1));
            }
        }
        QSet<QString> expectedNames;
        for (int n = 4; n <= 35; ++n)
            expectedNames.insert(u"Line"_s + QString::number(n));
        QCOMPARE(names, expectedNames);
        QCOMPARE(longTicks, (QSet<int>{3720, 3120, 2520, 1920, 1320, 720, 120}));
        QSet<int> others;
        // From 240 to 3600 there are 29 steps of 120. Long ticks, which stand 600 or five points
        // of heat apart, hold five of them (720, 1320, 1920, 2520 and 3120), which leaves 24 short
        // ones.
        for (int y = 240; y <= 3600; y += 120) {
            if (!longTicks.contains(y))
                others.insert(y);
        }
        QCOMPARE(shortTicks, others);
        QCOMPARE(shortTicks.size(), 24);
    }
};

QTEST_GUILESS_MAIN(HeatTable_test)
#include "HeatTable_test.moc"
