/*
 * Finds a hex grid in two ways: fromClicks fits it to clicked points with typed hex numbers, and
 * fromFields reads it from the number fields. Both put the result in m_grid and refresh the misses
 * and status before emitting PreviewChanged, so a listener reads finished state. Changes to
 * points, numbers, shape or sheet size go to fromClicks, which falls back to fromFields while too
 * few points are complete; spin box changes go straight to fromFields. m_filling keeps fields set
 * by code from starting another round, and m_touched and m_saved decide whether closing asks
 * first.
 */
#include "ui/grid/frmGrid.h"

#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Without keyboard tracking valueChanged comes when the entry is finished, not at each typed
// digit, so the grid is not rebuilt from half a number. The lower bound is 0, which fromFields
// reads in a pitch as not entered yet.
QDoubleSpinBox *makeSpin(QWidget *parent, const QString &name, double maximum)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    spin->setDecimals(3);
    spin->setRange(0, maximum);
    spin->setSuffix(QStringLiteral(" px"));
    spin->setKeyboardTracking(false);
    return spin;
}

QString pointText(const std::optional<QPointF> &p)
{
    if (!p)
        return frmGrid::tr("位置：未指定");
    return frmGrid::tr("位置：(%1, %2) px").arg(p->x(), 0, 'f', 1).arg(p->y(), 0, 'f', 1);
}

// A sheet's hexes from its last hex's number: each sheet is numbered from 0101.
HexBox sheetHexesOf(const QString &lastHex)
{
    // With 1622 the box runs from column 1, row 1 to column 16, row 22. Text that is no number,
    // carries a sheet letter or has a zero column or row gives an empty box.
    const auto last = HexRules::ParseHexNumber(lastHex);
    if (!last || last->sheet != 0 || last->column < 1 || last->row < 1)
        return {};
    return {1, 1, last->column, last->row};
}

} // namespace

QString frmGrid::Title()
{
    return tr("グリッド設定");
}

