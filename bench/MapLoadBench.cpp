// Map loading measured side by side with its baselines, one line of ratios per map size last.
#include "HexMapJpeg.h"

#include "app/DriveListSeam.h"
#include "app/FileDialogSeam.h"
#include "app/GHMW_base.h"
#include "app/MessageBoxSeam.h"
#include "app/Platform.h"
#include "board/MapPictureLoader.h"
#include "board/MapSurface.h"
#include "board/PaintMapRegion.h"
#include "board/frmMap.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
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

void LoadWhole(MapPictureLoader &loader, const QString &path)
{
    bool ended = false;
    QObject::connect(&loader, &MapPictureLoader::Finished, &loader, [&] { ended = true; });
    if (loader.Load(path))
        RunUntil(loader, [&] { return ended; });
    QObject::disconnect(&loader, &MapPictureLoader::Finished, &loader, nullptr);
}

// libjpeg-turbo's own one-call decode of the file into freshly allocated memory. The file is
// read each time, as the loader reads it each time: both go from the file to the pixels.
void DecodeBaseline(benchmark::State &state, const MapFile &map)
{
    tjhandle tj = tjInitDecompress();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QFile file(map.path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the map");
            break;
        }
        const QByteArray jpeg = file.readAll();
        auto *pixels = static_cast<unsigned char *>(std::malloc(size_t(map.bytes())));
        const int rc =
            tjDecompress2(tj, reinterpret_cast<const unsigned char *>(jpeg.constData()), (unsigned long)jpeg.size(),
                          pixels, map.width, map.width * 4, map.height, TJPF_BGRX, 0);
        benchmark::DoNotOptimize(pixels[size_t(map.bytes()) / 2]);
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        std::free(pixels);
        if (rc != 0)
            state.SkipWithError("decode failed");
    }
    tjDestroy(tj);
}

void LoadWithLoader(benchmark::State &state, const MapFile &map)
{
    for (auto _ : state) {
        QThreadPool::globalInstance()->waitForDone();
        auto loader = std::make_unique<MapPictureLoader>();
        const auto start = std::chrono::steady_clock::now();
        LoadWhole(*loader, map.path);
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        if (loader->Shown().RowsReady() != map.height)
            state.SkipWithError("load failed");
    }
}

// From the selection to the viewport at the top painted with map rows.
void FirstView(benchmark::State &state, const MapFile &map)
{
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QThreadPool::globalInstance()->waitForDone();
        auto loader = std::make_unique<MapPictureLoader>();
        const int needed = std::min(kViewHeight, map.height);
        const auto start = std::chrono::steady_clock::now();
        if (!loader->Load(map.path))
            return state.SkipWithError("load failed");
        RunUntil(*loader, [&] { return loader->Shown().RowsReady() >= needed; });
        {
            QPainter painter(&target);
            PaintMapRegion(painter, QRect(0, 0, kViewWidth, kViewHeight), loader->Shown(), kBlank);
        }
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        loader.reset();
    }
}

// One plain draw of a viewport-sized image, the yardstick of a scroll step.
void DrawViewport(benchmark::State &state)
{
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    QImage view(kViewWidth, kViewHeight, QImage::Format_RGB32);
    view.fill(QColor(0x7A, 0xA8, 0x5C));
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, view);
    }
}

// One scroll step of the small change as the view paints it at `scale`: the window moves what
// is already on the screen (the map picture is opaque), so only the rows the step exposes are
// painted (zoomed out, from the reduced copy at that scale). The board-window measurement below
// checks that this is what Qt asks for.
void ScrollStepAt(benchmark::State &state, const MapFile &map, double scale)
{
    MapPictureLoader loader;
    LoadWhole(loader, map.path);
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    const int height = int(std::lround(map.height * scale));
    const int stepY = std::max(1, (height - kViewHeight) / 100);
    int value = 50;
    int step = 1;
    for (auto _ : state) {
        if (value + step > 100 || value + step < 0)
            step = -step;
        value += step;
        const int top = value * stepY;
        const QRect exposed =
            step > 0 ? QRect(0, top + kViewHeight - stepY, kViewWidth, stepY) : QRect(0, top, kViewWidth, stepY);
        QPainter painter(&target);
        painter.translate(0, -top);
        PaintMapRegionScaled(painter, exposed, loader.Shown(), scale, kBlank);
    }
}

void ScrollStep(benchmark::State &state, const MapFile &map)
{
    ScrollStepAt(state, map, 1.0);
}

void ScrollStepQuarter(benchmark::State &state, const MapFile &map)
{
    ScrollStepAt(state, map, 0.25);
}

