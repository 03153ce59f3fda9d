#pragma once

#include <QObject>

class QSocketNotifier;

// Logout, shutdown and `kill` ask a POSIX process to end with SIGTERM, SIGHUP or SIGINT; by
// default those end it on the spot, skipping what closing the window does (telling the gun
// that the app leaves). While one of these lives, the signals become `quitRequested` on the
// GUI thread: the handler only writes the signal's number into a pipe, which a socket
// notifier reads. Where there are no such signals (Windows) it never fires: the session
// manager's commit request is the way there.
class AppQuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit AppQuitSignals(QObject *parent = nullptr);
    ~AppQuitSignals() override;

    // The signals are caught (false where the pipe or a handler could not be had).
    bool isActive() const { return active; }

signals:
    // Each time a signal arrives; `count` is 1 for the first, 2 for the second, ...
    void quitRequested(int signalNumber, int count);

private:
    void readPipe();

    QSocketNotifier *notifier = nullptr;
    bool active = false;
    int received = 0;
};
