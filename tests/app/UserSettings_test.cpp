// Qt's settings of the program: what the start does with what it finds under the file's name,
// how a write treats a link or anything else there, and how kept sizes and places are held
// within the screen.
#include "platform/UserSettings.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIODevice>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>

#include <climits>

using namespace Qt::StringLiterals;

namespace {

// Lays out a saved window geometry as QWidget::saveGeometry does, with the version and the
// rectangles free to choose. The fields come to 46 bytes in version 1, 50 with the width that
// version 2 adds and 66 with the own rectangle that version 3 adds, so a test can cut them at a
// known place.
QByteArray geometryBytes(QRect frame, QRect normal, QRect own, quint16 major = 3)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The version fixes how a rectangle is written: its left, top, right and bottom as four 32-bit
    // numbers. Qt writes and reads window geometry with this same version.
    out.setVersion(QDataStream::Qt_4_0);
    out << quint32(0x1D9D0CB) << major << quint16(0) << frame << normal << qint32(0) << quint8(0) << quint8(0);
    if (major > 1)
        out << qint32(1920);
    if (major > 2)
        out << own;
    return bytes;
}

// The rectangles of a geometry's bytes: frame, normal, own.
QList<QRect> rectsOf(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0, minor = 0;
    QRect frame, normal, own;
    qint32 screen = 0, width = 0;
    quint8 maximized = 0, full = 0;
    in >> magic >> major >> minor >> frame >> normal >> screen >> maximized >> full >> width >> own;
    return {frame, normal, own};
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives type and permission bits together, or 0 when nothing has the name. lstat looks at a link
// itself and not at its target, so a dangling link still counts as there and a link to a file is
// told from the file.
mode_t modeOf(const QString &path)
{
    struct stat entry {};
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode : 0;
}

} // namespace

class UserSettings_test : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QString m_file;

