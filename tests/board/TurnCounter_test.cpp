/*
 * Checks the step forward, the step back, the caption and the back permission for one turn value
 * per row. Zero is the floor: stepping back from it stays there, its caption is a word instead of
 * a number, and going back is not allowed.
 */
#include "core/board/TurnCounter.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TurnCounter_test : public QObject {
    Q_OBJECT
private slots:
    void steps_data()
    {
        QTest::addColumn<qint16>("turn");
        QTest::addColumn<qint16>("next");
        QTest::addColumn<qint16>("previous");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("canGoBack");
        // The casts are needed because a value streamed into a row must have exactly the column's
        // type, and a plain literal is an int.
        QTest::newRow("start") << qint16(0) << qint16(1) << qint16(0) << u"Start"_s << false;
        QTest::newRow("first") << qint16(1) << qint16(2) << qint16(0) << u"1R"_s << true;
        QTest::newRow("third") << qint16(3) << qint16(4) << qint16(2) << u"3R"_s << true;
        // At the top of the range "＋" keeps the turn instead of wrapping to a negative one.
        QTest::newRow("last") << qint16(32767) << qint16(32767) << qint16(32766) << u"32767R"_s << true;
    }
    void steps()
    {
        QFETCH(qint16, turn);
        QFETCH(qint16, next);
        QFETCH(qint16, previous);
        QFETCH(QString, text);
        QFETCH(bool, canGoBack);
        QCOMPARE(TurnCounter::Next(turn), next);
        QCOMPARE(TurnCounter::Previous(turn), previous);
        QCOMPARE(TurnCounter::Text(turn), text);
        QCOMPARE(TurnCounter::CanGoBack(turn), canGoBack);
    }
};

QTEST_GUILESS_MAIN(TurnCounter_test)
#include "TurnCounter_test.moc"
