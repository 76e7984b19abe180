#pragma once

#include "app/Startup.h"
#include "core/common/Language.h"

#include <QLocale>

/// The interface in `language` while it lives: the program's built translations (and Qt's own
/// for Japanese) installed as the program installs them; at its end the source texts again,
/// and the locale the test started with.
class InLanguage {
public:
    explicit InLanguage(Language::Interface language)
        : m_locale(QLocale()), m_installed(Startup::InstallTranslations(language, QStringLiteral(GH_TRANSLATIONS)))
    {
    }
    ~InLanguage()
    {
        m_installed = {};
        QLocale::setDefault(m_locale);
    }
    InLanguage(const InLanguage &) = delete;
    InLanguage &operator=(const InLanguage &) = delete;

    /// True when the program's translation was found (nothing is needed for Japanese).
    bool Loaded() const { return m_installed.language == Language::Interface::Japanese || m_installed.translator; }

private:
    QLocale m_locale;
    Startup::Translations m_installed;
};
