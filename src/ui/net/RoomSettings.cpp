#include "ui/net/RoomSettings.h"

#include "platform/SecretStoreSeam.h"
#include "platform/UserSettings.h"
#include "ui/net/RoomAddressRules.h"

#include <QCoreApplication>
#include <QSettings>

namespace RoomSettings {

namespace {

const QString kServer = QStringLiteral("room/server");
const QString kRoom = QStringLiteral("room/name");
const QString kPlayer = QStringLiteral("room/player");
const QString kRemember = QStringLiteral("room/rememberPassword");

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(RoomSettings)
};

} // namespace

Preset Load(SecretStoreSeam *store)
{
    Preset preset;
    if (const auto settings = UserSettings::Read()) {
        // Entries from outside, like any: at most a line's worth each; the dialog checks the rest.
        const auto entry = [&](const QString &key) { return settings->value(key).toString().left(1024); };
        preset.address.url = entry(kServer);
        preset.address.room = entry(kRoom);
        preset.address.player = entry(kPlayer);
        preset.remember = settings->value(kRemember).toBool();
    }
    if (preset.remember && store && !preset.address.player.isEmpty()) {
        const SecretStoreSeam::Answer kept = store->Read(RoomAddressRules::SecretKey(preset.address));
        // A store that does not answer now is told of when the password is to be kept again.
        if (kept.answered)
            preset.address.secret = kept.secret;
    }
    return preset;
}

std::optional<QString> Keep(const RoomAddress &address, bool remember, SecretStoreSeam *store)
{
    std::optional<QString> message;
    bool kept = false;
    const QString key = RoomAddressRules::SecretKey(address);
    if (remember && !address.secret.isEmpty()) {
        const SecretStoreSeam::Answer answer = store ? store->Write(key, address.secret) : SecretStoreSeam::Answer{};
        kept = answer.answered;
        if (!kept) {
            const QString why = answer.error.isEmpty() ? Texts::tr("保管庫が見つかりません") : answer.error;
            message = Texts::tr("デスクトップの鍵の保管庫に届かないため、パスワードは保存しませんでした（%1）。"
                                "次に接続するときにもう一度入力してください。")
                          .arg(why);
        }
    } else if (store) {
        // Unticked (or no password): one kept earlier for this player and server goes.
        store->Remove(key);
    }
    UserSettings::Write({{kServer, address.url}, {kRoom, address.room}, {kPlayer, address.player}, {kRemember, kept}});
    return message;
}

} // namespace RoomSettings