frmGrid::frmGrid(const std::optional<HexGrid> &current, const Platform &platform, QWidget *parent)
    : QDialog(parent), m_platform(platform), m_saved(current)
{
    setObjectName(QStringLiteral("frmGrid"));
    setWindowTitle(Title());
    // Beside the board window, not over its input: the user clicks on the map meanwhile.
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    lblHelp = new QLabel(tr("マップ上で離れた3つ以上のヘクスの中心をクリックし、その番号（例：0805）を入力して下さい。"
                            "グリッドはすべての点に合わせて決まり、点ごとにヘクスの中心からのずれが表示されます。"
                            "複数のシートの盤では番号の前にシートの文字を付けて下さい（例：B0805）。"
                            "グリッドの値を直接入力することもできます。"),
                         this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setWordWrap(true);
    lblHelp->setTextFormat(Qt::PlainText);
    layout->addWidget(lblHelp);

    auto *hexes = new QGroupBox(tr("クリックするヘクス"), this);
    auto *hexesLayout = new QVBoxLayout(hexes);
    pointGrid = new QGridLayout;
    // The layout has to hang in the group box before the first addPointRow, which takes the parent
    // of its widgets from pointGrid.
    hexesLayout->addLayout(pointGrid);
    pick = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
        addPointRow();
    cmdPick[0]->setChecked(true);
    cmdAddPoint = new QPushButton(tr("点を追加"), hexes);
    cmdAddPoint->setObjectName(QStringLiteral("cmdAddPoint"));
    // Enter on a focused button that is not an automatic default goes on to the dialog's default
    // button, which saves, instead of adding a point.
    cmdAddPoint->setAutoDefault(false);
    connect(cmdAddPoint, &QPushButton::clicked, this, &frmGrid::cmdAddPoint_Click);
    auto *addRow = new QHBoxLayout;
    addRow->addWidget(cmdAddPoint);
    addRow->addStretch();
    hexesLayout->addLayout(addRow);
    layout->addWidget(hexes);

    // The grid's shape and its numbers side by side, so that the dialog fits beside the board
    // on a small screen.
    auto *shapes = new QHBoxLayout;
    auto *shape = new QGroupBox(tr("ヘクスの並び"), this);
    auto *shapeLayout = new QVBoxLayout(shape);
    optColumns = new QRadioButton(tr("列に並ぶ（上辺が平ら）"), shape);
    optColumns->setObjectName(QStringLiteral("optColumns"));
    optRows = new QRadioButton(tr("行に並ぶ（上が尖る）"), shape);
    optRows->setObjectName(QStringLiteral("optRows"));
    shapeLayout->addWidget(optColumns);
    shapeLayout->addWidget(optRows);
    optColumns->setChecked(true);
    shapes->addWidget(shape);
    // The two buttons exclude each other, so the toggled signal of one reports a choice of either;
    // connecting both would run the change twice.
    connect(optRows, &QRadioButton::toggled, this, &frmGrid::optRows_Change);

    fraLow = new QGroupBox(this);
    auto *lowLayout = new QVBoxLayout(fraLow);
    optEvenLow = new QRadioButton(fraLow);
    optEvenLow->setObjectName(QStringLiteral("optEvenLow"));
    optOddLow = new QRadioButton(fraLow);
    optOddLow->setObjectName(QStringLiteral("optOddLow"));
    lowLayout->addWidget(optEvenLow);
    lowLayout->addWidget(optOddLow);
    optEvenLow->setChecked(true);
    // Needs both parity buttons, their frame and optRows to exist, since it reads the shape and
    // writes the other three.
    setParityTexts();
    shapes->addWidget(fraLow);
    layout->addLayout(shapes);
    // Only the touched mark needs the m_filling test here, as txtHex_Change makes the same test
    // itself before it recomputes.
    connect(optEvenLow, &QRadioButton::toggled, this, [this] {
        if (!m_filling)
            touched();
        txtHex_Change();
    });

    auto *values = new QGroupBox(tr("グリッドの値（1つ目のヘクスの中心と間隔）"), this);
    auto *form = new QGridLayout(values);
    spnX = makeSpin(values, QStringLiteral("spnX"), 1e6);
    spnY = makeSpin(values, QStringLiteral("spnY"), 1e6);
    spnColumn = makeSpin(values, QStringLiteral("spnColumn"), 1e5);
    spnRow = makeSpin(values, QStringLiteral("spnRow"), 1e5);
    spnAngle = makeSpin(values, QStringLiteral("spnAngle"), HexRules::kMostAngle);
    // makeSpin starts its range at 0; the angle also needs the negative half, for a grid turned
    // anticlockwise.
    spnAngle->setMinimum(-HexRules::kMostAngle);
    spnAngle->setSuffix(QStringLiteral("°"));
    txtSheetLast = new QLineEdit(values);
    txtSheetLast->setObjectName(QStringLiteral("txtSheetLast"));
    txtSheetLast->setPlaceholderText(QStringLiteral("1622"));
    txtSheetLast->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), txtSheetLast));
    txtSheetLast->setToolTip(tr("複数のシートの盤で、1枚のシートの最後のヘクスの番号（どのシートも 0101 から）"));
    // textEdited comes from the user's typing and not from setText, so filling this field from a
    // saved grid neither marks a change nor starts a fit.
    connect(txtSheetLast, &QLineEdit::textEdited, this, [this] {
        touched();
        txtHex_Change();
    });
    const std::pair<QString, QWidget *> fields[] = {{tr("中心 X"), spnX},
                                                    {tr("中心 Y"), spnY},
                                                    {tr("列の間隔"), spnColumn},
                                                    {tr("行の間隔"), spnRow},
                                                    {tr("傾き（時計回り）"), spnAngle},
                                                    {tr("シートの最後のヘクス"), txtSheetLast}};
    // Two fields to a row, each label just before its field: field 3 lands in row 3 / 2 = 1, with
    // its label in column 2 and its spin box in column 3.
    for (int i = 0; i < 6; ++i) {
        form->addWidget(new QLabel(fields[i].first, values), i / 2, (i % 2) * 2);
        form->addWidget(fields[i].second, i / 2, (i % 2) * 2 + 1);
    }
    for (QDoubleSpinBox *spin : {spnX, spnY, spnColumn, spnRow, spnAngle})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &frmGrid::spnGrid_Change);
    layout->addWidget(values);

    chkShow = new QCheckBox(tr("グリッドを表示"), this);
    chkShow->setObjectName(QStringLiteral("chkShow"));
    chkShow->setChecked(true);
    // Passed on without touched(): showing or hiding the outline does not alter the grid, so it
    // never makes closing ask.
    connect(chkShow, &QCheckBox::toggled, this, &frmGrid::PreviewChanged);
    layout->addWidget(chkShow);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    lblStatus->setTextFormat(Qt::PlainText);
    layout->addWidget(lblStatus);

    auto *buttons = new QDialogButtonBox(this);
    cmdSave = buttons->addButton(tr("保存"), QDialogButtonBox::AcceptRole);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Enter in a number's field saves, once the grid is there.
    cmdSave->setDefault(true);
    cmdRemove = buttons->addButton(tr("グリッドを削除"), QDialogButtonBox::DestructiveRole);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdClose = buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdSave, &QPushButton::clicked, this, &frmGrid::cmdSave_Click);
    // The base class's reject is named on purpose, as frmGrid::reject could ask about unsaved
    // changes.
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        emit RemoveRequested();
        // Removed is what the map's file now says: nothing left to ask about.
        QDialog::reject();
    });
    connect(cmdClose, &QPushButton::clicked, this, &frmGrid::reject);
    layout->addWidget(buttons);

    if (current) {
        // Setting the radio buttons below emits toggled, and without this flag each would start a
        // computation from fields that are only partly filled.
        m_filling = true;
        // With sheets the number is written for sheet 1, because fromFields restores the sheets
        // from m_board only when the first number is on sheet 1.
        txtHex[0]->setText(HexRules::HexNumber(
            {current->reference.column, current->reference.row, current->sheets.isEmpty() ? 0 : 1}));
        // The grid's own reference hex stands in as the first point, already complete, so the user
        // can go on with the second.
        m_points[0] = current->centre;
        lblPoint[0]->setText(pointText(m_points[0]));
        (current->inRows ? optRows : optColumns)->setChecked(true);
        (current->evenColumnsLow ? optEvenLow : optOddLow)->setChecked(true);
        if (!current->sheets.isEmpty()) {
            // The fields have no place for the further sheets, so they are kept here for
            // fromFields to put back after an edit.
            m_board = current;
            txtSheetLast->setText(HexRules::HexNumber({current->hexes.right, current->hexes.bottom}));
        }
        m_filling = false;
        showGrid(*current);
        // Taken over whole rather than read back from the fields, which round to three decimals;
        // so it equals m_saved until something is recomputed.
        m_grid = current;
        cmdPick[1]->setChecked(true);
        m_waitingFor = 1;
    }
    setParityTexts();
    cmdRemove->setEnabled(current.has_value());
    // Comes after m_grid is set, as both the misses and the status text are worked out from it.
    showMisses();
    setStatus(QString());
}

