// Map loading measured side by side with its baselines: each figure is taken in pairs, the
// program's run and its baseline's in turn, so that a slow spell of a shared machine falls on
// both; the ratio of each pair is kept and its minimum, median and maximum printed. The lines
// of ratios per map size come last.
//
// gh_map_bench [--quick]     the whole measurement (under an X server through map-bench.sh)
// gh_map_bench --ycck        the YCCK map's lines alone
// gh_map_bench --scroll [N]  the scroll steps alone, on the two large maps, N pairs (21)
// gh_map_bench --populate BYTES [small-pages] [threads N]
//                            makes BYTES of fresh memory present as the picture's supplying
//                            thread does (2 MB pages, one thread; or in 4 KB pages, or by N
//                            threads), and prints the milliseconds (window-load.sh)
// gh_map_bench --in-process FILE [RUNS [threads N]]
//                            the program's loader on FILE in one process against a decode that
//                            keeps nothing, in RUNS pairs (11), one line (window-load.sh);
//                            threads N: its memory made present by N threads
// gh_map_bench --supply-threads
//                            prints how many threads make a picture's memory present here
// gh_map_bench --write-map W H FILE
//                            writes the generated W × H map (window-load.sh)
// gh_map_bench --load FILE [small-pages|large-pages] [threads N]
//                            loads one map with the program's loader and exits (timed from
//                            outside by the whole measurement, against djpeg); small-pages or
//                            large-pages: the picture's memory in 4 KB or 2 MB pages, threads
//                            N: made present by N threads, instead of the program's way
#include "HexMapJpeg.h"

#include "core/session/GHMW_base.h"
#include "picture/MapPicture.h"
#include "picture/MapPictureLoader.h"
#include "platform/DriveListSeam.h"
#include "platform/FileDialogSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/board/MapSurface.h"
#include "ui/board/PaintMapRegion.h"
#include "ui/board/frmMap.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
// jpeglib.h and png.h need size_t and FILE declared before them.
#include <jpeglib.h>
#include <png.h>

extern char **environ;

namespace {

// The map viewport: 10520 × 9000 twips at 96 DPI.
constexpr int kViewWidth = 701;
constexpr int kViewHeight = 600;
const QColor kBlank(0xC0, 0xC0, 0xC0);

struct MapFile {
    int width;
    int height;
    QString path;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
    double bytes() const { return double(width) * height * 4; }
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// "median (min–max)" of a spread, each value scaled and printed with `format`.
std::string Show(const Spread &s, double scale, const char *format)
{
    char buffer[160];
    const std::string f = std::string(format) + " (" + format + "–" + format + ")";
    std::snprintf(buffer, sizeof buffer, f.c_str(), s.median * scale, s.min * scale, s.max * scale);
    return buffer;
}

// The program's run and its baseline's, in turn (which goes first alternates), after one
// warm-up run of each; the ratio a/b of each pair.
struct Pairs {
    std::vector<double> a, b, ratio;
};

Pairs Paired(int runs, const std::function<double()> &a, const std::function<double()> &b)
{
    Pairs pairs;
    a();
    b();
    for (int i = 0; i < runs; ++i) {
        double ta = 0, tb = 0;
        if (i % 2 == 0) {
            ta = a();
            tb = b();
        } else {
            tb = b();
            ta = a();
        }
        pairs.a.push_back(ta);
        pairs.b.push_back(tb);
        pairs.ratio.push_back(ta / tb);
    }
    return pairs;
}

// Runs the event loop until `done` holds.
template <typename Done> void RunUntil(MapPictureLoader &loader, Done done)
{
    QEventLoop loop;
    auto check = [&] {
        if (done())
            loop.quit();
    };
    QObject::connect(&loader, &MapPictureLoader::RowsDecoded, &loop, check);
    QObject::connect(&loader, &MapPictureLoader::Finished, &loop, check);
    if (!done())
        loop.exec();
}

// A load up to its end; `copies`: as the view at a kept zoom of 25 % makes it, the reduced
// copies asked for by its first paint, right after the choice, and made whole too.
bool LoadToEnd(MapPictureLoader &loader, const QString &path, bool copies)
{
    bool ended = false;
    bool good = false;
    QObject::connect(&loader, &MapPictureLoader::Finished, &loader, [&](bool ok) {
        ended = true;
        good = ok;
    });
    if (loader.Load(path)) {
        if (copies)
            loader.Shown().NeedCopies();
        RunUntil(loader, [&] { return ended; });
    }
    QObject::disconnect(&loader, &MapPictureLoader::Finished, &loader, nullptr);
    while (copies && good && !loader.Shown().CopiesComplete())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return good;
}

bool LoadWhole(MapPictureLoader &loader, const QString &path)
{
    return LoadToEnd(loader, path, false);
}

bool LoadWithCopies(MapPictureLoader &loader, const QString &path)
{
    return LoadToEnd(loader, path, true);
}

void Settle()
{
    QThreadPool::globalInstance()->waitForDone();
}

// --- JPEG baselines -----------------------------------------------------------------------

// libjpeg-turbo's own stdio source over the file, its header read.
struct StdioDecoder {
    std::FILE *file = nullptr;
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};

