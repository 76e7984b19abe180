#include "ui/unitdata/frmShow.h"

#include "core/session/GHMW_base.h"
#include "core/unitdata/DataView.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/ListBoxes.h"
#include "ui/widgets/Twips.h"

#include <QListWidget>
#include <QPushButton>

frmShow::frmShow(const GHMW_base &base, const Platform &, int piece, QWidget *parent)
    : QDialog(parent), m_base(base), m_piece(piece)
{
    setObjectName(QStringLiteral("frmShow"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(Twips::ToPixels(6750), Twips::ToPixels(3855));

    lstSpec = new QListWidget(this);
    lstSpec->setObjectName(QStringLiteral("lstSpec"));
    Twips::Place(lstSpec, 120, 120, 6495, 3120);
    ListBoxes::FitToWidth(lstSpec);
    // Fixed pitch, so that the padded location labels line their values up.
    lstSpec->setFont(Fonts::FixedGothic(9));

    cmdEnd = new QPushButton(tr("終了"), this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    Twips::Place(cmdEnd, 5400, 3360, 1215, 375);
    cmdEnd->setToolTip(tr("データ参照を終了します。"));
    // Default for Enter; Escape rejects the dialog, which ends it the same way.
    cmdEnd->setDefault(true);
    // The keys start on the button: a list given the focus first makes its first line current,
    // which shows as a highlight on a listing where nothing is chosen.
    cmdEnd->setFocus();

    connect(cmdEnd, &QPushButton::clicked, this, &frmShow::cmdEnd_Click);

    Form_Load();
}

void frmShow::Form_Load()
{
    const int p = m_piece;
    const DataView::Listing listing = DataView::Build(m_base.board(), p, m_base.board().Name(p));
    setWindowTitle(listing.caption);
    lstSpec->addItems(listing.lines);
}

void frmShow::cmdEnd_Click()
{
    accept();
}
