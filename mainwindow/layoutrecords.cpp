/*
 * Splits a byte stream into input and pin pairs, carrying a half-read name or a key still awaiting
 * its pin byte from one feed call to the next.
 */
#include "layoutrecords.h"

#include "app_common.h"

#include <cstdint>

namespace {
// No input key is longer; a longer name is skipped without being kept.
constexpr int kKeyMax = 64;
} // namespace

void LayoutRecordParser::feed(const QByteArray &chunk)
{
    qsizetype at = 0;
    while (at < chunk.size()) {
        // Must come before the NUL search, because pin 0 is itself a NUL byte.
        if (pendingInput) {
            parsed.append({*pendingInput, int(int8_t(chunk.at(at++)))});
            pendingInput.reset();
            continue;
        }
        const qsizetype nul = chunk.indexOf('\0', at);
        const qsizetype end = nul < 0 ? chunk.size() : nul;
        // With 60 bytes kept, a 10-byte piece makes 70 and is dropped, as is the rest of that name
        // up to its NUL.
        if (!nameTooLong && name.size() + (end - at) <= kKeyMax)
            name.append(chunk.constData() + at, end - at);
        else
            nameTooLong = true;
        if (nul < 0)
            return;
        if (!nameTooLong) {
            const auto key = App_Common::SVPresets.inputsIndex.constFind(name);
            if (key != App_Common::SVPresets.inputsIndex.cend())
                pendingInput = key.value();
        }
        name.clear();
        nameTooLong = false;
        at = nul + 1;
    }
}
