// The configuration document's reader (backups and .zelta.json files): any bytes give a
// snapshot or a reason, never a crash; and a document it accepts writes back to one it accepts
// and reads as the same configuration.
#include "configfields.h"
#include "configsnapshot.h"
#include "fuzzcheck.h"

#include <cstdint>
#include <cstdio>

namespace {

// What a document is read on top of, as the app does (the working copy of a gun): every value
// within its range, so that what a partial document leaves alone is valid too.
ConfigSnapshot validBase()
{
    ConfigSnapshot s;
    for (int i = 0; i < App_Common::settingsTableCount; ++i)
        s.settings[size_t(i)] = ConfigFields::settingRange(i).min;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const ConfigSnapshot base = validBase();
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    ConfigSnapshot read;
    QString reason;
    if (!ConfigSnapshot::fromJson(json, base, &read, &reason)) {
        FUZZ_CHECK(!reason.isEmpty());
        return 0;
    }
    FUZZ_CHECK(read.profiles.size() <= ConfigSnapshot::maxProfiles);
    FUZZ_CHECK(read.profiles.isEmpty() ||
               (read.currentProfile >= 0 && read.currentProfile < read.profiles.size()));

    // Read back on an empty base, as the backups are: the document alone must carry it all.
    const QByteArray written = read.toJson();
    ConfigSnapshot again;
    QString why;
    const bool reread = ConfigSnapshot::fromJson(written, ConfigSnapshot(), &again, &why);
    if (!reread)
        std::fprintf(stderr, "refused what it wrote: %s\n", qPrintable(why));
    FUZZ_CHECK(reread);
    FUZZ_CHECK(again.sameConfiguration(read));
    FUZZ_CHECK(again.origin == read.origin);
    // Writing is stable: the second document is the first, byte for byte.
    FUZZ_CHECK(again.toJson() == written);
    return 0;
}
