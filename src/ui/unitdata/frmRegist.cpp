/*
 * Registers catalogue designs to the board's pieces, removes them and shows a summary of a piece's
 * record. The rows of cbolist and cboRegist both stand for piece numbers, and the rows of cboData
 * for places in the catalogue, so the handlers work straight from row indexes. A change is made on
 * a copy of the board, which goes to the session as one step and is then reported to DialogSteps.
 * Undo and redo come back through ShowBoard, which writes the lists anew from the board.
 */
#include "ui/unitdata/frmRegist.h"
#include "core/board/PieceRename.h"

#include "core/board/BoardStep.h"
#include "core/session/GHMW_base.h"
#include "core/unitdata/Catalog.h"
#include "core/unitdata/Registration.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/session/DialogSteps.h"
#include "ui/widgets/MiddleElidedComboBox.h"
#include "ui/widgets/Twips.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The buttons share one column and size, and only `top` differs: steps of 480 with a height of 375
// leave 105 twips between them. Auto-default is off so that a focused button does not take Enter
// from the dialog's default one.
QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption, double top,
                        const QString &toolTip)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    Twips::Place(button, 5280, top, 1215, 375);
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

QComboBox *makeList(QWidget *parent, const QString &name, double left, double top, double width)
{
    // A text too long for the described width is cut in the middle; its whole text is the tooltip.
    auto *list = new MiddleElidedComboBox(parent);
    list->setObjectName(name);
    Twips::Place(list, left, top, width, 300);
    return list;
}

} // namespace

frmRegist::frmRegist(GHMW_base &base, const Platform &platform, QWidget *parent)
    : QDialog(parent), m_base(base), m_platform(platform)
{
    setObjectName(QStringLiteral("frmRegist"));
    setWindowTitle(tr("GHMW：機体データ登録"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Twips::ToPixels(6630), Twips::ToPixels(3870));

    cbolist = makeList(this, QStringLiteral("cbolist"), 120, 120, 1575);
    // Follows cbolist but does not lead it: a choice made here moves nothing else and is not read
    // by the buttons.
    cboRegist = makeList(this, QStringLiteral("cboRegist"), 1920, 120, 975);
    cboData = makeList(this, QStringLiteral("cboData"), 120, 600, 6375);

    lblSpec = new QLabel(this);
    lblSpec->setObjectName(QStringLiteral("lblSpec"));
    Twips::Place(lblSpec, 120, 1080, 5055, 2655);
    lblSpec->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Names and data are shown as they stand; with Qt's automatic format, text that looks like
    // markup would be rendered as such.
    lblSpec->setTextFormat(Qt::PlainText);
    lblSpec->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSpec->setWordWrap(true);
    lblSpec->setAutoFillBackground(true);
    // A label fills itself with the Window colour, so that role is given the Base colour to make
    // it look like a text field.
    QPalette p = lblSpec->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Base));
    lblSpec->setPalette(p);

    cmdRegist =
        makeButton(this, QStringLiteral("cmdRegist"), tr("機体登録"), 1920, tr("機体に機体データを登録します。"));
    cmdDelete = makeButton(this, QStringLiteral("cmdDelete"), tr("登録削除"), 2400, tr("登録データを削除します。"));
    cmdShow = makeButton(this, QStringLiteral("cmdShow"), tr("機体参照"), 2880, tr("登録されたデータを参照します。"));
    cmdEnd = makeButton(this, QStringLiteral("cmdEnd"), tr("登録終了"), 3360, tr("機体のデータ登録を終了します。"));
    // Enter registers; Escape, as the dialog's reject, ends the dialog like cmdEnd.
    cmdRegist->setDefault(true);

    // Connected before the load: its selection in code runs the cbolist handler too.
    connect(cbolist, &QComboBox::currentIndexChanged, this, &frmRegist::cbolist_Click);
    connect(cmdRegist, &QPushButton::clicked, this, &frmRegist::cmdRegist_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmRegist::cmdDelete_Click);
    connect(cmdShow, &QPushButton::clicked, this, &frmRegist::cmdShow_Click);
    connect(cmdEnd, &QPushButton::clicked, this, &frmRegist::cmdEnd_Click);

    Form_Load();
    // After the load: its marks are where this opening's undo stops.
    m_steps = new DialogSteps(
        m_base.session, this, [this] { ShowBoard(); }, [](const QStringList &) {});
}

