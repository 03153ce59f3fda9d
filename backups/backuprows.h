#pragma once
// The rows of the backups list kept in step with a gun's backups (newest first) by difference:
// a row is added, removed or filled again in place, the list is never rebuilt, and a big change
// (the first look at a folder of thousands) is spread over the turns of the event loop, a slice
// each, so that the window never freezes. Each row holds its file's path in Qt::UserRole.

#include "backupstore.h"

#include <QObject>
#include <QTimer>

class QTreeWidget;
class QTreeWidgetItem;

class BackupRows : public QObject
{
    Q_OBJECT

public:
    // Rows added, removed or filled again in one turn of the event loop (a few ms).
    static constexpr int rowsPerTurn = 200;
    // Rows found unchanged that cost as much as one changed.
    static constexpr int unchangedPerRow = 16;

    explicit BackupRows(QTreeWidget *list);

    // Shows `files` (a gun's backups, newest first): all of it now when `now`, else a slice
    // now and the rest over the next turns.
    void show(const BackupFiles &files, bool now);
    // No rows, at once (another gun's backups).
    void clear();
    // What the row of `item` shows (nullptr for none).
    const BackupFile *fileOf(const QTreeWidgetItem *item) const;

signals:
    // The current row is another one, or shows another file now.
    void currentChanged();

private:
    void advance(int budget);

    QTreeWidget *list;
    BackupFiles target;
    // Where the last slice stopped: rows [0, row) show target [0, next).
    int row = 0;
    int next = 0;
    KnownFiles shown; // what each row shows, by path
    QTimer step;
};
