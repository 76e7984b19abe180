/*
 * Judges a typed room address and returns the first fault, or nothing when server, room and player
 * all pass. Callers run Tidy first and hand its result to Check, which takes the fields in that
 * order, so one message at a time reaches the user. SecretKey turns the same address into the name
 * its password is stored under. Nothing here keeps state or contacts a server.
 */
#include "ui/net/RoomAddressRules.h"

#include <QCoreApplication>
#include <QUrl>

namespace RoomAddressRules {

namespace {

// The texts' context for the translation tools.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(RoomAddressRules)
};

Fault serverFault(const QString &message)
{
    return {Fault::Field::Server, message};
}

// The tests build on one another: the text must parse before its parts are read, and the
// missing-port message can quote the host because an empty host has already been turned away.
std::optional<Fault> checkServer(const QString &server)
{
    if (server.isEmpty())
        return serverFault(Texts::tr("サーバーを入力してください。"));
    const QUrl url(server, QUrl::StrictMode);
    if (!url.isValid())
        return serverFault(Texts::tr("サーバー「%1」はアドレスとして読めません。").arg(server));
    const QString scheme = url.scheme().toLower();
    if (scheme != u"nats" && scheme != u"tls")
        return serverFault(Texts::tr("サーバー「%1」は nats:// か tls:// で始めてください。").arg(server));
    // A password in the address would be kept in the settings file with it.
    if (!url.userInfo().isEmpty())
        return serverFault(Texts::tr("サーバーのアドレスに利用者名やパスワードを含めないでください。パスワードは"
                                     "パスワードの欄に入力してください。"));
    if (url.host().isEmpty())
        return serverFault(Texts::tr("サーバー「%1」にホスト名がありません。").arg(server));
    if (url.port() == -1)
        return serverFault(
            Texts::tr("サーバー「%1」にポート番号がありません（例：nats://%2:4222）。").arg(server, url.host()));
    if (url.port() == 0)
        return serverFault(Texts::tr("サーバー「%1」のポート番号は1から65535までです。").arg(server));
    if ((!url.path().isEmpty() && url.path() != u"/") || url.hasQuery() || url.hasFragment())
        return serverFault(Texts::tr("サーバー「%1」にはホスト名とポート番号だけを書いてください。").arg(server));
    return std::nullopt;
}

std::optional<Fault> checkRoom(const QString &room)
{
    const auto fault = [](const QString &message) { return Fault{Fault::Field::Room, message}; };
    if (room.isEmpty())
        return fault(Texts::tr("ルーム名を入力してください。"));
    if (room.size() > kNameLength)
        return fault(
            Texts::tr("ルーム名は%1文字までにしてください（いまは%2文字です）。").arg(kNameLength).arg(room.size()));
    for (const QChar c : room) {
        // Tested before isPrint because a tab or a line break fails both: here it gets the message
        // about blanks.
        if (c.isSpace())
            return fault(Texts::tr("ルーム名に空白は使えません。"));
        if (c == u'*' || c == u'>')
            return fault(
                Texts::tr("ルーム名に「%1」は使えません。「*」と「>」はサーバーがワイルドカードに使う文字です。")
                    .arg(c));
        if (c == u'.')
            return fault(Texts::tr("ルーム名に「.」は使えません。サーバーが名前の区切りに使う文字です。"));
        if (c == u'/' || c == u'\\')
            return fault(Texts::tr("ルーム名に「%1」は使えません。").arg(c));
        if (!c.isPrint())
            return fault(Texts::tr("ルーム名に制御文字は使えません。"));
    }
    return std::nullopt;
}

std::optional<Fault> checkPlayer(const QString &player)
{
    const auto fault = [](const QString &message) { return Fault{Fault::Field::Player, message}; };
    // Tidy has trimmed the name, so one made of blanks alone arrives empty and counts as missing.
    if (player.isEmpty())
        return fault(Texts::tr("プレイヤー名を入力してください。"));
    if (player.size() > kNameLength)
        return fault(Texts::tr("プレイヤー名は%1文字までにしてください（いまは%2文字です）。")
                         .arg(kNameLength)
                         .arg(player.size()));
    // Blanks inside a name are the player's; a tab or a line break is not.
    for (const QChar c : player) {
        if (!c.isPrint())
            return fault(Texts::tr("プレイヤー名に制御文字は使えません。"));
    }
    return std::nullopt;
}

} // namespace

RoomAddress Tidy(const RoomAddress &typed)
{
    // The copy carries the room and the password over untouched; blanks in a password may belong
    // to it.
    RoomAddress tidy = typed;
    tidy.url = typed.url.trimmed();
    tidy.player = typed.player.trimmed();
    return tidy;
}

std::optional<Fault> Check(const RoomAddress &address)
{
    if (auto fault = checkServer(address.url))
        return fault;
    if (auto fault = checkRoom(address.room))
        return fault;
    return checkPlayer(address.player);
}

QString SecretKey(const RoomAddress &address)
{
    // Both values go into one arg call, so a %2 inside the player's name is not replaced by the
    // address. RoomSettings builds the key here for reading, writing and removing alike, so a
    // changed format would no longer find the passwords already stored.
    return QStringLiteral("%1 %2").arg(address.player, address.url);
}

} // namespace RoomAddressRules
