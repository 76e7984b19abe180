// Record sheets and the board picture against Qt doing the same work plainly.
//
//  - A PDF of 24 record sheets (every piece registered, a third of them damaged), against a
//    bare QPdfWriter writing the same sheets' texts, one line a value, one page a sheet.
//  - A PNG of the largest map (13200 × 10200) at 100 % with its 24 counters and their markers,
//    painted and written band by band, against the same pixels painted into one picture and
//    saved by Qt's own PNG writer.
// Each figure is the median of RUNS runs with the minimum and maximum in brackets.
//
// gh_print_bench [RUNS] [--map FILE]   (RUNS 5; offscreen unless QT_QPA_PLATFORM says otherwise)
//   --map FILE: a map of the largest size already made (`gh_map_bench --write-map`), else one
//   is generated.
#include "HexMapJpeg.h"

#include "core/print/RecordSheet.h"
#include "core/session/GHMW_base.h"
#include "core/unitdata/Catalog.h"
#include "core/unitdata/Registration.h"
#include "platform/DriveListSeam.h"
#include "platform/FileDialogSeam.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/board/BoardPictureWriter.h"
#include "ui/board/MapSurface.h"
#include "ui/board/frmMap.h"
#include "ui/print/PrintOutput.h"
#include "ui/widgets/Fonts.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// These shape only the generated map. A map given with --map keeps its own size, so the report
// line prints the surface's PictureSize() instead.
constexpr int kMapWidth = 13200;
constexpr int kMapHeight = 10200;

using Clock = std::chrono::steady_clock;

struct Spread {
    double min = 0, median = 0, max = 0;
};

// Takes its samples by value, so sorting leaves the caller's list in run order. It needs at least
// one sample, which main ensures by running at least once. An even count takes the upper of the
// two middle values: with 4 samples v[2], the third smallest.
Spread SpreadOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

std::string Show(const Spread &s)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%.3f (%.3f–%.3f) s", s.median, s.min, s.max);
    return buffer;
}

// The steady clock cannot jump when the system time is set during a run. The work runs once, on
// the calling thread, so whatever the lambda builds or destroys inside itself counts too.
double Time(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The same sheets' texts alone, one line a value, one page a sheet.
bool PlainPdf(const QString &path, const QList<RecordSheet::Sheet> &sheets)
{
    QPdfWriter writer(path);
    // Has to come before the painter, whose font metrics follow the writer's resolution: at 600
    // dpi a 9.5 point font is about 79 units high (9.5 / 72 × 600).
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    QFont font = Fonts::Interface();
    font.setFamilies({QStringLiteral("DejaVu Sans"), font.family()});
    font.setPointSizeF(9.5);
    painter.setFont(font);
    const int line = painter.fontMetrics().lineSpacing();
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // Beginning to paint already opens the first page, so only later sheets ask for one; 24
        // sheets give 23 calls.
        if (i > 0)
            writer.newPage();
        const RecordSheet::Sheet &s = sheets[i];
        QStringList values{s.title,
                           s.pieceName,
                           s.mark,
                           s.colorText,
                           s.turn,
                           s.design,
                           s.status,
                           QString::number(s.weight),
                           RecordSheet::MovementText(s),
                           QString::number(s.heatSinks)};
        for (const RecordSheet::Boxes &b : s.armor + s.structure)
            values << b.label + u' ' + b.Figures();
        for (const RecordSheet::Equipment &e : s.equipment)
            values << e.name + u' ' + e.location + u' ' + e.amount;
        for (const RecordSheet::Ammo &a : s.ammo)
            values << a.name + u' ' + RecordSheet::ShotsText(a.shots);
        // drawText takes y as the text's baseline, so starting at 0 would put the first line above
        // the page's top edge.
        int y = line;
        for (const QString &v : values) {
            painter.drawText(0, y, v);
            y += line;
        }
    }
    // Ending the painter completes the PDF, so this work falls inside the time measured around the
    // call.
    return painter.end();
}

} // namespace