    explicit StdioDecoder(const MapFile &map) : file(std::fopen(QFile::encodeName(map.path).constData(), "rb"))
    {
        if (!file)
            return;
        cinfo.err = jpeg_std_error(&err);
        jpeg_create_decompress(&cinfo);
        jpeg_stdio_src(&cinfo, file);
        jpeg_read_header(&cinfo, TRUE);
    }
    ~StdioDecoder()
    {
        if (!file)
            return;
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
    }
};

// What `djpeg -outfile /dev/null` does: libjpeg-turbo's stdio source, colour rows one at a
// time into one row buffer, nothing kept.
double DecodeToNowhere(const MapFile &map)
{
    Settle();
    const auto start = Clock::now();
    StdioDecoder decoder(map);
    if (!decoder.file)
        return 0;
    jpeg_decompress_struct &cinfo = decoder.cinfo;
    jpeg_start_decompress(&cinfo);
    std::vector<JSAMPLE> row(size_t(cinfo.output_width) * size_t(cinfo.output_components));
    JSAMPROW rows[1] = {row.data()};
    while (cinfo.output_scanline < cinfo.output_height)
        jpeg_read_scanlines(&cinfo, rows, 1);
    jpeg_finish_decompress(&cinfo);
    return Seconds(Clock::now() - start);
}

// What a plain program gets: the file read and decoded into fresh memory in one call.
double DecodeIntoMemory(const MapFile &map)
{
    Settle();
    const auto start = Clock::now();
    QFile file(map.path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray jpeg = file.readAll();
    auto *pixels = static_cast<unsigned char *>(std::malloc(size_t(map.bytes())));
    tjhandle tj = tjInitDecompress();
    tjDecompress2(tj, reinterpret_cast<const unsigned char *>(jpeg.constData()), (unsigned long)jpeg.size(), pixels,
                  map.width, map.width * 4, map.height, TJPF_BGRX, 0);
    tjDestroy(tj);
    volatile unsigned char keep = pixels[size_t(map.bytes()) / 2];
    (void)keep;
    const double seconds = Seconds(Clock::now() - start);
    std::free(pixels);
    return seconds;
}

// The first `rows` rows of the file decoded into fresh memory, then the decoder stopped.
double DecodeFirstRows(const MapFile &map, int rows)
{
    Settle();
    const auto start = Clock::now();
    unsigned char *pixels = nullptr;
    {
        StdioDecoder decoder(map);
        if (!decoder.file)
            return 0;
        jpeg_decompress_struct &cinfo = decoder.cinfo;
        cinfo.out_color_space = JCS_EXT_BGRX;
        jpeg_start_decompress(&cinfo);
        const size_t line = size_t(cinfo.output_width) * 4;
        pixels = static_cast<unsigned char *>(std::malloc(line * size_t(rows)));
        while (int(cinfo.output_scanline) < rows) {
            JSAMPROW row[1] = {pixels + line * cinfo.output_scanline};
            jpeg_read_scanlines(&cinfo, row, 1);
        }
        jpeg_abort_decompress(&cinfo);
    }
    const double seconds = Seconds(Clock::now() - start);
    std::free(pixels);
    return seconds;
}

// --- the program's loader ---------------------------------------------------------------

double Load(const MapFile &map)
{
    Settle();
    auto loader = std::make_unique<MapPictureLoader>();
    const auto start = Clock::now();
    const bool ok = LoadWhole(*loader, map.path) && loader->Shown().RowsReady() == map.height;
    const double seconds = Seconds(Clock::now() - start);
    if (!ok)
        std::fprintf(stderr, "load of %s failed\n", map.name().c_str());
    return seconds;
}

// `threads`: how many supply the memory on the own-thread ways (0: the program's count).
double LoadWith(MapPicture::Supply supply, int threads, const MapFile &map)
{
    const MapPicture::Supply before = MapPicture::CurrentSupply();
    const int threadsBefore = MapPicture::SupplyThreads();
    MapPicture::SetSupply(supply);
    if (threads > 0)
        MapPicture::SetSupplyThreads(threads);
    const double seconds = Load(map);
    MapPicture::SetSupply(before);
    MapPicture::SetSupplyThreads(threadsBefore);
    return seconds;
}

// From the selection to the viewport at the top painted with `rows` map rows (0: the whole
// viewport's).
double FirstView(const MapFile &map, int rows = 0)
{
    Settle();
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    auto loader = std::make_unique<MapPictureLoader>();
    const int needed = rows > 0 ? rows : std::min(kViewHeight, map.height);
    const auto start = Clock::now();
    if (!loader->Load(map.path))
        return 0;
    RunUntil(*loader, [&] { return loader->Shown().RowsReady() >= needed; });
    {
        QPainter painter(&target);
        PaintMapRegion(painter, QRect(0, 0, kViewWidth, kViewHeight), loader->Shown(), kBlank);
    }
    return Seconds(Clock::now() - start);
}

// A whole process from its start to its end, as a shell runs it; its processor time (user and
// system, all its threads) is added to `cpu` when given.
double RunProcess(const std::vector<std::string> &command, std::vector<double> *cpu = nullptr)
{
    std::vector<char *> argv;
    for (const std::string &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return 0;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = Seconds(Clock::now() - start);
    if (cpu) {
        cpu->push_back(double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6);
    }
    posix_spawn_file_actions_destroy(&actions);
    return seconds;
}

// --- memory ------------------------------------------------------------------------------

long StatusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

bool ResetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The process's resident bytes with no picture held.
double ProgramBytes()
{
    Settle();
    return double(StatusKb("VmRSS")) * 1024;
}

// Peak resident bytes while `work` runs; -1 when the system cannot say.
template <typename Work> double PeakDuring(Work work)
{
    Settle();
    if (!ResetPeak())
        return -1;
    work();
    return double(StatusKb("VmHWM")) * 1024;
}

// The peak growth of three loads by `load`, each with a loader of its own, above the program's
// own resident bytes, against the picture's decoded bytes.
Spread LoadPeaks(const MapFile &map, bool (*load)(MapPictureLoader &, const QString &))
{
    const double program = ProgramBytes();
    std::vector<double> peaks;
    for (int r = 0; r < 3; ++r) {
        const double peak = PeakDuring([&] {
            MapPictureLoader loader;
            load(loader, map.path);
        });
        peaks.push_back((peak - program) / map.bytes());
    }
    return SpreadOf(peaks);
}

// --- the GUI thread ----------------------------------------------------------------------

// The longest gap between the ticks of a 1 ms timer on the GUI thread, from its construction
// (after 20 ms to settle) to Longest().
class EventWaits {
public:
    EventWaits()
    {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, &m_tick, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, double(now - m_last) / 1e6);
            m_last = now;
        });
        m_clock.start();
        m_tick.start();
        QEventLoop settle;
        QTimer::singleShot(20, &settle, &QEventLoop::quit);
        settle.exec();
        m_longest = 0;
    }
    /// In milliseconds; the ticks stop.
    double Longest()
    {
        m_tick.stop();
        return m_longest;
    }

private:
    QElapsedTimer m_clock;
    QTimer m_tick;
    double m_longest = 0;
    qint64 m_last = 0;
};

