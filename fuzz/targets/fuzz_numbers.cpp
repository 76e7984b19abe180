// The number rules over any text: never a crash, and the "is a number" test agrees with the
// conversion (a text it accepts reads the same with the blanks trimmed), rounding saturates.
#include "core/common/NumberRules.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double value = NumberRules::LeadingValue(text);
    const qint16 small = NumberRules::RoundToInt16(value);
    const qint32 wide = NumberRules::RoundToInt32(value);
    if (!std::isnan(value) && std::fabs(value) < 30000 && std::fabs(double(small) - value) > 0.5)
        std::abort();
    if (!std::isnan(value) && std::fabs(value) < 2e9 && std::fabs(double(wide) - value) > 0.5)
        std::abort();
    if (NumberRules::IsNumber(text) && NumberRules::LeadingValue(text.trimmed()) != value && !std::isnan(value))
        std::abort();
    // Writing a position and reading it back stays within seven significant digits.
    const float position = float(value);
    if (std::isfinite(position)) {
        const QString written = NumberRules::FormatSingle(position);
        const double back = NumberRules::LeadingValue(written);
        if (!NumberRules::IsNumber(written))
            std::abort();
        if (std::fabs(back - double(position)) > std::fabs(double(position)) * 1e-6 + 1e-30)
            std::abort();
    }
    (void)NumberRules::FormatDecimal(value);
    return 0;
}
