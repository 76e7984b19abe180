/*
 * Finds the unit catalogue in a folder, loads its lines and takes single lines apart into a
 * Design. LoadCatalog locates the file, reads it within a size limit and keeps each line with its
 * enclosing characters dropped, without checking the format. ParseLine expects one such kept line,
 * already cut by StripEnclosure. It goes through the fields from left to right and stops at the
 * first fault, returning that field's name and the reason in place of a design.
 */
#include "core/unitdata/Catalog.h"

#include "core/common/FileLimits.h"
#include "core/common/NumberRules.h"
#include "core/common/TextFile.h"
#include "core/unitdata/CodeTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <limits>

namespace Catalog {

namespace {

// For texts held in a table and marked there with QT_TRANSLATE_NOOP; the context here must match
// the one in the marks, or the source text comes back untranslated.
QString translated(const char *source)
{
    return QCoreApplication::translate("Catalog", source);
}

// Also the index of the first equipment field: weight is field 2, structure takes fields 7 to 14
// and armour 15 to 25, so equipment starts at field 26.
constexpr int kHeaderFields = 26; // ID, name, weight, 3 MP, heat sinks, 8 structure, 11 armour
constexpr int kMaxGroups = 30;
constexpr int kMaxAmounts = 11;

// Armour location of each structure location's front, whose name names the structure too.
constexpr std::array<int, 8> kStructureNameCode{0, 1, 3, 5, 7, 8, 9, 10};

QString headerFieldName(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("ID");
    case 1:
        return QCoreApplication::translate("Catalog", "名前");
    case 2:
        return QCoreApplication::translate("Catalog", "重量");
    case 3:
        return QCoreApplication::translate("Catalog", "歩行MP");
    case 4:
        return QCoreApplication::translate("Catalog", "走行MP");
    case 5:
        return QCoreApplication::translate("Catalog", "ジャンプMP");
    case 6:
        return QCoreApplication::translate("Catalog", "放熱器");
    default:
        break;
    }
    // Structure fields borrow the name of the armour in front of them: field 9 is structure index
    // 2, which maps to armour code 3, not to its rear, code 4.
    if (index < 15)
        return QCoreApplication::translate("Catalog", "中枢（%1）")
            .arg(CodeTables::ShownArmorLocation(kStructureNameCode[index - 7]));
    return QCoreApplication::translate("Catalog", "装甲（%1）").arg(CodeTables::ShownArmorLocation(index - 15));
}

// Both arguments count from zero, with part 0 to 2 for code, amount and location; the user sees
// group 0 as equipment 1.
QString groupFieldName(int group, int part)
{
    static constexpr std::array<const char *, 3> kParts{QT_TRANSLATE_NOOP("Catalog", "装備%1のコード"),
                                                        QT_TRANSLATE_NOOP("Catalog", "装備%1の量"),
                                                        QT_TRANSLATE_NOOP("Catalog", "装備%1の部位")};
    return translated(kParts[part]).arg(group + 1);
}

ParseResult refuse(const QString &field, const QString &reason)
{
    ParseResult r;
    r.field = field;
    r.reason = reason;
    return r;
}

QString missing()
{
    return QCoreApplication::translate("Catalog", "項目がありません。");
}

// A field's text as quoted in a message, cut short so a long field cannot flood the box.
QString quoted(const QString &text)
{
    constexpr int kShown = 30;
    return text.size() > kShown ? text.left(kShown) + u'…' : text;
}

// A number field: a whole number of the 16-bit range (a fraction rounds half to even).
std::optional<qint16> toInt16(const QString &text, QString *reason)
{
    if (!NumberRules::IsNumber(text)) {
        *reason = QCoreApplication::translate("Catalog", "数値ではありません（「%1」）。").arg(quoted(text));
        return std::nullopt;
    }
    // Rounding comes before the range check, so 32767.4 is kept as 32767 while 32767.6 becomes
    // 32768 and is refused.
    const qint32 value = NumberRules::RoundToInt32(NumberRules::LeadingValue(text));
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max()) {
        *reason =
            QCoreApplication::translate("Catalog", "-32768～32767 の範囲を超えています（「%1」）。").arg(quoted(text));
        return std::nullopt;
    }
    return qint16(value);
}

} // namespace

QString FileName()
{
    return QStringLiteral("GHUD.txt");
}

