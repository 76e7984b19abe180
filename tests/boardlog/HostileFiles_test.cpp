// Hostile and oversized files against the real board window and its dialogs: each case makes
// its file (sparse files, a FIFO, a bomb of a few KB), hands it to the program the way a user
// would, and measures the longest time the window did not get back to its events (a timer
// that must tick every few milliseconds; the window answers the window manager's ping on the
// same occasions) and the peak memory the case took. The whole test runs under an
// address-space cap, so a regression fails here instead of taking the machine.
#include "../board/BoardWorld.h"

#include "app/Startup.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/common/FileLimits.h"
#include "core/common/TextFile.h"
#include "platform/FileDialogSeam.h"
#include "support/ModalDriver.h"
#include "ui/board/MapSurface.h"

#include <QBuffer>
#include <QComboBox>
#include <QDataStream>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// What every case is held to, in one place.
namespace Limit {
/// The longest the window may go without handling its events.
constexpr qint64 kStallMs = FileLimits::kWindowAnswerMs;
/// The address space the whole test runs in.
constexpr rlim_t kAddressSpace = rlim_t(8) << 30;
/// Memory any case may take beyond the pictures it shows.
constexpr qint64 kSlackBytes = qint64(96) << 20;
/// A sanitized debug build runs several times slower and keeps freed memory in quarantine:
/// there the bounds above are this many times wider, so the outcomes are still checked.
constexpr int kSanitizedFactor = kSanitized ? 4 : 1;
/// ... and AddressSanitizer keeps up to 256 MB of freed memory in quarantine (its
/// quarantine_size_mb), counted on top, as the real-program run does.
constexpr qint64 kSanitizedQuarantineBytes = kSanitized ? qint64(256) << 20 : 0;
} // namespace Limit

// The map the board shows before each case, and the one the logs name.
constexpr int kMapWidth = 1600;
constexpr int kMapHeight = 1200;
constexpr qint64 kMapBytes = qint64(kMapWidth) * kMapHeight * 4;

qint64 statusBytes(const QByteArray &name)
{
    QFile file(u"/proc/self/status"_s);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// The peak resident size starts again from the present one, with the memory earlier cases
// freed handed back first, so a case's growth is its own.
void resetPeak()
{
    malloc_trim(0);
    QFile file(u"/proc/self/clear_refs"_s);
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

/// Ticks every 5 ms whenever the window's thread handles its events; the longest gap
/// between two ticks is the longest the window did not answer.
class Responsiveness {
public:
    Responsiveness()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_worst = 0;
        m_timer.start();
    }
    qint64 finish()
    {
        tick();
        m_timer.stop();
        return m_worst;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.elapsed();
        m_worst = qMax(m_worst, now - m_last);
        m_last = now;
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};

void writeBytes(const QString &path, const QByteArray &bytes, qint64 sparseSize = 0)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    if (sparseSize > 0)
        QVERIFY(file.resize(sparseSize)); // the rest zero bytes that take no disk
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// A PNG whose header says 65500 × 65500 one-bit pixels, with a few KB of data behind it.
QByteArray pngBomb()
{
    const auto chunk = [](const QByteArray &type, const QByteArray &data) {
        QByteArray out;
        const quint32 n = quint32(data.size());
        out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
        const QByteArray body = type + data;
        out += body;
        const quint32 crc = crc32(body);
        out.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
        return out;
    };
    QByteArray ihdr;
    for (int i = 0; i < 2; ++i)
        ihdr.append(char(0)).append(char(0)).append(char(0xFF)).append(char(0xDC));
    ihdr.append(char(1)).append(char(0)).append(char(0)).append(char(0)).append(char(0));
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", qCompress(QByteArray(4096, '\0')).mid(4)) + chunk("IEND", {});
}

// A small JPEG whose frame header is made to say 65500 × 65500; the data ends early.
QByteArray jpegBomb()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    const qsizetype sof = bytes.indexOf("\xFF\xC0");
    if (sof < 0)
        return {};
    for (int i : {5, 7}) {
        bytes[sof + i] = char(0xFF);
        bytes[sof + i + 1] = char(0xDC);
    }
    return bytes;
}

// The board window's kept size and place as Qt writes it (QWidget::saveGeometry, its third
// version), saying 100000 × 100000 pixels on a screen as wide as this one, so that Qt takes it.
QByteArray hugeGeometry()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    const QRect huge(0, 0, 100000, 100000);
    out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << huge << huge << qint32(0) << quint8(0) << quint8(0)
        << qint32(QGuiApplication::primaryScreen()->geometry().width()) << huge;
    return bytes;
}