// The row lists grow together here, so one index serves for a row's number, field, labels, button
// and point, and is also the button's id in the group. m_misses is not extended; showMisses
// rebuilds it.
void frmGrid::addPointRow()
{
    const int i = int(txtHex.size());
    auto *parent = pointGrid->parentWidget();
    lblNumber.append(new QLabel(tr("%1つ目の番号").arg(i + 1), parent));
    pointGrid->addWidget(lblNumber[i], i, 0);
    txtHex.append(new QLineEdit(parent));
    txtHex[i]->setObjectName(QStringLiteral("txtHex%1").arg(i + 1));
    txtHex[i]->setPlaceholderText(i == 0 ? QStringLiteral("0101") : i == 1 ? QStringLiteral("1517") : QString());
    // One optional sheet letter and up to six digits, which makes the seven characters allowed
    // below. The pattern also lets through unfinished numbers; ParseHexNumber decides later
    // whether the text counts.
    txtHex[i]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?[0-9]{0,6}")), txtHex[i]));
    txtHex[i]->setMaxLength(7);
    pointGrid->addWidget(txtHex[i], i, 1);
    lblPoint.append(new QLabel(pointText(std::nullopt), parent));
    lblPoint[i]->setObjectName(QStringLiteral("lblPoint%1").arg(i + 1));
    // Room is reserved for a long position, so the columns do not shift when a click replaces the
    // short text for no point.
    lblPoint[i]->setMinimumWidth(lblPoint[i]->fontMetrics().horizontalAdvance(tr("位置：(00000.0, 00000.0) px")));
    pointGrid->addWidget(lblPoint[i], i, 2);
    lblMiss.append(new QLabel(parent));
    lblMiss[i]->setObjectName(QStringLiteral("lblMiss%1").arg(i + 1));
    lblMiss[i]->setMinimumWidth(
        lblMiss[i]->fontMetrics().horizontalAdvance(tr("ずれ %1 px").arg(QStringLiteral("000.0"))));
    pointGrid->addWidget(lblMiss[i], i, 3);
    cmdPick.append(new QPushButton(tr("マップでクリック"), parent));
    cmdPick[i]->setObjectName(QStringLiteral("cmdPick%1").arg(i + 1));
    cmdPick[i]->setCheckable(true);
    cmdPick[i]->setAutoDefault(false);
    pick->addButton(cmdPick[i], i);
    pointGrid->addWidget(cmdPick[i], i, 4);
    m_points.append(std::nullopt);
    connect(txtHex[i], &QLineEdit::textEdited, this, [this] {
        touched();
        txtHex_Change();
    });
    connect(cmdPick[i], &QPushButton::clicked, this, [this, i] { cmdPick_Click(i); });
}

