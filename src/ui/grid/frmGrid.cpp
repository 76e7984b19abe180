#include "ui/grid/frmGrid.h"

#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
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

} // namespace

QString frmGrid::Title()
{
    return tr("グリッド設定");
}

frmGrid::frmGrid(const std::optional<HexGrid> &current, const Platform &platform, QWidget *parent)
    : QDialog(parent), m_platform(platform)
{
    setObjectName(QStringLiteral("frmGrid"));
    setWindowTitle(Title());
    // Beside the board window, not over its input: the user clicks on the map meanwhile.
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    lblHelp = new QLabel(tr("マップ上で離れた2つのヘクスの中心をクリックし、その番号（例：0805）を入力して下"
                            "さい。グリッドの値を直接入力することもできます。"),
                         this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setWordWrap(true);
    lblHelp->setTextFormat(Qt::PlainText);
    layout->addWidget(lblHelp);

    auto *hexes = new QGroupBox(tr("クリックするヘクス"), this);
    auto *hexGrid = new QGridLayout(hexes);
    auto *pick = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        hexGrid->addWidget(new QLabel(i == 0 ? tr("1つ目の番号") : tr("2つ目の番号"), hexes), i, 0);
        txtHex[i] = new QLineEdit(hexes);
        txtHex[i]->setObjectName(QStringLiteral("txtHex%1").arg(i + 1));
        txtHex[i]->setPlaceholderText(i == 0 ? QStringLiteral("0101") : QStringLiteral("1517"));
        txtHex[i]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), txtHex[i]));
        txtHex[i]->setMaxLength(6);
        hexGrid->addWidget(txtHex[i], i, 1);
        lblPoint[i] = new QLabel(pointText(std::nullopt), hexes);
        lblPoint[i]->setObjectName(QStringLiteral("lblPoint%1").arg(i + 1));
        lblPoint[i]->setMinimumWidth(lblPoint[i]->fontMetrics().horizontalAdvance(tr("位置：(00000.0, 00000.0) px")));
        hexGrid->addWidget(lblPoint[i], i, 2);
        cmdPick[i] = new QPushButton(tr("マップでクリック"), hexes);
        cmdPick[i]->setObjectName(QStringLiteral("cmdPick%1").arg(i + 1));
        cmdPick[i]->setCheckable(true);
        cmdPick[i]->setAutoDefault(false);
        pick->addButton(cmdPick[i], i);
        hexGrid->addWidget(cmdPick[i], i, 3);
        connect(txtHex[i], &QLineEdit::textEdited, this, &frmGrid::txtHex_Change);
        connect(cmdPick[i], &QPushButton::clicked, this, [this, i] { cmdPick_Click(i); });
    }
    cmdPick[0]->setChecked(true);
    layout->addWidget(hexes);

    auto *low = new QGroupBox(tr("半ヘクス下がっている列"), this);
    auto *lowLayout = new QHBoxLayout(low);
    optEvenLow = new QRadioButton(tr("偶数の列（0201 が 0101 より下）"), low);
    optEvenLow->setObjectName(QStringLiteral("optEvenLow"));
    optOddLow = new QRadioButton(tr("奇数の列（0101 が 0201 より下）"), low);
    optOddLow->setObjectName(QStringLiteral("optOddLow"));
    lowLayout->addWidget(optEvenLow);
    lowLayout->addWidget(optOddLow);
    optEvenLow->setChecked(true);
    layout->addWidget(low);
    connect(optEvenLow, &QRadioButton::toggled, this, &frmGrid::txtHex_Change);

    auto *values = new QGroupBox(tr("グリッドの値（1つ目のヘクスの中心と間隔）"), this);
    auto *form = new QFormLayout(values);
    spnX = makeSpin(values, QStringLiteral("spnX"), 1e6);
    spnY = makeSpin(values, QStringLiteral("spnY"), 1e6);
    spnColumn = makeSpin(values, QStringLiteral("spnColumn"), 1e5);
    spnRow = makeSpin(values, QStringLiteral("spnRow"), 1e5);
    form->addRow(tr("中心 X"), spnX);
    form->addRow(tr("中心 Y"), spnY);
    form->addRow(tr("列の間隔"), spnColumn);
    form->addRow(tr("行の間隔"), spnRow);
    for (QDoubleSpinBox *spin : {spnX, spnY, spnColumn, spnRow})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &frmGrid::spnGrid_Change);
    layout->addWidget(values);

    chkShow = new QCheckBox(tr("グリッドを表示"), this);
    chkShow->setObjectName(QStringLiteral("chkShow"));
    chkShow->setChecked(true);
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
    cmdRemove = buttons->addButton(tr("グリッドを削除"), QDialogButtonBox::DestructiveRole);
    cmdRemove->setObjectName(QStringLiteral("cmdRemove"));
    cmdClose = buttons->addButton(tr("閉じる"), QDialogButtonBox::RejectRole);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdSave, &QPushButton::clicked, this, &frmGrid::cmdSave_Click);
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        emit RemoveRequested();
        reject();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    if (current) {
        txtHex[0]->setText(HexRules::HexNumber(current->reference));
        m_points[0] = current->centre;
        lblPoint[0]->setText(pointText(m_points[0]));
        (current->evenColumnsLow ? optEvenLow : optOddLow)->setChecked(true);
        showGrid(*current);
        m_grid = current;
        cmdPick[1]->setChecked(true);
        m_waitingFor = 1;
    }
    cmdRemove->setEnabled(current.has_value());
    setStatus(QString());
}