// Opens the FIFO at `path` for writing, and closes it, after 1.5 s unless stopped first: a
// reader blocked in open() then goes on.
void openForWritingLater(std::stop_token stop, const QString &path)
{
    for (int i = 0; i < 150; ++i) {
        if (stop.stop_requested())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
}

// A window's size within the screen's available area, or no larger than its least.
bool withinScreen(QSize size, QSize least, const QRect &area)
{
    return size.width() <= std::max(area.width(), least.width()) &&
           size.height() <= std::max(area.height(), least.height());
}

QString sizeText(QSize size)
{
    return u"%1 × %2"_s.arg(size.width()).arg(size.height());
}

enum class Case {
    ManyHeaders,
    AlternatingHeaders,
    LogOverLimit,
    LogAtLimit,
    RecordOverLimit,
    PngBomb,
    JpegBomb,
    JpegEndlessHeader,
    MapIsFifo,
    MapIsDevice,
    LogNamesBomb,
    CatalogOverLimit,
    CatalogLongField,
    CatalogManyLines,
    CatalogLongName,
    SettingsLongLine,
    WindowGeometryHuge,
    DialogSizeHuge,
    WindowSettingsValue100Mb,
    WindowSettingsManyLines,
    WindowSettingsFifo,
    WindowSettingsLinkToFile,
    WindowSettingsLinkToDevice,
};

struct Fixture {
    QTemporaryDir prog;
    QTemporaryDir files;
    std::unique_ptr<BoardWorld> w;
    QString map;

    void open()
    {
        w = std::make_unique<BoardWorld>(prog.path());
        w->board.show();
    }
    // As the program starts: Qt's settings are checked before the window reads them, and what
    // was found is told once the window is up.
    void openAsAtStart()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, prog.filePath(u"user-settings"_s));
        const QString found = Startup::CheckSettings();
        open();
        Startup::TellOnceUp(w->board, w->seams.messages, found);
    }
    // The program's own file dialog over the board, painted, then cancelled; its size is kept.
    QSize dialogSize;
    void openRealFileDialog()
    {
        WhenModalShown([this](QWidget *dialog) {
            dialogSize = dialog->size();
            // Painted as the user sees it; one far past the screen is what the case fails on,
            // and offscreen its picture would not even be made.
            if (withinScreen(dialogSize, {}, dialog->screen()->availableGeometry()))
                dialog->grab();
            qobject_cast<QDialog *>(dialog)->reject();
        });
        QtFileDialog real;
        FileDialogRequest request;
        request.initDir = files.path();
        request.title = u"戦闘マップ選択"_s;
        request.filter = u"ﾏｯﾌﾟﾌｧｲﾙ(*.jpg)|*.jpg"_s;
        real.ShowOpen(&w->board, request);
    }
    MapSurface *picMap() { return w->board.findChild<MapSurface *>(u"picMap"_s); }
    QPushButton *button(const QString &name) { return w->board.findChild<QPushButton *>(name); }
    QList<ScriptedMessageBox::Shown> &shown() { return w->seams.messages.shown; }
    void chooseMap(const QString &path)
    {
        w->seams.fileDialog.choices = {path};
        button(u"cmdMap"_s)->click();
    }
    void restore(const QString &log, const QList<std::optional<QString>> &more = {})
    {
        w->seams.fileDialog.choices = QList<std::optional<QString>>{log} + more;
        button(u"cmdLoad"_s)->click();
    }
    // Until the picture is whole and 100 ms more, in a plain event loop (QTest's waits sleep
    // between their looks at the events, which would count as the window not answering).
    void settle()
    {
        QEventLoop loop;
        QElapsedTimer since;
        since.start();
        qint64 idleFrom = -1;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (!w || !picMap()->IsLoading()) {
                if (idleFrom < 0)
                    idleFrom = since.elapsed();
                if (since.elapsed() - idleFrom >= 100)
                    loop.quit();
            } else if (since.elapsed() > 30000) {
                loop.quit();
            }
        });
        look.start(2);
        loop.exec();
        QVERIFY(!w || !picMap()->IsLoading());
    }
    // The 24 piece lines of a board with every piece placed and named.
    QStringList pieceLines()
    {
        Board source;
        source.mapFile = map;
        source.turn = 3;
        for (int p = 0; p < kPieceCount; ++p) {
            source.state.pieces.edit(p).counter = {float(100 + p * 300), float(200 + p * 250), false};
            source.names[p] = u"駒%1"_s.arg(p + 1);
        }
        const BoardLogFormat::BuildResult built = BoardLogFormat::BuildFile(source);
        return built.lines.mid(1);
    }
};

