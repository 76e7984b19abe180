#include "core/grid/GridFit.h"

#include <QCoreApplication>
#include <QLineF>

#include <array>
#include <cmath>
#include <map>

namespace GridFit {

namespace {

// A sheet's grid as the fit sees it: the centre of its reference hex, its turn (radians) and
// its pitches.
struct Model {
    double cx = 0, cy = 0, theta = 0, a = 0, b = 0;
};

// A hex's place in the printed grid: column and row pitches from the reference hex, before
// the scan's turn.
QPointF unitsOf(Hex reference, Hex hex, bool evenLow, bool inRows)
{
    reference.sheet = hex.sheet = 0;
    HexGrid unit{reference, {0, 0}, 1, 1, evenLow};
    unit.inRows = inRows;
    return unit.Centre(hex);
}

QPointF predict(const Model &m, QPointF u)
{
    const double c = std::cos(m.theta), s = std::sin(m.theta);
    return {m.cx + u.x() * m.a * c - u.y() * m.b * s, m.cy + u.x() * m.a * s + u.y() * m.b * c};
}

// Solves A x = b by elimination with the largest pivot; false when A is singular.
template <size_t N>
bool solve(std::array<std::array<double, N>, N> A, std::array<double, N> b, std::array<double, N> &x)
{
    for (size_t col = 0; col < N; ++col) {
        size_t pivot = col;
        for (size_t r = col + 1; r < N; ++r)
            if (std::abs(A[r][col]) > std::abs(A[pivot][col]))
                pivot = r;
        if (!(std::abs(A[pivot][col]) > 1e-12))
            return false;
        std::swap(A[col], A[pivot]);
        std::swap(b[col], b[pivot]);
        for (size_t r = col + 1; r < N; ++r) {
            const double f = A[r][col] / A[col][col];
            for (size_t k = col; k < N; ++k)
                A[r][k] -= f * A[col][k];
            b[r] -= f * b[col];
        }
    }
    for (size_t i = N; i-- > 0;) {
        double sum = b[i];
        for (size_t k = i + 1; k < N; ++k)
            sum -= A[i][k] * x[k];
        x[i] = sum / A[i][i];
    }
    return true;
}

// Whether the points' hexes spread in both directions: not all in one line of the grid.
bool spreadOut(const QList<QPointF> &units)
{
    if (units.size() < 3)
        return false;
    double mx = 0, my = 0;
    for (const QPointF &u : units) {
        mx += u.x();
        my += u.y();
    }
    mx /= double(units.size());
    my /= double(units.size());
    double sxx = 0, syy = 0, sxy = 0;
    for (const QPointF &u : units) {
        sxx += (u.x() - mx) * (u.x() - mx);
        syy += (u.y() - my) * (u.y() - my);
        sxy += (u.x() - mx) * (u.y() - my);
    }
    // The smaller spread, across the best line through them: a fifth of a hex and more.
    const double least = (sxx + syy) / 2 - std::sqrt((sxx - syy) * (sxx - syy) / 4 + sxy * sxy);
    return least > 0.2;
}

// The turn, the pitches and the place through three points or more, least squares: a plane
// fit first (a picture point is the centre plus the hex's units along two free steps), then
// the steps held square to each other.
std::optional<Model> fitWhole(const QList<QPointF> &units, const QList<QPointF> &pixels)
{
    std::array<std::array<double, 3>, 3> M{};
    std::array<double, 3> bx{}, by{};
    for (qsizetype i = 0; i < units.size(); ++i) {
        const std::array<double, 3> row{1, units[i].x(), units[i].y()};
        for (size_t r = 0; r < 3; ++r) {
            for (size_t c = 0; c < 3; ++c)
                M[r][c] += row[r] * row[c];
            bx[r] += row[r] * pixels[i].x();
            by[r] += row[r] * pixels[i].y();
        }
    }
    std::array<double, 3> px{}, py{};
    if (!solve(M, bx, px) || !solve(M, by, py))
        return std::nullopt;
    // The plane's steps: along the grid's x (px[1], py[1]) and its y (px[2], py[2]).
    const double thetaX = std::atan2(py[1], px[1]), thetaY = std::atan2(-px[2], py[2]);
    Model m{px[0], py[0], std::atan2(std::sin(thetaX) + std::sin(thetaY), std::cos(thetaX) + std::cos(thetaY)),
            std::hypot(px[1], py[1]), std::hypot(px[2], py[2])};
    // A plane that mirrors the grid (numbers against the clicks) has no square steps.
    if (px[1] * py[2] - py[1] * px[2] <= 0)
        return std::nullopt;
    for (int iteration = 0; iteration < 20; ++iteration) {
        std::array<std::array<double, 5>, 5> JJ{};
        std::array<double, 5> Jr{};
        const double c = std::cos(m.theta), s = std::sin(m.theta);
        for (qsizetype i = 0; i < units.size(); ++i) {
            const double x = units[i].x(), y = units[i].y();
            const QPointF p = predict(m, units[i]);
            const std::array<double, 2> r{p.x() - pixels[i].x(), p.y() - pixels[i].y()};
            // How each coordinate moves with cx, cy, the turn and the two pitches.
            const std::array<std::array<double, 5>, 2> J{
                {{1, 0, -x * m.a * s - y * m.b * c, x * c, -y * s}, {0, 1, x * m.a * c - y * m.b * s, x * s, y * c}}};
            for (size_t k = 0; k < 2; ++k)
                for (size_t a = 0; a < 5; ++a) {
                    Jr[a] += J[k][a] * r[k];
                    for (size_t b = 0; b < 5; ++b)
                        JJ[a][b] += J[k][a] * J[k][b];
                }
        }
        std::array<double, 5> step{};
        for (double &v : Jr)
            v = -v;
        if (!solve(JJ, Jr, step))
            return std::nullopt;
        m.cx += step[0];
        m.cy += step[1];
        m.theta += step[2];
        m.a += step[3];
        m.b += step[4];
        if (std::abs(step[0]) + std::abs(step[1]) < 1e-9 && std::abs(step[2]) < 1e-12)
            break;
    }
    if (!(m.a > 0 && m.b > 0) || !std::isfinite(m.cx + m.cy + m.theta))
        return std::nullopt;
    return m;
}

// A sheet of too few points takes the turn and the pitches of another: only its place is
// fitted, the mean of where its points put it.
Model fitPlace(const Model &like, const QList<QPointF> &units, const QList<QPointF> &pixels)
{
    Model m = like;
    m.cx = m.cy = 0;
    double sx = 0, sy = 0;
    for (qsizetype i = 0; i < units.size(); ++i) {
        const QPointF offset = pixels[i] - predict(m, units[i]);
        sx += offset.x();
        sy += offset.y();
    }
    m.cx = sx / double(units.size());
    m.cy = sy / double(units.size());
    return m;
}

struct SheetPoints {
    QList<int> index; // of the points
    QList<QPointF> units, pixels;
    Hex reference;
};

// One sheet's grid from its model: the sheet's first point's hex as its reference.
HexGrid gridOf(const Model &m, Hex reference, bool evenLow, bool inRows)
{
    reference.sheet = 0;
    HexGrid g{reference, {m.cx, m.cy}, m.a, m.b, evenLow};
    g.angle = m.theta * 180.0 / M_PI;
    g.inRows = inRows;
    return g;
}

} // namespace

QList<double> Misses(const HexGrid &grid, const QList<Point> &points)
{
    QList<double> misses;
    for (const Point &p : points)
        misses.append(QLineF(grid.Centre(p.hex), p.pixel).length());
    return misses;
}

Result Check(const HexGrid &grid, const QList<Point> &points)
{
    Result result;
    result.grid = grid;
    result.misses = Misses(grid, points);
    for (qsizetype i = 0; i < points.size(); ++i) {
        const double quarter = kMostMiss * grid.HexSize(points[i].hex.sheet);
        if (result.misses[i] <= quarter)
            continue;
        result.warned.append(int(i));
        result.warnings.append(
            QCoreApplication::translate("GridFit",
                                        "%1 番目の点（%2）はヘクスの中心から %3 px ずれています（ヘクスの 1/4 は %4 "
                                        "px）。番号とクリックした位置を確かめてください。")
                .arg(i + 1)
                .arg(HexRules::HexNumber(points[i].hex), QString::number(result.misses[i], 'f', 1),
                     QString::number(quarter, 'f', 1)));
    }
    return result;
}

Result Fit(const QList<Point> &points, bool evenLow, bool inRows, const HexBox &sheetHexes)
{
    Result result;
    if (points.size() < 3) {
        result.error =
            QCoreApplication::translate("GridFit", "ヘクスの中心を3つ以上クリックし、その番号を入力してください。");
        return result;
    }
    // The points sheet by sheet: all with a sheet's letter, or none.
    std::map<int, SheetPoints> sheets;
    for (qsizetype i = 0; i < points.size(); ++i) {
        SheetPoints &s = sheets[points[i].hex.sheet];
        if (s.index.isEmpty())
            s.reference = points[i].hex;
        s.index.append(int(i));
        s.units.append(unitsOf(s.reference, points[i].hex, evenLow, inRows));
        s.pixels.append(points[i].pixel);
    }
    const bool lettered = sheets.begin()->first != 0;
    if (lettered != (sheets.rbegin()->first != 0)) {
        result.error = QCoreApplication::translate(
            "GridFit", "シートの文字のある番号とない番号が混ざっています。どの番号にもシートの文字を付けるか、"
                       "どれにも付けないでください。");
        return result;
    }
    if (lettered) {
        for (int sheet = 1; sheet <= sheets.rbegin()->first; ++sheet) {
            if (!sheets.count(sheet)) {
                result.error =
                    QCoreApplication::translate(
                        "GridFit", "シート %1 のヘクスがありません。シートは A から順に、どのシートでも1つ以上のヘクス"
                                   "をクリックしてください。")
                        .arg(HexRules::SheetLetter(sheet));
                return result;
            }
        }
        if (sheetHexes.IsEmpty()) {
            result.error = QCoreApplication::translate(
                "GridFit", "シートのヘクスの範囲（シートの最後のヘクスの番号）を入力してください。");
            return result;
        }
    }
    // The sheets with points enough for their own turn first: the others take the first's.
    std::map<int, Model> models;
    std::optional<Model> first;
    bool mirrored = false;
    for (const auto &[sheet, s] : sheets) {
        if (!spreadOut(s.units))
            continue;
        const std::optional<Model> m = fitWhole(s.units, s.pixels);
        if (!m) {
            mirrored = true;
            continue;
        }
        models[sheet] = *m;
        if (!first)
            first = *m;
    }
    if (!first) {
        result.error =
            mirrored ? QCoreApplication::translate("GridFit", "ヘクスの番号とクリックした位置が合いません。"
                                                              "列の番号は右へ、行の番号は下へ大きくなります。")
                     : QCoreApplication::translate(
                           "GridFit", "クリックしたヘクスが一直線に並んでいます。一直線に並ばない3つ以上のヘクスを"
                                      "クリックしてください。");
        return result;
    }
    for (const auto &[sheet, s] : sheets)
        if (!models.count(sheet))
            models[sheet] = fitPlace(*first, s.units, s.pixels);

    HexGrid grid = gridOf(models.begin()->second, sheets.begin()->second.reference, evenLow, inRows);
    if (lettered) {
        grid.hexes = sheetHexes;
        for (auto m = std::next(models.begin()); m != models.end(); ++m) {
            const HexGrid g = gridOf(m->second, sheets[m->first].reference, evenLow, inRows);
            grid.sheets.append(
                {g.reference, g.centre, g.columnPitch, g.rowPitch, g.evenColumnsLow, g.angle, sheetHexes});
        }
    }
    const HexRules::GridResult checked = HexRules::CheckGrid(grid);
    if (!checked.grid) {
        result.error = checked.error;
        return result;
    }
    result.grid = grid;
    result.misses = Misses(grid, points);

    // A point too far off its hex: named. Where leaving it out makes the others fit, it alone
    // is named, with the hex its click lies in: a mistyped number.
    QList<int> far;
    for (qsizetype i = 0; i < points.size(); ++i)
        if (result.misses[i] > kMostMiss * grid.HexSize(points[i].hex.sheet))
            far.append(int(i));
    QList<std::pair<int, Hex>> alone;
    for (const int i : far) {
        const SheetPoints &s = sheets[points[i].hex.sheet];
        if (s.index.size() < 4)
            continue;
        SheetPoints others;
        for (qsizetype k = 0; k < s.index.size(); ++k)
            if (s.index[k] != i) {
                others.units.append(s.units[k]);
                others.pixels.append(s.pixels[k]);
            }
        if (!spreadOut(others.units))
            continue;
        const std::optional<Model> m = fitWhole(others.units, others.pixels);
        if (!m)
            continue;
        const HexGrid g = gridOf(*m, s.reference, evenLow, inRows);
        const double quarter = kMostMiss * g.HexSize();
        bool othersFit = true;
        for (qsizetype k = 0; k < others.units.size(); ++k)
            othersFit = othersFit && QLineF(predict(*m, others.units[k]), others.pixels[k]).length() <= quarter;
        Hex own = points[i].hex;
        own.sheet = 0;
        if (othersFit && QLineF(g.Centre(own), points[i].pixel).length() > quarter) {
            Hex at = g.HexAt(points[i].pixel);
            at.sheet = points[i].hex.sheet;
            alone.append({i, at});
        }
    }
    if (alone.isEmpty()) {
        const Result checked = Check(grid, points);
        result.warned = checked.warned;
        result.warnings = checked.warnings;
        return result;
    }
    for (const auto &[i, at] : alone) {
        result.warned.append(i);
        result.warnings.append(
            QCoreApplication::translate(
                "GridFit", "%1 番目の点（%2）はヘクスの中心から %3 px ずれています（ヘクスの 1/4 は %4 px）。"
                           "クリックした位置は %5 です。番号を確かめてください。")
                .arg(i + 1)
                .arg(HexRules::HexNumber(points[i].hex), QString::number(result.misses[i], 'f', 1),
                     QString::number(kMostMiss * grid.HexSize(points[i].hex.sheet), 'f', 1), HexRules::HexNumber(at)));
    }
    return result;
}

} // namespace GridFit
