/*
 * Turns button presses into board changes: a press copies the board, edits the chosen piece in the
 * copy, and gives the copy with a described step to the session. When the session accepts it, the
 * damage box and message from before and after the press go to DialogSteps, so that an undo can
 * restore them with the board. The lists supply the piece, weapon, hit location and ammunition
 * slot by index, so their entries must stay in the order of the tables behind them. ShowBoard runs
 * the other way, rereading the board into the lists and the message without touching the report.
 */
#include "ui/damage/frmDamage.h"
#include "core/board/PieceRename.h"

#include "core/board/BoardStep.h"
#include "core/damage/AmmoRules.h"
#include "core/damage/Correction.h"
#include "core/damage/DamageRules.h"
#include "core/session/GHMW_base.h"
#include "core/unitdata/CodeTables.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/session/DialogSteps.h"
#include "ui/widgets/ListBoxes.h"
#include "ui/widgets/MiddleElidedComboBox.h"
#include "ui/widgets/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

// Takes the right edge, not a width: from 120 to 5160 the line is 5040 twips long. Its height is
// one pixel expressed in twips.
QFrame *makeLine(QWidget *parent, const QString &name, double left, double top, double right)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    Twips::Place(line, left, top, right - left, Twips::TwipsPerPixel());
    return line;
}

QComboBox *makeList(QWidget *parent, const QString &name, double left, double top, double width, double height)
{
    // A text too long for the described width is cut in the middle; its whole text is the tooltip.
    auto *list = new MiddleElidedComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    Twips::Place(list, left, top, width, height);
    return list;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, double left, double top,
                        double width, double height)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    Twips::Place(button, left, top, width, height);
    return button;
}

} // namespace