bool isWindowSettings(Case which)
{
    return which >= Case::WindowGeometryHuge;
}

} // namespace

Q_DECLARE_METATYPE(Case)

class HostileFiles_test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (kSanitized)
            return; // the sanitizers reserve terabytes of address space for themselves
        const rlimit cap{Limit::kAddressSpace, Limit::kAddressSpace};
        QVERIFY(setrlimit(RLIMIT_AS, &cap) == 0);
    }

    void hostileFile_data()
    {
        QTest::addColumn<Case>("which");
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("pictures"); // decoded pictures the case may hold at its peak
        QTest::newRow("log of 2000 headers") << Case::ManyHeaders << 2000 << 2 * kMapBytes;
        QTest::newRow("log of 20000 headers") << Case::ManyHeaders << 20000 << 2 * kMapBytes;
        QTest::newRow("log of 300 headers of two maps in turn") << Case::AlternatingHeaders << 300 << 3 * kMapBytes;
        QTest::newRow("log of 200 MB, sparse") << Case::LogOverLimit << 200 << qint64(0);
        QTest::newRow("log at the size limit") << Case::LogAtLimit << 0 << 2 * kMapBytes;
        QTest::newRow("record of 200 MB beside the log, sparse") << Case::RecordOverLimit << 200 << 2 * kMapBytes;
        QTest::newRow("PNG of 65500 x 65500 in a few KB") << Case::PngBomb << 0 << qint64(0);
        QTest::newRow("JPEG of 65500 x 65500 in a few KB") << Case::JpegBomb << 0 << qint64(0);
        QTest::newRow("JPEG start and 16 GB of zeros, sparse") << Case::JpegEndlessHeader << 0 << qint64(0);
        QTest::newRow("FIFO chosen as the map") << Case::MapIsFifo << 0 << qint64(0);
        QTest::newRow("device chosen as the map") << Case::MapIsDevice << 0 << qint64(0);
        QTest::newRow("log naming a picture bomb") << Case::LogNamesBomb << 0 << qint64(0);
        QTest::newRow("catalogue of 100 MB, sparse") << Case::CatalogOverLimit << 0 << qint64(0);
        QTest::newRow("catalogue field of 200 KB") << Case::CatalogLongField << 0 << qint64(0);
        QTest::newRow("catalogue name of 900 KB") << Case::CatalogLongName << 0 << qint64(0);
        QTest::newRow("catalogue of 1 MB of short lines") << Case::CatalogManyLines << 0 << qint64(0);
        QTest::newRow("settings first line of 100 MB") << Case::SettingsLongLine << 0 << qint64(0);
        // Qt's settings of the window (its size, place and zoom, the file dialog's look).
        QTest::newRow("window settings: a place of 100000 x 100000") << Case::WindowGeometryHuge << 0 << qint64(0);
        QTest::newRow("window settings: a dialog of 100000 x 100000") << Case::DialogSizeHuge << 0 << qint64(0);
        QTest::newRow("window settings: a value of 100 MB") << Case::WindowSettingsValue100Mb << 0 << qint64(0);
        QTest::newRow("window settings: a million lines") << Case::WindowSettingsManyLines << 0 << qint64(0);
        QTest::newRow("window settings: a FIFO") << Case::WindowSettingsFifo << 0 << qint64(0);
        QTest::newRow("window settings: a link to another file") << Case::WindowSettingsLinkToFile << 0 << qint64(0);
        QTest::newRow("window settings: a link to a device") << Case::WindowSettingsLinkToDevice << 0 << qint64(0);
    }
    void hostileFile()
    {
        QFETCH(Case, which);
        QFETCH(int, count);
        QFETCH(qint64, pictures);
        Fixture f;
        f.map = WritePicture(f.prog.path(), u"forest.jpg"_s, kMapWidth, kMapHeight);
        const QString earlier = WritePicture(f.files.path(), u"earlier.jpg"_s, 320, 200);
        // Qt's settings of the window, where the scripted platform keeps them.
        const QString settings = f.prog.filePath(u"user-settings/gearhold/gearhold.ini"_s);
        const bool atStart = which == Case::SettingsLongLine || isWindowSettings(which);
        if (which == Case::SettingsLongLine) {
            writeBytes(f.prog.filePath(u"GHCF.ini"_s), f.files.path().toUtf8(), qint64(100) << 20);
        } else if (atStart) {
            QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        } else {
            f.open();
            f.chooseMap(earlier);
            f.settle();
            f.shown().clear();
        }

        // Each case: its file, then what the user does with it.
        std::function<void()> act;
        const QString log = f.files.filePath(u"hostile.log"_s);
        const QString bomb = f.files.filePath(u"bomb.png"_s);
        switch (which) {
        case Case::ManyHeaders:
        case Case::AlternatingHeaders: {
            const QString other = WritePicture(f.prog.path(), u"swamp.jpg"_s, kMapWidth, kMapHeight);
            QStringList lines;
            for (int i = 0; i < count; ++i)
                lines << (which == Case::AlternatingHeaders && i % 2 ? other : f.map) + u",3"_s;
            lines += f.pieceLines();
            QVERIFY(TextFile::WriteLines(log, lines));
            act = [&f, log] { f.restore(log); };
            break;
        }
        case Case::LogOverLimit:
            writeBytes(log, f.map.toUtf8() + ",3\r\n", qint64(count) << 20);
            act = [&f, log] { f.restore(log); };
            break;
        case Case::LogAtLimit: {
            // One header and the same piece line over and over, up to the limit.
            const QString piece = f.pieceLines().first();
            QStringList lines{f.map + u",3"_s};
            const qint64 each = TextFile::EncodeLines({piece}).size();
            for (qint64 size = 0; size + each < FileLimits::kBoardLogBytes - 64; size += each)
                lines << piece;
            QVERIFY(TextFile::WriteLines(log, lines));
            act = [&f, log] { f.restore(log); };
            break;
        }
        case Case::RecordOverLimit: {
            QVERIFY(TextFile::WriteLines(log, QStringList{f.map + u",3"_s} + f.pieceLines()));
            writeBytes(f.files.filePath(u"hostile.record.txt"_s), "Start 駒1を配置\r\n", qint64(count) << 20);
            act = [&f, log] { f.restore(log); };
            break;
        }
        case Case::PngBomb:
            writeBytes(bomb, pngBomb());
            act = [&f, bomb] { f.chooseMap(bomb); };
            break;
        case Case::JpegBomb: {
            const QString path = f.files.filePath(u"bomb.jpg"_s);
            writeBytes(path, jpegBomb());
            act = [&f, path] { f.chooseMap(path); };
            break;
        }
        case Case::JpegEndlessHeader: {
            const QString path = f.files.filePath(u"endless.jpg"_s);
            writeBytes(path, QByteArray("\xFF\xD8\xFF", 3), qint64(16) << 30);
            act = [&f, path] { f.chooseMap(path); };
            break;
        }
        case Case::MapIsFifo: {
            const QString path = f.files.filePath(u"pipe.jpg"_s);
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            act = [&f, path] { f.chooseMap(path); };
            break;
        }
        case Case::MapIsDevice:
            act = [&f] { f.chooseMap(u"/dev/zero"_s); };
            break;
        case Case::LogNamesBomb:
            writeBytes(f.prog.filePath(u"bomb.png"_s), pngBomb());
            QVERIFY(TextFile::WriteLines(log, QStringList{f.prog.filePath(u"bomb.png"_s) + u",3"_s} + f.pieceLines()));
            act = [&f, log] { f.restore(log, {std::nullopt}); };
            break;
        case Case::CatalogLongName:
            writeBytes(f.prog.filePath(u"GHUD.txt"_s),
                       "\"DEF-1," + QByteArray(900 << 10, 'N') +
                           ",50,4,6,0,10,3,3,3,3,3,3,3,3,9,9,9,9,9,9,9,9,9,9,9,1,-,0\"\r\n");
            Q_FALLTHROUGH();
        case Case::CatalogManyLines:
            if (which == Case::CatalogManyLines)
                writeBytes(f.prog.filePath(u"GHUD.txt"_s),
                           QByteArray("\"a,b\"\r\n").repeated(int(FileLimits::kCatalogBytes / 7)));
            Q_FALLTHROUGH();
        case Case::CatalogOverLimit:
        case Case::CatalogLongField: {
            const QByteArray line = "\"DEF-1,Defender," +
                                    QByteArray(which == Case::CatalogLongField ? 200 << 10 : 1, 'x') +
                                    ",4,6,0,10,3,3,3,3,3,3,3,3,9,9,9,9,9,9,9,9,9,9,9,1,-,0\"\r\n";
            if (which != Case::CatalogManyLines && which != Case::CatalogLongName)
                writeBytes(f.prog.filePath(u"GHUD.txt"_s), line,
                           which == Case::CatalogOverLimit ? qint64(100) << 20 : 0);
            act = [&f] {
                WhenModalShown([](QWidget *dialog) {
                    dialog->grab(); // painted as the user sees it
                    if (auto *regist = dialog->findChild<QPushButton *>(u"cmdRegist"_s); regist && regist->isEnabled())
                        regist->click();
                    qobject_cast<QDialog *>(dialog)->reject();
                });
                f.button(u"cmdRegist"_s)->click();
            };
            break;
        }
        case Case::SettingsLongLine:
            act = [&f] { f.open(); };
            break;
        case Case::WindowGeometryHuge:
            QSettings(settings, QSettings::IniFormat).setValue(u"board/geometry"_s, hugeGeometry());
            act = [&f] { f.openAsAtStart(); };
            break;
        case Case::DialogSizeHuge:
            QSettings(settings, QSettings::IniFormat).setValue(u"FileDialog/size"_s, QSize(100000, 100000));
            act = [&f] {
                f.openAsAtStart();
                f.openRealFileDialog();
            };
            break;
        case Case::WindowSettingsValue100Mb: {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // In the window's own section, which is read whole.
            file.write("[board]\nzoom=0.5\nvalue=");
            const QByteArray megabyte(1 << 20, 'x');
            for (int i = 0; i < 100; ++i)
                QCOMPARE(file.write(megabyte), megabyte.size());
            file.write("\n");
            act = [&f] { f.openAsAtStart(); };
            break;
        }
        case Case::WindowSettingsManyLines: {
            QByteArray lines = "[board]\nzoom=0.5\n";
            for (int i = 0; i < 1000000; ++i)
                lines += "k" + QByteArray::number(i) + "=1\n";
            writeBytes(settings, lines);
            act = [&f] {
                f.openAsAtStart();
                f.openRealFileDialog();
            };
            break;
        }
        case Case::WindowSettingsFifo:
            QCOMPARE(mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
            act = [&f, settings] {
                // Something that opens the FIFO to read waits for a writer: one comes after a
                // while, so that a window stuck there fails the case rather than the whole run.
                const std::jthread writer(openForWritingLater, settings);
                f.openAsAtStart();
            };
            break;
        case Case::WindowSettingsLinkToFile:
            writeBytes(f.files.filePath(u"elsewhere.ini"_s), "kept as it is\n");
            QVERIFY(QFile::link(f.files.filePath(u"elsewhere.ini"_s), settings));
            act = [&f] { f.openAsAtStart(); };
            break;
        case Case::WindowSettingsLinkToDevice: {
            // A device node of the case's own, like /dev/null; making one needs the right to.
            const QByteArray node = QFile::encodeName(f.files.filePath(u"null"_s));
            if (mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
                QSKIP("no right to make a device node here");
            QVERIFY(QFile::link(f.files.filePath(u"null"_s), settings));
            act = [&f] { f.openAsAtStart(); };
            break;
        }
        }

        static int warnings = 0;
        warnings = 0;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) { ++warnings; });
        Responsiveness window;
        resetPeak();
        const qint64 before = statusBytes("VmRSS");
        window.start();
        act();
        f.settle();
        const qint64 stall = window.finish();
        const qint64 peak = statusBytes("VmHWM") - before;
        qInstallMessageHandler(previous);
        qInfo("longest unanswered %lld ms, peak memory +%lld MB", stall, peak >> 20);

        QVERIFY2(stall <= Limit::kStallMs * Limit::kSanitizedFactor,
                 qPrintable(u"the window did not answer for %1 ms"_s.arg(stall)));
        QVERIFY2(peak <= (pictures + Limit::kSlackBytes) * Limit::kSanitizedFactor + Limit::kSanitizedQuarantineBytes,
                 qPrintable(u"peak memory grew by %1 MB"_s.arg(peak >> 20)));

        // What the user sees: the sound outcome of each case.
        const auto says = [&f](int i, const QString &part) {
            QVERIFY2(f.shown().size() > i, "no message");
            QVERIFY2(f.shown()[i].text.contains(part), qPrintable(f.shown()[i].text));
        };
        auto *lstMech = f.w->board.findChild<QListWidget *>(u"lstMech"_s);
        switch (which) {
        case Case::ManyHeaders:
        case Case::AlternatingHeaders:
        case Case::LogAtLimit:
            QVERIFY(f.shown().isEmpty());
            QCOMPARE(f.w->base.board().mapFile,
                     which == Case::AlternatingHeaders ? f.prog.filePath(u"swamp.jpg"_s) : f.map);
            QCOMPARE(f.picMap()->PictureSize(), QSize(kMapWidth, kMapHeight));
            QCOMPARE(lstMech->item(0)->text(), u"駒1"_s);
            if (which != Case::LogAtLimit)
                QCOMPARE(lstMech->item(23)->text(), u"駒24"_s);
            break;
        case Case::RecordOverLimit: {
            // The board comes back all the same; the record says its file was left aside.
            QVERIFY(f.shown().isEmpty());
            QCOMPARE(f.w->base.board().mapFile, f.map);
            QCOMPARE(lstMech->item(23)->text(), u"駒24"_s);
            const QStringList record = RecordTexts(f.w->base.session.record());
            QVERIFY(record.size() >= 2);
            QVERIFY2(record[record.size() - 2].contains(u"hostile.record.txt"_s), qPrintable(record.join(u'\n')));
            QVERIFY(record.last().endsWith(u"盤面再現：hostile.log"_s));
            break;
        }
        case Case::LogOverLimit:
            QCOMPARE(f.shown().size(), 1);
            says(0, FileLimits::SizeText(FileLimits::kBoardLogBytes));
            says(0, u"盤面は変更していません。"_s);
            QCOMPARE(f.w->base.board().mapFile, earlier);
            break;
        case Case::PngBomb:
        case Case::JpegBomb:
            QCOMPARE(f.shown().size(), 1);
            says(0, u"65500 × 65500"_s);
            QCOMPARE(f.w->base.board().mapFile, earlier);
            QCOMPARE(f.picMap()->PictureSize(), QSize(320, 200));
            break;
        case Case::JpegEndlessHeader:
            QCOMPARE(f.shown().size(), 1);
            says(0, FileLimits::SizeText(FileLimits::kJpegHeaderBytes));
            QCOMPARE(f.w->base.board().mapFile, earlier);
            break;
        case Case::MapIsFifo:
        case Case::MapIsDevice:
            QCOMPARE(f.shown().size(), 1);
            QCOMPARE(f.w->base.board().mapFile, earlier);
            break;
        case Case::LogNamesBomb: {
            says(0, u"65500 × 65500"_s);
            QCOMPARE(f.shown().last().text, u"盤面再現処理を中断しました。"_s);
            QCOMPARE(f.w->base.board().mapFile, earlier);
            QFile autosave(f.prog.filePath(u"autosave.log"_s));
            if (autosave.open(QIODevice::ReadOnly))
                QVERIFY(!autosave.readAll().contains("bomb"));
            break;
        }
        case Case::CatalogOverLimit:
            QCOMPARE(f.shown().size(), 1);
            says(0, FileLimits::SizeText(FileLimits::kCatalogBytes));
            break;
        case Case::CatalogLongField:
            QCOMPARE(f.shown().size(), 1);
            says(0, QString(30, u'x') + u'…');
            QVERIFY2(f.shown()[0].text.size() < 300, qPrintable(QString::number(f.shown()[0].text.size())));
            break;
        case Case::CatalogManyLines:
        case Case::CatalogLongName:
            break;
        case Case::SettingsLongLine:
            QCOMPARE(f.w->base.gsFolder, f.prog.path() + u'/');
            QCOMPARE(warnings, 0);
            break;
        case Case::WindowGeometryHuge:
        case Case::DialogSizeHuge: {
            QVERIFY(f.shown().isEmpty());
            const QRect area = f.w->board.screen()->availableGeometry();
            const QSize dialog = which == Case::DialogSizeHuge ? f.dialogSize : f.w->board.size();
            QVERIFY2(withinScreen(dialog, f.w->board.minimumSize(), area), qPrintable(sizeText(dialog)));
            QVERIFY2(area.contains(f.w->board.pos()),
                     qPrintable(u"at %1, %2"_s.arg(f.w->board.x()).arg(f.w->board.y())));
            f.w->board.close();
            // What is kept for the next start is within the screen too.
            const QSettings kept(settings, QSettings::IniFormat);
            QWidget restored;
            QVERIFY(restored.restoreGeometry(kept.value(u"board/geometry"_s).toByteArray()));
            QVERIFY2(withinScreen(restored.size(), f.w->board.minimumSize(), area),
                     qPrintable(sizeText(restored.size())));
            if (which == Case::DialogSizeHuge) {
                const QSize size = kept.value(u"FileDialog/size"_s).toSize();
                QVERIFY2(withinScreen(size, {}, area), qPrintable(sizeText(size)));
            } else {
                // (The offscreen platform has a word to say about any file dialog.)
                QCOMPARE(warnings, 0);
            }
            break;
        }
        case Case::WindowSettingsValue100Mb:
        case Case::WindowSettingsManyLines:
        case Case::WindowSettingsFifo:
        case Case::WindowSettingsLinkToFile:
        case Case::WindowSettingsLinkToDevice: {
            // The file is put aside unopened, with one line that says so, and the window starts
            // as at a first start; at its end it keeps its settings in a new file of its own,
            // whatever a link there pointed to staying as it was.
            f.w->board.close();
            if (which == Case::WindowSettingsLinkToFile) {
                QFile target(f.files.filePath(u"elsewhere.ini"_s));
                QVERIFY(target.open(QIODevice::ReadOnly));
                QCOMPARE(target.readAll(), QByteArray("kept as it is\n"));
            }
            if (which == Case::WindowSettingsLinkToDevice) {
                struct stat node {};
                QCOMPARE(lstat(QFile::encodeName(f.files.filePath(u"null"_s)).constData(), &node), 0);
                QVERIFY(S_ISCHR(node.st_mode));
            }
            if (which == Case::WindowSettingsFifo) {
                struct stat fifo {};
                QCOMPARE(lstat(QFile::encodeName(settings + u".bad"_s).constData(), &fifo), 0);
                QVERIFY(S_ISFIFO(fifo.st_mode));
            }
            const QFileInfo kept(settings);
            QVERIFY(kept.isFile() && !kept.isSymLink());
            QVERIFY(kept.size() < 4096);
            QCOMPARE(f.shown().size(), 1);
            says(0, u"gearhold.ini.bad"_s);
            QVERIFY2(!f.shown()[0].text.contains(u'\n'), qPrintable(f.shown()[0].text));
            QVERIFY(QFileInfo(settings + u".bad"_s).isSymLink() || QFileInfo::exists(settings + u".bad"_s));
            QCOMPARE(f.w->board.Zoom(), 1.0);
            QCOMPARE(f.w->board.size(), f.w->board.minimumSize());
            break;
        }
        }
    }
};

QTEST_MAIN(HostileFiles_test)
#include "HostileFiles_test.moc"