bool frmGrid::OutlineShown() const
{
    return chkShow->isChecked();
}

// A click replaces whatever point the awaited row had. The row's number may still be missing; the
// point then stays out of the fit until the number is typed.
void frmGrid::MapClicked(QPointF pixel)
{
    const int i = m_waitingFor;
    m_points[i] = pixel;
    lblPoint[i]->setText(pointText(pixel));
    touched();
    // Its number is typed next: back in the dialog, the keys go to its field.
    txtHex[i]->setFocus();
    txtHex[i]->selectAll();
    // The next click is for the next hex; past the last, a new one, until there are enough.
    int next = i + 1;
    // With three rows, a click for row index 2 makes next 3 and adds a fourth row. With twelve
    // rows, a click for index 11 makes next 12, which is not below kMostPoints, so waiting starts
    // again at index 0.
    if (next >= int(txtHex.size())) {
        if (next < kMostPoints)
            addPointRow();
        else
            next = 0;
    }
    // setChecked does not emit clicked, so cmdPick_Click will not run and the awaited row has to
    // be set here along with the button.
    m_waitingFor = next;
    cmdPick[m_waitingFor]->setChecked(true);
    fromClicks();
}

void frmGrid::cmdPick_Click(int which)
{
    m_waitingFor = which;
}

void frmGrid::cmdAddPoint_Click()
{
    // Map clicks add rows as well, so the limit is tested here and not left to the button's
    // enabled state alone.
    if (txtHex.size() >= kMostPoints)
        return;
    addPointRow();
    m_waitingFor = int(txtHex.size()) - 1;
    cmdPick[m_waitingFor]->setChecked(true);
    cmdAddPoint->setEnabled(txtHex.size() < kMostPoints);
}

