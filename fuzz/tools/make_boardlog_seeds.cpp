// Writes board logs through the real save format for a few boards, as seeds for the board log
// fuzz target: make_boardlog_seeds <folder>. Not part of any test; rerun it when the format grows.
#include "core/boardlog/BoardLogFormat.h"
#include "core/common/TextFile.h"
#include "core/session/GHMW_base.h"
#include "core/unitdata/InitMechData.h"

#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {

struct World {
    GHMW_base base;
    BoardState board;
    QStringList names;
    QString map;
    QString turn = QStringLiteral("Start");

    World()
    {
        for (int i = 0; i < kPieceCount; ++i)
            names << QStringLiteral("未設定") + QString::number(i + 1);
        InitMechData(base);
    }
};

void registerDesign(World &w, int p, qint16 ammoCount)
{
    MechRecord &m = w.base.board.gMech[p];
    m.sID = QStringLiteral("GHX-25S");
    m.sName = QStringLiteral("スズメ");
    m.iWeight = 25;
    m.iHeatSink = 10;
    m.iMP = {5, 8, 0};
    m.iArmor.fill(6);
    m.iArmorMax.fill(8);
    m.iStruct.fill(4);
    m.iStructMax.fill(5);
    m.iAmmoCount = ammoCount;
    for (int k = 0; k < ammoCount; ++k) {
        w.base.board.giAmmo[p][k] = qint16(20 - k);
        w.base.board.gsAmmoName[p][k] = QStringLiteral("Ammo(AC5)");
        m.iWeapon[k] = 19;
        m.sWeaponAmount[k] = QStringLiteral("1");
        m.iWeaponPart[k] = qint16(k % 11);
    }
    m.iWeapon[ammoCount] = 5;
    m.iWeapon[ammoCount + 1] = 99;
    m.sStatus = QStringLiteral("良好");
}

bool write(const QString &folder, const char *name, const World &w)
{
    const BoardLogFormat::BuildResult built = BoardLogFormat::BuildFile(w.map, w.turn, w.board, w.names, w.base);
    if (!built.ok)
        return false;
    return TextFile::WriteBytes(QDir(folder).filePath(QString::fromLatin1(name)), built.bytes);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_boardlog_seeds <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    World empty;
    ok = write(folder, "empty_board.log", empty) && ok;

    World one;
    one.map = QStringLiteral("C:\\maps\\森林,北.jpg");
    one.turn = QStringLiteral("12R");
    one.board.pieces[3].counter = {410, 610, false};
    one.board.pieces[3].facing = {960, 400, false};
    ok = write(folder, "one_piece.log", one) && ok;

    World full;
    full.map = QStringLiteral("/home/player/maps/hex.jpg");
    full.turn = QStringLiteral("3R");
    for (int p = 0; p < kPieceCount; p += 5) {
        full.board.pieces[p].counter = {float(p * 400), float(p * 300 - 200), false};
        full.board.pieces[p].twist = {float(p * 400 + 100), float(p * 300), false};
        full.board.pieces[p].BackColor = 0x00FF8000;
        registerDesign(full, p, qint16(p % 12));
    }
    full.base.board.gMech[0].sStatus = QStringLiteral("大破,右腕損傷");
    full.board.pieces[7].counter = {100, 40000, false};
    ok = write(folder, "registered.log", full) && ok;
    return ok ? 0 : 1;
}
