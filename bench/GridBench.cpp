// The hex grid's cost in the board window: a grid of 6-pixel hexes on the largest map
// (13200 × 10200) at fit, a piece placed by a click and the range line shown with Shift held,
// each with the grid lines off and on. A figure is one action up to its paint put on the
// screen, as the window's event loop does it; given is the median of all actions of all runs,
// with the minimum and maximum in brackets, and the same of the runs' own medians.
//
// gh_grid_bench [RUNS] [--map FILE]   (under an X server through map-bench.sh; RUNS 11)
//   --map FILE: a map of the largest size already made (`gh_map_bench --write-map`), else one
//   is generated.
#include "HexMapJpeg.h"

#include "core/session/GHMW_base.h"
#include "platform/DriveListSeam.h"
#include "platform/FileDialogSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmMap.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kMapWidth = 13200;
constexpr int kMapHeight = 10200;
constexpr int kActionsPerRun = 10;

using Clock = std::chrono::steady_clock;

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

std::string Show(const Spread &s)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.2f (%.2f–%.2f) ms", s.median * 1e3, s.min * 1e3, s.max * 1e3);
    return buffer;
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every posted paint done and flushed to the screen.
void Paint()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
}

void Wait(int ms)
{
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class GridBoard {
public:
    explicit GridBoard(const QString &map)
        : m_platform{m_messages, m_fileDialog, m_drives, m_programFolder.path()}, m_board(m_base, m_platform)
    {
        m_board.show();
        m_surface = m_board.findChild<MapSurface *>(QStringLiteral("picMap"));
        QString error;
        if (!m_surface || !m_surface->LoadPicture(map, &error))
            return;
        while (m_surface->IsLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        trigger(QStringLiteral("mnuZoomFit"));
        // The reduced copies the fit view paints from, made once.
        Wait(3000);
        Paint();
        m_ready = lines()->isEnabled();
    }
    bool Ready() const { return m_ready; }
    /// Turns the grid lines on or off; the time of the paint that follows, nothing when they
    /// already were.
    std::optional<double> SetLines(bool on)
    {
        if (lines()->isChecked() == on)
            return std::nullopt;
        const auto start = Clock::now();
        lines()->trigger();
        Paint();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    /// Piece 1 placed by a click at view pixel `at`, up to the paint.
    double Place(QPoint at)
    {
        m_board.findChild<QListWidget *>(QStringLiteral("lstMech"))->setCurrentRow(0);
        Paint();
        const auto start = Clock::now();
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::NoModifier);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoModifier);
        Paint();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    /// The mouse moved to `at` with Shift held: the range line from piece 1, up to the paint.
    double Range(QPoint at)
    {
        const auto start = Clock::now();
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::ShiftModifier);
        Paint();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    /// Shift let go: the range line goes.
    void EndRange(QPoint at)
    {
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoModifier);
        Paint();
    }
    QSize ViewSize() const { return m_surface->size(); }

private:
    QAction *lines() { return m_board.findChild<QAction *>(QStringLiteral("mnuGridLines")); }
    void trigger(const QString &name)
    {
        if (auto *action = m_board.findChild<QAction *>(name))
            action->trigger();
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
    {
        QMouseEvent event(type, QPointF(at), QPointF(m_surface->mapToGlobal(at)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), modifiers);
        QApplication::sendEvent(m_surface, &event);
    }

    QTemporaryDir m_programFolder;
    GHMW_base m_base;
    QtMessageBox m_messages;
    QtFileDialog m_fileDialog;
    QtDriveList m_drives;
    const Platform m_platform;
    frmMap m_board;
    MapSurface *m_surface = nullptr;
    bool m_ready = false;
};

} // namespace

int main(int argc, char **argv)
{
    int runs = 11;
    QString givenMap;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--map") == 0 && i + 1 < argc)
            givenMap = QString::fromLocal8Bit(argv[++i]);
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The board window's size and zoom are the layout's, whatever the user keeps.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));

    const QString map = dir.filePath(QStringLiteral("map_hex.jpg"));
    if (givenMap.isEmpty()) {
        if (!WriteFile(map, HexMapJpeg(kMapWidth, kMapHeight, 7))) {
            std::fprintf(stderr, "cannot write the map\n");
            return 1;
        }
    } else if (!QFile::copy(givenMap, map)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(givenMap));
        return 1;
    }
    // Hexes 6 pixels from column to column, regular ones (rows 2/√3 as far apart).
    if (!WriteFile(map + QStringLiteral(".grid"), "hex=0101\r\ncentre=4,3.46410161514\r\n"
                                                  "pitch=6,6.92820323028\r\nlow=even\r\n")) {
        std::fprintf(stderr, "cannot write the grid file\n");
        return 1;
    }

    GridBoard board(map);
    if (!board.Ready()) {
        std::fprintf(stderr, "the map or its grid did not come up\n");
        return 1;
    }
    const QSize view = board.ViewSize();
    std::printf("platform %s, map %d x %d at fit (%d x %d view pixels), hexes of 6 pixels; %d runs of %d "
                "actions each\n",
                qPrintable(QGuiApplication::platformName()), kMapWidth, kMapHeight, view.width(), view.height(), runs,
                kActionsPerRun);

    // Places and range ends spread over the map, so that each action changes what is shown.
    const auto spot = [&](int k) {
        return QPoint(view.width() * (1 + (k * 37) % 9) / 11, view.height() * (1 + (k * 53) % 7) / 9);
    };
    struct Figure {
        std::vector<double> all, medians;
    };
    Figure place[2], range[2], toggle;
    for (int run = 0; run < runs; ++run) {
        // Without and with the lines in turn, which comes first alternating.
        for (int turn = 0; turn < 2; ++turn) {
            const bool on = (turn + run) % 2 == 1;
            if (const auto t = board.SetLines(on); t && on)
                toggle.all.push_back(*t);
            std::vector<double> placed, ranged;
            for (int k = 0; k < kActionsPerRun; ++k)
                placed.push_back(board.Place(spot(run * kActionsPerRun + k)));
            for (int k = 0; k < kActionsPerRun; ++k)
                ranged.push_back(board.Range(spot(run * kActionsPerRun + k + 3)));
            board.EndRange(spot(run));
            place[on].all.insert(place[on].all.end(), placed.begin(), placed.end());
            range[on].all.insert(range[on].all.end(), ranged.begin(), ranged.end());
            place[on].medians.push_back(SpreadOf(placed).median);
            range[on].medians.push_back(SpreadOf(ranged).median);
        }
    }
    for (int on = 0; on < 2; ++on) {
        const char *lines = on ? "with the grid lines" : "without grid lines";
        std::printf("placement %s: %s; run medians %s\n", lines, Show(SpreadOf(place[on].all)).c_str(),
                    Show(SpreadOf(place[on].medians)).c_str());
        std::printf("range line %s: %s; run medians %s\n", lines, Show(SpreadOf(range[on].all)).c_str(),
                    Show(SpreadOf(range[on].medians)).c_str());
    }
    std::printf("grid lines turned on at fit, up to their paint: %s\n", Show(SpreadOf(toggle.all)).c_str());
    return 0;
}