frmDamage::frmDamage(GHMW_base &base, const Platform &platform, QWidget *parent)
    : QDialog(parent), m_base(base), m_platform(platform)
{
    setObjectName(QStringLiteral("frmDamage"));
    setWindowTitle(tr("GHMW：損害適用ダイアログ"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // A sizable frame, but the controls keep their places.
    resize(Twips::ToPixels(5295), Twips::ToPixels(4680));

    Label1 = new QLabel(tr("ダメージ適用先"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Twips::Place(Label1, 120, 240, 1335, 255);
    cboFor = makeList(this, QStringLiteral("cboFor"), 1440, 120, 1575, 300);
    Line3 = makeLine(this, QStringLiteral("Line3"), 120, 480, 5160);

    cboWeapon = makeList(this, QStringLiteral("cboWeapon"), 120, 600, 2055, 300);
    cboParts = makeList(this, QStringLiteral("cboParts"), 2280, 600, 1215, 300);
    cmdApply = makeButton(this, QStringLiteral("cmdApply"), tr("ダメージ適用"), 3960, 600, 1215, 375);
    txtDamage = new QLineEdit(this);
    txtDamage->setObjectName(QStringLiteral("txtDamage"));
    txtDamage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Twips::Place(txtDamage, 120, 960, 975, 270);
    cmdRepair = makeButton(this, QStringLiteral("cmdRepair"), tr("ダメージ修正"), 3960, 1080, 1215, 375);
    Line1 = makeLine(this, QStringLiteral("Line1"), 120, 1560, 5160);

    cboAmmoType = makeList(this, QStringLiteral("cboAmmoType"), 120, 1680, 1815, 300);
    cmdUse = makeButton(this, QStringLiteral("cmdUse"), tr("弾薬消費"), 3960, 1680, 1215, 375);

    lstDmgRep = new QListWidget(this);
    lstDmgRep->setObjectName(QStringLiteral("lstDmgRep"));
    Twips::Place(lstDmgRep, 0, 2160, 5295, 1680);
    ListBoxes::FitToWidth(lstDmgRep);

    // The message sits beside the finish button, below the report list, so a full list
    // never hides what the user must do next.
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setTextFormat(Qt::PlainText); // it names pieces, whose names come from files and the user
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Twips::Place(lblMsg, 120, 3960, 3735, 615);

    cmdEnd = makeButton(this, QStringLiteral("cmdEnd"), tr("適用終了"), 3960, 3960, 1215, 615);

    // Enter applies the damage; Escape and the finish button close the dialog.
    cmdApply->setDefault(true);

    // Each call places its second control straight after its first, so the calls have to run in
    // chain order, from the target list to the correction button.
    setTabOrder(cboFor, cboWeapon);
    setTabOrder(cboWeapon, cboParts);
    setTabOrder(cboParts, cmdApply);
    setTabOrder(cmdApply, cmdEnd);
    setTabOrder(cmdEnd, txtDamage);
    setTabOrder(txtDamage, cboAmmoType);
    setTabOrder(cboAmmoType, cmdUse);
    setTabOrder(cmdUse, lstDmgRep);
    setTabOrder(lstDmgRep, cmdRepair);

    connect(cboFor, &QComboBox::currentIndexChanged, this, &frmDamage::cboFor_Click);
    connect(cboWeapon, &QComboBox::currentIndexChanged, this, &frmDamage::cboWeapon_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmDamage::cmdApply_Click);
    connect(cmdUse, &QPushButton::clicked, this, &frmDamage::cmdUse_Click);
    connect(cmdRepair, &QPushButton::clicked, this, &frmDamage::cmdRepair_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmDamage::cmdEnd_Click);

    // Runs after the connections above, so that filling the lists also fills the ammunition list
    // and shows the first weapon's hint. The undo steps come after it, as their callbacks work on
    // the filled controls.
    Form_Load();
    m_steps = new DialogSteps(
        m_base.session, this, [this] { ShowBoard(); }, [this](const QStringList &view) { ShowView(view); });
    cboFor->setFocus();
}

// The order, damage box then message, is the one ShowView reads back. List selections and the
// report are left out, so restoring a view does not move them.
QStringList frmDamage::View() const
{
    return {txtDamage->text(), lblMsg->text()};
}

void frmDamage::ShowView(const QStringList &view)
{
    // A list of another length is ignored whole, leaving both texts as they are.
    if (view.size() != 2)
        return;
    txtDamage->setText(view[0]);
    lblMsg->setText(view[1]);
}

void frmDamage::Form_Load()
{
    // Selecting the first entry of a list runs its handler.
    for (const QString &name : m_base.board().names)
        cboFor->addItem(PieceRename::ShownName(name));
    cboFor->setCurrentIndex(0);

    cboWeapon->addItems(DamageRules::WeaponNames());
    cboWeapon->setCurrentIndex(0);

    cboParts->addItems(DamageRules::HitLocationNames());
    cboParts->setCurrentIndex(0);
}

// An empty list gives index -1, and an index at or past kPieceCount is turned into -1 too, so
// callers need a single test before indexing the board.
int frmDamage::chosenPiece() const
{
    const int p = cboFor->currentIndex();
    return p >= 0 && p < kPieceCount ? p : -1;
}

void frmDamage::cboFor_Click()
{
    // Cleared before the early return, so a piece without ammunition shows an empty list and
    // cmdUse_Click then has nothing to spend.
    cboAmmoType->clear();
    const int p = chosenPiece();
    const Board &board = m_base.board();
    if (p < 0 || board.gMech[p].iAmmoCount <= 0)
        return;
    // The count is capped at the slots a piece has, which keeps the name lookup in range. Entries
    // are added from slot 0 without gaps, even for an empty name, because cmdUse_Click takes the
    // list index as the slot number.
    const int used = std::min<int>(board.gMech[p].iAmmoCount, kAmmoSlots);
    for (int slot = 0; slot < used; ++slot)
        cboAmmoType->addItem(board.gsAmmoName[p][slot]);
    cboAmmoType->setCurrentIndex(0);
}

void frmDamage::cboWeapon_Click()
{
    lblMsg->setText(DamageRules::WeaponHint(cboWeapon->currentIndex()));
}

// Gives the amount before settling; cmdApply_Click then replaces giDamage with what SettleAmount
// returns.
qint16 frmDamage::WeaponDamage(qint16 index)
{
    giDamage = DamageRules::WeaponDamage(index, txtDamage->text());
    return giDamage;
}

void frmDamage::cmdApply_Click()
{
    const int p = chosenPiece();
    if (p < 0)
        return;
    // A copy, not a reference: the step needs the unit as it was before the hit, beside the edited
    // one.
    const MechRecord before = m_base.board().gMech[p];
    if (!IsRegistered(before)) {
        m_platform.messages.Show(this, DamageRules::NotRegistered());
        return;
    }
    // Taken before the box and message are rewritten below, or an undo would restore the new
    // texts.
    const QStringList viewBefore = View();
    const int weapon = cboWeapon->currentIndex();
    WeaponDamage(qint16(weapon));
    const DamageRules::Settled settled = DamageRules::SettleAmount(weapon, giDamage, txtDamage->text());
    giDamage = settled.damage;
    txtDamage->setText(settled.txtDamage);
    lblMsg->setText(settled.lblMsg);
    // The hit is worked out on a copy; the session's board stays unchanged until apply is given
    // the result.
    Board after = m_base.board();
    MechRecord &mech = after.gMech.edit(p);
    report(DamageRules::RunTransferChain(mech, cboParts->currentIndex(), giDamage, igDPoint));
    // Cleared so that the next press starts its transfer chain without points left from this one.
    igDPoint = 0;
    // Checked after the chain has run, so the wrecked message replaces the settled one when both
    // apply.
    const bool wrecked = mech.sStatus == CodeTables::StatusWrecked();
    if (wrecked)
        lblMsg->setText(DamageRules::WreckedMessage(cboFor->currentText()));
    // The step carries the unit before and after the hit. If apply returns false, no view is
    // recorded for undo.
    if (m_base.session.apply(BoardSteps::Damage(p, after.Name(p), BoardSteps::WeaponName(weapon), giDamage,
                                                cboParts->currentText(), before, after.gMech[p]),
                             after))
        m_steps->Made(viewBefore, View());
}

void frmDamage::cmdUse_Click()
{
    const int p = chosenPiece();
    const int slot = cboAmmoType->currentIndex();
    // A slot with an empty name is listed but cannot be spent.
    if (cboAmmoType->currentText().isEmpty() || p < 0 || slot < 0)
        return;
    const QStringList viewBefore = View();
    Board after = m_base.board();
    // UseAmmo works on the slot in the copy, so the step built next reads the slot's value after
    // the use.
    report({AmmoRules::UseAmmo(after.giAmmo.edit(p)[slot], cboAmmoType->currentText())});
    if (m_base.session.apply(BoardSteps::Ammo(p, after.Name(p), cboAmmoType->currentText(), after.giAmmo[p][slot]),
                             after))
        m_steps->Made(viewBefore, View());
}

void frmDamage::cmdRepair_Click()
{
    // The confirmation comes first; any answer but Yes leaves the board and the typed amount
    // alone.
    if (m_platform.messages.Show(this, Correction::Question()) != MessageBoxSeam::Answer::Yes)
        return;
    const QString typed = txtDamage->text();
    const QString refusal = Correction::Refusal(typed);
    // An empty refusal means the typed text is accepted; only then is it converted to an amount.
    if (!refusal.isEmpty()) {
        m_platform.messages.Show(this, Correction::Refused(refusal));
        return;
    }
    const int p = chosenPiece();
    if (p < 0)
        return;
    // Still holds the typed amount, which is cleared further down, so an undo brings it back into
    // the box.
    const QStringList viewBefore = View();
    const MechRecord before = m_base.board().gMech[p];
    Board after = m_base.board();
    report(Correction::CorrectDamage(after.gMech.edit(p), cboParts->currentIndex(), Correction::Amount(typed)));
    txtDamage->setText(QString());
    if (m_base.session.apply(BoardSteps::Correction(p, after.Name(p), Correction::Amount(typed),
                                                    cboParts->currentText(), before, after.gMech[p]),
                             after))
        m_steps->Made(viewBefore, View());
}

void frmDamage::ShowBoard()
{
    const Board &board = m_base.board();
    // Texts are replaced in place rather than the list refilled, which keeps the chosen piece.
    // Both lengths bound the loop.
    for (int i = 0; i < cboFor->count() && i < board.names.size(); ++i)
        cboFor->setItemText(i, PieceRename::ShownName(board.names[i]));
    // The ammunition list follows the chosen piece's slots, keeping the chosen slot.
    const int slot = cboAmmoType->currentIndex();
    // Called directly because changing item texts does not signal a new selection. It selects slot
    // 0, hence the saved index: slot 2 is chosen again if three or more entries remain, otherwise
    // the first one stays.
    cboFor_Click();
    if (slot >= 0 && slot < cboAmmoType->count())
        cboAmmoType->setCurrentIndex(slot);
    // The message says what holds for the chosen piece now: wrecked, or the weapon's hint.
    const int p = chosenPiece();
    // Tested on the board as it is now, so undoing the wrecking hit brings the weapon's hint back.
    if (p >= 0 && board.gMech[p].sStatus == CodeTables::StatusWrecked())
        lblMsg->setText(DamageRules::WreckedMessage(cboFor->currentText()));
    else
        cboWeapon_Click();
}

void frmDamage::cmdEnd_Click()
{
    // Discards nothing: changes the session accepted were made at their own press, and closing
    // leaves them on the board.
    reject();
}

// Lines are appended, so the list keeps the reports of earlier presses above the new ones.
void frmDamage::report(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    lstDmgRep->addItems(lines);
    // The newest line stays in view.
    lstDmgRep->scrollToBottom();
}
