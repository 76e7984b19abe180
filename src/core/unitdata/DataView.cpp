/*
 * Turns one piece's record and its ammunition slots into display text, reading the board and never
 * writing to it. Build leaves early with a single line when no piece is selected or no design is
 * registered, so the full listing works on registered records alone. Numeric codes become names
 * through WeaponName and PartName, and texts stored in files pass through CodeTables::Shown on
 * their way to the screen. The weight, movement and heat sink lines are also part of the
 * registration summary, so a change to their wording shows in both places.
 */
#include "core/unitdata/DataView.h"

#include "core/board/Board.h"
#include "core/board/PieceRename.h"
#include "core/common/NumberRules.h"
#include "core/unitdata/CodeTables.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

using NumberRules::FormatInt;

namespace DataView {

namespace {

// QT_TRANSLATE_NOOP only marks the labels for extraction; the lookup happens here at run time and
// must use the same "DataView" context to find them.
QString translated(const char *source)
{
    return QCoreApplication::translate("DataView", source);
}

// Covers entries 0..20 of the equipment list; a longer list is cut off here although the record
// can hold 30 entries.
constexpr int kMaxWeaponLines = 21;

// Puts the maximum first and the current value in brackets: 20 and 12 give "20 (12)".
QString maxAndCurrent(qint16 max, qint16 current)
{
    return FormatInt(max) + QStringLiteral(" (") + FormatInt(current) + u')';
}

// The numbers are indexes into the record's structure and armour arrays. Center Torso reads
// structure 1 with armour 1 in front and armour 2 behind, since both sides share one structure
// value.
struct LocationLine {
    const char *label;
    int structure;
    int front;
    int rear; // -1: no rear armour
};

// The labels are padded so that the values of every line below the head start in one column
// of a fixed-pitch font.
constexpr std::array<LocationLine, 8> kLocationLines{{
    {QT_TRANSLATE_NOOP("DataView", "　Head："), 0, 0, -1},
    {QT_TRANSLATE_NOOP("DataView", "　Center Torso： "), 1, 1, 2},
    {QT_TRANSLATE_NOOP("DataView", "　Right Torso ： "), 2, 3, 4},
    {QT_TRANSLATE_NOOP("DataView", "　Left Torso  ： "), 3, 5, 6},
    {QT_TRANSLATE_NOOP("DataView", "　Right Arm   ： "), 4, 7, -1},
    {QT_TRANSLATE_NOOP("DataView", "　Left Arm    ： "), 5, 8, -1},
    {QT_TRANSLATE_NOOP("DataView", "　Right Foot  ： "), 6, 9, -1},
    {QT_TRANSLATE_NOOP("DataView", "　Left Foot   ： "), 7, 10, -1},
}};

} // namespace

// The test for an empty name comes before translation, so an unknown code still shows up as its
// number: 40 gives "コード40".
QString WeaponName(int code)
{
    const QString name = CodeTables::EquipmentShortName(code);
    return name.isEmpty() ? QCoreApplication::translate("DataView", "コード%1").arg(FormatInt(code))
                          : CodeTables::Shown(name);
}

QString PartName(int code)
{
    const QString name = CodeTables::ArmorLocationName(code);
    return name.isEmpty() ? QCoreApplication::translate("DataView", "部位コード%1").arg(FormatInt(code))
                          : CodeTables::Shown(name);
}

QString NotRegisteredLine()
{
    return QCoreApplication::translate("DataView", "　この機体は機体データが登録されていません。");
}

QString WeightLine(const MechRecord &record)
{
    return QCoreApplication::translate("DataView", "　Weight：%1").arg(FormatInt(record.iWeight));
}

QString MovementLine(const MechRecord &record)
{
    return QCoreApplication::translate("DataView", "　WalkMP：%1  RunMP：%2  JumpMP：%3")
        .arg(FormatInt(record.iMP[0]), FormatInt(record.iMP[1]), FormatInt(record.iMP[2]));
}

QString HeatSinkLine(const MechRecord &record)
{
    return QCoreApplication::translate("DataView", "　Heat Sink：%1").arg(FormatInt(record.iHeatSink));
}

Listing Build(const Board &board, int piece, const QString &pieceName)
{
    const QString shownName = PieceRename::ShownName(pieceName);
    Listing listing;
    // Has to come before gMech is indexed, because piece may be a "nothing selected" number
    // outside the array.
    if (piece < 0 || piece >= kPieceCount) {
        listing.caption = QCoreApplication::translate("DataView", "GHMW：機体データ参照");
        listing.lines = {QCoreApplication::translate("DataView", "　機体が選択されていません。")};
        return listing;
    }
    const MechRecord &m = board.gMech[piece];
    if (!IsRegistered(m)) {
        listing.caption = QCoreApplication::translate("DataView", "機体データ参照：%1/データ未登録").arg(shownName);
        listing.lines = {NotRegisteredLine()};
        return listing;
    }
    // One arg call with all three texts fills the places in a single pass, so a "%1" inside a name
    // is not taken for a placeholder.
    listing.caption =
        QCoreApplication::translate("DataView", "機体データ参照：%1/%2 %3").arg(shownName, m.sID, m.sName);

    const QString blank = QStringLiteral("　");
    QStringList &out = listing.lines;
    out << QCoreApplication::translate("DataView", "　機体データ：%1 /Status：%2")
               .arg(shownName, CodeTables::Shown(m.sStatus))
        << blank << QCoreApplication::translate("DataView", "　ID：%1　Name：%2").arg(m.sID, m.sName) << WeightLine(m)
        << MovementLine(m) << HeatSinkLine(m);

    // A slot count from outside (a board log) never reaches past the piece's eleven slots.
    const int slotCount = std::clamp(int(m.iAmmoCount), 0, kAmmoSlots);
    for (int s = 0; s < slotCount; ++s)
        out << blank + CodeTables::Shown(board.gsAmmoName[piece][s]) + u'：' + FormatInt(board.giAmmo[piece][s]);

    out << blank << QCoreApplication::translate("DataView", "　Armer：");
    for (const LocationLine &l : kLocationLines) {
        // Order on the line is structure, then front armour, then rear, as in "31 (31) || 47 (40)
        // / 14 (14)".
        QString line = translated(l.label) + maxAndCurrent(m.iStructMax[l.structure], m.iStruct[l.structure]) +
                       QStringLiteral(" || ") + maxAndCurrent(m.iArmorMax[l.front], m.iArmor[l.front]);
        if (l.rear >= 0)
            line += QStringLiteral(" / ") + maxAndCurrent(m.iArmorMax[l.rear], m.iArmor[l.rear]);
        out << line;
    }

    out << blank << QCoreApplication::translate("DataView", "　Weapon：");
    // The bound is tested before the entry is read, and code 99 ends the list early. Entries
    // behind the 99 may be left over from an earlier design and must not be shown.
    for (int i = 0; i < kMaxWeaponLines && m.iWeapon[i] != kEquipmentEnd; ++i) {
        QString line = blank + WeaponName(m.iWeapon[i]) + u'/' + PartName(m.iWeaponPart[i]);
        // "0" stands for an entry without an amount, so its line ends after the location. The
        // comparison is by text: "0.5" is still shown.
        if (m.sWeaponAmount[i] != u"0")
            line += u'/' + m.sWeaponAmount[i];
        out << line;
    }
    return listing;
}

} // namespace DataView
