// The turn counter and the heat scale of the board window.
#include "board/frmMap.h"

#include "app/Controls.h"
#include "app/Twips.h"
#include "board/HeatScale.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Builds the turn display and its two buttons in the state of a new board, whose turn is 0.
void frmMap::buildTurnCounter()
{
    txtR = new QLineEdit(QStringLiteral("Start"), m_client);
    txtR->setObjectName(QStringLiteral("txtR"));
    Twips::Place(txtR, 11280, 3960, 735, 270);
    // Disabled so that the player cannot type a turn; the buttons are the way to count.
    txtR->setEnabled(false);

    cmdPlus = Controls::MakeButton(m_client, QStringLiteral("cmdPlus"), QStringLiteral("＋"), 12120, 3840, 375, 255,
                                   Controls::kButtonBlue, QStringLiteral("ターンをカウントします。"));
    cmdMinus = Controls::MakeButton(m_client, QStringLiteral("cmdMinus"), QStringLiteral("－"), 12120, 4080, 375, 255,
                                    Controls::kButtonBlue, QStringLiteral("ターン数をひとつ戻します。"));
    // At the start there is no turn to take back.
    cmdMinus->setEnabled(false);

    connect(cmdPlus, &QPushButton::clicked, this, &frmMap::cmdPlus_Click);
    connect(cmdMinus, &QPushButton::clicked, this, &frmMap::cmdMinus_Click);
}

// Builds the heat scale with its pointer at the starting position.
void frmMap::buildHeatScale()
{
    lblHeat = new QLabel(QStringLiteral("熱状態表"), m_client);
    lblHeat->setObjectName(QStringLiteral("lblHeat"));
    Twips::Place(lblHeat, 12840, 4200, 855, 255);

    picSlider = new HeatScale(m_client);
    picSlider->setObjectName(QStringLiteral("picSlider"));
    Twips::Place(picSlider, 12720, 4440, 1095, 3975);
    picSlider->setToolTip(QStringLiteral("熱状態表"));
    picSlider->installEventFilter(this);

    // The pointer is a child of the scale, so its position is measured from the scale's own
    // corner. Its Top of 3600 equals kHeatStartTop, the value a new board holds as its heat; with
    // a height of 260 it ends at 3860, inside the scale's 3975.
    cmdSlider = Controls::MakeButton(picSlider, QStringLiteral("cmdSlider"), QStringLiteral("→"), 120, 3600, 495, 260,
                                     0x00FFFFFF, QStringLiteral("熱状態：0点/ペナルティなし"));
    // In a dialog, an auto-default button with the focus would also be clicked by Enter.
    cmdSlider->setAutoDefault(false);
    connect(cmdSlider, &QPushButton::clicked, this, &frmMap::cmdSlider_Click);
}

void frmMap::cmdPlus_Click()
{
}

void frmMap::cmdMinus_Click()
{
}

void frmMap::cmdSlider_Click()
{
}

void frmMap::picSlider_KeyDown(int, int)
{
}

void frmMap::showTurn()
{
}
