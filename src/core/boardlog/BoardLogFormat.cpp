/*
 * Turns a board into comma-separated log lines and back. Saving goes through BuildFile, which
 * refuses texts that would break a line, builds the lines and encodes them. Restoring runs in two
 * steps: ParseBytes or ParseLines sorts the lines into headers and pieces and checks them, and
 * ApplyPieces then lays the parsed pieces over a board, so a faulty file is refused before the
 * board is touched. The field order is shared knowledge of BuildPieceLine, CutPieceLine,
 * fieldLabel and the field constants, and has to change in all of them together.
 */
#include "core/boardlog/BoardLogFormat.h"

#include "core/board/Board.h"
#include "core/board/TurnCounter.h"
#include "core/common/NumberRules.h"
#include "core/common/TextFile.h"
#include "core/unitdata/CodeTables.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>
#include <set>

namespace BoardLogFormat {

namespace {

using NumberRules::FormatInt;
using NumberRules::FormatSingle;

// Field numbers (1-based) of the fixed part of a piece line.
constexpr int kFieldName = 8;
constexpr int kFieldCaption = 9;
constexpr int kFieldSID = 11;
constexpr int kFieldSName = 12;
// The start of one group ends the one before it: armour takes fields 18 to 28 (11 values),
// structure 29 to 36 (8), maximum armour 37 to 47 and maximum structure 48 to 55.
constexpr int kFieldArmor = 18;
constexpr int kFieldStruct = 29;
constexpr int kFieldArmorMax = 37;
constexpr int kFieldStructMax = 48;
constexpr int kFieldAmmoCount = 56;
// From here on positions depend on the ammunition count n: the n count and name pairs come first,
// then the equipment triples from field 57 + 2n, then the status at 150 + 2n.
constexpr int kFirstAfterCount = 57;
// Put-away markers are parked side by side, one counter width per piece.
constexpr int kPutAwayLeftStep = 240;

// Armour location under each structure location, for the structure fields' labels.
constexpr std::array<int, kStructLocations> kStructArmor{0, 1, 3, 5, 7, 8, 9, 10};

// Structure has 8 locations against 11 for armour, so the index is mapped first: structure 2 takes
// the label of armour location 3. The argument must be 0 to 7, as the table is read unchecked.
QString structName(int s)
{
    return CodeTables::ShownArmorLocation(kStructArmor[s]);
}

// What the user reads for a field of a piece line with n ammunition slots.
QString fieldLabel(int field, int n)
{
    switch (field) {
    case 1:
        return QCoreApplication::translate("BoardLogFormat", "駒番号");
    case 2:
        return QCoreApplication::translate("BoardLogFormat", "駒の位置（上）");
    case 3:
        return QCoreApplication::translate("BoardLogFormat", "駒の位置（左）");
    case 4:
        return QCoreApplication::translate("BoardLogFormat", "向きマーカーの位置（上）");
    case 5:
        return QCoreApplication::translate("BoardLogFormat", "向きマーカーの位置（左）");
    case 6:
        return QCoreApplication::translate("BoardLogFormat", "捻りマーカーの位置（上）");
    case 7:
        return QCoreApplication::translate("BoardLogFormat", "捻りマーカーの位置（左）");
    case kFieldName:
        return QCoreApplication::translate("BoardLogFormat", "駒名");
    case kFieldCaption:
        return QCoreApplication::translate("BoardLogFormat", "駒のマーク");
    case 10:
        return QCoreApplication::translate("BoardLogFormat", "駒の色");
    case kFieldSID:
        return QCoreApplication::translate("BoardLogFormat", "機体ID");
    case kFieldSName:
        return QCoreApplication::translate("BoardLogFormat", "機体名");
    case 13:
        return QCoreApplication::translate("BoardLogFormat", "重量");
    case 14:
        return QCoreApplication::translate("BoardLogFormat", "放熱器数");
    case 15:
        return QCoreApplication::translate("BoardLogFormat", "移動力（歩行）");
    case 16:
        return QCoreApplication::translate("BoardLogFormat", "移動力（走行）");
    case 17:
        return QCoreApplication::translate("BoardLogFormat", "移動力（跳躍）");
    case kFieldAmmoCount:
        return QCoreApplication::translate("BoardLogFormat", "弾薬数");
    default:
        break;
    }
    if (field >= kFieldArmor && field < kFieldStruct)
        return QCoreApplication::translate("BoardLogFormat", "装甲値（%1）")
            .arg(CodeTables::ShownArmorLocation(field - kFieldArmor));
    if (field >= kFieldStruct && field < kFieldArmorMax)
        return QCoreApplication::translate("BoardLogFormat", "中枢値（%1）").arg(structName(field - kFieldStruct));
    if (field >= kFieldArmorMax && field < kFieldStructMax)
        return QCoreApplication::translate("BoardLogFormat", "最大装甲値（%1）")
            .arg(CodeTables::ShownArmorLocation(field - kFieldArmorMax));
    if (field >= kFieldStructMax && field < kFieldAmmoCount)
        return QCoreApplication::translate("BoardLogFormat", "最大中枢値（%1）")
            .arg(structName(field - kFieldStructMax));
    // With n = 2 the pairs fill fields 57 to 60 and equipment starts at 61. Field 60 is 3 past the
    // start, so k = 1 and the odd remainder makes it the name of ammunition 2.
    const int firstWeapon = kFirstAfterCount + 2 * n;
    if (field >= kFirstAfterCount && field < firstWeapon) {
        const int k = (field - kFirstAfterCount) / 2;
        return (field - kFirstAfterCount) % 2 == 0
                   ? QCoreApplication::translate("BoardLogFormat", "弾薬%1の残弾数").arg(k + 1)
                   : QCoreApplication::translate("BoardLogFormat", "弾薬%1の名前").arg(k + 1);
    }
    // With n = 2 the status is field 154, leaving 61 to 153 for equipment: 93 fields, or 31
    // triples. Field 65 is 4 past 61, so k = 1 with remainder 1, the amount of equipment 2.
    const int statusField = kBaseFieldCount + 2 * n;
    if (field >= firstWeapon && field < statusField) {
        const int k = (field - firstWeapon) / 3;
        switch ((field - firstWeapon) % 3) {
        case 0:
            return QCoreApplication::translate("BoardLogFormat", "装備%1のコード").arg(k + 1);
        case 1:
            return QCoreApplication::translate("BoardLogFormat", "装備%1の量").arg(k + 1);
        default:
            return QCoreApplication::translate("BoardLogFormat", "装備%1の部位").arg(k + 1);
        }
    }
    return QCoreApplication::translate("BoardLogFormat", "状態");
}

// A field's text as quoted in a message, cut short so a shifted name cannot flood the box.
QString quoted(const QString &text)
{
    // A text of exactly 30 characters is shown whole; one of 31 is cut to 30 plus the ellipsis.
    constexpr int kShown = 30;
    return text.size() > kShown ? text.left(kShown) + u'…' : text;
}

// Reads a number field: the value rounded half to even, refused when the text is no number or
// the rounded value lies outside lo..hi.
bool readNumber(const QString &text, qint64 lo, qint64 hi, qint64 &out, int line, int field, const QString &label,
                QString &error)
{
    if (!NumberRules::IsNumber(text)) {
        error = QCoreApplication::translate("BoardLogFormat",
                                            "盤面ログファイルの%1行目の第%2項目「%3」が数値ではありません（「%4」）。")
                    .arg(QString::number(line), QString::number(field), label, quoted(text));
        return false;
    }
    // Rounding comes before the range check. Under the default rounding mode 2.5 becomes 2 and 3.5
    // becomes 4; against a limit of 32767, 32767.4 is accepted while 32767.5 rounds to 32768 and
    // is refused.
    const double r = std::nearbyint(NumberRules::LeadingValue(text));
    // NaN needs its own test because both comparisons are false for it. Infinities fail the
    // comparisons, so the cast to an integer below gets a value within lo..hi.
    if (std::isnan(r) || r < double(lo) || r > double(hi)) {
        error = QCoreApplication::translate("BoardLogFormat",
                                            "盤面ログファイルの%1行目の第%2項目「%3」が範囲外です（「%4」、%5～%6）。")
                    .arg(QString::number(line), QString::number(field), label, quoted(text), QString::number(lo),
                         QString::number(hi));
        return false;
    }
    out = qint64(r);
    return true;
}

constexpr qint64 kInt16Min = std::numeric_limits<qint16>::min();
constexpr qint64 kInt16Max = std::numeric_limits<qint16>::max();
constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();
// A position is a single-precision float written with at most seven significant digits: only
// whole numbers of up to seven digits come back from a save exactly as they were read.
constexpr qint64 kPositionMax = 9'999'999;

// Reads the fields of one piece line in order, so the first fault found is the first one in
// the line.
class PieceReader {
public:
    // Splitting keeps empty fields, so "a,,b" is three fields and an empty text does not move the
    // ones behind it.
    PieceReader(const QString &line, int lineNumber) : m_fields(line.split(u',')), m_line(lineNumber) {}

