// The map's hex grid in the board window: its dialog, its outline, the pieces on its hexes and
// the range line. Without a grid file beside the map, nothing here changes what the board does.
#include "ui/board/frmMap.h"

#include "core/common/KeepAnswering.h"
#include "core/common/TextFile.h"
#include "core/grid/HexPieces.h"
#include "platform/MessageBoxSeam.h"
#include "platform/Platform.h"
#include "ui/board/MapFrame.h"
#include "ui/board/MapSurface.h"
#include "ui/board/MechCounter.h"
#include "ui/grid/frmGrid.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Twips.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

void frmMap::buildGridMenu()
{
    auto *mnuView = menuBar()->findChild<QMenu *>(QStringLiteral("mnuView"));
    mnuView->addSeparator()->setObjectName(QStringLiteral("mnuSepGrid"));
    mnuGrid = mnuView->addAction(frmGrid::Title());
    mnuGrid->setObjectName(QStringLiteral("mnuGrid"));
    mnuGrid->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(mnuGrid, &QAction::triggered, this, &frmMap::mnuGrid_Click);
    mnuGridLines = mnuView->addAction(tr("グリッド線"));
    mnuGridLines->setObjectName(QStringLiteral("mnuGridLines"));
    mnuGridLines->setCheckable(true);
    mnuGridLines->setEnabled(false);
    connect(mnuGridLines, &QAction::triggered, this, &frmMap::mnuGridLines_Click);

    lblRange = new QLabel(picFrame);
    lblRange->setObjectName(QStringLiteral("lblRange"));
    lblRange->setTextFormat(Qt::PlainText);
    lblRange->setAutoFillBackground(true);
    lblRange->setFrameShape(QFrame::Box);
    lblRange->setMargin(2);
    lblRange->hide();

    // The range line follows the mouse without a button held.
    picMap->setMouseTracking(true);
    // Whatever shows a picture (a selection, a restore, an earlier map coming back) brings its
    // grid along.
    connect(picMap, &MapSurface::PictureChanged, this, [this] {
        if (picMap->Picture().Path() != m_gridOf)
            loadGrid();
    });
}

void frmMap::loadGrid()
{
    m_gridOf = picMap->Picture().Path();
    const quint64 lookup = ++m_gridLookups;
    m_grid.reset();
    clearRange();
    // The lines' switch keeps its state for a next map with a grid.
    mnuGridLines->setEnabled(false);
    showGridOverlay();
    if (m_gridOf.isEmpty()) {
        mnuGridLines->setChecked(false);
        return;
    }
    // Read once the step that shows the picture is over: a message box waiting for the user
    // there, or a slow disk, would let the picture come whole before the board knows it was
    // chosen.
    QTimer::singleShot(0, this, [this, lookup] {
        const QString path = HexRules::GridPathFor(m_gridOf);
        // The file's numbers are bounded by the picture they are for; read off the window's
        // thread, within the file rules.
        const QSizeF picture(picMap->PictureSize());
        const auto read = [path, picture] { return HexRules::ReadGridFile(path, picture); };
        const std::optional<HexRules::GridResult> grid =
            lookup == m_gridLookups ? KeepAnswering::Aside(read) : std::nullopt;
        // Another picture shown meanwhile looks up its own grid.
        if (lookup != m_gridLookups)
            return;
        m_grid = grid ? grid->grid : std::nullopt;
        mnuGridLines->setEnabled(m_grid.has_value());
        if (!m_grid)
            mnuGridLines->setChecked(false);
        showGridOverlay();
        if (grid && !grid->grid)
            m_platform.messages.Show(this,
                                     tr("グリッドファイル %1 が読めません。グリッドなしで表示します。\n%2")
                                         .arg(QFileInfo(path).fileName(), grid->error),
                                     frmGrid::Title(), MessageBoxSeam::Icon::Exclamation, MessageBoxSeam::Buttons::Ok);
    });
}

void frmMap::mnuGrid_Click()
{
    if (m_gridDialog) {
        m_gridDialog->raise();
        m_gridDialog->activateWindow();
        return;
    }
    if (picMap->Picture().IsNull()) {
        m_platform.messages.Show(this, tr("マップが表示されていません。先にマップを選択して下さい。"), frmGrid::Title(),
                                 MessageBoxSeam::Icon::Exclamation, MessageBoxSeam::Buttons::Ok);
        return;
    }
    m_gridDialog = new frmGrid(m_grid, m_platform, this);
    m_gridDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_gridDialog, &frmGrid::PreviewChanged, this, &frmMap::showGridOverlay);
    connect(m_gridDialog, &frmGrid::SaveRequested, this, &frmMap::frmGrid_SaveRequested);
    connect(m_gridDialog, &frmGrid::RemoveRequested, this, &frmMap::frmGrid_RemoveRequested);
    connect(m_gridDialog, &QDialog::finished, this, [this] {
        m_gridDialog = nullptr;
        showGridOverlay();
    });
    placeBeside(m_gridDialog);
    m_gridDialog->show();
    showGridOverlay();
}

void frmMap::mnuGridLines_Click()
{
    showGridOverlay();
}

