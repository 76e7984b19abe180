// The pieces of the board window: counters, facing and twist markers, and the piece list.
#include "core/board/PieceRename.h"
#include "ui/board/frmMap.h"

#include "core/board/BoardStep.h"
#include "core/board/MapRules.h"
#include "core/board/MapView.h"
#include "core/board/PieceRules.h"
#include "core/grid/HexPieces.h"
#include "ui/board/MapFrame.h"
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

// What a placing click at (X, Y) does to piece i: its step and the board after it, and with a
// grid the hex the counter lands in.
struct Placing {
    BoardStep step;
    Board after;
    std::optional<Hex> hex;
};

Placing placing(const Board &board, const std::optional<HexGrid> &grid, int i, float X, float Y)
{
    Placing p{{}, board, std::nullopt};
    if (!grid) {
        PieceRules::Place(p.after.state.pieces.edit(i), X, Y);
        p.step = BoardSteps::Place(i, board.Name(i));
        return p;
    }
    // On a map with a grid the counter goes to the centre of the clicked hex, and the record
    // names the hexes.
    const double tpp = Twips::TwipsPerPixel();
    const std::optional<Hex> from = HexPieces::PieceHex(*grid, tpp, board.state.pieces[i]);
    const QPointF centre = HexPieces::SnapToHex(*grid, tpp, QPointF(X, Y));
    const Hex to = grid->HexAt(centre / tpp);
    PieceRules::Place(p.after.state.pieces.edit(i), float(centre.x()), float(centre.y()));
    // A move between sheets whose grids do not line up has no range: it reads as a placing.
    const std::optional<int> range = from ? grid->Range(*from, to) : std::nullopt;
    p.step = BoardSteps::PlaceOnHex(i, board.Name(i), range ? HexRules::HexNumber(*from) : QString(),
                                    HexRules::HexNumber(to), range.value_or(0));
    p.hex = to;
    return p;
}

// The picture point (twips) a click at a screen point would name, when that point is on the
// part of the map in view.
std::optional<QPointF> mapPointAt(const QWidget &frame, const MapSurface &map, QPointF global)
{
    const auto inside = [](const QWidget &w, QPointF p) {
        return p.x() >= 0 && p.y() >= 0 && p.x() < w.width() && p.y() < w.height();
    };
    const QPointF onMap = map.mapFromGlobal(global);
    if (!inside(frame, frame.mapFromGlobal(global)) || !inside(map, onMap))
        return std::nullopt;
    return map.View().ClickAt(onMap);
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

    // A counter dragged over the map lands where a placing click there would put it, and the
    // map shows where while the drag goes on. While the grid is being set the map's clicks
    // are the grid's, and a drag places nothing either.
    const auto landing = [this](int i, QPointF global) -> std::optional<Placing> {
        const std::optional<QPointF> at = m_gridDialog ? std::nullopt : mapPointAt(*picFrame, *picMap, global);
        if (!at)
            return std::nullopt;
        return placing(board(), m_grid, i, float(at->x()), float(at->y()));
    };
    for (MechCounter *counter : cmdMech) {
        connect(counter, &MechCounter::DragMoved, this, [this, landing](int i, QPointF global) {
            const std::optional<Placing> p = landing(i, global);
            if (!p) {
                picMap->SetLanding(std::nullopt);
                return;
            }
            const BoardControl &to = std::as_const(p->after.state.pieces)[i].counter;
            picMap->SetLanding(MapSurface::Landing{QPointF(to.Left, to.Top), p->hex});
        });
        connect(counter, &MechCounter::DragDropped, this, [this, landing](int i, QPointF global) {
            picMap->SetLanding(std::nullopt);
            const std::optional<Placing> p = landing(i, global);
            // Let go where it stands (on its own hex, with a grid), the drag moves nothing.
            if (!p || std::as_const(p->after.state.pieces)[i].counter == board().state.pieces[i].counter)
                return;
            // The piece moved is the chosen one, so that the direction keys turn it next.
            lstMech->setCurrentRow(i);
            commit(p->step, p->after);
            if (m_grid)
                showGridOverlay();
        });
        connect(counter, &MechCounter::DragCancelled, this, [this] { picMap->SetLanding(std::nullopt); });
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
    const Placing p = placing(board(), m_grid, i, X, Y);
    commit(p.step, p.after);
    if (m_grid)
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
    bool renamed = false;
    for (int i = 0; i < lstMech->count() && i < board().names.size(); ++i) {
        const QString shown = PieceRename::ShownName(board().names[i]);
        if (lstMech->item(i)->text() != shown) {
            lstMech->item(i)->setText(shown);
            renamed = true;
        }
    }
    // A maximised window's list is as wide as its longest name.
    if (renamed)
        layoutClient();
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