    bool text(QString &out)
    {
        // An empty field counts as present and is taken as an empty text; the error is for a line
        // that has ended.
        if (!present())
            return false;
        out = m_fields[m_next++];
        return true;
    }

    bool number(qint64 lo, qint64 hi, qint64 &out)
    {
        if (!present())
            return false;
        // The 1-based field number is taken before m_next moves on. Doing both among the call's
        // arguments would leave their order to the compiler, and the message could name the wrong
        // field.
        const int field = m_next + 1;
        return readNumber(m_fields[m_next++], lo, hi, out, m_line, field, fieldLabel(field, m_ammo), m_error);
    }

    bool int16(qint16 &out)
    {
        qint64 v = 0;
        if (!number(kInt16Min, kInt16Max, v))
            return false;
        out = qint16(v);
        return true;
    }

    bool position(float &out)
    {
        qint64 v = 0;
        if (!number(-kPositionMax, kPositionMax, v))
            return false;
        // Exact for every accepted value, since a float holds whole numbers up to 16,777,216
        // without loss and the limit is 9,999,999.
        out = float(v);
        return true;
    }

    /// The status: everything behind the last equipment location, commas included.
    bool rest(QString &out)
    {
        if (!present())
            return false;
        // Joining restores the commas the split removed, so a status "a,b" comes back whole. An
        // empty status still needs the comma before it; without that comma the field is missing
        // and the line is refused.
        out = m_fields.mid(m_next).join(u',');
        m_next = int(m_fields.size());
        return true;
    }

