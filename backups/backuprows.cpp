#include "backuprows.h"

#include <QHash>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <limits>

namespace {

QString whenText(const ConfigSnapshot &s)
{
    return s.taken.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString takenOnText(const BackupEntry &e)
{
    // A kept backup is the state a later save replaced; it may itself come from a save.
    const QString origin = ConfigSnapshot::originLabel(e.snapshot.origin);
    if (!e.keep)
        return origin;
    return origin + (e.snapshot.origin == ConfigSnapshot::Origin::Save
                         ? QStringLiteral(" · estado previo a otro guardado")
                         : QStringLiteral(" · estado previo a un guardado"));
}

void fill(QTreeWidgetItem *item, const BackupEntry &e)
{
    item->setData(0, Qt::UserRole, e.path);
    const bool readable = e.reason.isEmpty();
    item->setText(0, readable ? whenText(e.snapshot) : QStringLiteral("(archivo dañado)"));
    item->setToolTip(0, e.reason);
    item->setText(1, readable ? takenOnText(e) : QString());
    item->setText(2, readable ? QString::fromLatin1(e.snapshot.firmware) : QString());
    item->setText(3, readable ? QString::fromLatin1(e.snapshot.board) : QString());
}

// The list sizes its columns to their contents, measuring up to a thousand rows each time rows
// come or go; the texts repeat (one firmware, a few origins), so each is measured once.
class SizeOnce : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (option.font != font || option.fontMetrics.height() != fontHeight) {
            sizes.clear();
            font = option.font;
            fontHeight = option.fontMetrics.height();
        }
        const QString key = QString::number(index.column()) + QLatin1Char('\n') +
                            index.data(Qt::DisplayRole).toString();
        auto it = sizes.constFind(key);
        if (it == sizes.constEnd())
            it = sizes.insert(key, QStyledItemDelegate::sizeHint(option, index));
        return *it;
    }

private:
    mutable QHash<QString, QSize> sizes;
    mutable QFont font;
    mutable int fontHeight = -1;
};

QString pathOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

} // namespace

BackupRows::BackupRows(QTreeWidget *rowList) : QObject(rowList), list(rowList)
{
    // Every row has the same look (text only, one font): equal texts are equal sizes.
    list->setItemDelegate(new SizeOnce(list));
    step.setSingleShot(true);
    step.setInterval(0);
    connect(&step, &QTimer::timeout, this, [this] { advance(rowsPerTurn); });
}

void BackupRows::show(const BackupFiles &files, bool now)
{
    target = files;
    row = 0;
    next = 0;
    advance(now ? std::numeric_limits<int>::max() : rowsPerTurn);
}

void BackupRows::clear()
{
    step.stop();
    target.clear();
    shown.clear();
    row = next = 0;
    const bool had = list->currentItem();
    {
        const QSignalBlocker quiet(list);
        list->clear();
    }
    if (had)
        emit currentChanged();
}

const BackupFile *BackupRows::fileOf(const QTreeWidgetItem *item) const
{
    const auto it = shown.constFind(pathOf(item));
    return it == shown.constEnd() ? nullptr : &*it;
}

void BackupRows::advance(int budget)
{
    QTreeWidgetItem *const before = list->currentItem();
    bool lost = false;    // the current row went with its file
    bool changed = false; // the current row shows another file
    int unchanged = 0;
    {
        const QSignalBlocker quiet(list);
        // Both sides are sorted newest first, so one walk down them finds every difference.
        while (budget > 0) {
            QTreeWidgetItem *item = list->topLevelItem(row);
            if (!item && next == target.size())
                break;
            const QString path = pathOf(item);
            if (item && (next == target.size() || path > target.at(next).entry.path)) {
                // No longer in the folder.
                lost = lost || item == before;
                shown.remove(path);
                delete item;
                --budget;
                continue;
            }
            if (!item || path < target.at(next).entry.path) {
                // New in the folder: the run of them above this row, added at once.
                QList<QTreeWidgetItem *> run;
                for (; next < target.size() && budget > 0 &&
                       (!item || target.at(next).entry.path > path);
                     ++next, --budget) {
                    auto *added = new QTreeWidgetItem;
                    fill(added, target.at(next).entry);
                    shown.insert(target.at(next).entry.path, target.at(next));
                    run.append(added);
                }
                list->insertTopLevelItems(row, run);
                row += int(run.size());
                continue;
            }
            // The same file: filled again only when it changed on disk.
            BackupFile &was = shown[path];
            if (!was.sameFile(target.at(next))) {
                was = target.at(next);
                fill(item, was.entry);
                changed = changed || item == before;
                --budget;
            } else if (++unchanged % unchangedPerRow == 0) {
                --budget; // walking past rows costs little, but tens of thousands add up
            }
            ++row;
            ++next;
        }
        if ((lost || !list->currentItem()) && list->topLevelItemCount() > 0)
            list->setCurrentItem(list->topLevelItem(0));
    }
    if (budget == 0)
        step.start();
    if (lost || changed || list->currentItem() != before)
        emit currentChanged();
}