// The whole viewport painted at the position of the next step, as a view that could not
// move its pixels would have to.
void ScrollWholeView(benchmark::State &state, const MapFile &map)
{
    MapPictureLoader loader;
    LoadWhole(loader, map.path);
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    const int stepY = std::max(1, (map.height - kViewHeight) / 100);
    const int stepX = std::max(1, (map.width - kViewWidth) / 100);
    int value = 0;
    for (auto _ : state) {
        value = (value + 1) % 10000;
        const int x = (value / 100) * stepX;
        const int y = (value % 100) * stepY;
        QPainter painter(&target);
        painter.translate(-x, -y);
        PaintMapRegion(painter, QRect(x, y, kViewWidth, kViewHeight), loader.Shown(), kBlank);
    }
}

// The board window over the real seams, showing a map whole.
struct BoardWindow {
    QTemporaryDir programFolder;
    GHMW_base base;
    QtMessageBox messages;
    QtFileDialog fileDialog;
    QtDriveList drives;
    const Platform platform{messages, fileDialog, drives, programFolder.path()};
    frmMap board{base, platform};
    MapSurface *surface = board.findChild<MapSurface *>(QStringLiteral("picMap"));

    /// Shows the window with `map`; false (and the benchmark skipped) when it cannot.
    bool Show(benchmark::State &state, const MapFile &map)
    {
        board.show();
        QString error;
        if (!surface || !surface->LoadPicture(map.path, &error)) {
            state.SkipWithError("the board window could not show the map");
            return false;
        }
        while (surface->IsLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return true;
    }
};

// Pixels painted on the map picture per step, counted in the board window.
std::map<std::string, double> gPaintedPerStep;

// One scroll step as the board window takes it: the vertical scroll bar moves by its small
// change, the map picture moves under the viewport, and the window paints what the step
// exposed and puts it on the screen, as its event loop does.
void WidgetScrollStep(benchmark::State &state, const MapFile &map)
{
    BoardWindow window;
    if (!window.Show(state, map))
        return;
    MapSurface *surface = window.surface;
    auto *vsMap = window.board.findChild<QScrollBar *>(QStringLiteral("vsMap"));
    vsMap->setValue(50);
    QCoreApplication::processEvents();
    struct PaintedArea : QObject {
        qint64 area = 0;
        qint64 paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                const QRect r = static_cast<QPaintEvent *>(event)->rect();
                area += qint64(r.width()) * r.height();
            }
            return false;
        }
    } painted;
    surface->installEventFilter(&painted);
    int value = 50;
    int step = 1;
    qint64 steps = 0;
    for (auto _ : state) {
        ++steps;
        if (value + step > vsMap->maximum() || value + step < 0)
            step = -step;
        value += step;
        vsMap->setValue(value);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
    }
    if (steps > 0)
        gPaintedPerStep[map.name()] = double(painted.area) / double(steps);
}

// The slowest zoom change of the board window and the pixels painted per change, by map.
std::map<std::string, double> gSlowestZoomMs;
std::map<std::string, double> gPaintedPerZoom;

// A zoom change in the board window from its menu, up to the viewport painted and put on the
// screen: fit, 25 %, 50 %, 100 %, 200 % and round again, so every change is one of them.
void ZoomChange(benchmark::State &state, const MapFile &map)
{
    BoardWindow window;
    if (!window.Show(state, map))
        return;
    frmMap &board = window.board;
    MapSurface *surface = window.surface;
    QCoreApplication::processEvents();
    const char *items[] = {"mnuZoomFit", "mnuZoom25", "mnuZoom50", "mnuZoom100", "mnuZoom200"};
    std::vector<QAction *> actions;
    for (const char *item : items)
        actions.push_back(board.findChild<QAction *>(QString::fromLatin1(item)));
    struct PaintedArea : QObject {
        qint64 area = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                const QRect r = static_cast<QPaintEvent *>(event)->region().boundingRect();
                area += qint64(r.width()) * r.height();
            }
            return false;
        }
    } painted;
    surface->installEventFilter(&painted);
    size_t next = 0;
    double slowest = gSlowestZoomMs[map.name()];
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        actions[next++ % actions.size()]->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::processEvents();
        slowest = std::max(slowest, Seconds(std::chrono::steady_clock::now() - start) * 1e3);
    }
    gSlowestZoomMs[map.name()] = slowest;
    if (next > 0)
        gPaintedPerZoom[map.name()] = double(painted.area) / double(next);
}

