/*
 * Turns the argument list into a Decision: start the program, or end with a status and a text for
 * one of the two output streams. Decide() walks the list from left to right and returns at the
 * first argument that ends the run, so an error before "--help" wins over the help. Qt's options
 * are matched just to step over them and their values. The language comes from a separate pass,
 * LanguageAsked(), which Decide() runs over the whole list again for the results that are not
 * errors.
 */
#include "core/common/CommandLine.h"

#include "core/Version.h"

#include <QCoreApplication>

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
    // The cut is at the first "=": "--style=fusion" has become "-style=fusion" above and is now
    // "-style". A name without "=" comes through whole.
    name = name.section(u'=', 0, 0);
    return std::any_of(options.begin(), options.end(),
                       [&name](const char *option) { return name == QLatin1StringView(option); });
}

// `why` arrives already translated. The result carries status 2 and no language, even when a valid
// --lang came earlier in the list.
Decision fail(const QString &why)
{
    return {false, 2, QString(), QStringLiteral("gearhold: ") + why + u'\n' + Usage() + u'\n', {}};
}

// Matches the bare word or the word with "=", so "--language" is not taken for it and ends as an
// unknown option in Decide().
bool isLanguageOption(const QString &argument)
{
    return argument == u"--lang" || argument.startsWith(u"--lang=");
}

} // namespace

QString Usage()
{
    return QCoreApplication::translate("CommandLine", "使い方: gearhold [--help] [--version]");
}

QString NoDisplay()
{
    return QCoreApplication::translate(
        "CommandLine", "gearhold: ボード画面を表示するディスプレイがありません（DISPLAY が未設定か、接続できません）");
}

std::optional<Language::Interface> LanguageAsked(const QStringList &arguments)
{
    std::optional<Language::Interface> asked;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // ++i consumes the value, so it is not looked at as an option itself. Each match
        // overwrites the one before: "--lang en --lang fr" ends as nothing, not as English. A
        // "--lang" in last place has no value and is passed over here; Decide() reports it.
        if (argument == u"--lang" && i + 1 < arguments.size())
            asked = Language::FromCode(arguments[++i]);
        else if (argument.startsWith(u"--lang="))
            asked = Language::FromCode(argument.mid(7));
    }
    return asked;
}

Decision Decide(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--help" || argument == u"-h") {
            return {false, 0,
                    QCoreApplication::translate(
                        "CommandLine",
                        "%1\n"
                        "Gearhold はヘクスマップの巨大ロボット（メック）ウォーゲームの盤面を画面に置いておきます：\n"
                        "マップ、24 個の駒とそのマーカー、ターン、熱、各機体の装甲、損害、弾薬。\n"
                        "操作はすべてウィンドウで行います。gearhold(6) を参照して下さい。\n"
                        "\n"
                        "  -h, --help      この説明を表示して終了します\n"
                        "  -v, --version   版を表示して終了します\n"
                        "  --lang ja|en    表示の言語を日本語（ja）か英語（en）にします\n"
                        "\n"
                        "Qt 自身のオプション（-style、-platform、-display など）も受け付けます。\n")
                        .arg(Usage()),
                    QString(), LanguageAsked(arguments)};
        }
        if (argument == u"--version" || argument == u"-v")
            return {false, 0, QStringLiteral("gearhold %1\n").arg(Version::Shown()), QString(),
                    LanguageAsked(arguments)};
        if (isLanguageOption(argument)) {
            const bool joined = argument.contains(u'=');
            // ++i runs only for the form without "=", and leaves i on the value that is read next.
            if (!joined && ++i >= arguments.size())
                return fail(
                    QCoreApplication::translate("CommandLine", "オプション '%1' には値が必要です").arg(argument));
            // 7 is the length of "--lang=".
            const QString code = joined ? argument.mid(7) : arguments[i];
            // The value is only checked here; LanguageAsked() reads it again for the result.
            if (!Language::FromCode(code))
                return fail(
                    QCoreApplication::translate("CommandLine", "オプション '--lang' は ja か en です（'%1' ではなく）")
                        .arg(code));
            continue;
        }
        if (oneOf(argument, kQtOptionsWithValue)) {
            // "-style fusion" steps over two arguments, "-style=fusion" over one.
            if (!argument.contains(u'=') && ++i >= arguments.size())
                return fail(
                    QCoreApplication::translate("CommandLine", "オプション '%1' には値が必要です").arg(argument));
            continue;
        }
        if (oneOf(argument, kQtOptions))
            continue;
        // Has to come after the known options, since they begin with a dash too.
        if (argument.startsWith(u'-'))
            return fail(QCoreApplication::translate("CommandLine", "不明なオプション '%1'").arg(argument));
        return fail(QCoreApplication::translate("CommandLine", "余分な引数 '%1'").arg(argument));
    }
    return {true, 0, QString(), QString(), LanguageAsked(arguments)};
}

} // namespace CommandLine
