#include "app/FileDialogSeam.h"

#include <QTest>

using namespace Qt::StringLiterals;

class FileDialogSeam_test : public QObject {
    Q_OBJECT
private slots:
    void nameFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("map filter names its pattern") << u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s << u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)"_s;
        QTest::newRow("log filter") << u"ﾛｸﾞﾌｧｲﾙ(*.log)|*.log"_s << u"ﾛｸﾞﾌｧｲﾙ(*.log)"_s;
        QTest::newRow("plain text gets the pattern") << u"Maps|*.jpg"_s << u"Maps (*.jpg)"_s;
        QTest::newRow("several patterns") << u"Pictures|*.jpg;*.png"_s << u"Pictures (*.jpg *.png)"_s;
        QTest::newRow("no bar") << u"*.jpg"_s << u"*.jpg"_s;
    }
    void nameFilter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(QtNameFilter(filter), expected);
    }
};

QTEST_GUILESS_MAIN(FileDialogSeam_test)
#include "FileDialogSeam_test.moc"