// The viewport repainted where it is: the painting work alone, its pixels already in cache.
void RepaintInPlace(benchmark::State &state, const MapFile &map)
{
    MapPictureLoader loader;
    LoadWhole(loader, map.path);
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    const QRect view(map.width / 2, map.height / 2, kViewWidth, kViewHeight);
    for (auto _ : state) {
        QPainter painter(&target);
        painter.translate(-view.topLeft());
        PaintMapRegion(painter, view, loader.Shown(), kBlank);
    }
}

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

// Peak growth of the process while `work` runs, in bytes; -1 when the system cannot say.
template <typename Work> double PeakGrowth(Work work)
{
    QThreadPool::globalInstance()->waitForDone();
    if (!ResetPeak())
        return -1;
    const long before = StatusKb("VmRSS");
    work();
    return (double(StatusKb("VmHWM")) - double(before)) * 1024;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The longest the GUI thread is kept from its events during a whole load, with the
// viewport repainted at every report as the view does.
double LongestEventWaitMs(const MapFile &map)
{
    QThreadPool::globalInstance()->waitForDone();
    MapPictureLoader loader;
    QImage target(kViewWidth, kViewHeight, QImage::Format_RGB32);
    QObject::connect(&loader, &MapPictureLoader::RowsDecoded, &loader, [&] {
        QPainter painter(&target);
        PaintMapRegion(painter, QRect(0, 0, kViewWidth, kViewHeight), loader.Shown(), kBlank);
    });
    QElapsedTimer clock;
    double longest = 0;
    qint64 last = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, &loader, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, double(now - last) / 1e6);
        last = now;
    });
    clock.start();
    tick.start();
    QEventLoop settle;
    QTimer::singleShot(20, &settle, &QEventLoop::quit);
    settle.exec();
    // The selection itself (header, memory, thread start) runs on the GUI thread and counts.
    LoadWhole(loader, map.path);
    // A second selection replaces the first and releases it.
    LoadWhole(loader, map.path);
    tick.stop();
    return longest;
}

// Collects the medians of the repeated runs by benchmark name.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Aggregate)
                continue;
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "min")
                mins[run.run_name.function_name] = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "max")
                maxs[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
    std::map<std::string, double> mins; ///< for the figures that ask for their spread (WithSpread)
    std::map<std::string, double> maxs;
};

// The fastest and the slowest repetition besides the median.
benchmark::internal::Benchmark *WithSpread(benchmark::internal::Benchmark *b)
{
    return b
        ->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); });
}

} // namespace