    // Must be called as soon as the count is read, because labels of later fields depend on it.
    // Field 61 is the code of equipment 1 when n is 2, but would be labelled the amount of
    // equipment 2 if n were still 0.
    void setAmmoCount(int n) { m_ammo = n; }
    const QString &error() const { return m_error; }

private:
    // Guards every read of m_fields and fills in the error when the line is too short, naming the
    // first field that is absent.
    bool present()
    {
        if (m_next < m_fields.size())
            return true;
        const int field = m_next + 1;
        m_error = QCoreApplication::translate(
                      "BoardLogFormat", "盤面ログファイルの%1行目は項目が足りません：第%2項目「%3」がありません。")
                      .arg(QString::number(m_line), QString::number(field), fieldLabel(field, m_ammo));
        return false;
    }

    QStringList m_fields;
    int m_line;
    // Index of the next unread field, from 0; messages show it plus one.
    int m_next = 0;
    int m_ammo = 0;
    QString m_error;
};

// A marker stored as 0,0 was put away when the log was written.
BoardControl markerFrom(float top, float left, int p)
{
    // The parking place is worked out from the piece number because the log does not keep it:
    // piece 3 parks its marker at left 720. BoardControl takes left before top, the reverse of the
    // file's order.
    if (top == 0 && left == 0)
        return BoardControl{float(p * kPutAwayLeftStep), kPutAwayTop, true};
    return BoardControl{left, top, false};
}

void appendMarker(QStringList &f, const BoardControl &marker)
{
    if (marker.PutAway) {
        f << QStringLiteral("0") << QStringLiteral("0");
        return;
    }
    f << FormatSingle(marker.Top) << FormatSingle(marker.Left);
}

bool startsWithDigit(const QString &line)
{
    // Compares with the ASCII digits, so a line starting with a space, a minus sign or a
    // full-width digit counts as a header line.
    return !line.isEmpty() && line[0] >= u'0' && line[0] <= u'9';
}

// A text a field can hold without shifting the ones behind it.
bool fitsField(const QString &text, bool last)
{
    // Line breaks are refused even in a last field, since they would split one line of the file
    // into two.
    if (text.contains(u'\r') || text.contains(u'\n'))
        return false;
    return last || !text.contains(u',');
}

} // namespace

QString NoMapFile()
{
    return QStringLiteral("NO_MAP_FILE");
}

QString BuildHeaderLine(const QString &mapFileName, const QString &turnDisplay)
{
    const QString map = mapFileName.isEmpty() ? NoMapFile() : mapFileName;
    // The size limit on the cut matters for an empty display, as chopped() must not be asked to
    // remove more characters than there are. The turn field is then empty.
    const QString turn =
        turnDisplay == u"Start" ? QStringLiteral("0") : turnDisplay.chopped(qMin<qsizetype>(1, turnDisplay.size()));
    return map + u',' + turn;
}

QString BuildPieceLine(int p, const PieceState &piece, const QString &name, const MechRecord &record,
                       const std::array<qint16, kAmmoSlots> &ammo, const std::array<QString, kAmmoSlots> &ammoName)
{
    // The order of the appends below is the file format, and CutPieceLine reads the fields back in
    // this same order.
    QStringList f;
    f.reserve(kBaseFieldCount + 2 * kAmmoSlots);
    f << FormatInt(p) << FormatSingle(piece.counter.Top) << FormatSingle(piece.counter.Left);
    appendMarker(f, piece.facing);
    appendMarker(f, piece.twist);
    f << name << piece.Caption << FormatInt(piece.BackColor);
    f << record.sID << record.sName << FormatInt(record.iWeight) << FormatInt(record.iHeatSink);
    for (qint16 v : record.iMP)
        f << FormatInt(v);
    for (qint16 v : record.iArmor)
        f << FormatInt(v);
    for (qint16 v : record.iStruct)
        f << FormatInt(v);
    for (qint16 v : record.iArmorMax)
        f << FormatInt(v);
    for (qint16 v : record.iStructMax)
        f << FormatInt(v);
    // The count written is the number of pairs written, so the line always reads back; a
    // count beyond the table never comes from registration or a checked log.
    const int n = qBound(0, int(record.iAmmoCount), kAmmoSlots);
    f << FormatInt(n);
    for (int k = 0; k < n; ++k)
        f << FormatInt(ammo[k]) << ammoName[k];
    // Every equipment entry is written, used or not, so the status position depends on the
    // ammunition count alone.
    for (int k = 0; k < kEquipmentEntries; ++k)
        f << FormatInt(record.iWeapon[k]) << record.sWeaponAmount[k] << FormatInt(record.iWeaponPart[k]);
    f << record.sStatus;
    return f.join(u',');
}

BuildResult BuildFile(const Board &whole)
{
    const QString &mapFileName = whole.mapFile;
    const QString turnDisplay = TurnCounter::Text(whole.turn);
    const BoardState &board = whole.state;
    const QStringList &names = whole.names;
    const Board &units = whole;
    BuildResult result;
    // The map is checked as if it were a last field: commas are allowed because CutHeaderLine cuts
    // at the last comma, the one in front of the turn.
    if (!fitsField(mapFileName, true)) {
        result.errorString = QCoreApplication::translate(
            "BoardLogFormat", "マップファイル名に改行が含まれているため、盤面を保存できません。");
        return result;
    }
    result.lines << BuildHeaderLine(mapFileName, turnDisplay);
    for (int p = 0; p < kPieceCount; ++p) {
        const PieceState &piece = board.pieces[p];
        if (piece.counter.PutAway)
            continue;
        const MechRecord &record = units.gMech[p];
        const QString name = p < names.size() ? names[p] : QString();
        // Limited just as in BuildPieceLine, so the field numbers worked out here match the line
        // that is built.
        const int n = qBound(0, int(record.iAmmoCount), kAmmoSlots);

        // A comma in any text but the last would move every later field of the line.
        QList<std::pair<int, const QString *>> texts{{kFieldName, &name},
                                                     {kFieldCaption, &piece.Caption},
                                                     {kFieldSID, &record.sID},
                                                     {kFieldSName, &record.sName}};
        // The extra 1 steps from a slot's count to its name: slot k = 1 has its count in field 59
        // and its name in field 60.
        for (int k = 0; k < n; ++k)
            texts.append({kFirstAfterCount + 2 * k + 1, &units.gsAmmoName[p][k]});
        for (int k = 0; k < kEquipmentEntries; ++k)
            texts.append({kFirstAfterCount + 2 * n + 3 * k + 1, &record.sWeaponAmount[k]});
        texts.append({kBaseFieldCount + 2 * n, &record.sStatus});
        for (const auto &[field, text] : texts) {
            if (!fitsField(*text, field == kBaseFieldCount + 2 * n)) {
                // Lines already built for earlier pieces are dropped, so a refusal hands back
                // neither part of a board nor any bytes.
                result.lines.clear();
                // The message counts pieces from 1 while the line stores them from 0: p = 4 is
                // reported as piece 5.
                result.errorString =
                    QCoreApplication::translate(
                        "BoardLogFormat", "駒%1の%2「%3」にカンマまたは改行が含まれているため、盤面を保存できません。"
                                          "変更してから保存して下さい。")
                        .arg(QString::number(p + 1), fieldLabel(field, n), quoted(*text));
                return result;
            }
        }
        result.lines << BuildPieceLine(p, piece, name, record, units.giAmmo[p], units.gsAmmoName[p]);
    }
    result.bytes = TextFile::EncodeLines(result.lines);
    result.ok = true;
    return result;
}

HeaderResult CutHeaderLine(const QString &line, int lineNumber)
{
    HeaderResult result;
    result.header.lineNumber = lineNumber;
    // For "a,b.bmp,12" the last comma gives the map "a,b.bmp" and turn 12; cutting at the first
    // would lose part of the path.
    const qsizetype comma = line.lastIndexOf(u',');
    if (comma < 0) {
        result.header.map = line;
        result.ok = true;
        return result;
    }
    result.header.map = line.left(comma);
    const QString turn = line.mid(comma + 1);
    if (NumberRules::IsNumber(turn)) {
        qint64 v = 0;
        // The turn is reported as field 2 however many commas the map holds.
        if (!readNumber(turn, kInt16Min, kInt16Max, v, lineNumber, 2,
                        QCoreApplication::translate("BoardLogFormat", "ターン数"), result.errorString))
            return result;
        result.header.turn = qint16(v);
    }
    result.ok = true;
    return result;
}

PieceResult CutPieceLine(const QString &line, int lineNumber)
{
    PieceResult result;
    PieceReader r(line, lineNumber);
    Piece &out = result.piece;
    out.lineNumber = lineNumber;
    MechRecord &m = out.record;

    qint64 p = 0;
    // The range check here is what lets the piece number serve as an array index and place the
    // parked markers.
    if (!r.number(0, kPieceCount - 1, p)) {
        result.errorString = r.error();
        return result;
    }
    out.piece = int(p);

    float counterTop = 0, counterLeft = 0, facingTop = 0, facingLeft = 0, twistTop = 0, twistLeft = 0;
    qint64 color = 0;
    // The chain follows the field order, and && stops at the first failure. No later read then
    // runs, so r.error() still describes the first fault.
    bool ok = r.position(counterTop) && r.position(counterLeft) && r.position(facingTop) && r.position(facingLeft) &&
              r.position(twistTop) && r.position(twistLeft) && r.text(out.name) && r.text(out.state.Caption) &&
              r.number(kInt32Min, kInt32Max, color) && r.text(m.sID) && r.text(m.sName) && r.int16(m.iWeight) &&
              r.int16(m.iHeatSink);
    for (qint16 &v : m.iMP)
        ok = ok && r.int16(v);
    for (qint16 &v : m.iArmor)
        ok = ok && r.int16(v);
    for (qint16 &v : m.iStruct)
        ok = ok && r.int16(v);
    for (qint16 &v : m.iArmorMax)
        ok = ok && r.int16(v);
    for (qint16 &v : m.iStructMax)
        ok = ok && r.int16(v);
    qint64 n = 0;
    // The upper limit keeps the ammunition loop below inside its fixed arrays, and a larger count
    // is refused here rather than cut down as it is when building.
    ok = ok && r.number(0, kAmmoSlots, n);
    if (ok) {
        m.iAmmoCount = qint16(n);
        r.setAmmoCount(int(n));
    }
    for (int k = 0; ok && k < n; ++k)
        ok = r.int16(out.ammo[k]) && r.text(out.ammoName[k]);
    for (int k = 0; ok && k < kEquipmentEntries; ++k)
        ok = r.int16(m.iWeapon[k]) && r.text(m.sWeaponAmount[k]) && r.int16(m.iWeaponPart[k]);
    ok = ok && r.rest(m.sStatus);
    if (!ok) {
        // Fields read before the fault are thrown away, so a refused line leaves no half-filled
        // piece.
        result.piece = Piece{};
        result.errorString = r.error();
        return result;
    }

    // The counter is on the board by definition, because BuildFile writes no line for a piece
    // whose counter is put away. A counter at 0,0 is therefore a real position, unlike a marker.
    out.state.counter = BoardControl{counterLeft, counterTop, false};
    out.state.facing = markerFrom(facingTop, facingLeft, out.piece);
    out.state.twist = markerFrom(twistTop, twistLeft, out.piece);
    out.state.BackColor = qint32(color);
    result.ok = true;
    return result;
}

ParseResult ParseLines(const QStringList &lines)
{
    ParseResult result;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        // Counted before empty lines are skipped, so the number matches the line as an editor
        // shows it.
        const int lineNumber = i + 1;
        if (line.isEmpty())
            continue;
        QString error;
        if (startsWithDigit(line)) {
            PieceResult piece = CutPieceLine(line, lineNumber);
            if (piece.ok)
                result.log.pieces.append(std::move(piece.piece));
            else
                error = piece.errorString;
        } else {
            HeaderResult header = CutHeaderLine(line, lineNumber);
            if (header.ok)
                result.log.headers.append(header.header);
            else
                error = header.errorString;
        }
        // A non-empty message is the sign of a fault here, so both cutting functions must set one
        // whenever they refuse a line.
        if (!error.isEmpty()) {
            result.log = BoardLog{};
            result.errorLine = lineNumber;
            result.errorString = error;
            return result;
        }
    }
    // Reached also for a file with no lines or just empty ones, which gives an empty log. How many
    // headers there are, or whether a piece appears twice, is not checked.
    result.ok = true;
    return result;
}