private slots:
    void initTestCase()
    {
        // The path must be set before a QSettings is made, as one already made keeps its own. From
        // here on the user's settings lie in the temporary folder, so the tests leave those of
        // whoever runs them alone.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        m_file = m_home.filePath(u"gearhold/gearhold.ini"_s);
    }
    void init()
    {
        // Qt calls this before each data row too. A FIFO, link, lock or file moved aside in one
        // row is gone in the next; elsewhere.ini lies one folder up and stays.
        QDir(m_home.filePath(u"gearhold"_s)).removeRecursively();
        QVERIFY(QDir().mkpath(m_home.filePath(u"gearhold"_s)));
    }

    // The file is where Qt's own settings of the program's name are, wherever its folder is
    // moved.
    void filePath()
    {
        QCOMPARE(UserSettings::FilePath(), m_file);
        QCOMPARE(UserSettings::FilePath(),
                 QSettings(QSettings::IniFormat, QSettings::UserScope, u"gearhold"_s, u"gearhold"_s).fileName());
    }

    // What the start does with each kind of thing under the file's name.
    void checkAtStart_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("putAside");
        QTest::newRow("no file") << u"none"_s << false;
        QTest::newRow("a real one") << u"real"_s << false;
        QTest::newRow("at the size limit") << u"limit"_s << false;
        QTest::newRow("a byte past the size limit") << u"large"_s << true;
        QTest::newRow("a link to a real one") << u"link"_s << true;
        QTest::newRow("a link to nothing") << u"dangling"_s << true;
        QTest::newRow("a FIFO") << u"fifo"_s << true;
        QTest::newRow("a folder") << u"folder"_s << true;
    }
    void checkAtStart()
    {
        QFETCH(QString, kind);
        QFETCH(bool, putAside);
        const QByteArray real = "[board]\nzoom=0.5\n";
        const QString elsewhere = m_home.filePath(u"elsewhere.ini"_s);
        // init does not clear this one, and the dangling link needs it absent.
        QFile(elsewhere).remove();
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // The text is 17 bytes long. Padding with kFileBytes - 17 newlines makes a file of exactly
        // kFileBytes, which is still accepted, and one newline more makes the first size that is
        // not. Blank lines add no setting, so only the size differs.
        if (kind == u"real"_s)
            write(m_file, real);
        else if (kind == u"limit"_s)
            write(m_file, real + QByteArray(UserSettings::kFileBytes - real.size(), '\n'));
        else if (kind == u"large"_s)
            write(m_file, real + QByteArray(UserSettings::kFileBytes - real.size() + 1, '\n'));
        else if (kind == u"link"_s || kind == u"dangling"_s) {
            if (kind == u"link"_s)
                write(elsewhere, real);
            QVERIFY(QFile::link(elsewhere, m_file));
        } else if (kind == u"fifo"_s)
            QCOMPARE(mkfifo(QFile::encodeName(m_file).constData(), 0600), 0);
        else if (kind == u"folder"_s)
            QVERIFY(QDir().mkpath(m_file));
        const mode_t before = modeOf(m_file);

        const QString said = UserSettings::CheckAtStart();
        if (!putAside) {
            QCOMPARE(said, QString());
            QCOMPARE(modeOf(m_file), before);
            return;
        }
        // Moved aside as it was, a link as a link: nothing behind it is touched.
        QCOMPARE(modeOf(m_file), mode_t(0));
        // The type bits have to match as well, so copying a link's target or making a new file in
        // its place would fail here.
        QCOMPARE(modeOf(m_file + u".bad"_s), before);
        if (kind == u"link"_s)
            QCOMPARE(contentOf(elsewhere), real);
        QVERIFY2(said.contains(QDir::toNativeSeparators(m_file)) &&
                     said.contains(u"「gearhold.ini.bad」に移しました"_s),
                 qPrintable(said));
        QVERIFY(!said.contains(u'\n'));
        QVERIFY(said.contains(kind == u"large"_s ? u"64 KBを超える"_s : u"通常のファイルではない"_s));
        // Nothing there now: the window starts from its defaults.
        QVERIFY(!UserSettings::Read());
    }

    // A name that cannot be moved aside (a folder of the aside name is in the way) is still
    // not read, and never written.
    void checkAtStartCannotMoveAside()
    {
        // A FIFO cannot be renamed over a folder, and the inner folder keeps the aside one from
        // being empty, so a plain removal would not clear the way either.
        QCOMPARE(mkfifo(QFile::encodeName(m_file).constData(), 0600), 0);
        QVERIFY(QDir().mkpath(m_file + u".bad/inside"_s));
        const QString said = UserSettings::CheckAtStart();
        QVERIFY2(said.contains(u"通常のファイルではないため読み込みません"_s), qPrintable(said));
        QVERIFY(S_ISFIFO(modeOf(m_file)));
        QVERIFY(!UserSettings::Read());
        QVERIFY(!UserSettings::Write({{u"board/zoom"_s, u"0.5"_s}}));
        QVERIFY(S_ISFIFO(modeOf(m_file)));
    }

    // Read takes an ordinary file of a sane size only.
    void read()
    {
        QVERIFY(!UserSettings::Read());
        QVERIFY(UserSettings::Write({{u"board/zoom"_s, u"0.5"_s}}));
        const auto settings = UserSettings::Read();
        QVERIFY(settings);
        QCOMPARE(settings->value(u"board/zoom"_s).toString(), u"0.5"_s);
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::Append));
        // The file already holds the zoom, so kFileBytes more put it over the limit whatever its
        // size was. Closing it then brings the bytes out of the buffer before Read looks.
        file.write(QByteArray(UserSettings::kFileBytes, '\n'));
        file.close();
        QVERIFY(!UserSettings::Read());
    }

    // A write keeps the other keys, replaces a link by a file of its own and leaves its target
    // as it was; a FIFO, under the file's name or its lock's, is never opened.
    void write()
    {
        QVERIFY(UserSettings::Write({{u"board/zoom"_s, u"0.5"_s}}));
        QVERIFY(UserSettings::Write({{u"FileDialog/size"_s, QSize(900, 600)}}));
        QCOMPARE(QSettings(m_file, QSettings::IniFormat).value(u"board/zoom"_s).toString(), u"0.5"_s);
        QCOMPARE(QSettings(m_file, QSettings::IniFormat).value(u"FileDialog/size"_s).toSize(), QSize(900, 600));

        const QString elsewhere = m_home.filePath(u"elsewhere.ini"_s);
        QFile target(elsewhere);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("kept as it is\n");
        target.close();
        QVERIFY(QFile::remove(m_file));
        QVERIFY(QFile::link(elsewhere, m_file));
        QVERIFY(UserSettings::Write({{u"board/zoom"_s, u"fit"_s}}));
        // The name itself is an ordinary file now. Writing through the link would have left the
        // link here and changed the target checked below.
        QVERIFY(S_ISREG(modeOf(m_file)));
        QCOMPARE(contentOf(elsewhere), QByteArray("kept as it is\n"));
        QCOMPARE(QSettings(m_file, QSettings::IniFormat).value(u"board/zoom"_s).toString(), u"fit"_s);

        QVERIFY(QFile::remove(m_file));
        QCOMPARE(mkfifo(QFile::encodeName(m_file).constData(), 0600), 0);
        // Opening a FIFO with nobody at its other end can block, so a write that tried it might
        // hang the test and not just fail.
        QVERIFY(!UserSettings::Write({{u"board/zoom"_s, u"0.5"_s}}));
        QVERIFY(S_ISFIFO(modeOf(m_file)));
        QVERIFY(QFile::remove(m_file));
        // That mkfifo succeeds shows as well that the writes before left no lock file behind. With
        // no settings file there, the refused write must not make one.
        QCOMPARE(mkfifo(QFile::encodeName(m_file + u".lock"_s).constData(), 0600), 0);
        QVERIFY(!UserSettings::Write({{u"board/zoom"_s, u"0.5"_s}}));
        QVERIFY(!QFileInfo::exists(m_file));
    }

    // Kept sizes and places within the screen's available area; what fits stays byte for byte.
    void fitGeometry_data()
    {
        QTest::addColumn<QByteArray>("kept");
        QTest::addColumn<QList<QRect>>("expected"); // frame, normal, own; empty: the same bytes
        // The frame stands out from the inner rectangle by 2 on the left, right and bottom and by
        // 22 at the top. Rows with these margins keep them through the fit.
        const QRect frame(100, 80, 904, 704);
        const QRect own(102, 102, 900, 680);
        QTest::newRow("fits") << geometryBytes(frame, own, own) << QList<QRect>{};
        // The frame is cut to the 1920 x 1200 area and the margins come off it: 1920 - 4 = 1916
        // wide and 1200 - 24 = 1176 high.
        QTest::newRow("100000 x 100000") << geometryBytes({0, 0, 100000, 100000}, {2, 22, 99996, 99976},
                                                          {2, 22, 99996, 99976})
                                         << QList<QRect>{{0, 0, 1920, 1200}, {2, 22, 1916, 1176}, {2, 22, 1916, 1176}};
        // The size fits, so only the place changes: the frame's left goes from 5100 to 1920 - 904
        // = 1016 and its top from 5080 to 1200 - 704 = 496. The inner rectangles follow at 2 and
        // 22 from there.
        QTest::newRow("off to the right and below")
            << geometryBytes(frame.translated(5000, 5000), own.translated(5000, 5000), own.translated(5000, 5000))
            << QList<QRect>{{1016, 496, 904, 704}, {1018, 518, 900, 680}, {1018, 518, 900, 680}};
        QTest::newRow("left of and above the screen")
            << geometryBytes(frame.translated(-3000, -3000), own.translated(-3000, -3000), own.translated(-3000, -3000))
            << QList<QRect>{{0, 0, 904, 704}, {2, 22, 900, 680}, {2, 22, 900, 680}};
        // The corners are stored as they are, but a width counted from them is 2^32 and does not
        // fit an int. The fit must still come to the whole area, with no margins as the three
        // rectangles are equal.
        QTest::newRow("the edges of int") << geometryBytes(QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)),
                                                           QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)),
                                                           QRect(QPoint(INT_MIN, INT_MIN), QPoint(INT_MAX, INT_MAX)))
                                          << QList<QRect>{{0, 0, 1920, 1200}, {0, 0, 1920, 1200}, {0, 0, 1920, 1200}};
        // Version 2 bytes end after the width; the null rectangle expected here tells the test to
        // compare no third one.
        QTest::newRow("version 2, no own rectangle")
            << geometryBytes({0, 0, 100000, 100000}, {0, 0, 100000, 100000}, {}, 2)
            << QList<QRect>{{0, 0, 1920, 1200}, {0, 0, 1920, 1200}, {}};
    }
    void fitGeometry()
    {
        QFETCH(QByteArray, kept);
        QFETCH(QList<QRect>, expected);
        const QRect area(0, 0, 1920, 1200);
        const QByteArray fitted = UserSettings::FitGeometry(kept, area);
        if (expected.isEmpty()) {
            QCOMPARE(fitted, kept);
            return;
        }
        const QList<QRect> rects = rectsOf(fitted);
        QCOMPARE(rects[0], expected[0]);
        QCOMPARE(rects[1], expected[1]);
        if (!expected[2].isNull())
            QCOMPARE(rects[2], expected[2]);
        QCOMPARE(fitted.size(), kept.size());
        // Qt takes the fitted bytes.
        QWidget window;
        // No area is given this time, so the result is measured against the window's own screen.
        QVERIFY(window.restoreGeometry(UserSettings::FitGeometry(kept)));
        QVERIFY(window.width() <= window.screen()->availableGeometry().width());
        QVERIFY(window.height() <= window.screen()->availableGeometry().height());
    }

    // Bytes that are no window geometry give none.
    void fitGeometryOfJunk()
    {
        QCOMPARE(UserSettings::FitGeometry(QByteArray()), QByteArray());
        QCOMPARE(UserSettings::FitGeometry("not a geometry"), QByteArray());
        // A version above 3 is refused even though its bytes read like version 3 ones. The last
        // case stops after 30 bytes, inside the normal rectangle, which takes bytes 24 to 39.
        QCOMPARE(UserSettings::FitGeometry(geometryBytes({}, {}, {}, 4)), QByteArray());
        QCOMPARE(UserSettings::FitGeometry(geometryBytes({}, {}, {}).left(30)), QByteArray());
    }

    // Each side is held on its own: 100000 x 500 becomes 1920 x 500, with no regard to the
    // proportions.
    void fitSize()
    {
        const QRect area(0, 0, 1920, 1200);
        QCOMPARE(UserSettings::FitSize(QSize(900, 600), area), QSize(900, 600));
        QCOMPARE(UserSettings::FitSize(QSize(100000, 100000), area), QSize(1920, 1200));
        QCOMPARE(UserSettings::FitSize(QSize(100000, 500), area), QSize(1920, 500));
    }
};

QTEST_MAIN(UserSettings_test)
#include "UserSettings_test.moc"
