#pragma once
// Tells whether another copy of the app is running (a likely holder of the gun's port). Each
// copy holds one of a few lock files in the user's runtime folder; the others it finds locked
// belong to copies still running (a crashed copy's lock is taken over).

#include <QObject>
#include <QString>

#include <memory>

class QLockFile;

class AppInstances : public QObject
{
public:
    explicit AppInstances(const QString &folder = defaultFolder(), QObject *parent = nullptr);
    ~AppInstances() override;

    // Takes a free slot for this copy; false when every slot is held.
    bool claim();
    // Copies other than this one that hold a slot.
    int othersRunning() const;

    // $XDG_RUNTIME_DIR where it is set, else the temporary folder (per user on Windows).
    static QString defaultFolder();
    static constexpr int slotCount = 8;

private:
    QString slotPath(int slot) const;

    QString folder;
    std::unique_ptr<QLockFile> mine;
    int mySlot = -1;
};
