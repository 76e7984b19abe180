/*
 * Holds the decisions behind renaming a piece: the colour choices, the check of the typed entries,
 * the default names and the message boxes. Check comes first and yields either a refusal, which
 * Refused turns into a message, or an empty one; MarkAfterOk then settles the mark, and Apply
 * writes the finished decision to the piece and its name. Default names are stored in one fixed
 * language, and ShownName translates them only for display.
 */
#include "core/board/PieceRename.h"

#include "core/board/BoardState.h"

#include "core/common/TextFile.h"
#include "core/unitdata/MechRecord.h"

#include <QCoreApplication>

namespace PieceRename {

namespace {

QString translated(const char *source)
{
    return QCoreApplication::translate("PieceRename", source);
}

// Only the half-width blank is cut off: a full-width space is a character of its own.
QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    // Text made up of blanks alone leaves begin equal to end and gives an empty string, which
    // MarkAfterOk and Check rely on.
    return text.mid(begin, end - begin);
}

// Returns the first character the log's encoding cannot hold, or an empty string when all of them
// fit. checkField puts the result into its message, so a surrogate pair must come back whole.
QString firstUnencodable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is two code units; test it whole.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!TextFile::CanEncode(character))
            return character;
        // The loop's own ++i covers one code unit; this skips the second half of a pair.
        i += length - 1;
    }
    return {};
}

// The two refusals of a field, each a whole sentence; `unencodable` names the character (%1).
struct FieldTexts {
    const char *comma;
    const char *unencodable;
};

Refusal checkField(const QString &text, Refusal::Field field, const FieldTexts &texts)
{
    // The comma is tested first, so text with both problems gets the comma message.
    if (text.contains(u','))
        return {field, translated(texts.comma)};
    const QString bad = firstUnencodable(text);
    if (!bad.isEmpty())
        return {field, translated(texts.unencodable).arg(bad)};
    return {};
}

} // namespace

const std::array<ColourOption, kOptionCount> &ColourOptions()
{
    static constexpr std::array<const char *, kOptionCount> kCaptions{
        QT_TRANSLATE_NOOP("PieceRename", "黒"), QT_TRANSLATE_NOOP("PieceRename", "赤"),
        QT_TRANSLATE_NOOP("PieceRename", "橙"), QT_TRANSLATE_NOOP("PieceRename", "黄"),
        QT_TRANSLATE_NOOP("PieceRename", "紫"), QT_TRANSLATE_NOOP("PieceRename", "白"),
        QT_TRANSLATE_NOOP("PieceRename", "青"), QT_TRANSLATE_NOOP("PieceRename", "緑"),
        QT_TRANSLATE_NOOP("PieceRename", "水"), QT_TRANSLATE_NOOP("PieceRename", "灰")};
    // One array serves every caller and its captions are rewritten on each call, so a kept
    // reference changes with the language. Rows must stay in the order of kCaptions, and red must
    // stay at index 1 for kLayoutOption. Colours have red in the low byte: 0x000080FF is red 255,
    // green 128, blue 0.
    static std::array<ColourOption, kOptionCount> options{{
        {{}, 0x00000000, 120, 960},
        {{}, 0x000000FF, 720, 960},
        {{}, 0x000080FF, 1320, 960},
        {{}, 0x0000FFFF, 1920, 960},
        {{}, 0x00FF00FF, 2520, 960},
        {{}, 0x00FFFFFF, 120, 1320},
        {{}, 0x00FF8080, 720, 1320},
        {{}, 0x0000C000, 1320, 1320},
        {{}, 0x00FFFF00, 1920, 1320},
        {{}, 0x00C0C0C0, 2520, 1320},
    }};
    // The captions in the interface's language of the moment, so that none stays from an
    // earlier one.
    for (int i = 0; i < kOptionCount; ++i)
        options[i].caption = translated(kCaptions[i]);
    return options;
}

int OptionFor(qint32 color)
{
    const auto &options = ColourOptions();
    for (int i = 0; i < kOptionCount; ++i) {
        if (options[i].color == color)
            return i;
    }
    return kLayoutOption;
}

QString MarkAfterOk(const QString &typed, const QString &opened)
{
    const QString mark = trimSpaces(typed);
    // " A " gives "A"; a field of blanks gives back the opened mark.
    return mark.isEmpty() ? opened : mark;
}

Refusal Check(const QString &name, const QString &typedMark)
{
    // The name is checked exactly as typed, blanks included, and before the mark, so only one
    // refusal is reported at a time.
    const Refusal byName = checkField(
        name, Refusal::Field::Name,
        {QT_TRANSLATE_NOOP("PieceRename", "名前に半角のカンマ「,」は使えません。\n盤面保存の記録が崩れるためです。"),
         QT_TRANSLATE_NOOP("PieceRename", "名前の「%1」は盤面保存で記録できない文字です。\n別の文字に変えて下さい。")});
    if (byName.refused())
        return byName;
    // A blank mark is not taken, so there is nothing in it to refuse.
    return checkField(
        trimSpaces(typedMark), Refusal::Field::Mark,
        {QT_TRANSLATE_NOOP("PieceRename", "マークに半角のカンマ「,」は使えません。\n盤面保存の記録が崩れるためです。"),
         QT_TRANSLATE_NOOP("PieceRename",
                           "マークの「%1」は盤面保存で記録できない文字です。\n別の文字に変えて下さい。")});
}

QString MessageTitle()
{
    return QCoreApplication::translate("PieceRename", "名前の変更");
}

QString NoPieceMessage()
{
    return QCoreApplication::translate("PieceRename", "名前を変更する駒が指定されていません。");
}

QString DefaultName(int piece)
{
    // QT_TRANSLATE_NOOP only marks the text for the translation tools; the string itself stays
    // untranslated, so stored names do not depend on the interface language. Piece 0 gets number
    // 1.
    return QStringLiteral(QT_TRANSLATE_NOOP("PieceRename", "未設定%1")).arg(piece + 1);
}

QString ShownName(const QString &name)
{
    // Only the names the board starts with: any other name is the user's own.
    static const QString prefix = QStringLiteral("未設定");
    if (!name.startsWith(prefix))
        return name;
    bool ok = false;
    const int number = name.mid(prefix.size()).toInt(&ok);
    // Rebuilding the name and comparing it catches spellings that merely parse to a valid number:
    // "未設定01" reads as 1 but is not a default name, so it is shown as typed.
    if (!ok || number < 1 || number > kPieceCount || name != DefaultName(number - 1))
        return name;
    return QCoreApplication::translate("PieceRename", "未設定%1").arg(number);
}

void Apply(const Decision &decision, PieceState &piece, QString &name)
{
    piece.BackColor = decision.color;
    // An empty mark or name means "leave as it is"; the colour has no such value and is always
    // written.
    if (!decision.mark.isEmpty())
        piece.Caption = decision.mark;
    if (!decision.name.isEmpty())
        name = decision.name;
}

Message NoPiece()
{
    return {NoPieceMessage(), MessageTitle(), Message::Kind::Warning};
}

Message Refused(const Refusal &refusal)
{
    return {refusal.message, MessageTitle(), Message::Kind::Warning};
}

} // namespace PieceRename
