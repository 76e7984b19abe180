#include "core/board/PieceRename.h"

#include "core/board/BoardState.h"

#include "core/common/TextFile.h"

namespace PieceRename {

namespace {

// Only the half-width blank is cut off: a full-width space is a character of its own.
QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString firstUnencodable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is two code units; test it whole.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!TextFile::CanEncode(character))
            return character;
        i += length - 1;
    }
    return {};
}

Refusal checkField(const QString &text, Refusal::Field field, const QString &label)
{
    if (text.contains(u','))
        return {field, label + QStringLiteral("に半角のカンマ「,」は使えません。\n盤面保存の記録が崩れるためです。")};
    const QString bad = firstUnencodable(text);
    if (!bad.isEmpty())
        return {field, label + QStringLiteral("の「") + bad +
                           QStringLiteral("」は盤面保存で記録できない文字です。\n別の文字に変えて下さい。")};
    return {};
}

} // namespace

const std::array<ColourOption, kOptionCount> &ColourOptions()
{
    static const std::array<ColourOption, kOptionCount> options{{
        {QStringLiteral("黒"), 0x00000000, 120, 960},
        {QStringLiteral("赤"), 0x000000FF, 720, 960},
        {QStringLiteral("橙"), 0x000080FF, 1320, 960},
        {QStringLiteral("黄"), 0x0000FFFF, 1920, 960},
        {QStringLiteral("紫"), 0x00FF00FF, 2520, 960},
        {QStringLiteral("白"), 0x00FFFFFF, 120, 1320},
        {QStringLiteral("青"), 0x00FF8080, 720, 1320},
        {QStringLiteral("緑"), 0x0000C000, 1320, 1320},
        {QStringLiteral("水"), 0x00FFFF00, 1920, 1320},
        {QStringLiteral("灰"), 0x00C0C0C0, 2520, 1320},
    }};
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
    return mark.isEmpty() ? opened : mark;
}

Refusal Check(const QString &name, const QString &typedMark)
{
    const Refusal byName = checkField(name, Refusal::Field::Name, QStringLiteral("名前"));
    if (byName.refused())
        return byName;
    // A blank mark is not taken, so there is nothing in it to refuse.
    return checkField(trimSpaces(typedMark), Refusal::Field::Mark, QStringLiteral("マーク"));
}

QString MessageTitle()
{
    return QStringLiteral("名前の変更");
}

QString NoPieceMessage()
{
    return QStringLiteral("名前を変更する駒が指定されていません。");
}

void Apply(const Decision &decision, PieceState &piece, QString &name)
{
    piece.BackColor = decision.color;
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
