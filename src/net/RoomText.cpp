/*
 * Turns the steps and board snapshots of a room into text and back. A text starts with a mark,
 * goes on with fields on lines that begin with "@", and ends with the lines of a board log. Seal
 * makes the bytes of a step: it writes the step, reads it back, lays it over the base board and
 * puts the hash of that result into the text. On the other side Read checks the fields and Lay
 * applies the step, but only if the resulting board has the same hash. Snapshots go the same way
 * with all pieces in them, and both readers share MetaReader.
 */
#include "net/RoomText.h"

#include "core/board/TurnCounter.h"
#include "core/common/FileLimits.h"
#include "core/common/TextFile.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace RoomText {

namespace {

// The first line of a text must equal its mark exactly. With two marks a snapshot handed to Read,
// or a step handed to ReadSnapshot, is refused before a field is looked at.
const QString kStepMark = QStringLiteral("@gearhold-step 1");
const QString kSnapshotMark = QStringLiteral("@gearhold-snapshot 1");
// A record line is a line of its own in the text: nothing in it may end it early.
QString oneLine(QString text)
{
    // Each break becomes one space, so the length stays the same: a CR and LF pair turns into two
    // spaces.
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

// The names are the wire form of the kinds, and kindFrom reads by comparing with them, so a new
// name here changes both directions at once.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Do:
        return QStringLiteral("do");
    case Kind::Undo:
        return QStringLiteral("undo");
    case Kind::Redo:
        return QStringLiteral("redo");
    case Kind::Amend:
        return QStringLiteral("amend");
    case Kind::Note:
        return QStringLiteral("note");
    case Kind::Join:
        return QStringLiteral("join");
    }
    return {};
}

std::optional<Kind> kindFrom(const QString &name)
{
    // A kind left out of this list could still be written by kindName, but every reader would
    // refuse its steps as unknown.
    for (Kind k : {Kind::Do, Kind::Undo, Kind::Redo, Kind::Amend, Kind::Note, Kind::Join}) {
        if (kindName(k) == name)
            return k;
    }
    return std::nullopt;
}

QString heatText(float heatTop)
{
    // Nine significant digits bring a float back exactly: 0.1f becomes 0.100000001 and reads as
    // the same float. The hash is taken over this text too, so a shorter form could hide a
    // difference between two boards.
    return QString::number(double(heatTop), 'g', 9);
}

QString numbers(const QList<quint64> &list)
{
    // Keeps the order of the list: 3 and 7 give "3,7". An empty list gives an empty value, which
    // MetaReader::sequence takes as an empty list again.
    QStringList texts;
    for (quint64 n : list)
        texts << QString::number(n);
    return texts.join(u',');
}

QString awayText(const Board &board, const QList<int> &pieces)
{
    // Lists the zero-based numbers of those given pieces that are put away: of 0, 3 and 5 with the
    // last two away it makes "3,5". layLines takes the flag from this list and not from the piece
    // lines, so a step must send both.
    QStringList texts;
    for (int p : pieces) {
        if (board.state.pieces[p].counter.PutAway)
            texts << QString::number(p);
    }
    return texts.join(u',');
}

QString boardName(const Board &board, int p)
{
    // The list of names may be shorter than the number of pieces. A missing name counts as empty,
    // so growing the list in layLines does not change the hash.
    return p < board.names.size() ? board.names[p] : QString();
}

QString pieceLine(const Board &board, int p)
{
    return BoardLogFormat::BuildPieceLine(p, board.state.pieces[p], boardName(board, p), board.gMech[p],
                                          board.giAmmo[p], board.gsAmmoName[p]);
}

QStringList boardLines(const Board &board, const QList<int> &pieces)
{
    // The header line is there even when no piece is listed, because MetaReader::board insists on
    // exactly one. A step that changes just the turn or the map is sent that way.
    QStringList lines{BoardLogFormat::BuildHeaderLine(board.mapFile, TurnCounter::Text(board.turn))};
    for (int p : pieces)
        lines << pieceLine(board, p);
    return lines;
}

