#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One copy of the app per user: a later start hands its file (if any) to the copy that runs
// and ends, and the running copy shows its window. The channel is a local socket that only
// this user may reach (in the user's runtime folder on Linux, a per-user pipe on Windows).
class AppSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit AppSingleInstance(const QString &name = defaultName(), QObject *parent = nullptr);
    ~AppSingleInstance() override;

    // Asks the running copy to show its window and open `file` (empty: nothing to open).
    // True when it answered; false when no copy runs (or it did not answer in time).
    bool handOver(const QString &file, int timeoutMs = 3000);
    // Answers later starts from now on. A channel left behind by a copy that crashed is
    // taken over.
    bool listen();

    static QString defaultName();

signals:
    // Another start asked for the window; `file` is the file it was given, or empty.
    void startedAgain(const QString &file);

private:
    void answer();

    QString name;
    QLocalServer *server = nullptr;
};