ParseResult ParseBytes(const QByteArray &bytes)
{
    return ParseLines(TextFile::DecodeLines(bytes));
}

QList<int> ApplyPieces(const BoardLog &log, Board &whole)
{
    BoardState &board = whole.state;
    QStringList &names = whole.names;
    Board &units = whole;
    // The list is grown but never cut, so the index below is valid and entries past the pieces
    // survive.
    if (names.size() < kPieceCount)
        names.resize(kPieceCount);
    // The set gives the result its ascending order and holds a piece once even if the log has two
    // lines for it.
    std::set<int> changed;
    for (const Piece &piece : log.pieces) {
        const int p = piece.piece;
        if (p < 0 || p >= kPieceCount)
            continue; // a parsed log never holds one; a hand-built value might
        board.pieces.edit(p) = piece.state;
        names[p] = piece.name;
        units.gMech.edit(p) = piece.record;
        const int n = qBound(0, int(piece.record.iAmmoCount), kAmmoSlots);
        // Slots from n upward keep what they had. If one piece has two lines with counts 3 and 1,
        // the second replaces slot 0 and leaves slots 1 and 2 from the first.
        for (int k = 0; k < n; ++k) {
            units.giAmmo.edit(p)[k] = piece.ammo[k];
            units.gsAmmoName.edit(p)[k] = piece.ammoName[k];
        }
        changed.insert(p);
    }
    return QList<int>(changed.begin(), changed.end());
}

} // namespace BoardLogFormat