void frmMap::frmGrid_SaveRequested(const HexGrid &grid)
{
    const QString path = HexRules::GridPathFor(m_gridOf);
    // Kept only as the file will read back for this picture.
    const HexRules::GridResult checked = HexRules::CheckGrid(grid, QSizeF(picMap->PictureSize()));
    if (!checked.grid) {
        m_platform.messages.Show(this, tr("グリッドファイルを保存できません。\n%1").arg(checked.error),
                                 frmGrid::Title(), MessageBoxSeam::Icon::Critical, MessageBoxSeam::Buttons::Ok);
        return;
    }
    QString error;
    if (!TextFile::WriteLines(path, HexRules::GridLines(grid), &error)) {
        m_platform.messages.Show(this, tr("グリッドファイルを保存できません。\n%1").arg(error), frmGrid::Title(),
                                 MessageBoxSeam::Icon::Critical, MessageBoxSeam::Buttons::Ok);
        return;
    }
    m_grid = grid;
    mnuGridLines->setEnabled(true);
    showGridOverlay();
}

void frmMap::frmGrid_RemoveRequested()
{
    const QString path = HexRules::GridPathFor(m_gridOf);
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        m_platform.messages.Show(this, tr("グリッドファイルを削除できません。"), frmGrid::Title(),
                                 MessageBoxSeam::Icon::Critical, MessageBoxSeam::Buttons::Ok);
        return;
    }
    m_grid.reset();
    mnuGridLines->setChecked(false);
    mnuGridLines->setEnabled(false);
    showGridOverlay();
}

void frmMap::showGridOverlay()
{
    MapSurface::GridOverlay overlay;
    if (m_gridDialog) {
        // While the dialog is open the map shows what its fields give, for checking.
        overlay.grid = m_gridDialog->Grid();
        overlay.outline = m_gridDialog->OutlineShown();
        overlay.marks = m_gridDialog->Marks();
    } else {
        overlay.grid = m_grid;
        overlay.outline = mnuGridLines->isChecked();
    }
    // The pieces stand on the grid kept for the map, whatever the dialog shows meanwhile.
    overlay.pieces = m_grid;
    const int i = lstMech->currentRow();
    if (m_grid && m_rangeTo && i >= 0 && i < int(board().state.pieces.size())) {
        const auto from = HexPieces::PieceHex(*m_grid, Twips::TwipsPerPixel(), board().state.pieces[i]);
        if (from)
            overlay.range = std::pair{*from, *m_rangeTo};
    }
    picMap->SetGridOverlay(overlay);
}

void frmMap::picMap_MouseMove(int Shift, QPointF at)
{
    const int i = lstMech->currentRow();
    const double tpp = Twips::TwipsPerPixel();
    const bool chosen = i >= 0 && i < int(board().state.pieces.size());
    const std::optional<Hex> from =
        m_grid && chosen ? HexPieces::PieceHex(*m_grid, tpp, board().state.pieces[i]) : std::nullopt;
    if (!from || !(Shift & 1) || m_gridDialog) {
        clearRange();
        return;
    }
    const Hex to = m_grid->HexAt(at / tpp);
    m_rangeTo = to;
    const std::optional<int> range = m_grid->Range(*from, to);
    lblRange->setText(range ? tr("%nヘクス", nullptr, *range) : tr("距離なし（シートのグリッドが揃っていません）"));
    lblRange->adjustSize();
    const QPoint mouse = picFrame->mapFromGlobal(QCursor::pos());
    lblRange->move(mouse + QPoint(16, 16));
    lblRange->show();
    lblRange->raise();
    showGridOverlay();
}

void frmMap::followShift(bool held)
{
    if (!m_grid)
        return;
    const QPointF mouse = picMap->mapFromGlobal(QCursor::pos());
    picMap_MouseMove(held ? 1 : 0, picMap->View().ToPicture(mouse));
}

void frmMap::clearRange()
{
    if (!m_rangeTo && (!lblRange || lblRange->isHidden()))
        return;
    m_rangeTo.reset();
    lblRange->hide();
    showGridOverlay();
}

QString frmMap::counterToolTip(int i) const
{
    if (!m_grid)
        return QString();
    const double tpp = Twips::TwipsPerPixel();
    const auto &pieces = board().state.pieces;
    const int chosen = lstMech->currentRow();
    std::optional<int> range;
    if (chosen >= 0 && chosen != i && chosen < int(pieces.size())) {
        const auto from = HexPieces::PieceHex(*m_grid, tpp, pieces[chosen]);
        const auto to = HexPieces::PieceHex(*m_grid, tpp, pieces[i]);
        if (from && to)
            range = m_grid->Range(*from, *to);
    }
    const QString name = i < board().names.size() ? board().names[i] : QString();
    // A name from a log is shown as it is, never read as markup.
    return Controls::PlainToolTip(HexPieces::CounterToolTip(name, *m_grid, tpp, pieces[i], range));
}

void frmMap::cmdMech_ToolTip(int Index)
{
    // Empty without a grid: the counter shows no tooltip then.
    cmdMech[Index]->setToolTip(counterToolTip(Index));
}
