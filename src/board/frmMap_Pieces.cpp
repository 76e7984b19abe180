// The pieces of the board window: counters, facing and twist markers, and the piece list.
#include "board/frmMap.h"

#include "app/Controls.h"
#include "app/Fonts.h"
#include "app/Twips.h"
#include "board/MapSurface.h"

#include <QListWidget>
#include <QPushButton>

// Makes one counter button per piece; the index ties together the button, its piece in the board
// and its row in the list. For i = 0 the object name ends in 0 while the caption reads 1.
void frmMap::buildPieces()
{
    for (int i = 0; i < int(cmdMech.size()); ++i) {
        QPushButton *counter = Controls::MakeButton(picMap, QStringLiteral("cmdMech_%1").arg(i), QString::number(i + 1),
                                                    i * 240, 30000, 375, 375, 0x000000FF);
        counter->setFont(Fonts::Gothic(11.25));
        counter->setAutoDefault(false);
        counter->hide();   // put away until placed
        counter->installEventFilter(this);
        // The index is captured by value, so the handler still knows its piece after the loop has
        // ended.
        connect(counter, &QPushButton::clicked, this, [this, i] { cmdMech_Click(i); });
        cmdMech[i] = counter;
    }
}

void frmMap::picMap_MouseDown(int, int, float, float)
{
}

void frmMap::picMap_KeyDown(int, int)
{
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
}

void frmMap::cmdErase_Click()
{
}

void frmMap::cmdClear_Click()
{
}

void frmMap::cmdMill_Click()
{
}

void frmMap::cmdPoint_Click()
{
}

// Brings the counter in line with the board's data, so callers change the piece first. The index
// is not checked: it must be a valid piece.
void frmMap::showPiece(int i)
{
    const PieceState &piece = m_board.pieces[i];
    QPushButton *counter = cmdMech[i];
    counter->setText(piece.Caption);
    Controls::SetGraphicalStyle(counter, piece.BackColor);
    Twips::Place(counter, piece.counter.Left, piece.counter.Top, 375, 375);
    counter->setVisible(!piece.counter.PutAway);
    // update() merely schedules a repaint, so showing many pieces in a loop does not paint the map
    // once per piece.
    picMap->update();
}