QList<int> allPieces()
{
    QList<int> all;
    for (int p = 0; p < kPieceCount; ++p)
        all << p;
    return all;
}

QString roomText(const char *text)
{
    // The literals are marked for translation where they stand, with QT_TRANSLATE_NOOP, and looked
    // up here when needed. The context must be "RoomText" in both places or the lookup misses.
    return QCoreApplication::translate("RoomText", text);
}

// The fields in front of the board's lines, read one by one; the board's lines behind them.
class MetaReader {
public:
    // Sorts the lines into fields, record lines and board lines; the other methods then check
    // single values. A key that comes twice keeps its last value, while "rec" lines add up in
    // their order. Nothing is cleared first, so a reader serves one text.
    bool read(const QByteArray &bytes, const QString &mark)
    {
        // The size is tested on the raw bytes, before the decoding and splitting that would cost
        // memory in proportion to it.
        if (bytes.size() > FileLimits::kBoardLogBytes) {
            m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順が大きすぎます（%1）。"))
                          .arg(FileLimits::SizeText(bytes.size()));
            return false;
        }
        const QStringList lines = TextFile::DecodeLines(bytes);
        if (lines.isEmpty() || lines.first() != mark) {
            m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順の形式ではありません。"));
            return false;
        }
        qsizetype i = 1;
        for (; i < lines.size() && lines[i].startsWith(u'@'); ++i) {
            const QString &line = lines[i];
            const qsizetype space = line.indexOf(u' ');
            // In "@base 12" the space is at 5, so the key is the four characters from 1, "base",
            // and the value starts at 6, "12". A line with no space is a key with an empty value.
            const QString key = line.mid(1, space < 0 ? -1 : space - 1);
            const QString value = space < 0 ? QString() : line.mid(space + 1);
            if (key == u"rec")
                m_record << value;
            else
                m_fields.insert(key, value);
        }
        m_board = lines.mid(i);
        // The first line without "@" ends the fields. A field after that point would be out of
        // place, so the whole text is refused.
        for (const QString &line : m_board) {
            if (line.startsWith(u'@')) {
                m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順の形式ではありません。"));
                return false;
            }
        }
        return true;
    }

    // With needed false a missing field is accepted and out keeps what it had. A field that is
    // there must be a number in either case.
    bool number(const QString &key, quint64 &out, bool needed = true)
    {
        if (!m_fields.contains(key)) {
            if (needed)
                m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順に「%1」がありません。")).arg(key);
            return !needed;
        }
        bool ok = false;
        out = m_fields.value(key).toULongLong(&ok);
        if (!ok)
            m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順の「%1」が数値ではありません。")).arg(key);
        return ok;
    }

    // Both bounds are allowed values. A missing field reads as empty text, fails the conversion
    // and is reported as out of range; out is written only on success.
    bool integer(const QString &key, int lo, int hi, int &out)
    {
        bool ok = false;
        const int v = m_fields.value(key).toInt(&ok);
        if (!ok || v < lo || v > hi) {
            m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順の「%1」が範囲外です。")).arg(key);
            return false;
        }
        out = v;
        return true;
    }

    // A missing field is not an error here but gives an empty text. Where a value must be there,
    // as with the seat, the caller has to check for itself.
    bool text(const QString &key, int limit, QString &out)
    {
        out = m_fields.value(key);
        if (out.size() > limit) {
            m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順の「%1」が長すぎます。")).arg(key);
            return false;
        }
        return true;
    }

    bool heat(float &out)
    {
        bool ok = false;
        const float v = m_fields.value(QStringLiteral("heat")).toFloat(&ok);
        // The conversion accepts texts such as "nan" and "inf". NaN would slip through the size
        // test, since each comparison with it is false, hence the separate test for finite values.
        if (!ok || !std::isfinite(v) || std::fabs(v) > 1e7f) {
            m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順の熱の値が読めません。"));
            return false;
        }
        out = v;
        return true;
    }

