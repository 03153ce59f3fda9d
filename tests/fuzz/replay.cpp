// Runs a fuzz target over the files it is given (or the files in the folders it is given), as
// libFuzzer would run one input, without libFuzzer: the normal compiler builds it.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "testmain.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
#ifdef ZELTA_FUZZ_INITIALIZE // the target has an LLVMFuzzerInitialize
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
#endif

namespace {
// A replay fails on any Qt warning, as the test programs do (tests/support/testmain.h); the
// target's own quieter handler is for the fuzzer's speed, not for the replay.
int unexpectedWarnings = 0;

void countUnexpectedWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return;
    if (type == QtWarningMsg && ZeltaTest::isPlatformNote(message))
        return;
    ++unexpectedWarnings;
    std::fprintf(stderr, "Qt warning: %s\n", qPrintable(message));
}
} // namespace

int main(int argc, char **argv)
{
#ifdef ZELTA_FUZZ_INITIALIZE
    LLVMFuzzerInitialize(&argc, &argv);
#endif
    qInstallMessageHandler(countUnexpectedWarnings);
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            const QDir dir(path);
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
                files.append(dir.filePath(name));
        } else {
            files.append(path);
        }
    }
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: %s corpus-folder-or-file...\n", argv[0]);
        return 2;
    }
    for (const QString &path : std::as_const(files)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray input = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()),
                               size_t(input.size()));
    }
    std::printf("%lld inputs replayed\n", static_cast<long long>(files.size()));
    return unexpectedWarnings == 0 ? 0 : 1;
}
