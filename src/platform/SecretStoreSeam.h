#pragma once

#include <QString>

/// The desktop's secret store, where a room's password is kept when the player asks for it;
/// behind a seam so tests can script whether it answers. A password goes nowhere else.
class SecretStoreSeam {
public:
    /// What the store said: `answered` false when no store could be reached (no secret service
    /// on the desktop's bus, access refused), then `error` says why in the store's words.
    struct Answer {
        bool answered = false;
        QString secret; ///< Read's: empty when nothing is kept under the key
        QString error;
    };

    virtual ~SecretStoreSeam() = default;

    virtual Answer Read(const QString &key) = 0;
    virtual Answer Write(const QString &key, const QString &secret) = 0;
    /// Nothing kept under the key is as good as a removal.
    virtual Answer Remove(const QString &key) = 0;
};

/// The desktop's own store (the secret service or KWallet, through QtKeychain), the program's
/// entries under the service "gearhold". Where none answers, nothing is kept: QtKeychain's
/// fallback into a plain settings file stays off.
class QtKeychainStore final : public SecretStoreSeam {
public:
    /// `waitMs`: how long a call waits for the store (it may be asking the user to unlock it).
    explicit QtKeychainStore(int waitMs = 120000) : m_waitMs(waitMs) {}

    Answer Read(const QString &key) override;
    Answer Write(const QString &key, const QString &secret) override;
    Answer Remove(const QString &key) override;

private:
    int m_waitMs;
};