QString FindCatalogFile(const QString &programFolder)
{
    const QDir dir(programFolder);
    const QString exact = dir.filePath(FileName());
    if (QFileInfo(exact).isFile())
        return exact;
    // Sorting by name makes the choice repeatable when several files differ only in case: the
    // first in that order wins.
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (name.compare(FileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    }
    return {};
}

QString StripEnclosure(const QString &line)
{
    // Both mid and chop accept text that is too short, so a line of none, one or two characters
    // gives an empty text.
    QString kept = line.mid(1);
    kept.chop(1);
    return kept;
}

QString EntryText(const QString &storedLine)
{
    // An index past the end gives an empty text, so a malformed line still gets an entry: "A1"
    // without a comma becomes "A1/".
    const QStringList fields = storedLine.split(u',');
    return fields.value(0) + u'/' + fields.value(1);
}

LoadResult LoadCatalog(QStringList &catalog, const QString &programFolder)
{
    LoadResult result;
    const QString path = FindCatalogFile(programFolder);
    if (path.isEmpty())
        return result;
    // 201 lines of a few hundred bytes: a file far beyond that is refused unread.
    const FileLimits::BoundedRead read = FileLimits::ReadBounded(path, FileLimits::kCatalogBytes);
    if (read.tooBig) {
        result.outcome = LoadResult::Outcome::Unreadable;
        result.message =
            QCoreApplication::translate(
                "Catalog", "機体データファイル「%1」は大きすぎるため読み込めません。\n読み込めるのは %2 までです。")
                .arg(QFileInfo(path).fileName(), FileLimits::SizeText(FileLimits::kCatalogBytes));
        return result;
    }
    if (!read.ok) {
        result.outcome = LoadResult::Outcome::Unreadable;
        result.message = QCoreApplication::translate("Catalog", "機体データファイル「%1」を読み込めませんでした。\n%2")
                             .arg(QFileInfo(path).fileName(), read.errorString);
        return result;
    }
    result.outcome = LoadResult::Outcome::Read;
    const QStringList lines = TextFile::DecodeLines(read.bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString kept = StripEnclosure(lines[i]);
        // Lines replace what is there and the list grows only when the file is longer, so entry i
        // of the result belongs to catalog[i].
        if (i < catalog.size())
            catalog[i] = kept;
        else
            catalog.append(kept);
        result.entries.append(EntryText(kept));
    }
    return result;
}

ParseResult ParseLine(const QString &storedLine)
{
    // Splitting an empty text still yields one empty field, so without this check the message
    // would call the name missing instead of the line empty.
    if (storedLine.isEmpty())
        return refuse(headerFieldName(0), QCoreApplication::translate("Catalog", "行が空です。"));
    const QStringList fields = storedLine.split(u',');
    // The count is also the index of the first field not there: with 10 fields, field 10 is
    // reported; with exactly 26 the header is complete and the first equipment's code is reported.
    const qsizetype count = fields.size();

    // Every header field is followed by a ",", so the first equipment field must be there.
    if (count <= kHeaderFields)
        return refuse(count < kHeaderFields ? headerFieldName(int(count)) : groupFieldName(0, 0), missing());

    Design d;
    d.id = fields[0];
    d.name = fields[1];
    std::array<qint16, kHeaderFields> numbers{};
    for (int i = 2; i < kHeaderFields; ++i) {
        QString reason;
        const std::optional<qint16> v = toInt16(fields[i], &reason);
        if (!v)
            return refuse(headerFieldName(i), reason);
        numbers[i] = *v;
    }
    d.weight = numbers[2];
    d.mp = {numbers[3], numbers[4], numbers[5]};
    d.heatSink = numbers[6];
    for (int i = 0; i < 8; ++i)
        d.structure[i] = numbers[7 + i];
    for (int i = 0; i < 11; ++i)
        d.armor[i] = numbers[15 + i];

    // A field is missing when the line ends before it, or when it would be the empty text
    // behind a last ",".
    const auto absent = [&](qsizetype i) { return i >= count || (i == count - 1 && fields[i].isEmpty()); };
    qsizetype at = kHeaderFields;
    int amounts = 0;
    // The loop has no end condition of its own: it leaves by the break at the end of the line or
    // by a refusal, at the latest when a 31st group begins.
    for (int group = 0;; ++group) {
        if (group >= kMaxGroups)
            return refuse(groupFieldName(group, 0), QCoreApplication::translate("Catalog", "装備は30個までです。"));
        EquipmentGroup g;
        QString reason;
        if (absent(at))
            return refuse(groupFieldName(group, 0), missing());
        const std::optional<qint16> code = toInt16(fields[at], &reason);
        if (!code)
            return refuse(groupFieldName(group, 0), reason);
        g.code = *code;
        if (absent(at + 1))
            return refuse(groupFieldName(group, 1), missing());
        // Kept as text because "-" is a valid amount; a number is checked below but stays as it
        // was written.
        g.amount = fields[at + 1];
        if (g.amount != u"-") {
            if (!NumberRules::IsNumber(g.amount))
                return refuse(groupFieldName(group, 1),
                              QCoreApplication::translate("Catalog", "「-」でも数値でもありません（「%1」）。")
                                  .arg(quoted(g.amount)));
            if (++amounts > kMaxAmounts)
                return refuse(groupFieldName(group, 1),
                              QCoreApplication::translate("Catalog", "量のある装備（「-」以外）は11個までです。"));
        }
        if (absent(at + 2))
            return refuse(groupFieldName(group, 2), missing());
        const std::optional<qint16> part = toInt16(fields[at + 2], &reason);
        if (!part)
            return refuse(groupFieldName(group, 2), reason);
        g.part = *part;
        d.equipment.append(g);
        // After one group this is 29. A line of 29 fields ends here, and so does one of 30 whose
        // last is empty; text in that 30th field starts a second group instead.
        at += 3;

        // The line ends with the last location, or with one "," behind it.
        if (at == count || (at + 1 == count && fields[at].isEmpty()))
            break;
    }

    ParseResult r;
    r.design = std::move(d);
    return r;
}

} // namespace Catalog