// Builds one fixture (a registered board, its sheets and a loaded map) before any clock starts,
// then times both pairs of writers on it in every run. Anything added to the setup stays out of
// the figures; anything added inside a Time lambda goes into them.
int main(int argc, char **argv)
{
    int runs = 5;
    QString givenMap;
    for (int i = 1; i < argc; ++i) {
        // An argument that is not --map with a file behind it is read as the run count. atoi gives
        // 0 for text without a leading number, which max raises to 1.
        if (std::strcmp(argv[i], "--map") == 0 && i + 1 < argc)
            givenMap = QString::fromLocal8Bit(argv[++i]);
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    // QApplication picks its platform plugin while it is constructed, so the default must be in
    // the environment before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Fonts::RegisterSubstitutes();
    // Everything the bench writes goes into this folder, which is removed when main returns, by
    // the error exits as well.
    QTemporaryDir dir;
    // Affects only QSettings objects made afterwards, so it stands before the board window is
    // built and keeps the user's own INI settings out of the run.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));

    GHMW_base base;
    QtMessageBox messages;
    QtFileDialog fileDialog;
    QtDriveList drives;
    const Platform platform{messages, fileDialog, drives, dir.path()};
    frmMap board(base, platform);

    // Every piece registered from the example catalogue, each third one damaged, and placed
    // about the map with its markers turned.
    if (!QFile::copy(QStringLiteral(GH_EXAMPLES "/GHUD.txt"), dir.filePath(QStringLiteral("GHUD.txt")))) {
        std::fprintf(stderr, "cannot copy the example catalogue\n");
        return 1;
    }
    Catalog::LoadCatalog(base.gsCatalog, dir.path());
    // The edits go to a copy. The sheets are built from base.board(), so amend(b) has to come
    // before BuildRegistered.
    Board b = base.board();
    for (int i = 0; i < kPieceCount; ++i) {
        // The modulo starts again at the first design when there are more pieces than catalogue
        // lines; it relies on the catalogue not being empty.
        Registration::RegisterFromCatalog(b, base.gsCatalog, i, i % int(base.gsCatalog.size()));
        if (i % 3 == 0) {
            MechRecord &m = b.gMech.edit(i);
            m.iArmor[1] = qint16(m.iArmor[1] / 2);
            m.iStruct[6] = 0;
            b.giAmmo.edit(i)[0] = qint16(b.giAmmo[i][0] / 3);
        }
        PieceState &p = b.state.pieces.edit(i);
        // Six pieces to a row: i = 23 is column 5, row 3, giving x = (300 + 10000) × 15 = 154500
        // and y = (400 + 7200) × 15 = 114000.
        const float x = float(300 + (i % 6) * 2000) * 15, y = float(400 + (i / 6) * 2400) * 15;
        p.counter = {x, y, false};
        p.facing = {x + 70, y - 510, false};
        p.twist = {x + 550, y + 350, false};
    }
    base.session.amend(b);
    const QList<RecordSheet::Sheet> sheets = RecordSheet::BuildRegistered(base.board());

    const QString map = dir.filePath(QStringLiteral("map_hex.jpg"));
    if (givenMap.isEmpty()) {
        // The file object ends with this branch, which closes it and flushes its buffered bytes
        // before LoadPicture reads the path.
        QFile file(map);
        const QByteArray bytes = HexMapJpeg(kMapWidth, kMapHeight, 7);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write the map\n");
            return 1;
        }
    } else if (!QFile::copy(givenMap, map)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(givenMap));
        return 1;
    }
    // Found by object name, so the name must match the one the window gives its surface. The board
    // keeps ownership.
    auto *surface = board.findChild<MapSurface *>(QStringLiteral("picMap"));
    QString error;
    if (!surface->LoadPicture(map, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // LoadPicture can return true while the picture is still loading. Events are handled until it
    // is done, because the size printed and the scene taken below need the finished map.
    while (surface->IsLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    std::printf("platform %s; %d runs; %lld sheets; map %d x %d\n", qPrintable(QGuiApplication::platformName()), runs,
                qlonglong(sheets.size()), surface->PictureSize().width(), surface->PictureSize().height());

    std::vector<double> sheetsOurs, sheetsPlain, pngOurs, pngWhole;
    qint64 pdfBytes = 0, plainBytes = 0, pngBytes = 0, wholeBytes = 0;
    const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
    const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
    const QString png = dir.filePath(QStringLiteral("board.png"));
    const QString whole = dir.filePath(QStringLiteral("whole.png"));
    // Filled once, outside the timing. Both PNG sides paint this same scene and area, so they
    // differ only in how the pixels are painted and written.
    BoardPictureWriter::Job job;
    job.scene = surface->Scene(1.0);
    job.area = QRect(QPoint(0, 0), job.scene.size);
    job.format = BoardPicture::Format::Png;
    job.path = png;
    for (int run = 0; run < runs; ++run) {
        // Which side goes first alternates, so neither always meets a warm cache.
        for (int side = 0; side < 2; ++side) {
            // Run 0 times the program's writer first, run 1 the plain one, and so on; each side
            // still gets exactly one sample a run.
            if ((side + run) % 2 == 0)
                sheetsOurs.push_back(Time([&] {
                    // The result holds a message only on failure, so a true condition here means
                    // the PDF was not written.
                    if (const auto failed = PrintOutput::WritePdf(pdf, PrintDocument::Sheets(sheets)))
                        std::fprintf(stderr, "%s\n", qPrintable(*failed));
                }));
            else
                sheetsPlain.push_back(Time([&] { PlainPdf(plain, sheets); }));
        }
        for (int side = 0; side < 2; ++side) {
            if ((side + run) % 2 == 0)
                pngOurs.push_back(Time([&] {
                    if (const auto out = BoardPictureWriter::Write(job); out.failed)
                        std::fprintf(stderr, "%s\n", qPrintable(*out.failed));
                }));
            else
                pngWhole.push_back(Time([&] {
                    // Painting belongs to the timed work, as it does in Write. At four bytes a
                    // pixel, 13200 × 10200 would take about 514 MB in one piece.
                    const QImage image = BoardPictureWriter::Paint(job.scene, job.area);
                    QImageWriter writer(whole, "png");
                    writer.write(image);
                }));
        }
        // Read after the clocks have stopped. Each run writes to the same paths, so the sizes
        // reported are those of the last run.
        pdfBytes = QFileInfo(pdf).size();
        plainBytes = QFileInfo(plain).size();
        pngBytes = QFileInfo(png).size();
        wholeBytes = QFileInfo(whole).size();
    }
    // The shifts round down to whole units of 1024 bytes, or 1024 × 1024 for the PNGs. The
    // temporary strings behind c_str() live until printf returns.
    std::printf("24 record sheets to PDF: %s (%lld KB)\n", Show(SpreadOf(sheetsOurs)).c_str(), pdfBytes >> 10);
    std::printf("  the same texts alone, bare QPdfWriter: %s (%lld KB)\n", Show(SpreadOf(sheetsPlain)).c_str(),
                plainBytes >> 10);
    std::printf("board at 100 %% to PNG, band by band: %s (%lld MB)\n", Show(SpreadOf(pngOurs)).c_str(),
                pngBytes >> 20);
    std::printf("  the same pixels whole in memory, Qt's PNG writer: %s (%lld MB)\n", Show(SpreadOf(pngWhole)).c_str(),
                wholeBytes >> 20);
    return 0;
}
