#pragma once
// What a user can do with the app: look at the windows on screen and click or type into what
// is shown there. Widgets are found only among visible ones, by their text, object name or
// accessible name (what a screen reader says); nothing here calls a slot or touches the model.
//
// Each action returns false (and says why on the test log) when a user could not do it: the
// widget is hidden, disabled, covered by a scroll area's edge, or the item is not listed.

#include <QApplication>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QComboBox;

namespace User {

// Visible top-level windows, the active modal one (if any) first.
QList<QWidget *> windows();

// Every visible widget of type T, in any visible window (or below `root`), that `match` accepts.
template <typename T>
QList<T *> visibleWidgets(const std::function<bool(T *)> &match = {}, QWidget *root = nullptr)
{
    QList<T *> found;
    const QList<QWidget *> roots = root ? QList<QWidget *>{root} : windows();
    for (QWidget *top : roots) {
        QList<T *> candidates = top->findChildren<T *>();
        if (auto *self = qobject_cast<T *>(top))
            candidates.prepend(self);
        for (T *w : std::as_const(candidates))
            if (w->isVisible() && (!match || match(w)))
                found.append(w);
    }
    return found;
}

// The visible button whose text is `text` (mnemonic '&' ignored); null when none or several.
QAbstractButton *button(const QString &text, QWidget *root = nullptr);
// The visible widget with this object name (the first one found), or null.
QWidget *named(const QString &objectName, QWidget *root = nullptr);
// The visible combo box with this accessible name, or null.
QComboBox *comboBox(const QString &accessibleName, QWidget *root = nullptr);
// The visible window whose title starts with `title`, or null.
QWidget *window(const QString &title);

// Scrolls every scroll area around `w` so that it is in view (as a user would with the wheel);
// false when it still is not.
bool reveal(QWidget *w);
// A left click in the middle of `w` (on the indicator of a check or radio button).
bool click(QWidget *w);
// Opens the combo box's list with a click, walks to `itemText` with the arrow keys and takes
// it with Enter. True when the box then shows that item.
bool choose(QComboBox *box, const QString &itemText);

// The texts a user can read right now: labels, buttons, the status bar's message.
QStringList visibleTexts(QWidget *root = nullptr);
// Whether any visible text contains `part`.
bool sees(const QString &part, QWidget *root = nullptr);

} // namespace User
