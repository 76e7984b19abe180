/*
 * Checks the rules behind renaming a piece: the ten colour choices, the mark that remains after
 * OK, and the texts that are refused. Qt Test runs each test slot once for every row of its _data
 * slot, and the test fetches that row's columns by name. The functions under test get all they
 * work on as arguments, so the rows share no state and do not depend on their order.
 */
#include "core/board/PieceRename.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Field = PieceRename::Refusal::Field;

class PieceRename_test : public QObject {
    Q_OBJECT
private slots:
    void options_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<qint32>("color");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        // The low byte of a colour is red, the next green, the next blue: 赤 is 0x000000FF, and 橙
        // is 0x000080FF with red FF and green 80. Left grows by 600 per option and starts again at
        // 120 for index 5, so index 7 stands at 120 + 2 * 600 = 1320 in the second row.
        QTest::newRow("0") << 0 << u"黒"_s << 0x00000000 << 120.0f << 960.0f;
        QTest::newRow("1") << 1 << u"赤"_s << 0x000000FF << 720.0f << 960.0f;
        QTest::newRow("2") << 2 << u"橙"_s << 0x000080FF << 1320.0f << 960.0f;
        QTest::newRow("3") << 3 << u"黄"_s << 0x0000FFFF << 1920.0f << 960.0f;
        QTest::newRow("4") << 4 << u"紫"_s << 0x00FF00FF << 2520.0f << 960.0f;
        QTest::newRow("5") << 5 << u"白"_s << 0x00FFFFFF << 120.0f << 1320.0f;
        QTest::newRow("6") << 6 << u"青"_s << 0x00FF8080 << 720.0f << 1320.0f;
        QTest::newRow("7") << 7 << u"緑"_s << 0x0000C000 << 1320.0f << 1320.0f;
        QTest::newRow("8") << 8 << u"水"_s << 0x00FFFF00 << 1920.0f << 1320.0f;
        QTest::newRow("9") << 9 << u"灰"_s << 0x00C0C0C0 << 2520.0f << 1320.0f;
    }
    void options()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(qint32, color);
        QFETCH(float, left);
        QFETCH(float, top);
        const PieceRename::ColourOption &option = PieceRename::ColourOptions()[index];
        QCOMPARE(option.caption, caption);
        QCOMPARE(option.color, color);
        QCOMPARE(option.left, left);
        QCOMPARE(option.top, top);
        QCOMPARE(PieceRename::OptionFor(color), index);
    }

    void optionForOtherColours_data()
    {
        QTest::addColumn<qint32>("color");
        // A colour outside the table falls back to index 1 and not to the nearest option: dark
        // blue gives 赤.
        QTest::newRow("dark blue") << 0x00800000;
        QTest::newRow("near red") << 0x000000FE;
        // The low 24 bits of -1 are those of 白, yet the answer is 1 and not 5, so the top byte
        // takes part in the comparison.
        QTest::newRow("negative") << -1;
    }
    void optionForOtherColours()
    {
        QFETCH(qint32, color);
        QCOMPARE(PieceRename::OptionFor(color), 1);
    }

    void markAfterOk_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mark");
        QTest::newRow("new") << u"A"_s << u"A"_s;
        QTest::newRow("leading space") << u" B"_s << u"B"_s;
        QTest::newRow("trailing space") << u"C "_s << u"C"_s;
        QTest::newRow("only spaces") << u"  "_s << u"7"_s;
        QTest::newRow("cleared") << QString() << u"7"_s;
        // Only ordinary spaces are stripped; QString::trimmed() would remove this character as
        // well.
        QTest::newRow("full-width space kept") << u"　"_s << u"　"_s;
    }
    void markAfterOk()
    {
        QFETCH(QString, typed);
        QFETCH(QString, mark);
        QCOMPARE(PieceRename::MarkAfterOk(typed, u"7"_s), mark);
    }

    void check_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("shows");
        QTest::newRow("plain") << u"Atlas"_s << u"A"_s << int(Field::None) << QString();
        QTest::newRow("japanese") << u"アトラス改"_s << u"指"_s << int(Field::None) << QString();
        QTest::newRow("empty") << QString() << QString() << int(Field::None) << QString();
        QTest::newRow("full-width comma") << u"A，B"_s << u"，"_s << int(Field::None) << QString();
        QTest::newRow("comma in name") << u"Atlas,2"_s << u"A"_s << int(Field::Name) << u","_s;
        QTest::newRow("comma in mark") << u"Atlas"_s << u" ,"_s << int(Field::Mark) << u","_s;
        QTest::newRow("hangul in name") << u"아틀라스"_s << u"A"_s << int(Field::Name) << u"아"_s;
        // The emoji is two UTF-16 units, and the message has to quote the whole pair.
        QTest::newRow("emoji in mark") << u"Atlas"_s << u"😀"_s << int(Field::Mark) << u"😀"_s;
        // Both texts would be refused here; the name is the one reported.
        QTest::newRow("name first") << u"a,b"_s << u"😀"_s << int(Field::Name) << u","_s;
    }
    void check()
    {
        QFETCH(QString, name);
        QFETCH(QString, mark);
        QFETCH(int, field);
        QFETCH(QString, shows);
        const PieceRename::Refusal refusal = PieceRename::Check(name, mark);
        QCOMPARE(int(refusal.field), field);
        QCOMPARE(refusal.refused(), field != int(Field::None));
        if (refusal.refused()) {
            QVERIFY2(refusal.message.contains(shows), qPrintable(refusal.message));
            // The message opens with the name of the refused field.
            QVERIFY(refusal.message.startsWith(field == int(Field::Name) ? u"名前"_s : u"マーク"_s));
        } else {
            QVERIFY(refusal.message.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(PieceRename_test)
#include "PieceRename_test.moc"
