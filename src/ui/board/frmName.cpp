#include "ui/board/frmName.h"

#include "core/board/PieceRename.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/widgets/Twips.h"
#include "ui/widgets/VbColor.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace {

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, double left, double top, double width,
                  double height)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    Twips::Place(label, left, top, width, height);
    return label;
}

// Black, or white where black would not read: whichever stands out more from the swatch
// (the contrast of relative luminances, as screen-reading guidelines measure it).
QColor captionColorOn(const QColor &swatch)
{
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance =
        0.2126 * linear(swatch.redF()) + 0.7152 * linear(swatch.greenF()) + 0.0722 * linear(swatch.blueF());
    const double onBlack = (luminance + 0.05) / 0.05;
    const double onWhite = 1.05 / (luminance + 0.05);
    return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace

frmName::frmName(const PieceState &piece, const Platform &platform, QWidget *parent)
    : QDialog(parent), m_platform(platform), m_color(piece.BackColor), m_mark(piece.Caption)
{
    setObjectName(QStringLiteral("frmName"));
    setWindowTitle(tr("GHMW：名前の変更"));
    // Sizable, with a close box but no minimize or maximize box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // The layout's outer size, taken as the inner size, shows the buttons whole on any frame.
    resize(Twips::ToPixels(3495), Twips::ToPixels(2640));

    Label1 = makeLabel(this, QStringLiteral("Label1"), tr("変更する名前を入力して下さい。"), 120, 120, 2655, 255);
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    Twips::Place(txtName, 120, 360, 3255, 270);
    txtName->installEventFilter(this);

    Label2 = makeLabel(this, QStringLiteral("Label2"), tr("駒の色を選択できます。"), 120, 720, 3135, 255);
    auto *group = new QButtonGroup(this);
    const auto &options = PieceRename::ColourOptions();
    for (int i = 0; i < PieceRename::kOptionCount; ++i) {
        auto *option = new QRadioButton(options[i].caption, this);
        option->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Twips::Place(option, options[i].left, options[i].top, 495, 255);
        // The option is a swatch's width: a longer colour name (English) is whole in its tooltip.
        option->setToolTip(options[i].caption);
        // Buttons fill with the button role; an option fills with its own colour as a window does.
        option->setBackgroundRole(QPalette::Window);
        option->setAutoFillBackground(true);
        QPalette p = option->palette();
        p.setColor(QPalette::Window, ToQColor(options[i].color));
        p.setColor(QPalette::WindowText, captionColorOn(ToQColor(options[i].color)));
        option->setPalette(p);
        group->addButton(option, i);
        Option1[i] = option;
    }
    Option1[PieceRename::kLayoutOption]->setChecked(true);

    Label3 = makeLabel(this, QStringLiteral("Label3"), tr("駒のマークを入力して下さい。"), 120, 1680, 3135, 255);
    txtMark = new QLineEdit(this);
    txtMark->setObjectName(QStringLiteral("txtMark"));
    Twips::Place(txtMark, 2640, 1680, 615, 270);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    Twips::Place(cmdOK, 1080, 2160, 1095, 375);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    Twips::Place(cmdCancel, 2280, 2160, 1095, 375);
    // No default button: Enter counts only in the name box, never in the mark box.
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    Form_Load();

    connect(cmdOK, &QPushButton::clicked, this, &frmName::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmName::cmdCancel_Click);
}

void frmName::Form_Load()
{
    Option1[PieceRename::OptionFor(m_color)]->setChecked(true);
    // The limit is one of typing: a longer mark from a board log is shown whole, not cut.
    txtMark->setMaxLength(std::max(2, int(m_mark.size())));
    txtMark->setText(m_mark);
}

void frmName::cmdOK_Click()
{
    // The board log could not hold the entries: say why and keep what was typed.
    const PieceRename::Refusal refusal = PieceRename::Check(txtName->text(), txtMark->text());
    if (refusal.refused()) {
        m_platform.messages.Show(this, PieceRename::Refused(refusal));
        (refusal.field == PieceRename::Refusal::Field::Name ? txtName : txtMark)->setFocus();
        return;
    }
    PieceRename::Decision decision{txtName->text(), m_color, PieceRename::MarkAfterOk(txtMark->text(), m_mark)};
    for (int i = 0; i < PieceRename::kOptionCount; ++i) {
        if (Option1[i]->isChecked()) {
            decision.color = PieceRename::ColourOptions()[i].color;
            break;
        }
    }
    m_decision = decision;
    accept();
}

void frmName::cmdCancel_Click()
{
    // Nothing is handed back: the counter keeps its own name, colour and mark.
    m_decision.reset();
    QDialog::reject();
}

void frmName::reject()
{
    cmdCancel_Click();
}

void frmName::txtName_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13)
        cmdOK_Click();
}

bool frmName::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtName && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            txtName_KeyPress(13);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmName::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel button in the keyboard's sense: Escape leaves the dialog open.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
