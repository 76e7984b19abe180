// The turn counter and the heat scale of the board window.
#include "ui/board/frmMap.h"

#include "core/board/BoardStep.h"
#include "core/board/HeatTable.h"
#include "core/board/TurnCounter.h"
#include "ui/board/HeatScale.h"
#include "ui/widgets/Controls.h"
#include "ui/widgets/Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void frmMap::buildTurnCounter()
{
    txtR = new QLineEdit(QStringLiteral("Start"), m_client);
    txtR->setObjectName(QStringLiteral("txtR"));
    Twips::Place(txtR, 11280, 3960, 735, 270);
    txtR->setEnabled(false);

    cmdPlus = Controls::MakeButton(m_client, QStringLiteral("cmdPlus"), tr("＋"), 12120, 3840, 375, 255,
                                   Controls::kButtonBlue, tr("ターンをカウントします。"));
    cmdMinus = Controls::MakeButton(m_client, QStringLiteral("cmdMinus"), tr("－"), 12120, 4080, 375, 255,
                                    Controls::kButtonBlue, tr("ターン数をひとつ戻します。"));
    cmdMinus->setEnabled(false);

    connect(cmdPlus, &QPushButton::clicked, this, &frmMap::cmdPlus_Click);
    connect(cmdMinus, &QPushButton::clicked, this, &frmMap::cmdMinus_Click);
}

void frmMap::buildHeatScale()
{
    lblHeat = new QLabel(tr("熱状態表"), m_client);
    lblHeat->setObjectName(QStringLiteral("lblHeat"));
    Twips::Place(lblHeat, 12840, 4200, 855, 255);

    picSlider = new HeatScale(m_client);
    picSlider->setObjectName(QStringLiteral("picSlider"));
    Twips::Place(picSlider, 12720, 4440, 1095, 3975);
    picSlider->setToolTip(tr("熱状態表"));

    cmdSlider = Controls::MakeButton(picSlider, QStringLiteral("cmdSlider"), tr("→"), 120, board().heatTop, 495, 260,
                                     0x00FFFFFF, HeatTable::ToolTip(board().heatTop));
    cmdSlider->setAutoDefault(false);
    connect(cmdSlider, &QPushButton::clicked, this, &frmMap::cmdSlider_Click);
}

void frmMap::cmdPlus_Click()
{
    Board after = board();
    after.turn = TurnCounter::Next(after.turn);
    // At the top nothing changes, and the counter is shown all the same.
    if (!commit(BoardSteps::Turn(TurnCounter::Text(after.turn)), after))
        showTurn();
}

void frmMap::cmdMinus_Click()
{
    Board after = board();
    after.turn = TurnCounter::Previous(after.turn);
    if (!commit(BoardSteps::Turn(TurnCounter::Text(after.turn)), after))
        showTurn();
}

void frmMap::cmdSlider_Click()
{
    picSlider->setFocus(Qt::OtherFocusReason);
}

void frmMap::picSlider_KeyDown(int KeyCode, int /*Shift: the heat keys ignore it*/)
{
    // The map hands keypad 7 and 8 on to here and keeps the focus: nothing here moves it.
    Board after = board();
    after.heatTop = HeatTable::TopAfterKey(after.heatTop, KeyCode);
    // The heat is not in a board log, so the autosave has nothing new; the step is kept. A key
    // at an end moves nothing, and the pointer and its tooltip are shown all the same.
    if (!commit(BoardSteps::Heat(HeatTable::HeatAt(after.heatTop)), after))
        showHeat();
}

void frmMap::showHeat()
{
    Twips::Place(cmdSlider, 120, board().heatTop, 495, 260);
    cmdSlider->setToolTip(HeatTable::ToolTip(board().heatTop));
}

void frmMap::showTurn(const Board &shown)
{
    txtR->setText(TurnCounter::Text(shown.turn));
    cmdMinus->setEnabled(TurnCounter::CanGoBack(shown.turn));
}
