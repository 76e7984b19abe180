// Writes board logs through the real save format for a few boards, as seeds for the board log
// fuzz target: make_boardlog_seeds <folder>. Not part of any test; rerun it when the format grows.
#include "core/board/Board.h"
#include "core/boardlog/BoardLogFormat.h"
#include "core/common/TextFile.h"
#include "core/unitdata/InitMechData.h"

#include <QDir>
#include <QStringList>

#include <cstdio>

namespace {

// The board right after startup: start names, every piece put away, unit data reset, no map,
// turn Start.
struct World {
    Board board;

    World() { InitMechData(board); }
};

void registerDesign(World &w, int p, qint16 ammoCount)
{
    MechRecord &m = w.board.gMech.edit(p);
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
        w.board.giAmmo.edit(p)[k] = qint16(20 - k);
        w.board.gsAmmoName.edit(p)[k] = QStringLiteral("Ammo(AC5)");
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
    const BoardLogFormat::BuildResult built = BoardLogFormat::BuildFile(w.board);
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
    one.board.mapFile = QStringLiteral("C:\\maps\\森林,北.jpg");
    one.board.turn = 12;
    one.board.state.pieces.edit(3).counter = {410, 610, false};
    one.board.state.pieces.edit(3).facing = {960, 400, false};
    ok = write(folder, "one_piece.log", one) && ok;

    World full;
    full.board.mapFile = QStringLiteral("/home/player/maps/hex.jpg");
    full.board.turn = 3;
    for (int p = 0; p < kPieceCount; p += 5) {
        PieceState &piece = full.board.state.pieces.edit(p);
        piece.counter = {float(p * 400), float(p * 300 - 200), false};
        piece.twist = {float(p * 400 + 100), float(p * 300), false};
        piece.BackColor = 0x00FF8000;
        registerDesign(full, p, qint16(p % 12));
    }
    full.board.gMech.edit(0).sStatus = QStringLiteral("大破,右腕損傷");
    full.board.state.pieces.edit(7).counter = {100, 40000, false};
    ok = write(folder, "registered.log", full) && ok;
    return ok ? 0 : 1;
}