// The longest the GUI thread is kept from its events during a load and a second load that
// replaces it, with the viewport repainted at every report as the view does.
double LongestEventWaitMs(const MapFile &map)
{
    Settle();
    MapPictureLoader loader;
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    QObject::connect(&loader, &MapPictureLoader::RowsDecoded, &loader, [&] {
        QPainter painter(&target);
        PaintMapRegion(painter, QRect(0, 0, kViewWidth, kViewHeight), loader.Shown(), kBlank);
    });
    EventWaits waits;
    // The selection itself (header, memory, thread start) runs on the GUI thread and counts.
    LoadWhole(loader, map.path);
    LoadWhole(loader, map.path);
    return waits.Longest();
}

// The longest the GUI thread is kept from its events when the view zooms out to 25 % right
// after a load at 100 %: the viewport painted as the view does, from the picture while the
// reduced copies are made and again every 20 ms until they are whole.
double LongestZoomOutWaitMs(const MapFile &map)
{
    Settle();
    MapPictureLoader loader;
    LoadWhole(loader, map.path);
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    QTimer repaint;
    repaint.setInterval(kCopiesRepaintMs);
    QEventLoop loop;
    QObject::connect(&repaint, &QTimer::timeout, &loader, [&] {
        QPainter painter(&target);
        // The middle of the map, where the copies arrive last.
        painter.translate(0, -map.height / 8);
        const bool stopgap = PaintMapRegionScaled(painter, QRect(0, map.height / 8, kViewWidth, kViewHeight),
                                                  loader.Shown(), 0.25, kBlank);
        if (!stopgap && loader.Shown().CopiesComplete())
            loop.quit();
    });
    EventWaits waits;
    repaint.start();
    loop.exec();
    return waits.Longest();
}

// --- scrolling ---------------------------------------------------------------------------

constexpr int kStepsPerRun = 100;

// The board window showing the map, its vertical scroll bar stepped by its small change: the
// scroll bar, the move of the picture, the paint of what the step exposed and its flush to
// the screen, as the window's event loop does them.
class BoardScroller {
public:
    explicit BoardScroller(const MapFile &map)
        : m_platform{m_messages, m_fileDialog, m_drives, m_programFolder.path()}, m_board(m_base, m_platform)
    {
        m_board.show();
        m_surface = m_board.findChild<MapSurface *>(QStringLiteral("picMap"));
        m_bar = m_board.findChild<QScrollBar *>(QStringLiteral("vsMap"));
        QString error;
        if (!m_surface || !m_bar || !m_surface->LoadPicture(map.path, &error))
            return;
        while (m_surface->IsLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        m_bar->setValue(50);
        QCoreApplication::processEvents();
        const int before = m_surface->y();
        m_bar->setValue(51);
        QCoreApplication::processEvents();
        m_stepPixels = before - m_surface->y();
        m_value = 51;
        m_surface->installEventFilter(&m_painted);
    }
    /// A zoom change from the window's menu, up to the viewport painted and put on the screen:
    /// fit, 25 %, 50 %, 100 %, 200 % and round again. The scroll steps' state is kept apart.
    double ZoomChange()
    {
        static const char *const items[] = {"mnuZoomFit", "mnuZoom25", "mnuZoom50", "mnuZoom100", "mnuZoom200"};
        auto *action = m_board.findChild<QAction *>(QString::fromLatin1(items[m_zooms++ % 5]));
        if (!action)
            return 0;
        const qint64 before = m_painted.area;
        const auto start = Clock::now();
        action->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
        const double seconds = Seconds(Clock::now() - start);
        m_zoomPainted += m_painted.area - before;
        m_painted.area = before;
        m_slowestZoom = std::max(m_slowestZoom, seconds);
        return seconds;
    }
    /// Back to 100 %, where the scroll steps are taken.
    void Unzoom()
    {
        if (auto *action = m_board.findChild<QAction *>(QStringLiteral("mnuZoom100"))) {
            action->trigger();
            QCoreApplication::processEvents();
        }
    }
    double SlowestZoom() const { return m_slowestZoom; }
    double PaintedPerZoom() const { return m_zooms ? double(m_zoomPainted) / double(m_zooms) : 0; }
    /// Pixels of the map painted per step so far.
    double PaintedPerStep() const { return m_steps ? double(m_painted.area) / double(m_steps) : 0; }
    bool Ready() const { return m_stepPixels > 0; }
    /// The map chosen again in the board window, up to its whole picture on the screen.
    double Load(const MapFile &map)
    {
        Settle();
        const auto start = Clock::now();
        QString error;
        if (!m_surface->LoadPicture(map.path, &error))
            return 0;
        while (m_surface->IsLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
        return Seconds(Clock::now() - start);
    }
    int StepPixels() const { return m_stepPixels; }
    QSize ViewportSize() const { return m_surface->parentWidget()->size(); }
    double Steps()
    {
        const auto start = Clock::now();
        for (int i = 0; i < kStepsPerRun; ++i) {
            if (m_value + m_step > m_bar->maximum() || m_value + m_step < 0)
                m_step = -m_step;
            m_value += m_step;
            m_bar->setValue(m_value);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::processEvents();
        }
        m_steps += kStepsPerRun;
        return Seconds(Clock::now() - start) / kStepsPerRun;
    }

private:
    struct PaintedArea : QObject {
        qint64 area = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                const QRect r = static_cast<QPaintEvent *>(event)->rect();
                area += qint64(r.width()) * r.height();
            }
            return false;
        }
    };
    QTemporaryDir m_programFolder;
    GHMW_base m_base;
    QtMessageBox m_messages;
    QtFileDialog m_fileDialog;
    QtDriveList m_drives;
    const Platform m_platform;
    frmMap m_board;
    MapSurface *m_surface = nullptr;
    QScrollBar *m_bar = nullptr;
    int m_stepPixels = 0;
    int m_value = 50;
    int m_step = 1;
    qint64 m_steps = 0;
    PaintedArea m_painted;
    qint64 m_zooms = 0;
    qint64 m_zoomPainted = 0;
    double m_slowestZoom = 0;
};

