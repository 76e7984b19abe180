/*
 * Tests a proposed room name against rules on length and characters, and returns at the first one
 * broken with a translated message for the user.
 */
#include "net/RoomName.h"

#include <QCoreApplication>

namespace RoomName {

Check check(const QString &name)
{
    // The literals are marked at each call, as the translation tool finds no text that reaches
    // translate() through a variable.
    const auto refuse = [](const char *text) { return Check{false, QCoreApplication::translate("RoomName", text)}; };
    if (name.isEmpty())
        return refuse(QT_TRANSLATE_NOOP("RoomName", "部屋の名前を入力して下さい。"));
    if (name.size() > kMaxChars)
        return Check{false, QCoreApplication::translate("RoomName", "部屋の名前は%1文字までです。").arg(kMaxChars)};
    for (const QChar c : name) {
        if (c == u'*' || c == u'>')
            return refuse(QT_TRANSLATE_NOOP("RoomName", "部屋の名前に「*」と「>」は使えません。"));
        if (c == u'.')
            return refuse(QT_TRANSLATE_NOOP("RoomName", "部屋の名前に「.」は使えません。"));
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return refuse(QT_TRANSLATE_NOOP("RoomName", "部屋の名前に空白や制御文字は使えません。"));
        if (c == u'/' || c == u'\\')
            return refuse(QT_TRANSLATE_NOOP("RoomName", "部屋の名前に「/」と「\\」は使えません。"));
        // A character beyond U+FFFF comes as two surrogates, so U+1F600 is refused here and size()
        // above counts one unit a character.
        if (c.isSurrogate() || c.category() == QChar::Other_NotAssigned)
            return refuse(QT_TRANSLATE_NOOP("RoomName", "部屋の名前に使えない文字があります。"));
    }
    return Check{true, {}};
}

} // namespace RoomName
