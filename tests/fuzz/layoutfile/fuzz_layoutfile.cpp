// A custom layout file as the import reads it: the board line, then the records fed to
// LayoutRecordParser in chunks. Records name inputs of the table only, and how the file is cut
// into chunks never changes them.
#include "app_common.h"
#include "fuzzcheck.h"
#include "layoutrecords.h"

#include <QBuffer>

#include <cstdint>

namespace {
// As the import: a longer first line cannot be a board id.
constexpr qint64 boardLineMax = 256;
} // namespace

// First byte: the chunk size the records are fed in (1-256 bytes); then the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray file(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray boardLine = buffer.readLine(boardLineMax);
    FUZZ_CHECK(boardLine.size() <= boardLineMax);
    const QByteArray rest = buffer.readAll();

    LayoutRecordParser whole;
    whole.feed(rest);
    LayoutRecordParser chunked;
    const qsizetype chunk = qsizetype(data[0]) + 1;
    for (qsizetype at = 0; at < rest.size(); at += chunk)
        chunked.feed(rest.mid(at, chunk));
    FUZZ_CHECK(chunked.records() == whole.records());

    FUZZ_CHECK(whole.records().size() <= rest.count('\0'));
    for (const auto &[input, pin] : whole.records()) {
        FUZZ_CHECK(input >= -1 && input < App_Common::inputsCount);
        FUZZ_CHECK(pin >= -128 && pin <= 127);
    }
    return 0;
}
