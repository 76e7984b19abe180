/*
 * Copies one piece's state out of the board into a Sheet of printable texts and numbers, and
 * supplies the labels that go around them. Build works in two stages: the counter's own facts for
 * a valid piece index, then the unit data for a registered piece. BuildRegistered gathers the
 * results of Build for the registered pieces. The board is only read, so a finished sheet does not
 * follow later changes to it.
 */
#include "core/print/RecordSheet.h"

#include "core/board/Board.h"
#include "core/board/TurnCounter.h"
#include "core/common/NumberRules.h"
#include "core/unitdata/CodeTables.h"
#include "core/unitdata/DataView.h"

#include <QCoreApplication>

#include <algorithm>

using NumberRules::FormatInt;

namespace RecordSheet {

namespace {

// The armour location over each structure location: its name names the structure too.
constexpr int kFrontOfStructure[kStructLocations] = {0, 1, 3, 5, 7, 8, 9, 10};

// Only the maximum is clamped, since it sets the length of the row: -1 becomes 0. The current
// value stays as stored, so Figures may print 12 / 10, while Lost bounds it: 12 of 10 loses 0 and
// -2 of 10 loses 10.
Boxes boxes(const QString &label, qint16 max, qint16 current)
{
    Boxes b;
    b.label = label;
    b.max = std::max<int>(0, max);
    b.current = current;
    return b;
}

} // namespace

QString Boxes::Figures() const
{
    return FormatInt(current) + QStringLiteral(" / ") + FormatInt(max);
}

Sheet Build(const Board &board, int piece)
{
    Sheet s;
    s.piece = piece;
    // A bad index leaves before it can reach the board's arrays, with only the piece number set.
    if (piece < 0 || piece >= kPieceCount)
        return s;
    const PieceState &p = board.state.pieces[piece];
    const MechRecord &m = board.gMech[piece];
    s.pieceName = board.Name(piece);
    s.title = QCoreApplication::translate("RecordSheet", "記録用紙：%1").arg(s.pieceName);
    s.mark = p.Caption;
    s.color = p.BackColor;
    // The unsigned cast holds a colour whose top bit is set to eight hex digits; 255 gives
    // &H000000FF&.
    s.colorText = QStringLiteral("&H%1&").arg(quint32(p.BackColor), 8, 16, QLatin1Char('0')).toUpper();
    s.turn = TurnCounter::Text(board.turn);
    // Without unit data the lists stay empty and the numbers 0.
    if (!IsRegistered(m))
        return s;
    s.design = m.sID + u' ' + m.sName;
    s.status = m.sStatus;
    s.weight = m.iWeight;
    s.walk = m.iMP[0];
    s.run = m.iMP[1];
    s.jump = m.iMP[2];
    s.heatSinks = m.iHeatSink;
    // Both lists run in the record's order. The structure names skip armour locations 2, 4 and 6,
    // so structure 2 is named after armour location 3.
    for (int a = 0; a < kArmorLocations; ++a)
        s.armor << boxes(CodeTables::ArmorLocationName(a), m.iArmorMax[a], m.iArmor[a]);
    for (int st = 0; st < kStructLocations; ++st)
        s.structure << boxes(CodeTables::ArmorLocationName(kFrontOfStructure[st]), m.iStructMax[st], m.iStruct[st]);
    // The list as the record holds it: up to the end code, at most its 30 entries.
    for (int i = 0; i < kEquipmentEntries - 1 && m.iWeapon[i] != kEquipmentEnd; ++i) {
        // The loop tests its bound before it reads the code, so a list without an end code still
        // stops.
        Equipment e;
        e.name = DataView::WeaponName(m.iWeapon[i]);
        e.location = DataView::PartName(m.iWeaponPart[i]);
        e.amount = m.sWeaponAmount[i] == u"0" ? QString() : m.sWeaponAmount[i];
        s.equipment << e;
    }
    // The count comes from the record and indexes two arrays, so it is held to the slots there
    // are: -1 lists none.
    const int used = std::clamp<int>(m.iAmmoCount, 0, kAmmoSlots);
    for (int a = 0; a < used; ++a)
        s.ammo << Ammo{board.gsAmmoName[piece][a], board.giAmmo[piece][a]};
    return s;
}

// Registration is tested here because Build would return a sheet without unit data for the other
// pieces.
QList<Sheet> BuildRegistered(const Board &board)
{
    QList<Sheet> sheets;
    for (int i = 0; i < kPieceCount; ++i) {
        if (IsRegistered(board.gMech[i]))
            sheets << Build(board, i);
    }
    return sheets;
}

// Characters are swapped one for one, so two names can give the same file name: A/B and A:B both
// become A_B. Control characters are replaced too.
QString PdfFileName(const QString &pieceName)
{
    QString name = pieceName;
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    return QCoreApplication::translate("RecordSheet", "記録用紙_%1.pdf").arg(name);
}

// Each label is translated when it is asked for, so it follows the translator installed at that
// moment.
QString NameLabel()
{
    return QCoreApplication::translate("RecordSheet", "機体名");
}
QString MarkLabel()
{
    return QCoreApplication::translate("RecordSheet", "マーク");
}
QString ColorLabel()
{
    return QCoreApplication::translate("RecordSheet", "色");
}
QString TurnLabel()
{
    return QCoreApplication::translate("RecordSheet", "ターン");
}
QString DesignLabel()
{
    return QCoreApplication::translate("RecordSheet", "機種");
}
QString StatusLabel()
{
    return QCoreApplication::translate("RecordSheet", "状態");
}
QString WeightLabel()
{
    return QCoreApplication::translate("RecordSheet", "重量");
}
QString MovementLabel()
{
    return QCoreApplication::translate("RecordSheet", "移動力");
}
// One arg call with three texts fills the places in a single pass.
QString MovementText(const Sheet &sheet)
{
    return QCoreApplication::translate("RecordSheet", "歩行 %1 / 走行 %2 / 跳躍 %3")
        .arg(FormatInt(sheet.walk), FormatInt(sheet.run), FormatInt(sheet.jump));
}
QString HeatSinkLabel()
{
    return QCoreApplication::translate("RecordSheet", "放熱器");
}
QString ArmorHeading()
{
    return QCoreApplication::translate("RecordSheet", "装甲");
}
QString StructHeading()
{
    return QCoreApplication::translate("RecordSheet", "内部構造");
}
QString EquipHeading()
{
    return QCoreApplication::translate("RecordSheet", "装備");
}
QString AmmoHeading()
{
    return QCoreApplication::translate("RecordSheet", "弾薬");
}
QString ShotsText(int shots)
{
    return QCoreApplication::translate("RecordSheet", "残弾 %1").arg(FormatInt(shots));
}
QString NoUnitData()
{
    return QCoreApplication::translate("RecordSheet", "この機体は機体データが登録されていません。");
}
QString PageText(int page, int pages)
{
    return QCoreApplication::translate("RecordSheet", "%1 / %2 枚目").arg(page).arg(pages);
}

} // namespace RecordSheet