// The yardstick: a minimal Qt program scrolling the same picture in a QScrollArea of the
// same viewport size by the same number of pixels a step.
class AreaScroller {
public:
    AreaScroller(const QImage &picture, QSize viewport, int stepPixels) : m_stepPixels(stepPixels)
    {
        auto *label = new QLabel;
        label->setPixmap(QPixmap::fromImage(picture));
        label->resize(picture.size());
        m_area.setWidget(label);
        m_area.setFrameShape(QFrame::NoFrame);
        m_area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m_area.resize(viewport.width() + m_area.verticalScrollBar()->sizeHint().width(), viewport.height());
        m_area.show();
        QCoreApplication::processEvents();
        m_bar = m_area.verticalScrollBar();
        m_bar->setSingleStep(stepPixels);
        m_value = 50;
        m_bar->setValue(m_value * m_stepPixels);
        QCoreApplication::processEvents();
    }
    double Steps()
    {
        const int last = m_bar->maximum() / m_stepPixels;
        const auto start = Clock::now();
        for (int i = 0; i < kStepsPerRun; ++i) {
            if (m_value + m_step > last || m_value + m_step < 0)
                m_step = -m_step;
            m_value += m_step;
            m_bar->setValue(m_value * m_stepPixels);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            QCoreApplication::processEvents();
        }
        return Seconds(Clock::now() - start) / kStepsPerRun;
    }

private:
    QScrollArea m_area;
    QScrollBar *m_bar = nullptr;
    int m_stepPixels;
    int m_value = 50;
    int m_step = 1;
};

// --- zoomed out -------------------------------------------------------------------------

constexpr int kDrawsPerRun = 200;

// One plain draw of a viewport-sized image, the yardstick of a scroll step at 25 %.
double DrawViewport()
{
    static QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    static const QImage view = [] {
        QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
        image.fill(QColor(0x7A, 0xA8, 0x5C));
        return image;
    }();
    const auto start = Clock::now();
    for (int i = 0; i < kDrawsPerRun; ++i) {
        QPainter painter(&target);
        painter.drawImage(0, 0, view);
    }
    return Seconds(Clock::now() - start) / kDrawsPerRun;
}

// Scroll steps of the small change as the view paints them at 25 %: only the rows a step
// exposes, from the reduced copy at that scale.
class QuarterScroller {
public:
    explicit QuarterScroller(const MapFile &map) : m_target(kViewWidth, kViewHeight, QImage::Format_RGB32)
    {
        LoadWithCopies(m_loader, map.path);
        const int height = int(std::lround(map.height * 0.25));
        m_stepY = std::max(1, (height - kViewHeight) / 100);
    }
    double Steps()
    {
        const auto start = Clock::now();
        for (int i = 0; i < kDrawsPerRun; ++i) {
            if (m_value + m_step > 100 || m_value + m_step < 0)
                m_step = -m_step;
            m_value += m_step;
            const int top = m_value * m_stepY;
            const QRect exposed = m_step > 0 ? QRect(0, top + kViewHeight - m_stepY, kViewWidth, m_stepY)
                                             : QRect(0, top, kViewWidth, m_stepY);
            QPainter painter(&m_target);
            painter.translate(0, -top);
            PaintMapRegionScaled(painter, exposed, m_loader.Shown(), 0.25, kBlank);
        }
        return Seconds(Clock::now() - start) / kDrawsPerRun;
    }

private:
    MapPictureLoader m_loader;
    QImage m_target;
    int m_stepY = 1;
    int m_value = 50;
    int m_step = 1;
};

// --- PNG ---------------------------------------------------------------------------------

// libpng decoding the file row by row into one buffer, in the layout the view paints.
double PngRowsIntoMemory(const MapFile &map)
{
    Settle();
    const auto start = Clock::now();
    std::FILE *file = std::fopen(QFile::encodeName(map.path).constData(), "rb");
    if (!file)
        return 0;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<unsigned char> unused;
    unsigned char *pixels = nullptr;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        const size_t line = size_t(map.width) * 4;
        pixels = static_cast<unsigned char *>(std::malloc(line * size_t(map.height)));
        for (int y = 0; y < map.height; ++y)
            png_read_row(png, pixels + line * size_t(y), nullptr);
        png_read_end(png, nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    const double seconds = Seconds(Clock::now() - start);
    std::free(pixels);
    return seconds;
}

// ------------------------------------------------------------------------------------------

// BYTES of fresh memory made present from a plain process, in 2 MB steps taken top down by
// `threads` threads (each takes the next step not yet taken), in 2 MB pages or, with
// `smallPages`, in 4 KB ones; prints the milliseconds.
int PopulateOnly(unsigned long long bytes, bool smallPages, int threads)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE) && defined(MADV_HUGEPAGE)
    constexpr size_t step = size_t(2) << 20;
    const size_t length = (size_t(bytes) + step - 1) / step * step;
    void *memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (length == 0 || memory == MAP_FAILED)
        return 1;
    madvise(memory, length, smallPages ? MADV_NOHUGEPAGE : MADV_HUGEPAGE);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    const auto supply = [&] {
        for (size_t done; (done = next.fetch_add(step)) < length;)
            if (madvise(static_cast<char *>(memory) + done, step, MADV_POPULATE_WRITE) != 0)
                failed = true;
    };
    const auto start = Clock::now();
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t)
        helpers.emplace_back(supply);
    supply();
    for (std::thread &helper : helpers)
        helper.join();
    const double ms = Seconds(Clock::now() - start) * 1e3;
    munmap(memory, length);
    if (failed)
        return 1;
    std::printf("%.1f\n", ms);
    return 0;
#else
    Q_UNUSED(bytes);
    Q_UNUSED(smallPages);
    Q_UNUSED(threads);
    return 1;
#endif
}

// The program's loader in one process, map after map, against a decode that keeps nothing, in
// pairs: the in-process figure beside the outside ones of window-load.sh.
int InProcess(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[2]);
    const QSize size = QImageReader(path).size();
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;
    if (argc > 5 && std::strcmp(argv[4], "threads") == 0)
        MapPicture::SetSupplyThreads(std::atoi(argv[5]));
    if (size.isEmpty())
        return 1;
    const MapFile map{size.width(), size.height(), path};
    const Pairs pairs = Paired(
        runs, [&] { return Load(map); }, [&] { return DecodeToNowhere(map); });
    std::printf("%s ms against %s ms, %sx, %d pairs\n", Show(SpreadOf(pairs.a), 1e3, "%.0f").c_str(),
                Show(SpreadOf(pairs.b), 1e3, "%.0f").c_str(), Show(SpreadOf(pairs.ratio), 1, "%.2f").c_str(), runs);
    return 0;
}