bool frmGrid::OutlineShown() const
{
    return chkShow->isChecked();
}

void frmGrid::MapClicked(QPointF pixel)
{
    const int i = m_waitingFor;
    m_points[i] = pixel;
    lblPoint[i]->setText(pointText(pixel));
    // The next click is for the other hex, until the user picks again.
    m_waitingFor = 1 - i;
    cmdPick[m_waitingFor]->setChecked(true);
    fromClicks();
}

void frmGrid::cmdPick_Click(int which)
{
    m_waitingFor = which;
}

void frmGrid::txtHex_Change()
{
    if (!m_filling)
        fromClicks();
}

void frmGrid::spnGrid_Change()
{
    if (!m_filling)
        fromFields();
}

void frmGrid::fromClicks()
{
    const auto first = HexRules::ParseHexNumber(txtHex[0]->text());
    const auto second = HexRules::ParseHexNumber(txtHex[1]->text());
    if (!m_points[0] || !m_points[1] || !first || !second) {
        // Not both hexes yet: the values entered directly still make the grid.
        fromFields();
        return;
    }
    const HexRules::GridResult r =
        HexRules::GridFromTwoHexes(*m_points[0], *first, *m_points[1], *second, optEvenLow->isChecked());
    m_grid = r.grid;
    if (r.grid)
        showGrid(*r.grid);
    setStatus(r.error);
    emit PreviewChanged();
}

void frmGrid::fromFields()
{
    const auto first = HexRules::ParseHexNumber(txtHex[0]->text());
    if (!first || spnColumn->value() == 0 || spnRow->value() == 0) {
        m_grid.reset();
        setStatus(QString());
        emit PreviewChanged();
        return;
    }
    const HexRules::GridResult r = HexRules::CheckGrid(
        {*first, {spnX->value(), spnY->value()}, spnColumn->value(), spnRow->value(), optEvenLow->isChecked()});
    m_grid = r.grid;
    setStatus(r.error);
    emit PreviewChanged();
}

void frmGrid::showGrid(const HexGrid &grid)
{
    m_filling = true;
    spnX->setValue(grid.centre.x());
    spnY->setValue(grid.centre.y());
    spnColumn->setValue(grid.columnPitch);
    spnRow->setValue(grid.rowPitch);
    m_filling = false;
}

void frmGrid::setStatus(const QString &error)
{
    m_error = error;
    if (!error.isEmpty())
        lblStatus->setText(error);
    else if (m_grid)
        lblStatus->setText(
            tr("列の間隔 %1 px、行の間隔 %2 px").arg(m_grid->columnPitch, 0, 'f', 2).arg(m_grid->rowPitch, 0, 'f', 2));
    else
        lblStatus->setText(tr("グリッドはまだ決まっていません。"));
}

void frmGrid::cmdSave_Click()
{
    if (!m_grid) {
        const QString text = m_error.isEmpty() ? tr("グリッドが決まっていません。離れた2つのヘクスの中心を"
                                                    "クリックし、その番号を入力して下さい。")
                                               : m_error;
        m_platform.messages.Show(this, text, Title(), MessageBoxSeam::Icon::Exclamation, MessageBoxSeam::Buttons::Ok);
        return;
    }
    emit SaveRequested(*m_grid);
    accept();
}