    bool pieceList(const QString &key, quint32 &mask)
    {
        mask = 0;
        const QString value = m_fields.value(key);
        // Splitting an empty text would give one empty entry, which is not a number, so the empty
        // list has to be caught first.
        if (value.isEmpty())
            return true;
        for (const QString &t : value.split(u',')) {
            bool ok = false;
            const int p = t.toInt(&ok);
            if (!ok || p < 0 || p >= kPieceCount) {
                m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順の「%1」が範囲外です。")).arg(key);
                return false;
            }
            // Piece p is bit p: "3,5" gives 8 + 32 = 40. The range test above has to come before
            // the shift, and the mask has room for 32 pieces at most. A piece listed twice sets
            // the same bit again.
            mask |= 1u << p;
        }
        return true;
    }

    bool sequence(const QString &key, QList<quint64> &out)
    {
        const QString value = m_fields.value(key);
        if (value.isEmpty())
            return true;
        const QStringList texts = value.split(u',');
        for (const QString &t : texts) {
            bool ok = false;
            out << t.toULongLong(&ok);
            if (!ok) {
                m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順の「%1」が数値ではありません。")).arg(key);
                return false;
            }
        }
        return true;
    }

    /// A picture's name in the room: its SHA-256 in lower-case hex and a short suffix of letters
    /// and digits, so nothing of it can name a path of its own.
    bool picture(QByteArray &sha, QString &suffix)
    {
        const QString text = m_fields.value(QStringLiteral("mapsha"));
        suffix = m_fields.value(QStringLiteral("mapsuffix"));
        // An empty name means that the step brings no picture, and sha stays empty. Write leaves
        // out both fields in that case.
        if (text.isEmpty())
            return true;
        // Capital hex digits are refused, so that one picture has exactly one name in the room.
        const bool hex = text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
                             return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
                         });
        const bool plain = suffix.size() <= 8 && std::all_of(suffix.begin(), suffix.end(), [](QChar c) {
                               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
                           });
        if (!hex || !plain) {
            m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順のマップの画像の名前が読めません。"));
            return false;
        }
        // The name stays hex text, as Write puts it out unchanged. The board's hash, in contrast,
        // is turned into raw bytes.
        sha = text.toLatin1();
        return true;
    }

    bool hash(QByteArray &out)
    {
        const QString text = m_fields.value(QStringLiteral("hash"));
        // The digits are checked beforehand because fromHex skips characters that are not hex
        // instead of failing. 64 digits make the 32 bytes of a SHA-256.
        const bool hex = text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
                             return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
                         });
        out = hex ? QByteArray::fromHex(text.toLatin1()) : QByteArray();
        if (out.size() != 32) {
            m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順の盤面の検査値が読めません。"));
            return false;
        }
        return true;
    }

    /// The board's lines, read as a board log is: one header line and at most one line a piece.
    bool board(BoardLogFormat::Header &header, QList<BoardLogFormat::Piece> &pieces)
    {
        const BoardLogFormat::ParseResult parsed = BoardLogFormat::ParseLines(m_board);
        if (!parsed.ok) {
            m_error = parsed.errorString;
            return false;
        }
        if (parsed.log.headers.size() != 1) {
            m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順の盤面には見出しの行が一つだけあるはずです。"));
            return false;
        }
        // One bit for each piece seen. Without this test a second line for a piece would silently
        // win over the first in layLines. The message counts pieces from 1, the code from 0.
        quint32 seen = 0;
        for (const BoardLogFormat::Piece &piece : parsed.log.pieces) {
            if (seen & (1u << piece.piece)) {
                m_error = roomText(QT_TRANSLATE_NOOP("RoomText", "手順の盤面に駒%1の行が二つあります。"))
                              .arg(piece.piece + 1);
                return false;
            }
            seen |= 1u << piece.piece;
        }
        header = parsed.log.headers.first();
        pieces = parsed.log.pieces;
        return true;
    }

    bool hasBoard() const { return !m_board.isEmpty(); }
    const QStringList &record() const { return m_record; }
    const QString &error() const { return m_error; }

