// The unit catalogue over any bytes: decoded into lines as the catalogue is read, each line
// kept without its enclosure and registered to a piece. A refused line leaves every record and
// both ammunition tables exactly as they were; an accepted one leaves an equipment list ended
// by 99 right behind its entries and at most eleven slots in use. The drop-down text, the
// summary and the data view of the result never crash.
#include "core/board/Board.h"
#include "core/common/TextFile.h"
#include "core/unitdata/Catalog.h"
#include "core/unitdata/DataView.h"
#include "core/unitdata/InitMechData.h"
#include "core/unitdata/Registration.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void violated(const char *what)
{
    std::fprintf(stderr, "catalogue property violated: %s\n", what);
    std::abort();
}

// Registration never clears a record first, so start from one that already holds a longer
// design and full ammunition rows.
Board startBoard()
{
    Board board;
    InitMechData(board);
    for (int p = 0; p < kPieceCount; ++p) {
        MechRecord &m = board.gMech.edit(p);
        m.sID = QStringLiteral("OLD-") + QString::number(p);
        m.iWeapon.fill(7);
        m.iWeapon[kEquipmentEntries - 1] = kEquipmentEnd;
        m.iAmmoCount = 3;
        board.giAmmo.edit(p).fill(qint16(p));
        board.gsAmmoName.edit(p).fill(QStringLiteral("old"));
    }
    return board;
}

bool sameUnitData(const Board &a, const Board &b)
{
    return a.gMech == b.gMech && a.giAmmo == b.giAmmo && a.gsAmmoName == b.gsAmmoName;
}

// Lines beyond these add time, not new paths: the catalogue holds at most 201.
constexpr int kLinesTried = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    Board board = startBoard();
    QStringList catalog; // the catalogue's lines, as gsCatalog holds them
    const QStringList lines = TextFile::DecodeLines(bytes);
    for (const QString &line : lines) {
        const QString kept = Catalog::StripEnclosure(line);
        catalog.append(kept);
        (void)Catalog::EntryText(kept);
    }

    for (int i = 0; i < qMin(int(lines.size()), kLinesTried); ++i) {
        const int piece = i % kPieceCount;
        const Board before = board;
        const Catalog::ParseResult parsed = Catalog::ParseLine(catalog[i]);
        const Registration::Outcome outcome = Registration::RegisterFromCatalog(board, catalog, piece, i);
        if (outcome.registered != parsed.design.has_value())
            violated("registration and the line check disagree");
        if (!outcome.registered) {
            if (outcome.message.isEmpty() || parsed.field.isEmpty())
                violated("a refused line gives no reason");
            if (!sameUnitData(board, before))
                violated("a refused line changed the unit data");
        } else {
            const MechRecord &m = board.gMech[piece];
            const int entries = int(parsed.design->equipment.size());
            if (entries < 1 || entries >= kEquipmentEntries || m.iWeapon[entries] != kEquipmentEnd)
                violated("the equipment list is not ended by 99 behind its entries");
            for (int k = 0; k < entries; ++k) {
                if (m.iWeapon[k] != parsed.design->equipment[k].code)
                    violated("an equipment entry differs from its group");
            }
            if (m.iAmmoCount < 0 || m.iAmmoCount > kAmmoSlots)
                violated("more ammunition slots than the table holds");
            for (int p = 0; p < kPieceCount; ++p) {
                if (p != piece && !(board.gMech[p] == before.gMech[p] && board.giAmmo[p] == before.giAmmo[p] &&
                                    board.gsAmmoName[p] == before.gsAmmoName[p]))
                    violated("registration touched another piece");
            }
        }
        (void)Registration::ShowSummary(board.gMech[piece], QStringLiteral("駒"));
        const DataView::Listing listing = DataView::Build(board, piece, QStringLiteral("駒"));
        if (listing.lines.isEmpty())
            violated("an empty data view");
    }
    return 0;
}