void frmGrid::txtHex_Change()
{
    if (!m_filling)
        fromClicks();
}

void frmGrid::optRows_Change()
{
    // Done even while the fields are being filled, since the parity texts must match the shape
    // whoever chose it.
    setParityTexts();
    if (!m_filling) {
        touched();
        fromClicks();
    }
}

// Goes to fromFields and not to fromClicks, where a fit to three or more points would write over
// the value just entered.
void frmGrid::spnGrid_Change()
{
    if (!m_filling) {
        touched();
        fromFields();
    }
}

// Leaves out rows without a click or without a readable number, so positions in the result differ
// from row numbers. `rows` receives the row of each point: with rows 0 and 2 complete it becomes
// 0, 2, and point 1 is found in row 2. It is appended to, so it should come in empty.
QList<GridFit::Point> frmGrid::clickedPoints(QList<int> *rows) const
{
    QList<GridFit::Point> points;
    for (int i = 0; i < int(txtHex.size()); ++i) {
        const auto hex = HexRules::ParseHexNumber(txtHex[i]->text());
        if (!m_points[i] || !hex)
            continue;
        points.append({*m_points[i], *hex});
        if (rows)
            rows->append(i);
    }
    return points;
}

void frmGrid::fromClicks()
{
    QList<int> rows;
    const QList<GridFit::Point> points = clickedPoints(&rows);
    bool lettered = false;
    // Any sheet letter rules out the two-point method below, which is given neither sheets nor the
    // shape in rows.
    for (const GridFit::Point &p : points)
        lettered = lettered || p.hex.sheet != 0;
    m_warned.clear();
    m_warnings.clear();
    if (points.size() >= 3) {
        const GridFit::Result r =
            GridFit::Fit(points, optEvenLow->isChecked(), optRows->isChecked(), sheetHexesOf(txtSheetLast->text()));
        // A failed fit clears the grid, while the fields keep their earlier values, as showGrid
        // runs only with a result.
        m_grid = r.grid;
        m_board = r.grid && !r.grid->sheets.isEmpty() ? r.grid : std::nullopt;
        // The fit names points by their place in its input; rows turns that into the dialog's row,
        // which showMisses and Marks use.
        for (const int k : r.warned)
            m_warned.append(rows[k]);
        m_warnings = r.warnings;
        if (r.grid)
            showGrid(*r.grid);
        // Needs m_grid and m_warned as set above, for the distances and for the red text.
        showMisses();
        setStatus(r.error);
        emit PreviewChanged();
        return;
    }
    if (points.size() == 2 && !optRows->isChecked() && !lettered) {
        const HexRules::GridResult r = HexRules::GridFromTwoHexes(points[0].pixel, points[0].hex, points[1].pixel,
                                                                  points[1].hex, optEvenLow->isChecked());
        m_grid = r.grid;
        if (r.grid) {
            showGrid(*r.grid);
            // Two points fit any grid exactly: nothing tells a turned or stretched scan.
            m_warnings = {tr("2つの点ではスキャンの傾きもずれも分かりません。3つ目のヘクスもクリックして下さい。")};
        }
        showMisses();
        setStatus(r.error);
        emit PreviewChanged();
        return;
    }
    // Not enough hexes yet: the values entered directly still make the grid.
    fromFields();
}