private:
    QHash<QString, QString> m_fields;
    QStringList m_record;
    QStringList m_board;
    QString m_error;
};

// Turns the header's word for "no map" back into the empty file name that a board without a map
// has.
QString mapFrom(const BoardLogFormat::Header &header)
{
    return header.map == BoardLogFormat::NoMapFile() ? QString() : header.map;
}

// A text read that equals the one the board holds takes that one's memory.
void share(QString &read, const QString &held)
{
    if (read == held)
        read = held;
}

// Lays piece lines over a board as the board log's restore does, writing only what differs:
// what stays shares its memory with the board before, as a step made on this board would.
void layLines(const QList<BoardLogFormat::Piece> &lines, quint32 away, Board &board)
{
    // Makes every index below kPieceCount valid for the names read and written further down.
    if (board.names.size() < kPieceCount)
        board.names.resize(kPieceCount);
    for (const BoardLogFormat::Piece &piece : lines) {
        const int p = piece.piece;
        PieceState state = piece.state;
        // The flag has to be set before the comparison, or a piece whose put-away state alone
        // changed would look the same and be skipped. Pieces without a line keep their flag.
        state.counter.PutAway = away & (1u << p);
        // edit is called only on a real difference. Hasher::hash reuses the lines of pieces that
        // still share memory with its last board, so a needless edit would make it build them
        // anew.
        if (!(board.state.pieces[p] == state)) {
            share(state.Caption, board.state.pieces[p].Caption);
            board.state.pieces.edit(p) = state;
        }
        if (board.names[p] != piece.name)
            board.names[p] = piece.name;
        if (!(board.gMech[p] == piece.record)) {
            MechRecord record = piece.record;
            const MechRecord &was = board.gMech[p];
            share(record.sID, was.sID);
            share(record.sName, was.sName);
            share(record.sStatus, was.sStatus);
            for (int k = 0; k < kEquipmentEntries; ++k)
                share(record.sWeaponAmount[k], was.sWeaponAmount[k]);
            board.gMech.edit(p) = record;
        }
        // The count comes from the text and is held between 0 and kAmmoSlots to stay inside the
        // arrays. With a count of 2, slots 0 and 1 are compared and the rest keep the values of
        // the board below.
        const int n = qBound(0, int(piece.record.iAmmoCount), kAmmoSlots);
        for (int k = 0; k < n; ++k) {
            if (board.giAmmo[p][k] != piece.ammo[k])
                board.giAmmo.edit(p)[k] = piece.ammo[k];
            if (board.gsAmmoName[p][k] != piece.ammoName[k])
                board.gsAmmoName.edit(p)[k] = piece.ammoName[k];
        }
    }
}

} // namespace

QByteArray Hash(const Board &board)
{
    // A new Hasher has no earlier board, so it builds each line. The result equals that of a
    // Hasher kept between calls, which is just quicker.
    Hasher hasher;
    return hasher.hash(board);
}

// Hashes the header line, the piece lines in order, the heat and the put-away list. Order, line
// ends and number formats are all part of the result, so seats that differ in one of them would
// refuse each other's steps.
QByteArray Hasher::hash(const Board &board)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto add = [&h](const QString &line) {
        h.addData(line.toUtf8());
        h.addData(QByteArrayView("\n"));
    };
    add(BoardLogFormat::BuildHeaderLine(board.mapFile, TurnCounter::Text(board.turn)));
    for (int p = 0; p < kPieceCount; ++p) {
        // A piece whose four parts still share memory with the last board cannot have changed, so
        // its stored line is used again. The name is compared by value. On the first call m_any is
        // false and all lines are built.
        const bool same = m_any && board.state.pieces.SharesWith(m_last.state.pieces, p) &&
                          board.gMech.SharesWith(m_last.gMech, p) && board.giAmmo.SharesWith(m_last.giAmmo, p) &&
                          board.gsAmmoName.SharesWith(m_last.gsAmmoName, p) &&
                          boardName(board, p) == boardName(m_last, p);
        if (!same)
            m_lines[p] = pieceLine(board, p);
        add(m_lines[p]);
    }
    add(heatText(board.heatTop));
    h.addData(awayText(board, allPieces()).toUtf8());
    // m_last and m_lines must describe the same board, or the next call would reuse lines that
    // belong to another one.
    m_last = board;
    m_any = true;
    return h.result();
}

