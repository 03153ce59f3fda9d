// The dock line parser: any bytes, whole or cut at any point, give a bounded result, and a
// line found complete in the bytes that have arrived stays the same when more arrive.
#include "dockline.h"
#include "fuzzcheck.h"

#include <cstdint>

namespace {
void checkBounds(const DockLine::Result &r, qsizetype available)
{
    FUZZ_CHECK(r.consumed >= 0 && r.consumed <= available && r.consumed <= DockLine::maxLength);
    FUZZ_CHECK(r.fields.size() >= 1 && r.fields.size() <= 4);
    for (int i = 0; i < qMin<int>(2, int(r.fields.size())); ++i)
        FUZZ_CHECK(r.fields.at(i).size() <= DockLine::maxTextField);
    if (r.fields.size() > 2)
        FUZZ_CHECK(r.fields.at(2).size() <= DockLine::identitySize + 1);
    if (r.fields.size() > 3)
        FUZZ_CHECK(r.fields.at(3).size() <= DockLine::maxStatusField);
}
} // namespace

// First byte: how much of the line has arrived when the parser first looks (out of 255).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const DockLine::Result whole = DockLine::parse(bytes, true);
    FUZZ_CHECK(whole.complete);
    checkBounds(whole, bytes.size());

    const QByteArray arrived = bytes.left(bytes.size() * data[0] / 255);
    const DockLine::Result early = DockLine::parse(arrived, false);
    if (early.complete) {
        checkBounds(early, arrived.size());
        FUZZ_CHECK(early.consumed == whole.consumed && early.fields == whole.fields);
    } else {
        FUZZ_CHECK(arrived.size() < DockLine::maxLength);
    }
    // Whatever the port holds past maxLength is never looked at.
    FUZZ_CHECK(DockLine::parse(bytes.left(DockLine::maxLength), true).fields == whole.fields);
    return 0;
}
