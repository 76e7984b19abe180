/*
 * Asks how a picture of the board is to be saved: its scale, area and format, with an upper file
 * size for one of the formats. The controls themselves hold the state; current() reads them into a
 * Choice, both for the size shown while the user chooses and for the decision kept on OK. Nothing
 * is written here: the dialog only records the decision and closes.
 */
#include "ui/board/frmPicture.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

// The zoom serves just for the caption, so 0.75 reads as 75 %. sizeOf is called before the
// constructor returns and again on later changes, so it must be callable from the start and
// whatever it refers to must outlive the dialog.
frmPicture::frmPicture(double zoom, std::function<QSize(bool, bool)> sizeOf, QWidget *parent)
    : QDialog(parent), m_sizeOf(std::move(sizeOf))
{
    setObjectName(QStringLiteral("frmPicture"));
    setWindowTitle(BoardPicture::SaveTitle());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    const auto option = [this](QLayout *layout, const QString &name, const QString &caption) {
        auto *o = new QRadioButton(caption, this);
        o->setObjectName(name);
        layout->addWidget(o);
        // Switching within a group toggles two buttons, so showSize runs for both; the last run
        // leaves the right text.
        connect(o, &QRadioButton::toggled, this, &frmPicture::showSize);
        return o;
    };
    const auto group = [this](const QString &name, const QString &caption) {
        auto *box = new QGroupBox(caption, this);
        box->setObjectName(name);
        auto *layout = new QVBoxLayout(box);
        // Each group's options exclude one another, whatever else the dialog holds.
        auto *buttons = new QButtonGroup(box);
        return std::pair{box, std::pair{layout, buttons}};
    };

    auto [fraScale, scale] = group(QStringLiteral("fraScale"), tr("倍率"));
    optFull = option(scale.first, QStringLiteral("optFull"), tr("100 %"));
    optZoom = option(scale.first, QStringLiteral("optZoom"),
                     tr("表示中の倍率（%1 %）").arg(QString::number(std::lround(zoom * 100))));
    scale.second->addButton(optFull);
    scale.second->addButton(optZoom);
    optFull->setChecked(true);

    auto [fraArea, area] = group(QStringLiteral("fraArea"), tr("範囲"));
    optWhole = option(area.first, QStringLiteral("optWhole"), tr("マップ全体"));
    optView = option(area.first, QStringLiteral("optView"), tr("表示中の部分"));
    area.second->addButton(optWhole);
    area.second->addButton(optView);
    optWhole->setChecked(true);

    auto [fraFormat, format] = group(QStringLiteral("fraFormat"), tr("形式"));
    optPng = option(format.first, QStringLiteral("optPng"), tr("PNG"));
    optJpeg = option(format.first, QStringLiteral("optJpeg"), tr("JPEG"));
    optJpegWithin = option(format.first, QStringLiteral("optJpegWithin"), tr("JPEG（ファイルサイズの上限つき）"));
    format.second->addButton(optPng);
    format.second->addButton(optJpeg);
    format.second->addButton(optJpegWithin);
    optPng->setChecked(true);
    auto *boundRow = new QHBoxLayout;
    auto *lblBound = new QLabel(tr("上限："), this);
    lblBound->setObjectName(QStringLiteral("lblBound"));
    txtBound = new QDoubleSpinBox(this);
    txtBound->setObjectName(QStringLiteral("txtBound"));
    // The spin box rounds its limits and value to its decimals, so these are set first; with one
    // decimal the lower limit of 0.05 could not be held.
    txtBound->setDecimals(2);
    txtBound->setRange(0.05, 1024);
    txtBound->setSingleStep(0.5);
    txtBound->setValue(1.0);
    txtBound->setSuffix(tr(" MB"));
    lblBound->setBuddy(txtBound);
    boundRow->addSpacing(20);
    boundRow->addWidget(lblBound);
    boundRow->addWidget(txtBound);
    boundRow->addStretch();
    format.first->addLayout(boundRow);
    connect(optJpegWithin, &QRadioButton::toggled, txtBound, &QWidget::setEnabled);
    // PNG is the initial choice and optJpegWithin has not toggled yet, so the connection above has
    // not set the box's state; it is disabled by hand.
    txtBound->setEnabled(false);

    lblSize = new QLabel(this);
    lblSize->setObjectName(QStringLiteral("lblSize"));

    cmdOK = new QPushButton(tr("保存…"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("キャンセル"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &frmPicture::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QGridLayout(this);
    layout->addWidget(fraScale, 0, 0);
    layout->addWidget(fraArea, 0, 1);
    layout->addWidget(fraFormat, 1, 0, 1, 2);
    layout->addWidget(lblSize, 2, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 3, 0, 1, 2);
    // The dialog keeps to its layout's size hint, so it grows with a longer size text and cannot
    // be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    showSize();
}

frmPicture::Choice frmPicture::current() const
{
    Choice c;
    c.atZoom = optZoom->isChecked();
    c.inView = optView->isChecked();
    c.format = optPng->isChecked()    ? BoardPicture::Format::Png
               : optJpeg->isChecked() ? BoardPicture::Format::Jpeg
                                      : BoardPicture::Format::JpegWithin;
    // Megabytes of 1024 * 1024 bytes, rounded to whole bytes: 1.00 gives 1048576 and 0.05 gives
    // 52429. The bound is filled in for every format, even while its box is disabled.
    c.bound = qint64(std::llround(txtBound->value() * 1024 * 1024));
    return c;
}

void frmPicture::showSize()
{
    // The first setChecked calls in the constructor already arrive here, before the later options
    // that current() reads exist. The label is created after all of them, so its presence shows
    // that reading is possible; the constructor then calls this once more at its end.
    if (!lblSize)
        return;
    const Choice c = current();
    // Only scale and area go into the size in pixels; the format and the bound do not change it.
    lblSize->setText(tr("画像の大きさ：%1").arg(BoardPicture::SizeText(m_sizeOf(c.atZoom, c.inView))));
}

void frmPicture::cmdOK_Click()
{
    // Kept before accept() closes the dialog, so the decision is there when the caller regains
    // control. Cancel goes straight to QDialog::reject and leaves m_decision as it was.
    m_decision = current();
    accept();
}
