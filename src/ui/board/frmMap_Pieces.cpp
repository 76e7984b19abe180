// The pieces of the board window: counters, facing and twist markers, and the piece list.
#include "ui/board/frmMap.h"

#include "core/board/BoardStep.h"
#include "core/board/MapRules.h"
#include "core/board/MapView.h"
#include "core/board/PieceRules.h"
#include "core/grid/HexPieces.h"
#include "ui/board/MapSurface.h"
#include "ui/board/MechCounter.h"
#include "ui/grid/frmGrid.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/Twips.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The piece selected in the list; -1 only while the list is being filled.
int selectedPiece(const QListWidget *list, const BoardState &board)
{
    const int i = list->currentRow();
    return i >= 0 && i < int(board.pieces.size()) ? i : -1;
}

} // namespace

void frmMap::buildPieces()
{
    // The counters take their caption font from the map picture, set once for all 24.
    picMap->setFont(Fonts::Gothic(11.25));
    for (int i = 0; i < int(cmdMech.size()); ++i) {
        auto *counter = new MechCounter(i, QString::number(i + 1), picMap);
        counter->setObjectName(QStringLiteral("cmdMech_%1").arg(i));
        counter->SetBackColor(kCounterRed);
        Twips::Place(counter, i * 240, 30000, PieceRules::kCounterSize, PieceRules::kCounterSize);
        counter->hide(); // put away until placed
        cmdMech[i] = counter;
    }
}

void frmMap::picMap_MouseDown(int, int, float X, float Y)
{
    // While the grid is being set, the clicks name hex centres for it.
    if (m_gridDialog) {
        m_gridDialog->MapClicked(QPointF(X, Y) / Twips::TwipsPerPixel());
        return;
    }
    const int i = selectedPiece(lstMech, board().state);
    if (i < 0)
        return;
    Board after = board();
    if (!m_grid) {
        PieceRules::Place(after.state.pieces.edit(i), X, Y);
        commit(BoardSteps::Place(i, board().Name(i)), after);
        return;
    }
    // On a map with a grid the counter goes to the centre of the clicked hex, and the record
    // names the hexes.
    const double tpp = Twips::TwipsPerPixel();
    const std::optional<Hex> from = HexPieces::PieceHex(*m_grid, tpp, board().state.pieces[i]);
    const QPointF centre = HexPieces::SnapToHex(*m_grid, tpp, QPointF(X, Y));
    const Hex to = m_grid->HexAt(centre / tpp);
    PieceRules::Place(after.state.pieces.edit(i), float(centre.x()), float(centre.y()));
    commit(BoardSteps::PlaceOnHex(i, board().Name(i), from ? HexRules::HexNumber(*from) : QString(),
                                  HexRules::HexNumber(to),
                                  from ? HexRules::Distance(*from, to, m_grid->evenColumnsLow) : 0),
           after);
    showGridOverlay();
}

void frmMap::picMap_KeyDown(int KeyCode, int Shift)
{
    picMap->setFocus(Qt::OtherFocusReason);
    const PieceRules::KeyAction action = PieceRules::ActionForKey(KeyCode, Shift);
    if (action.effect == PieceRules::KeyEffect::HeatScale) {
        picSlider_KeyDown(action.heatKey, 0);
        return;
    }
    const int i = selectedPiece(lstMech, board().state);
    if (i < 0)
        return;
    PieceState piece = board().state.pieces[i];
    // With a grid the markers go to the sides of the counter's own hex.
    if (m_grid ? HexPieces::ApplyKey(*m_grid, Twips::TwipsPerPixel(), piece, action)
               : PieceRules::ApplyKey(piece, action)) {
        Board after = board();
        after.state.pieces.edit(i) = piece;
        commit(action.effect == PieceRules::KeyEffect::Facing ? BoardSteps::Facing(i, board().Name(i), action.direction)
                                                              : BoardSteps::Twist(i, board().Name(i), action.direction),
               after);
    }
}

void frmMap::cmdMech_Click(int Index)
{
    lstMech->setCurrentRow(Index);
}

void frmMap::cmdMech_KeyDown(int, int KeyCode, int Shift)
{
    picMap_KeyDown(KeyCode, Shift);
}

void frmMap::lstMech_DblClick()
{
    const int i = selectedPiece(lstMech, board().state);
    if (i < 0)
        return;
    const std::optional<int> value = MapRules::ScrollValueFor(board().state.pieces[i].counter, picMap->Height);
    if (!value)
        return;
    cmdMech[i]->setFocus(Qt::OtherFocusReason);
    vsMap->setValue(*value);
}

void frmMap::cmdErase_Click()
{
    const int i = selectedPiece(lstMech, board().state);
    if (i < 0)
        return;
    Board after = board();
    PieceRules::EraseOne(after.state, i);
    commit(BoardSteps::PutAwayOne(i, board().Name(i)), after);
}

void frmMap::cmdClear_Click()
{
    Board after = board();
    PieceRules::ClearAll(after.state);
    commit(BoardSteps::ClearAll(), after);
}

void frmMap::cmdMill_Click()
{
    Board after = board();
    PieceRules::PutAwayTwists(after.state);
    commit(BoardSteps::PutAwayTwists(), after);
}

void frmMap::cmdPoint_Click()
{
    Board after = board();
    PieceRules::PutAwayFacings(after.state);
    commit(BoardSteps::PutAwayFacings(), after);
}

void frmMap::showNames()
{
    for (int i = 0; i < lstMech->count() && i < board().names.size(); ++i) {
        if (lstMech->item(i)->text() != board().names[i])
            lstMech->item(i)->setText(board().names[i]);
    }
}

void frmMap::showPiece(int i)
{
    const PieceState &piece = std::as_const(board().state.pieces)[i];
    QPushButton *counter = cmdMech[i];
    counter->setText(piece.Caption);
    Controls::SetGraphicalStyle(counter, piece.BackColor);
    counter->setGeometry(picMap->View().ControlRect(piece.counter.Left, piece.counter.Top, PieceRules::kCounterSize,
                                                    MapView::kMinCounterPixels));
    counter->setVisible(!piece.counter.PutAway);
    picMap->update();
}
