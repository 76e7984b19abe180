#include "core/common/CommandLine.h"

#include "core/Version.h"

#include <algorithm>
#include <array>

namespace CommandLine {

namespace {

// Qt's own options: the first group takes a value, the second none.
constexpr std::array kQtOptionsWithValue{"-platform",
                                         "-platformpluginpath",
                                         "-platformtheme",
                                         "-plugin",
                                         "-qwindowgeometry",
                                         "-qwindowicon",
                                         "-qwindowtitle",
                                         "-display",
                                         "-geometry",
                                         "-style",
                                         "-stylesheet",
                                         "-session",
                                         "-name",
                                         "-title",
                                         "-visual",
                                         "-qmljsdebugger"};
constexpr std::array kQtOptions{"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

template <std::size_t N> bool oneOf(const QString &argument, const std::array<const char *, N> &options)
{
    // Qt takes its options with one dash or two, and a value also after "=".
    QString name = argument.startsWith(QStringLiteral("--")) ? argument.mid(1) : argument;
    name = name.section(u'=', 0, 0);
    return std::any_of(options.begin(), options.end(),
                       [&name](const char *option) { return name == QLatin1StringView(option); });
}

Decision fail(const QString &why)
{
    return {false, 2, QString(), QStringLiteral("gearhold: ") + why + u'\n' + Usage() + u'\n'};
}

} // namespace

QString Usage()
{
    return QStringLiteral("Usage: gearhold [--help] [--version]");
}

QString NoDisplay()
{
    return QStringLiteral("gearhold: no display to show the board window on (DISPLAY is not set or cannot be reached)");
}

Decision Decide(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--help" || argument == u"-h") {
            return {false, 0,
                    QStringLiteral("%1\n"
                                   "Gearhold keeps the board of a hex-map giant-robot wargame on the screen: the map,\n"
                                   "24 pieces with their markers, turns, heat, and each unit's armour, damage and\n"
                                   "ammunition. Everything is done in its window; see gearhold(6).\n"
                                   "\n"
                                   "  -h, --help     show this help and exit\n"
                                   "  -v, --version  show the version and exit\n"
                                   "\n"
                                   "Qt's own options (-style, -platform, -display, ...) are taken as well.\n")
                        .arg(Usage()),
                    QString()};
        }
        if (argument == u"--version" || argument == u"-v")
            return {false, 0, QStringLiteral("gearhold %1\n").arg(Version::Shown()), QString()};
        if (oneOf(argument, kQtOptionsWithValue)) {
            if (!argument.contains(u'=') && ++i >= arguments.size())
                return fail(QStringLiteral("option '%1' needs a value").arg(argument));
            continue;
        }
        if (oneOf(argument, kQtOptions))
            continue;
        if (argument.startsWith(u'-'))
            return fail(QStringLiteral("unknown option '%1'").arg(argument));
        return fail(QStringLiteral("unexpected argument '%1'").arg(argument));
    }
    return {};
}

} // namespace CommandLine