int LoadOnly(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "small-pages") == 0)
            MapPicture::SetSupply(MapPicture::Supply::AheadOnOwnThread);
        else if (std::strcmp(argv[i], "large-pages") == 0)
            MapPicture::SetSupply(MapPicture::Supply::HugeAheadOnOwnThread);
        else if (std::strcmp(argv[i], "threads") == 0 && i + 1 < argc)
            MapPicture::SetSupplyThreads(std::atoi(argv[++i]));
        else
            return 2;
    }
    MapPictureLoader loader;
    return LoadWhole(loader, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}

// The generated map of a size, the same in every run and in window-load.sh.
QByteArray GeneratedMap(int width, int height)
{
    return HexMapJpeg(width, height, unsigned(width));
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Scroll steps of the board window against the QScrollArea yardstick on the same picture, in
// pairs; prints the figure's line.
Pairs ScrollSteps(BoardScroller &board, const MapFile &map, int runs)
{
    QImage picture(map.path);
    AreaScroller area(picture.convertToFormat(QImage::Format_RGB32), board.ViewportSize(), board.StepPixels());
    const Pairs steps = Paired(
        runs, [&] { return board.Steps(); }, [&] { return area.Steps(); });
    std::printf("scroll step %s (%d pixels, viewport %dx%d): board window %s us, QScrollArea %s us, "
                "%sx; the board window painted %.0f map pixels a step\n",
                map.name().c_str(), board.StepPixels(), board.ViewportSize().width(), board.ViewportSize().height(),
                Show(SpreadOf(steps.a), 1e6, "%.0f").c_str(), Show(SpreadOf(steps.b), 1e6, "%.0f").c_str(),
                Show(SpreadOf(steps.ratio), 1, "%.2f").c_str(), board.PaintedPerStep());
    std::fflush(stdout);
    return steps;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--load") == 0)
        return LoadOnly(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--in-process") == 0)
        return InProcess(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--supply-threads") == 0) {
        std::printf("%d\n", MapPicture::SupplyThreads());
        return 0;
    }
    // The memory of a picture made present as the program's supplying thread does it (2 MB
    // pages, 2 MB at a time, one thread), in a fresh process: what the memory alone costs.
    // "small-pages" and "threads N" after BYTES: 4 KB pages, N threads.
    if (argc >= 3 && std::strcmp(argv[1], "--populate") == 0) {
        bool smallPages = false;
        int threads = 1;
        for (int i = 3; i < argc; ++i) {
            if (std::strcmp(argv[i], "small-pages") == 0)
                smallPages = true;
            else if (std::strcmp(argv[i], "threads") == 0 && i + 1 < argc)
                threads = std::clamp(std::atoi(argv[++i]), 1, 64);
            else
                return 2;
        }
        return PopulateOnly(std::strtoull(argv[2], nullptr, 10), smallPages, threads);
    }
    // One of the generated maps written out, for the timings of the real program.
    if (argc == 5 && std::strcmp(argv[1], "--write-map") == 0) {
        const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
        const QByteArray jpeg = width > 0 && height > 0 ? GeneratedMap(width, height) : QByteArray();
        return !jpeg.isEmpty() && WriteFile(QString::fromLocal8Bit(argv[4]), jpeg) ? 0 : 1;
    }
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool ycckOnly = argc > 1 && std::strcmp(argv[1], "--ycck") == 0;
    // Only the scroll steps, on the two large maps, in more pairs: the noisiest figure alone.
    const bool scrollOnly = argc > 1 && std::strcmp(argv[1], "--scroll") == 0;
    // The board window itself is measured too, on the offscreen platform unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The QScrollArea yardstick holds the picture as Qt's reader decodes it.
    QImageReader::setAllocationLimit(0);
    const int runs = quick ? 3 : scrollOnly ? (argc > 2 ? std::max(1, std::atoi(argv[2])) : 21) : 11;
    std::printf("platform %s, %d pairs of runs for each figure; each figure median (min–max)\n",
                qPrintable(QGuiApplication::platformName()), runs);

    QTemporaryDir dir;
    // The board window's size and zoom are the layout's, whatever the user keeps.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    std::vector<MapFile> maps{{3300, 2550, {}}, {6600, 5100, {}}, {13200, 10200, {}}};
    if (quick)
        maps.resize(2);
    if (ycckOnly)
        maps.clear();
    if (scrollOnly)
        maps.erase(maps.begin());
    for (MapFile &map : maps) {
        map.path = dir.filePath(QStringLiteral("map-%1.jpg").arg(QString::fromStdString(map.name())));
        const QByteArray jpeg = GeneratedMap(map.width, map.height);
        if (jpeg.isEmpty() || !WriteFile(map.path, jpeg)) {
            std::fprintf(stderr, "cannot write the test maps\n");
            return 1;
        }
        std::printf("generated %s: %.1f MB of JPEG, %.0f MB decoded\n", map.name().c_str(), jpeg.size() / 1e6,
                    map.bytes() / 1e6);
    }
    if (scrollOnly) {
        for (const MapFile &map : maps) {
            BoardScroller board(map);
            if (!board.Ready()) {
                std::fprintf(stderr, "the board window did not show %s\n", map.name().c_str());
                return 1;
            }
            const Pairs steps = ScrollSteps(board, map, runs);
            std::printf("map %s: scroll %.2fx\n", map.name().c_str(), SpreadOf(steps.ratio).median);
        }
        return 0;
    }
    MapFile cmykMap{6600, 5100, dir.filePath(QStringLiteral("map-6600x5100-ycck.jpg"))};
    if (!WriteFile(cmykMap.path, HexMapJpeg(cmykMap.width, cmykMap.height, 6600, true))) {
        std::fprintf(stderr, "cannot write the YCCK map\n");
        return 1;
    }
    MapFile pngMap{8000, 6000, dir.filePath(QStringLiteral("map-8000x6000.png"))};
    if (!HexMapImage(pngMap.width, pngMap.height, 8000).save(pngMap.path, "PNG")) {
        std::fprintf(stderr, "cannot write the PNG map\n");
        return 1;
    }
    std::printf("generated %s PNG: %.1f MB, %.0f MB decoded\n", pngMap.name().c_str(),
                double(QFile(pngMap.path).size()) / 1e6, pngMap.bytes() / 1e6);
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg")).toStdString();
    std::fflush(stdout);

    struct Bar {
        Spread load, firstView, scroll, memory, replace, copiesMemory, zoomOutWait;
        Spread loadMs, decodeMs, zoomMs, zoomRatio, quarterUs, drawUs, quarterRatio;
        double slowestZoomMs = 0, paintedPerZoom = 0;
    };
    std::vector<Bar> bars(maps.size());
    for (size_t i = 0; i < maps.size(); ++i) {
        const MapFile &map = maps[i];
        const std::string n = map.name();
        const Pairs nowhere = Paired(
            runs, [&] { return Load(map); }, [&] { return DecodeToNowhere(map); });
        const Pairs memory = Paired(
            runs, [&] { return Load(map); }, [&] { return DecodeIntoMemory(map); });
        std::printf("load %s: %s ms, against a decode that keeps nothing (%s ms) %sx, against the one-call "
                    "decode into memory (%s ms) %sx\n",
                    n.c_str(), Show(SpreadOf(nowhere.a), 1e3, "%.0f").c_str(),
                    Show(SpreadOf(nowhere.b), 1e3, "%.0f").c_str(), Show(SpreadOf(nowhere.ratio), 1, "%.2f").c_str(),
                    Show(SpreadOf(memory.b), 1e3, "%.0f").c_str(), Show(SpreadOf(memory.ratio), 1, "%.2f").c_str());
        bars[i].load = SpreadOf(nowhere.ratio);
        bars[i].loadMs = SpreadOf(nowhere.a);
        bars[i].decodeMs = SpreadOf(memory.b);
        if (!djpeg.empty()) {
            // The warm-up runs count too; medians of processor time over all of them.
            const std::string file = map.path.toStdString();
            std::vector<double> ownCpu, djpegCpu, smallCpu;
            const auto own = [&] { return RunProcess({self, "--load", file}, &ownCpu); };
            const auto plain = [&] { return RunProcess({djpeg, "-outfile", "/dev/null", file}, &djpegCpu); };
            const Pairs processes = Paired(runs, own, plain);
            std::printf("load %s as whole processes: gh_map_bench --load FILE %s ms (processor %s ms), "
                        "djpeg -outfile /dev/null FILE %s ms (processor %s ms), %sx\n",
                        n.c_str(), Show(SpreadOf(processes.a), 1e3, "%.0f").c_str(),
                        Show(SpreadOf(ownCpu), 1e3, "%.0f").c_str(), Show(SpreadOf(processes.b), 1e3, "%.0f").c_str(),
                        Show(SpreadOf(djpegCpu), 1e3, "%.0f").c_str(),
                        Show(SpreadOf(processes.ratio), 1, "%.2f").c_str());
            if (map.width >= 6600) {
                const auto small = [&] { return RunProcess({self, "--load", file, "small-pages"}, &smallCpu); };
                const Pairs smallPages = Paired(runs, small, plain);
                std::printf("load %s as whole processes, the picture in 4 KB pages: gh_map_bench --load FILE "
                            "small-pages %s ms (processor %s ms), %sx\n",
                            n.c_str(), Show(SpreadOf(smallPages.a), 1e3, "%.0f").c_str(),
                            Show(SpreadOf(smallCpu), 1e3, "%.0f").c_str(),
                            Show(SpreadOf(smallPages.ratio), 1, "%.2f").c_str());
                if (MapPicture::SupplyThreads() > 1) {
                    std::vector<double> oneCpu;
                    const auto one = [&] { return RunProcess({self, "--load", file, "threads", "1"}, &oneCpu); };
                    const Pairs oneThread = Paired(runs, one, plain);
                    std::printf("load %s as whole processes, the picture's memory made present by one thread: "
                                "gh_map_bench --load FILE threads 1 %s ms (processor %s ms), %sx\n",
                                n.c_str(), Show(SpreadOf(oneThread.a), 1e3, "%.0f").c_str(),
                                Show(SpreadOf(oneCpu), 1e3, "%.0f").c_str(),
                                Show(SpreadOf(oneThread.ratio), 1, "%.2f").c_str());
                }
            }
        }
        if (map.width >= 6600) {
            // How the picture's memory is supplied, each against the decode that keeps nothing.
            struct Way {
                std::string what;
                MapPicture::Supply supply;
                int threads;
            };
            const int own = MapPicture::SupplyThreads();
            const std::string program = own == 1 ? " (the program's way)" : "";
            std::vector<Way> ways = {
                {"on the decoder's first writes", MapPicture::Supply::OnFirstWrite, 1},
                {"asked for 256 KB ahead by the decoder thread", MapPicture::Supply::AheadOnDecoder, 1},
                {"by a thread of its own ahead of the decoder, in 4 KB pages", MapPicture::Supply::AheadOnOwnThread, 1},
                {"by that thread, in 2 MB pages" + program, MapPicture::Supply::HugeAheadOnOwnThread, 1},
            };
            if (own > 1) {
                const std::string threads = std::to_string(own) + " threads of its own";
                ways.push_back({"by " + threads + ", in 4 KB pages", MapPicture::Supply::AheadOnOwnThread, own});
                ways.push_back({"by " + threads + ", in 2 MB pages (the program's way)",
                                MapPicture::Supply::HugeAheadOnOwnThread, own});
            }
            for (const Way &way : ways) {
                const Pairs pairs = Paired(
                    runs, [&] { return LoadWith(way.supply, way.threads, map); }, [&] { return DecodeToNowhere(map); });
                std::printf("load %s, memory made present %s: %s ms, %sx\n", n.c_str(), way.what.c_str(),
                            Show(SpreadOf(pairs.a), 1e3, "%.0f").c_str(),
                            Show(SpreadOf(pairs.ratio), 1, "%.2f").c_str());
            }
        }
        const int rows = std::min(kViewHeight, map.height);
        const Pairs first = Paired(
            runs, [&] { return FirstView(map); }, [&] { return DecodeFirstRows(map, rows); });
        std::printf("first view %s: %s ms, against libjpeg-turbo decoding the first %d rows and stopping (%s ms) "
                    "%sx\n",
                    n.c_str(), Show(SpreadOf(first.a), 1e3, "%.1f").c_str(), rows,
                    Show(SpreadOf(first.b), 1e3, "%.1f").c_str(), Show(SpreadOf(first.ratio), 1, "%.2f").c_str());
        bars[i].firstView = SpreadOf(first.ratio);

        std::vector<double> waits;
        for (int r = 0; r < 3; ++r)
            waits.push_back(LongestEventWaitMs(map));
        std::printf("GUI thread %s: longest wait for its events during a load and its replacement %s ms (3 runs)\n",
                    n.c_str(), Show(SpreadOf(waits), 1, "%.1f").c_str());
        std::vector<double> zoomOutWaits;
        for (int r = 0; r < 3; ++r)
            zoomOutWaits.push_back(LongestZoomOutWaitMs(map));
        bars[i].zoomOutWait = SpreadOf(zoomOutWaits);
        std::printf("GUI thread %s: longest wait for its events while the view zoomed out to 25 %% after the load "
                    "paints until the reduced copies are made %s ms (3 runs)\n",
                    n.c_str(), Show(bars[i].zoomOutWait, 1, "%.1f").c_str());

        bars[i].memory = LoadPeaks(map, LoadWhole);
        bars[i].copiesMemory = LoadPeaks(map, LoadWithCopies);
        std::printf("memory %s: peak growth during a load at 100 %% %sx one picture's decoded bytes, at a kept zoom "
                    "of 25 %% (the reduced copies made with it) %sx (3 runs)\n",
                    n.c_str(), Show(bars[i].memory, 1, "%.2f").c_str(), Show(bars[i].copiesMemory, 1, "%.2f").c_str());

        {
            BoardScroller board(map);
            if (board.Ready()) {
                const Pairs steps = ScrollSteps(board, map, runs);
                const Pairs load = Paired(
                    runs, [&] { return board.Load(map); }, [&] { return DecodeToNowhere(map); });
                std::printf("load %s in the board window, to the whole picture on the screen: %s ms, against a "
                            "decode that keeps nothing %sx\n",
                            n.c_str(), Show(SpreadOf(load.a), 1e3, "%.0f").c_str(),
                            Show(SpreadOf(load.ratio), 1, "%.2f").c_str());
                bars[i].scroll = SpreadOf(steps.ratio);
                // Zoom changes of the window, ten to a run (each of the five twice), against the
                // one-call decode of the map.
                const Pairs zoom = Paired(
                    runs,
                    [&] {
                        double sum = 0;
                        for (int z = 0; z < 10; ++z)
                            sum += board.ZoomChange();
                        return sum / 10;
                    },
                    [&] { return DecodeIntoMemory(map); });
                board.Unzoom();
                bars[i].zoomMs = SpreadOf(zoom.a);
                bars[i].zoomRatio = SpreadOf(zoom.ratio);
                bars[i].slowestZoomMs = board.SlowestZoom() * 1e3;
                bars[i].paintedPerZoom = board.PaintedPerZoom();
            }
        }

        {
            QuarterScroller quarter(map);
            const Pairs steps = Paired(
                runs, [&] { return quarter.Steps(); }, [] { return DrawViewport(); });
            bars[i].quarterUs = SpreadOf(steps.a);
            bars[i].drawUs = SpreadOf(steps.b);
            bars[i].quarterRatio = SpreadOf(steps.ratio);
        }

        // One map replacing another of the same size, and a damaged one whose failure brings
        // the first back from its file.
        {
            const QString damagedPath = dir.filePath(QStringLiteral("damaged-%1.jpg").arg(QString::fromStdString(n)));
            QFile source(map.path);
            source.open(QIODevice::ReadOnly);
            WriteFile(damagedPath, source.readAll().left(source.size() * 3 / 4));
            std::vector<double> replace, midway, damaged, restore, restoreRatio;
            for (int r = 0; r < 3; ++r) {
                const double base = ProgramBytes();
                MapPictureLoader loader;
                LoadWhole(loader, map.path);
                replace.push_back((PeakDuring([&] { LoadWhole(loader, map.path); }) - base) / map.bytes());
                midway.push_back((PeakDuring([&] {
                                      loader.Load(map.path);
                                      RunUntil(loader, [&] { return loader.Shown().RowsReady() > map.height / 4; });
                                      LoadWhole(loader, map.path);
                                  }) -
                                  base) /
                                 map.bytes());
                Clock::time_point restoreStart;
                QObject::connect(&loader, &MapPictureLoader::RestoreStarted, &loader,
                                 [&] { restoreStart = Clock::now(); });
                double restoreSeconds = 0;
                damaged.push_back((PeakDuring([&] {
                                       LoadWhole(loader, damagedPath);
                                       restoreSeconds = Seconds(Clock::now() - restoreStart);
                                   }) -
                                   base) /
                                  map.bytes());
                if (loader.Shown().Path() != map.path || loader.Shown().RowsReady() != map.height)
                    std::fprintf(stderr, "the map did not come back\n");
                restore.push_back(restoreSeconds);
                restoreRatio.push_back(restoreSeconds / Load(map));
            }
            std::printf("replace %s: peak while a map replaces another of the same size %sx one picture's decoded "
                        "bytes above the program's own; chosen again a quarter into its load %sx; a damaged "
                        "replacement %sx, the good map back from its file %s ms after the damage showed, %sx a "
                        "load of it (3 runs)\n",
                        n.c_str(), Show(SpreadOf(replace), 1, "%.2f").c_str(),
                        Show(SpreadOf(midway), 1, "%.2f").c_str(), Show(SpreadOf(damaged), 1, "%.2f").c_str(),
                        Show(SpreadOf(restore), 1e3, "%.0f").c_str(), Show(SpreadOf(restoreRatio), 1, "%.2f").c_str());
            bars[i].replace = SpreadOf(replace);
        }
        std::fflush(stdout);
    }

    // A YCCK map, as print workflows save them, against decoding it to nowhere as well (which
    // leaves its rows in CMYK), and as whole processes against djpeg (which turns them to RGB).
    // Its load is short, so it gets twice the pairs, for a steadier median on a busy machine.
    {
        const int ycckRuns = 2 * runs - 1;
        const Pairs load = Paired(
            ycckRuns, [&] { return Load(cmykMap); }, [&] { return DecodeToNowhere(cmykMap); });
        std::printf("load %s YCCK (%d pairs): %s ms, against a decode that keeps nothing (%s ms) %sx\n",
                    cmykMap.name().c_str(), ycckRuns, Show(SpreadOf(load.a), 1e3, "%.0f").c_str(),
                    Show(SpreadOf(load.b), 1e3, "%.0f").c_str(), Show(SpreadOf(load.ratio), 1, "%.2f").c_str());
        if (!djpeg.empty()) {
            const std::string file = cmykMap.path.toStdString();
            const Pairs processes = Paired(
                runs,
                [&] {
                    return RunProcess({self, "--load", file});
                },
                [&] {
                    return RunProcess({djpeg, "-outfile", "/dev/null", file});
                });
            std::printf("load %s YCCK as whole processes: gh_map_bench --load FILE %s ms, djpeg -outfile /dev/null "
                        "FILE %s ms, %sx\n",
                        cmykMap.name().c_str(), Show(SpreadOf(processes.a), 1e3, "%.0f").c_str(),
                        Show(SpreadOf(processes.b), 1e3, "%.0f").c_str(),
                        Show(SpreadOf(processes.ratio), 1, "%.2f").c_str());
        }
    }

    if (ycckOnly)
        return 0;

    // A PNG map: first rows on the screen, whole load against libpng row by row into memory.
    Spread pngFirst, pngLoad, pngMemory;
    {
        const Pairs load = Paired(
            runs, [&] { return Load(pngMap); }, [&] { return PngRowsIntoMemory(pngMap); });
        std::vector<double> first, firstRows;
        for (int r = 0; r < runs; ++r) {
            first.push_back(FirstView(pngMap));
            firstRows.push_back(FirstView(pngMap, 1));
        }
        pngFirst = SpreadOf(first);
        pngLoad = SpreadOf(load.ratio);
        pngMemory = LoadPeaks(pngMap, LoadWhole);
        std::printf("png %s: the first rows painted after %s ms, the whole top viewport after %s ms; load %s ms "
                    "against libpng row by row into one buffer (%s ms) %sx; memory %sx (3 runs)\n",
                    pngMap.name().c_str(), Show(SpreadOf(firstRows), 1e3, "%.1f").c_str(),
                    Show(pngFirst, 1e3, "%.1f").c_str(), Show(SpreadOf(load.a), 1e3, "%.0f").c_str(),
                    Show(SpreadOf(load.b), 1e3, "%.0f").c_str(), Show(pngLoad, 1, "%.2f").c_str(),
                    Show(pngMemory, 1, "%.2f").c_str());
    }

    std::printf("\n");
    for (size_t i = 0; i < maps.size(); ++i) {
        std::printf("map %s: load %.2fx, first-view %.2fx, scroll %.2fx, memory %.2fx\n", maps[i].name().c_str(),
                    bars[i].load.median, bars[i].firstView.median, bars[i].scroll.median, bars[i].memory.median);
    }
    std::printf("png %s: first-view %.3fs, load %.2fx, memory %.2fx\n", pngMap.name().c_str(), pngFirst.median,
                pngLoad.median, pngMemory.median);
    for (size_t i = 0; i < maps.size(); ++i)
        std::printf("replace %s: peak %.2fx\n", maps[i].name().c_str(), bars[i].replace.median);

    // The zoom: a zoom change of the board window to its painted view against the one-call
    // decode, a scroll step at 25 % against a plain viewport draw, the peak memory of a load at
    // a kept zoom of 25 %, the reduced copies made with it.
    std::printf("\n");
    for (size_t i = 0; i < maps.size(); ++i) {
        const std::string n = maps[i].name();
        const Bar &bar = bars[i];
        std::printf("zoom %s: a zoom change to its painted view %.2f ms (median; slowest %.1f ms), painting %.0f "
                    "pixels; a scroll step at 25 %% %.1f us\n",
                    n.c_str(), bar.zoomMs.median * 1e3, bar.slowestZoomMs, bar.paintedPerZoom,
                    bar.quarterUs.median * 1e6);
        std::printf("zoom %s: first-view %.3fx, scroll-25 %.2fx, memory %.2fx\n", n.c_str(), bar.zoomRatio.median,
                    bar.quarterRatio.median, bar.copiesMemory.median);
        std::printf("map %s: a load at 100 %%, no reduced copies, %.0f/%.0f/%.0f ms (min/median/max of %d runs)\n",
                    n.c_str(), bar.loadMs.min * 1e3, bar.loadMs.median * 1e3, bar.loadMs.max * 1e3, runs);
        std::printf("zoom %s spread, min/median/max of %d runs: zoom change %.2f/%.2f/%.2f ms against the "
                    "one-call decode %.0f/%.0f/%.0f ms; scroll step at 25 %% %.2f/%.2f/%.2f us against a plain "
                    "viewport draw %.1f/%.1f/%.1f us; memory of 3 loads at 25 %% %.2f/%.2f/%.2fx; the GUI thread's "
                    "longest wait zooming out to 25 %% after a load %.1f/%.1f/%.1f ms\n",
                    n.c_str(), runs, bar.zoomMs.min * 1e3, bar.zoomMs.median * 1e3, bar.zoomMs.max * 1e3,
                    bar.decodeMs.min * 1e3, bar.decodeMs.median * 1e3, bar.decodeMs.max * 1e3, bar.quarterUs.min * 1e6,
                    bar.quarterUs.median * 1e6, bar.quarterUs.max * 1e6, bar.drawUs.min * 1e6, bar.drawUs.median * 1e6,
                    bar.drawUs.max * 1e6, bar.copiesMemory.min, bar.copiesMemory.median, bar.copiesMemory.max,
                    bar.zoomOutWait.min, bar.zoomOutWait.median, bar.zoomOutWait.max);
        std::printf("zoom %s ratios, min/median/max of the %d pairs: zoom change against the one-call decode "
                    "%s; scroll step at 25 %% against a plain viewport draw %s\n",
                    n.c_str(), runs, Show(bar.zoomRatio, 1, "%.3f").c_str(), Show(bar.quarterRatio, 1, "%.2f").c_str());
    }
    return 0;
}