void frmGrid::fromFields()
{
    m_warned.clear();
    m_warnings.clear();
    // The first row's number is needed even without a click: it says which hex the entered centre
    // belongs to.
    const auto first = HexRules::ParseHexNumber(txtHex[0]->text());
    // A pitch of 0 means the grid is still incomplete, not wrong, so the error stays empty and the
    // status says that no grid is set yet. A centre of 0 is a valid position and is not tested.
    if (!first || spnColumn->value() == 0 || spnRow->value() == 0) {
        m_grid.reset();
        showMisses();
        setStatus(QString());
        emit PreviewChanged();
        return;
    }
    HexGrid grid{{first->column, first->row},
                 {spnX->value(), spnY->value()},
                 spnColumn->value(),
                 spnRow->value(),
                 optEvenLow->isChecked()};
    grid.angle = spnAngle->value();
    grid.inRows = optRows->isChecked();
    // On a board of several sheets the fields are sheet A's; the others stay as they were.
    if (first->sheet == 1 && m_board) {
        grid.hexes = m_board->hexes;
        grid.sheets = m_board->sheets;
    }
    const HexRules::GridResult r = HexRules::CheckGrid(grid);
    m_grid = r.grid;
    if (m_grid) {
        // The clicked points do not move a grid entered by hand; they only supply the warnings.
        // The grid kept is the one CheckGrid returned.
        const GridFit::Result checked = GridFit::Check(*m_grid, clickedPoints());
        QList<int> rows;
        clickedPoints(&rows);
        for (const int k : checked.warned)
            m_warned.append(rows[k]);
        m_warnings = checked.warnings;
    }
    showMisses();
    setStatus(r.error);
    emit PreviewChanged();
}

// Each setValue can emit valueChanged, and a grid built at that moment would mix old and new
// values. The flag ends as false whatever it was before, so a caller must not rely on it staying
// set after this call.
void frmGrid::showGrid(const HexGrid &grid)
{
    m_filling = true;
    spnX->setValue(grid.centre.x());
    spnY->setValue(grid.centre.y());
    spnColumn->setValue(grid.columnPitch);
    spnRow->setValue(grid.rowPitch);
    spnAngle->setValue(grid.angle);
    m_filling = false;
}

void frmGrid::showMisses()
{
    // Rebuilt with one entry for each row, empty where the click, the number or the grid is
    // missing, so that it can be indexed by row like m_points.
    m_misses.clear();
    for (int i = 0; i < int(txtHex.size()); ++i) {
        const auto hex = HexRules::ParseHexNumber(txtHex[i]->text());
        std::optional<double> miss;
        // Measured one point at a time, which keeps the result tied to its row without a table of
        // indices.
        if (m_grid && m_points[i] && hex)
            miss = GridFit::Misses(*m_grid, {{*m_points[i], *hex}}).first();
        m_misses.append(miss);
        lblMiss[i]->setText(miss ? tr("ずれ %1 px").arg(*miss, 0, 'f', 1) : QString());
        lblMiss[i]->setStyleSheet(m_warned.contains(i) ? QStringLiteral("color: #d00000; font-weight: bold;")
                                                       : QString());
    }
}

// The same two buttons serve both shapes: even means the even columns sit lower, or the even rows
// sit further right. The checked button stays as it is when the shape changes; only its meaning
// follows.
void frmGrid::setParityTexts()
{
    if (optRows->isChecked()) {
        fraLow->setTitle(tr("半ヘクス右にずれている行"));
        optEvenLow->setText(tr("偶数の行（0102 が 0101 より右）"));
        optOddLow->setText(tr("奇数の行（0101 が 0102 より右）"));
    } else {
        fraLow->setTitle(tr("半ヘクス下がっている列"));
        optEvenLow->setText(tr("偶数の列（0201 が 0101 より下）"));
        optOddLow->setText(tr("奇数の列（0101 が 0201 より下）"));
    }
}