// Writes the pieces marked in parts with their values from after; the first kPieceCount entries of
// parts stand for the pieces. A Note ends after its line field and has no heat, hash, record or
// board.
QByteArray Write(const Step &step, const Board &after, const RoomParts::Set &parts)
{
    QStringList lines{kStepMark};
    lines << QStringLiteral("@base ") + QString::number(step.base);
    lines << QStringLiteral("@kind ") + kindName(step.kind);
    if (step.kind == Kind::Undo || step.kind == Kind::Redo)
        lines << QStringLiteral("@target ") + QString::number(step.target);
    lines << QStringLiteral("@seat ") + oneLine(step.seat);
    lines << QStringLiteral("@id ") + oneLine(step.id);
    lines << QStringLiteral("@stepkind ") + QString::number(int(step.step.kind));
    lines << QStringLiteral("@piece ") + QString::number(step.step.piece);
    lines << QStringLiteral("@name ") + oneLine(step.step.name);
    lines << QStringLiteral("@line ") + oneLine(step.step.line);
    if (step.kind != Kind::Note) {
        QList<int> pieces;
        for (int p = 0; p < kPieceCount; ++p) {
            // A Join takes every piece whatever parts says, because Read refuses one that does not
            // have them all.
            if (parts[p] || step.kind == Kind::Join)
                pieces << p;
        }
        lines << QStringLiteral("@heat ") + heatText(after.heatTop);
        lines << QStringLiteral("@away ") + awayText(after, pieces);
        // Without a hash the text can be written but not read back, since Read demands one for
        // each kind but Note. Seal fills it in.
        if (!step.hash.isEmpty())
            lines << QStringLiteral("@hash ") + QString::fromLatin1(step.hash.toHex());
        if (!step.mapSha.isEmpty())
            lines << QStringLiteral("@mapsha ") + QString::fromLatin1(step.mapSha)
                  << QStringLiteral("@mapsuffix ") + oneLine(step.mapSuffix);
        for (const RecordLine &line : step.record)
            lines << QStringLiteral("@rec ") + oneLine(line.text);
        // The board has to come last: the reader stops taking fields at the first line that does
        // not start with "@".
        lines << boardLines(after, pieces);
    }
    return TextFile::EncodeLines(lines);
}

// The hash is taken from the board that a reader of the text gets, not from after, since the text
// form may not hold every detail of after. Returns empty bytes when the text cannot be read back,
// for instance because a field is too long. made, if given, receives the board as the other seats
// will have it.
QByteArray Seal(const Step &step, const Board &base, const Board &after, const RoomParts::Set &parts, Hasher &hasher,
                Board *made)
{
    Step sealed = step;
    // A filler of the right length, since Read wants a hash field but leaves comparing it to Lay.
    // The real hash has as many digits, so the size that passes Read here is also the final size.
    sealed.hash = QByteArray(32, '\0');
    ReadResult read = Read(Write(sealed, after, parts));
    if (!read.ok)
        return {};
    Board laid = base;
    // These assignments must match those in Lay; a difference would give a hash that no seat
    // arrives at.
    if (read.step.hasBoard) {
        laid.mapFile = read.step.map;
        laid.turn = read.step.turn;
        laid.heatTop = read.step.heatTop;
        layLines(read.step.lines, read.step.away, laid);
    }
    sealed.hash = hasher.hash(laid);
    if (made)
        *made = laid;
    return Write(sealed, after, parts);
}

