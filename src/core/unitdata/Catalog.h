#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

/// The unit catalogue GHUD.txt of the program folder: one unit design per line, each line
/// enclosed in one character at each end, fields separated by ",".
namespace Catalog {

/// The catalogue's file name in the program folder.
QString FileName();

/// Path of the catalogue in the program folder (no trailing "/"): the file named exactly
/// GHUD.txt, else a file whose name matches it without regard to case (catalogues come from
/// systems whose file names ignore case). Empty when there is none.
QString FindCatalogFile(const QString &programFolder);

/// A catalogue line as kept in gsCatalog: the first and the last character dropped unseen.
QString StripEnclosure(const QString &line);

/// The drop-down text of a kept line: ID & "/" & name, its first two fields.
QString EntryText(const QString &storedLine);

struct LoadResult {
    enum class Outcome { Missing, Unreadable, Read };
    Outcome outcome = Outcome::Missing;
    QStringList entries; ///< one drop-down text per line, in file order
    QString message;     ///< for Unreadable: what to tell the user
};

/// Reads the catalogue of the program folder into `catalog` (gsCatalog, overwritten from
/// index 0) and gives the drop-down entries. Every line is kept, well-formed or not, so that
/// the list matches the file; a missing or unreadable file leaves `catalog` as it was.
LoadResult LoadCatalog(QStringList &catalog, const QString &programFolder);

/// One equipment group of a line: code, amount text as written ("-" for none), location.
struct EquipmentGroup {
    qint16 code = 0;
    QString amount;
    qint16 part = 0;
    bool operator==(const EquipmentGroup &) const = default;
};

/// A catalogue line checked whole and taken apart, ready to be written into a record.
struct Design {
    QString id;
    QString name;
    qint16 weight = 0;
    std::array<qint16, 3> mp{}; ///< walking, running, jumping
    qint16 heatSink = 0;
    std::array<qint16, 8> structure{};
    std::array<qint16, 11> armor{};
    QList<EquipmentGroup> equipment; ///< 1..30 groups
};

struct ParseResult {
    std::optional<Design> design; ///< empty when the line breaks the format
    QString field;                ///< the field at fault, as the user knows it
    QString reason;               ///< what is wrong with it
};

/// Checks a kept line against the catalogue format and takes it apart. Nothing is written
/// anywhere, so a bad line can be refused before any field of a record changes.
ParseResult ParseLine(const QString &storedLine);

} // namespace Catalog