void frmGrid::setStatus(const QString &error)
{
    // Kept so that cmdSave_Click can give the same reason when there is no grid to save.
    m_error = error;
    QString text;
    if (!error.isEmpty())
        text = error;
    else if (m_grid && m_grid->angle == 0 && m_grid->sheets.isEmpty())
        text =
            tr("列の間隔 %1 px、行の間隔 %2 px").arg(m_grid->columnPitch, 0, 'f', 2).arg(m_grid->rowPitch, 0, 'f', 2);
    else if (m_grid)
        text = tr("列の間隔 %1 px、行の間隔 %2 px、傾き %3°（シート %4 枚）")
                   .arg(m_grid->columnPitch, 0, 'f', 2)
                   .arg(m_grid->rowPitch, 0, 'f', 2)
                   .arg(m_grid->angle, 0, 'f', 2)
                   .arg(m_grid->SheetCount());
    else
        text = tr("グリッドはまだ決まっていません。");
    // Warnings are added below the grid's values and do not stop saving. Callers must therefore
    // have set m_warnings and m_grid before this call.
    if (!m_warnings.isEmpty())
        text += QLatin1Char('\n') + m_warnings.join(QLatin1Char('\n'));
    lblStatus->setText(text);
}

// Called by the handlers of user actions and not where code fills the fields, so a grid shown on
// opening does not count as a change.
void frmGrid::touched()
{
    m_touched = true;
}

QList<HexOverlay::PointMark> frmGrid::Marks() const
{
    QList<HexOverlay::PointMark> marks;
    for (int i = 0; i < int(txtHex.size()); ++i) {
        if (!m_points[i])
            continue;
        const auto hex = HexRules::ParseHexNumber(txtHex[i]->text());
        // Starts with the row's number alone as label, for a point whose hex number is not
        // readable yet.
        HexOverlay::PointMark mark{*m_points[i], std::nullopt, QString::number(i + 1), m_warned.contains(i)};
        // m_misses can be shorter than the rows after cmdAddPoint_Click, which adds a row without
        // recomputing, so the index is tested first.
        if (hex && m_grid && i < m_misses.size() && m_misses[i]) {
            mark.centre = m_grid->Centre(*hex);
            mark.label = tr("%1：%2 ずれ %3 px").arg(i + 1).arg(HexRules::HexNumber(*hex)).arg(*m_misses[i], 0, 'f', 1);
        } else if (hex) {
            mark.label = tr("%1：%2").arg(i + 1).arg(HexRules::HexNumber(*hex));
        }
        marks.append(mark);
    }
    return marks;
}

bool frmGrid::HasUnsavedChanges() const
{
    // Without a grid a touched dialog counts as unsaved even if nothing was ever saved, so clicks
    // that do not make a grid yet are not dropped silently. With a grid, a change that leads back
    // to the saved one does not count.
    return m_touched && (!m_grid || m_grid != m_saved);
}

// The close button, Escape and the window's own close button all come through here; saving and
// removing do not.
void frmGrid::reject()
{
    if (HasUnsavedChanges()) {
        switch (m_platform.messages.Show(this, tr("グリッドの変更が保存されていません。保存しますか？"), Title(),
                                         MessageBoxSeam::Icon::Question, MessageBoxSeam::Buttons::SaveDiscardCancel)) {
        case MessageBoxSeam::Answer::Save:
            // Saved, the dialog closes; a grid that cannot be saved is said and it stays.
            cmdSave_Click();
            return;
        case MessageBoxSeam::Answer::Discard:
            break;
        default:
            return;
        }
    }
    QDialog::reject();
}

void frmGrid::cmdSave_Click()
{
    if (!m_grid) {
        const QString text =
            m_error.isEmpty()
                ? tr("グリッドが決まっていません。離れた3つ以上のヘクスの中心をクリックし、その番号を入力して下さい。")
                : m_error;
        m_platform.messages.Show(this, text, Title(), MessageBoxSeam::Icon::Exclamation, MessageBoxSeam::Buttons::Ok);
        return;
    }
    // Brought up to date before the signal, so a listener that asks HasUnsavedChanges already gets
    // false.
    m_saved = m_grid;
    m_touched = false;
    emit SaveRequested(*m_grid);
    accept();
}
