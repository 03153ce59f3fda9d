// The live-message decoder of the main window, fed whole messages exactly as its readyRead
// slot cuts them out of the bytes, with or without a calibration window of each mode open.
// Whatever the payloads, nothing crashes and no message reads past its bytes (the sanitizers
// watch); message boxes that turn up are closed at once.
#include "appcaliwindow.h"
#include "fuzzcheck.h"
#include "guiwindow.h"
#include "windowdriver.h"

#include <QApplication>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace {
constexpr quint8 msgAccessories = 0x98;

guiWindow *window = nullptr;

void closeModals()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        modal->close();
}

// Context 0: no calibration window; 1-3: one open in mode 0 (calibration), 1 or 2.
void openCaliWindow(int context)
{
    const int mode = context - 1;
    const WindowDriver d(window);
    if (context == 0) {
        if (d.caliWindow())
            emit d.caliWindow()->WindowExiting(d.caliWindow()->mode);
    } else if (!d.caliWindow() || d.caliWindow()->mode != mode) {
        d.NewCaliWindow(mode);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// The application and the window live until the process ends: destroying them at exit,
// after other static objects, is not safe.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's warnings on every window would cost more than the decoding.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    static int qtArgc = 1;
    static char qtName[] = "fuzz_livemessages";
    static char *qtArgv[] = {qtName, nullptr};
    auto *app = new QApplication(qtArgc, qtArgv);
    window = new guiWindow;
    WindowDriver(window).aliveTimer().stop();
    auto *modals = new QTimer(app);
    QObject::connect(modals, &QTimer::timeout, closeModals);
    modals->start(0);
    return 0;
}

// First byte: the calibration window (0-3, see above); then the bytes from the gun.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    openCaliWindow(data[0] % 4);
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    qsizetype at = 0;
    const WindowDriver d(window);
    while (at < stream.size()) {
        const quint8 kind = quint8(stream.at(at));
        const bool calibrating = d.caliWindow() && d.caliWindow()->mode == 0;
        const int length = WindowDriver::LiveMessageLength(kind, calibrating);
        FUZZ_CHECK(length >= 1);
        // An accessory status that never completes is dropped; any other message waits whole.
        if (stream.size() - at < length) {
            if (kind == msgAccessories)
                at = stream.size();
            break;
        }
        d.LiveMessageHandle(stream.mid(at, length));
        at += length;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
