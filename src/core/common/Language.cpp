/*
 * Picks the interface language from the command line, a kept choice or the system's list, in that
 * order of precedence. Windows and terminal differ in what they fall back on when the locale names
 * no real language.
 */
#include "core/common/Language.h"

namespace Language {

namespace {

// The separators let "ja-JP" and "ja_JP" match but not a longer code such as "jam".
bool namesJapanese(const QString &name)
{
    return name == u"ja" || name.startsWith(u"ja-") || name.startsWith(u"ja_");
}

bool namesNoLanguage(const QString &name)
{
    return name == u"C" || name == u"POSIX" || name.startsWith(u"C.") || name.startsWith(u"C-") ||
           name.startsWith(u"POSIX.");
}

} // namespace

Interface FromLocale(const QStringList &uiLanguages)
{
    if (uiLanguages.isEmpty())
        return Interface::Japanese;
    // Only the first preference counts: "de" followed by "ja" gives English.
    const QString &first = uiLanguages.first();
    return namesJapanese(first) || namesNoLanguage(first) ? Interface::Japanese : Interface::English;
}

// The match is exact, so "JA" and "ja-JP" give nothing.
std::optional<Interface> FromCode(const QString &code)
{
    if (code == u"ja")
        return Interface::Japanese;
    if (code == u"en")
        return Interface::English;
    return std::nullopt;
}

QString Code(Interface language)
{
    return language == Interface::English ? QStringLiteral("en") : QStringLiteral("ja");
}

Interface Choose(std::optional<Interface> commandLine, std::optional<Interface> kept, const QStringList &uiLanguages)
{
    if (commandLine)
        return *commandLine;
    if (kept)
        return *kept;
    return FromLocale(uiLanguages);
}

Interface ForTerminal(std::optional<Interface> commandLine, const QStringList &uiLanguages)
{
    if (commandLine)
        return *commandLine;
    // An empty list gives English here, where FromLocale() gives Japanese.
    return !uiLanguages.isEmpty() && namesJapanese(uiLanguages.first()) ? Interface::Japanese : Interface::English;
}

QString CatalogueName(Interface language)
{
    return language == Interface::English ? QStringLiteral("gearhold_en") : QString();
}

} // namespace Language