// Checks the fields in order and stops at the first failure, whose message is the one returned.
// The step may be used only when ok is true, as some failures leave it partly filled.
ReadResult Read(const QByteArray &bytes)
{
    ReadResult result;
    MetaReader r;
    Step &s = result.step;
    QString kind;
    int stepKind = 0;
    int piece = -1;
    // The kind is read ahead of the rest because it decides whether a target and a board are
    // required.
    bool ok = r.read(bytes, kStepMark) && r.number(QStringLiteral("base"), s.base) &&
              r.text(QStringLiteral("kind"), 10, kind);
    if (ok) {
        const std::optional<Kind> k = kindFrom(kind);
        ok = k.has_value();
        if (!ok)
            result.errorString =
                roomText(QT_TRANSLATE_NOOP("RoomText", "手順の種類「%1」が分かりません。")).arg(kind.left(10));
        else
            s.kind = *k;
    } else {
        result.errorString = r.error();
        return result;
    }
    if (!ok)
        return result;
    ok = (s.kind != Kind::Undo && s.kind != Kind::Redo) || r.number(QStringLiteral("target"), s.target);
    ok = ok && r.text(QStringLiteral("seat"), kSeatChars, s.seat) && r.text(QStringLiteral("id"), kSeatChars, s.id) &&
         r.integer(QStringLiteral("stepkind"), 0, int(BoardStep::Kind::Correction), stepKind) &&
         r.integer(QStringLiteral("piece"), -1, kPieceCount - 1, piece) &&
         r.text(QStringLiteral("name"), kLineChars, s.step.name) &&
         r.text(QStringLiteral("line"), kLineChars, s.step.line);
    if (ok && s.seat.isEmpty()) {
        ok = false;
        result.errorString = roomText(QT_TRANSLATE_NOOP("RoomText", "手順に席の名前がありません。"));
        return result;
    }
    s.step.kind = BoardStep::Kind(stepKind);
    s.step.piece = piece;
    s.hasBoard = ok && s.kind != Kind::Note;
    if (ok && s.hasBoard) {
        BoardLogFormat::Header header;
        ok = r.heat(s.heatTop) && r.pieceList(QStringLiteral("away"), s.away) && r.hash(s.hash) &&
             r.picture(s.mapSha, s.mapSuffix) && r.board(header, s.lines);
        if (ok) {
            s.map = mapFrom(header);
            s.turn = header.turn;
            for (const BoardLogFormat::Piece &p : s.lines)
                s.pieces << p.piece;
            quint32 carried = 0;
            for (int p : s.pieces)
                carried |= 1u << p;
            // With pieces 0 and 2 carried the mask is 5; an away mask of 8, piece 3, leaves 8 and
            // is refused. layLines visits carried pieces only, so such a flag would otherwise be
            // lost without a word.
            if ((s.away & ~carried) != 0) {
                ok = false;
                result.errorString = roomText(QT_TRANSLATE_NOOP("RoomText", "手順が運ばない駒を片付けています。"));
                return result;
            }
            // Doubled pieces were refused in MetaReader::board, so the count alone shows that none
            // is missing.
            if (s.kind == Kind::Join && s.pieces.size() != kPieceCount) {
                ok = false;
                result.errorString = roomText(QT_TRANSLATE_NOOP("RoomText", "部屋の最初の盤面に駒が揃っていません。"));
                return result;
            }
        }
    }
    if (!ok) {
        result.errorString = r.error();
        result.step = Step{};
        return result;
    }
    for (const QString &line : r.record()) {
        if (line.size() > kLineChars) {
            result.errorString = roomText(QT_TRANSLATE_NOOP("RoomText", "部屋の記録の行が長すぎます。"));
            result.step = Step{};
            return result;
        }
        s.record.append({line, -1});
    }
    result.ok = true;
    return result;
}