// True means the catalogue was read, even if it has no entries. An unreadable one is reported here
// in a message; any other failure is left to the notice Form_Load puts in cboData.
bool frmRegist::LoadCatalog()
{
    const Catalog::LoadResult loaded = Catalog::LoadCatalog(m_base.gsCatalog, m_platform.programFolder);
    if (loaded.outcome == Catalog::LoadResult::Outcome::Unreadable)
        m_platform.messages.Show(this, Registration::Refused(loaded.message));
    if (loaded.outcome != Catalog::LoadResult::Outcome::Read)
        return false;
    cboData->addItems(loaded.entries);
    cboData->setCurrentIndex(loaded.entries.isEmpty() ? -1 : 0);
    return true;
}

void frmRegist::Form_Load()
{
    if (!LoadCatalog()) {
        // The lists of pieces stay empty on this path, so piece() gives -1, and the delete and
        // show buttons, though enabled, do nothing.
        cbolist->setEnabled(false);
        cboData->addItem(tr("データファイルがない為、データが読み込めません。"));
        cboData->setCurrentIndex(0);
        cboData->setEnabled(false);
        cmdRegist->setEnabled(false);
        return;
    }
    const Board &board = m_base.board();
    // Bounded by both the names and kPieceCount, since `p` indexes names and gMech alike. No piece
    // is skipped, which keeps row and piece number equal.
    for (int p = 0; p < board.names.size() && p < kPieceCount; ++p) {
        cbolist->addItem(PieceRename::ShownName(board.names[p]));
        cboRegist->addItem(Registration::RegistrationText(board.gMech[p]));
    }
    // The marks are the program's, not a step of the user's.
    Board marked = board;
    Registration::MarkUnregistered(marked);
    // Amended only when marking changed something; a board that already has its marks is left as
    // it is.
    if (marked != board)
        m_base.session.amend(marked);
    cbolist->setCurrentIndex(cbolist->count() > 0 ? 0 : -1);
    cboRegist->setCurrentIndex(cboRegist->count() > 0 ? 0 : -1);
    // An empty catalogue has nothing to register.
    cmdRegist->setEnabled(cboData->count() > 0);
}

int frmRegist::piece() const
{
    // -1 when the list is empty, which the callers check before they index the board.
    return cbolist->currentIndex();
}

void frmRegist::cbolist_Click()
{
    cboRegist->setCurrentIndex(cbolist->currentIndex());
}

void frmRegist::cmdRegist_Click()
{
    const int p = piece();
    const int design = cboData->currentIndex();
    // A disabled cboData holds only the notice that there is no data file, and its row 0 must not
    // pass for the first design.
    if (p < 0 || design < 0 || !cboData->isEnabled())
        return;
    Board after = m_base.board();
    // `design` is a row of cboData, so that list has to keep the order in which the entries were
    // loaded. A refusal ends here with the copy dropped and the session's board unchanged.
    const Registration::Outcome outcome = Registration::RegisterFromCatalog(after, m_base.gsCatalog, p, design);
    if (!outcome.registered) {
        m_platform.messages.Show(this, Registration::Refused(outcome.message));
        return;
    }
    cboRegist->setItemText(p, Registration::RegistrationText(after.gMech[p]));
    // Made only follows a step the session accepted: it reads the history's new index, and a call
    // without a step would put the views out of line with the history.
    if (m_base.session.apply(BoardSteps::Register(p, after.Name(p), after.gMech[p].sName), after))
        m_steps->Made({}, {});
}

void frmRegist::cmdDelete_Click()
{
    const int p = piece();
    if (p < 0)
        return;
    // The same course as registering: change a copy, refresh the row from it, then apply it and
    // report the step.
    Board after = m_base.board();
    Registration::DeleteRegistration(after, p);
    cboRegist->setItemText(p, Registration::RegistrationText(after.gMech[p]));
    if (m_base.session.apply(BoardSteps::Delete(p, after.Name(p)), after))
        m_steps->Made({}, {});
}

void frmRegist::ShowBoard()
{
    const Board &board = m_base.board();
    // Texts are replaced in place rather than the lists refilled, so the selected piece stays
    // selected through an undo or redo.
    for (int p = 0; p < cbolist->count() && p < board.names.size(); ++p)
        cbolist->setItemText(p, PieceRename::ShownName(board.names[p]));
    for (int p = 0; p < cboRegist->count() && p < kPieceCount; ++p)
        cboRegist->setItemText(p, Registration::RegistrationText(board.gMech[p]));
    // A summary on show follows the record it summarises.
    if (!lblSpec->text().isEmpty())
        cmdShow_Click();
}

void frmRegist::cmdShow_Click()
{
    const int p = piece();
    if (p < 0)
        return;
    // The record comes from the session's board, the name from the list's current text.
    lblSpec->setText(Registration::ShowSummary(m_base.board().gMech[p], cbolist->currentText()));
}

void frmRegist::cmdEnd_Click()
{
    // Every registration and deletion has already gone to the session, so rejecting takes none of
    // them back; it only closes the dialog.
    reject();
}
