// The unit catalogue over any bytes: decoded into lines as the catalogue is read, each line
// kept without its enclosure and registered to a piece. A refused line leaves every record and
// both ammunition tables exactly as they were; an accepted one leaves an equipment list ended
// by 99 right behind its entries and at most eleven slots in use. The drop-down text, the
// summary and the data view of the result never crash.
#include "core/common/TextFile.h"
#include "core/session/GHMW_base.h"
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
GHMW_base startBase()
{
    GHMW_base base;
    InitMechData(base);
    for (int p = 0; p < kPieceCount; ++p) {
        MechRecord &m = base.board.gMech[p];
        m.sID = QStringLiteral("OLD-") + QString::number(p);
        m.iWeapon.fill(7);
        m.iWeapon[kEquipmentEntries - 1] = kEquipmentEnd;
        m.iAmmoCount = 3;
        base.board.giAmmo[p].fill(qint16(p));
        base.board.gsAmmoName[p].fill(QStringLiteral("old"));
    }
    return base;
}

bool sameUnitData(const GHMW_base &a, const GHMW_base &b)
{
    return a.board.gMech == b.board.gMech && a.board.giAmmo == b.board.giAmmo &&
           a.board.gsAmmoName == b.board.gsAmmoName;
}

// Lines beyond these add time, not new paths: the catalogue holds at most 201.
constexpr int kLinesTried = 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    GHMW_base base = startBase();
    const QStringList lines = TextFile::DecodeLines(bytes);
    for (const QString &line : lines) {
        const QString kept = Catalog::StripEnclosure(line);
        base.gsCatalog.append(kept);
        (void)Catalog::EntryText(kept);
    }

    for (int i = 0; i < qMin(int(lines.size()), kLinesTried); ++i) {
        const int piece = i % kPieceCount;
        const GHMW_base before = base;
        const Catalog::ParseResult parsed = Catalog::ParseLine(base.gsCatalog[i]);
        const Registration::Outcome outcome = Registration::RegisterFromCatalog(base, piece, i);
        if (outcome.registered != parsed.design.has_value())
            violated("registration and the line check disagree");
        if (!outcome.registered) {
            if (outcome.message.isEmpty() || parsed.field.isEmpty())
                violated("a refused line gives no reason");
            if (!sameUnitData(base, before))
                violated("a refused line changed the unit data");
        } else {
            const MechRecord &m = base.board.gMech[piece];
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
                if (p != piece &&
                    !(base.board.gMech[p] == before.board.gMech[p] && base.board.giAmmo[p] == before.board.giAmmo[p] &&
                      base.board.gsAmmoName[p] == before.board.gsAmmoName[p]))
                    violated("registration touched another piece");
            }
        }
        (void)Registration::ShowSummary(base.board.gMech[piece], QStringLiteral("駒"));
        const DataView::Listing listing = DataView::Build(base, piece, QStringLiteral("駒"));
        if (listing.lines.isEmpty())
            violated("an empty data view");
    }
    return 0;
}