int main(int argc, char **argv)
{
    // Repetitions of all benchmarks interleaved, so that a slow spell of a shared machine
    // falls on a baseline and its rival alike.
    std::vector<char *> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    argc = count;
    argv = args.data();
    // The board window itself is measured too, on the offscreen platform unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    // The board window's size and zoom are the layout's, whatever the user keeps.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
    std::vector<MapFile> maps{{3300, 2550, {}}, {6600, 5100, {}}, {13200, 10200, {}}};
    for (MapFile &map : maps) {
        map.path = dir.filePath(QStringLiteral("map-%1.jpg").arg(QString::fromStdString(map.name())));
        QFile file(map.path);
        const QByteArray jpeg = HexMapJpeg(map.width, map.height, unsigned(map.width));
        if (jpeg.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()) {
            std::fprintf(stderr, "cannot write the test maps\n");
            return 1;
        }
        std::printf("generated %s: %.1f MB of JPEG, %.0f MB decoded\n", map.name().c_str(), jpeg.size() / 1e6,
                    map.bytes() / 1e6);
    }

    constexpr int kRepeats = 11;
    auto heavy = [](benchmark::internal::Benchmark *b) {
        b->UseManualTime()->Iterations(1)->Repetitions(kRepeats)->ReportAggregatesOnly(true)->Unit(
            benchmark::kMillisecond);
    };
    WithSpread(benchmark::RegisterBenchmark("draw_viewport", DrawViewport))
        ->Repetitions(kRepeats)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
    for (const MapFile &map : maps) {
        const std::string n = map.name();
        heavy(WithSpread(benchmark::RegisterBenchmark(("decode/" + n).c_str(), DecodeBaseline, map)));
        heavy(WithSpread(benchmark::RegisterBenchmark(("load/" + n).c_str(), LoadWithLoader, map)));
        heavy(benchmark::RegisterBenchmark(("first_view/" + n).c_str(), FirstView, map));
        using Paint = void (*)(benchmark::State &, const MapFile &);
        for (auto [what, paint] : {std::pair<std::string, Paint>{"scroll/", ScrollStep},
                                   {"scroll_whole_view/", ScrollWholeView},
                                   {"window_step/", WidgetScrollStep},
                                   {"scroll_25/", ScrollStepQuarter},
                                   {"zoom_change/", ZoomChange},
                                   {"repaint/", RepaintInPlace}})
            WithSpread(benchmark::RegisterBenchmark((what + n).c_str(), paint, map))
                ->Repetitions(kRepeats)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMicrosecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::map<std::string, double> memory;
    std::map<std::string, std::pair<double, double>> memorySpread;
    for (const MapFile &map : maps) {
        std::vector<double> single, replace;
        for (int i = 0; i < 3; ++i) {
            single.push_back(PeakGrowth([&] {
                                 MapPictureLoader loader;
                                 LoadWhole(loader, map.path);
                             }) /
                             map.bytes());
            MapPictureLoader loader;
            LoadWhole(loader, map.path);
            // The old picture stays until the new one is whole: peak in pictures, old one included.
            replace.push_back(1 + PeakGrowth([&] { LoadWhole(loader, map.path); }) / map.bytes());
        }
        memory[map.name()] = Median(single);
        memorySpread[map.name()] = {*std::min_element(single.begin(), single.end()),
                                    *std::max_element(single.begin(), single.end())};
        const std::string n = map.name();
        std::printf(
            "map %s: longest wait of the GUI thread during two loads %.1f ms; peak while one map "
            "replaces another of the same size %.2fx the decoded bytes of one; viewport repainted in place %.2fx "
            "one plain draw, whole viewport painted at the next step %.2fx; a step of the board window "
            "(scroll bar, move, paint, flush) %.0f us, painting %.0f of the viewport's %d pixels\n",
            n.c_str(), LongestEventWaitMs(map), Median(replace),
            reporter.medians["repaint/" + n] / reporter.medians["draw_viewport"],
            reporter.medians["scroll_whole_view/" + n] / reporter.medians["draw_viewport"],
            reporter.medians["window_step/" + n], gPaintedPerStep[n], kViewWidth * kViewHeight);
    }

    const double draw = reporter.medians["draw_viewport"];
    for (const MapFile &map : maps) {
        const std::string n = map.name();
        const double decode = reporter.medians["decode/" + n];
        std::printf("map %s: load %.2fx, first-view %.2fx, scroll %.2fx, memory %.2fx\n", n.c_str(),
                    reporter.medians["load/" + n] / decode, reporter.medians["first_view/" + n] / decode,
                    reporter.medians["scroll/" + n] / draw, memory[n]);
    }
    for (const MapFile &map : maps) {
        const std::string n = map.name();
        const double decode = reporter.medians["decode/" + n];
        std::printf("zoom %s: a zoom change to its painted view %.2f ms (median; slowest %.1f ms), painting %.0f "
                    "pixels; a scroll step at 25 %% %.1f us\n",
                    n.c_str(), reporter.medians["zoom_change/" + n] / 1e3, gSlowestZoomMs[n], gPaintedPerZoom[n],
                    reporter.medians["scroll_25/" + n]);
        std::printf("zoom %s: first-view %.3fx, scroll-25 %.2fx, memory %.2fx\n", n.c_str(),
                    reporter.medians["zoom_change/" + n] / 1e3 / decode, reporter.medians["scroll_25/" + n] / draw,
                    memory[n]);
        auto &lo = reporter.mins;
        auto &hi = reporter.maxs;
        auto &mid = reporter.medians;
        std::printf("map %s: a load, reduced copies included, %.0f/%.0f/%.0f ms (min/median/max of %d runs)\n",
                    n.c_str(), lo["load/" + n], mid["load/" + n], hi["load/" + n], kRepeats);
        std::printf("zoom %s spread, min/median/max of %d runs: zoom change %.2f/%.2f/%.2f ms against the "
                    "one-call decode %.0f/%.0f/%.0f ms; scroll step at 25 %% %.2f/%.2f/%.2f us against a plain "
                    "viewport draw %.1f/%.1f/%.1f us; memory of 3 loads %.2f/%.2f/%.2fx\n",
                    n.c_str(), kRepeats, lo["zoom_change/" + n] / 1e3, mid["zoom_change/" + n] / 1e3,
                    hi["zoom_change/" + n] / 1e3, lo["decode/" + n], decode, hi["decode/" + n], lo["scroll_25/" + n],
                    mid["scroll_25/" + n], hi["scroll_25/" + n], lo["draw_viewport"], draw, hi["draw_viewport"],
                    memorySpread[n].first, memory[n], memorySpread[n].second);
    }
    benchmark::Shutdown();
    return 0;
}