// Works on a copy, so a mismatch leaves board as it was. The hash covers the pieces the step does
// not carry as well, so it also reveals a board that had drifted apart before this step. A Note
// changes nothing and succeeds.
bool Lay(const Step &step, Board &board, Hasher &hasher)
{
    if (!step.hasBoard)
        return true;
    Board laid = board;
    laid.mapFile = step.map;
    laid.turn = step.turn;
    laid.heatTop = step.heatTop;
    layLines(step.lines, step.away, laid);
    if (hasher.hash(laid) != step.hash)
        return false;
    board = laid;
    return true;
}

// The hash is computed from the board given; the hash field of snapshot is not used. limit
// shortens only the record, while the board is written whole.
QByteArray WriteSnapshot(const Snapshot &snapshot, qint64 limit)
{
    QStringList lines{kSnapshotMark};
    lines << QStringLiteral("@seq ") + QString::number(snapshot.seq);
    lines << QStringLiteral("@done ") + numbers(snapshot.done);
    lines << QStringLiteral("@undone ") + numbers(snapshot.undone);
    lines << QStringLiteral("@heat ") + heatText(snapshot.board.heatTop);
    lines << QStringLiteral("@away ") + awayText(snapshot.board, allPieces());
    lines << QStringLiteral("@hash ") + QString::fromLatin1(Hash(snapshot.board).toHex());
    const QStringList board = boardLines(snapshot.board, allPieces());
    // The record goes with it as far as it fits, its newest lines first in mind.
    qint64 budget = limit;
    // Counts the worst case for UTF-8, three bytes for each UTF-16 unit, and two for the line end.
    // The record lines below add five more for "@rec ", so ten characters cost 37.
    for (const QString &line : lines + board)
        budget -= line.size() * 3 + 2;
    qsizetype from = snapshot.record.size();
    // Walks back from the newest line and stops at the first that does not fit, so what is kept is
    // an unbroken tail of the record. It is then written oldest first.
    while (from > 0 && budget - (snapshot.record[from - 1].text.size() * 3 + 7) > 0) {
        --from;
        budget -= snapshot.record[from].text.size() * 3 + 7;
    }
    for (qsizetype i = from; i < snapshot.record.size(); ++i)
        lines << QStringLiteral("@rec ") + oneLine(snapshot.record[i].text);
    return TextFile::EncodeLines(lines + board);
}

SnapshotResult ReadSnapshot(const QByteArray &bytes)
{
    SnapshotResult result;
    MetaReader r;
    Snapshot &s = result.snapshot;
    BoardLogFormat::Header header;
    QList<BoardLogFormat::Piece> pieces;
    quint32 away = 0;
    float heat = 0;
    const bool ok = r.read(bytes, kSnapshotMark) && r.number(QStringLiteral("seq"), s.seq) &&
                    r.sequence(QStringLiteral("done"), s.done) && r.sequence(QStringLiteral("undone"), s.undone) &&
                    r.heat(heat) && r.pieceList(QStringLiteral("away"), away) && r.hash(s.hash) &&
                    r.board(header, pieces);
    if (!ok) {
        result.errorString = r.error();
        return result;
    }
    // The lines are laid over an empty board, where a missing piece would just keep its default
    // values.
    if (pieces.size() != kPieceCount) {
        result.errorString = roomText(QT_TRANSLATE_NOOP("RoomText", "部屋の盤面に駒が揃っていません。"));
        return result;
    }
    Board board;
    board.mapFile = mapFrom(header);
    board.turn = header.turn;
    board.heatTop = heat;
    layLines(pieces, away, board);
    // The board goes into the result only after its hash agrees. Later failures leave ok unset, so
    // a caller must test that first.
    if (Hash(board) != s.hash) {
        result.errorString = roomText(QT_TRANSLATE_NOOP("RoomText", "部屋の盤面が検査値と合いません。"));
        return result;
    }
    s.board = board;
    for (const QString &line : r.record()) {
        if (line.size() > kLineChars) {
            result.errorString = roomText(QT_TRANSLATE_NOOP("RoomText", "部屋の記録の行が長すぎます。"));
            return result;
        }
        s.record.append({line, -1});
    }
    result.ok = true;
    return result;
}

} // namespace RoomText
