/*
 * Plays the user's part in a test: it finds widgets on screen and drives them with synthetic mouse
 * and key events. Without a root, lookups start from windows(), directly or by way of
 * visibleWidgets(), and give null when nothing matches; click() and choose() take that null and
 * return false. The actions build on each other: choose() opens its list through click(), and
 * click() scrolls through reveal() before it presses. No state is kept between calls, so each one
 * looks at the screen afresh.
 */
#include "userhands.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <QTextDocumentFragment>

namespace User {

namespace {

QString describe(const QWidget *w)
{
    QString what = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        what += QLatin1Char('#') + w->objectName();
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        what += QStringLiteral(" \"%1\"").arg(b->text());
    else if (!w->accessibleName().isEmpty())
        what += QStringLiteral(" \"%1\"").arg(w->accessibleName());
    return what;
}

bool refuse(const QWidget *w, const char *why)
{
    qWarning("User: cannot use %s: %s", qPrintable(describe(w)), why);
    return false;
}

QString plain(const QString &text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Of several matches, the one in the active window; null when that does not settle it.
template <typename T> T *single(const QList<T *> &found, const QString &what)
{
    if (found.size() == 1)
        return found.first();
    // No match comes through here as well: `active` stays empty and null is returned without a
    // warning, which is kept for two or more matches.
    QList<T *> active;
    for (T *w : found)
        if (w->window() == QApplication::activeWindow())
            active.append(w);
    if (active.size() == 1)
        return active.first();
    if (found.size() > 1)
        qWarning("User: %lld visible widgets match %s", qlonglong(found.size()), qPrintable(what));
    return nullptr;
}

} // namespace

QList<QWidget *> windows()
{
    QList<QWidget *> shown;
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible())
        shown.append(modal);
    const QList<QWidget *> tops = QApplication::topLevelWidgets();
    // The modal window is already in the list, so it is passed over; minimised windows are tested
    // for because isVisible() is still true for them.
    for (QWidget *w : tops)
        if (w != modal && w->isVisible() && !w->isMinimized())
            shown.append(w);
    return shown;
}

QAbstractButton *button(const QString &text, QWidget *root)
{
    return single(
        visibleWidgets<QAbstractButton>(
            [&](QAbstractButton *b) { return b->text().remove(QLatin1Char('&')) == text; }, root),
        text);
}

QWidget *named(const QString &objectName, QWidget *root)
{
    const QList<QWidget *> found =
        visibleWidgets<QWidget>([&](QWidget *w) { return w->objectName() == objectName; }, root);
    return found.isEmpty() ? nullptr : found.first();
}

QComboBox *comboBox(const QString &accessibleName, QWidget *root)
{
    return single(visibleWidgets<QComboBox>(
                      [&](QComboBox *b) { return b->accessibleName() == accessibleName; }, root),
                  accessibleName);
}

QWidget *window(const QString &title)
{
    // windows() puts the active modal window first, so it wins when several titles share the
    // prefix.
    for (QWidget *w : windows())
        if (w->windowTitle().startsWith(title))
            return w;
    return nullptr;
}

bool reveal(QWidget *w)
{
    // Scroll areas can be nested, so the walk goes on to the top instead of stopping at the first
    // one.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p))
            area->ensureWidgetVisible(w);
    return !w->visibleRegion().isEmpty();
}

bool click(QWidget *w)
{
    if (!w)
        return false;
    if (!w->isVisible())
        return refuse(w, "not shown");
    if (!w->isEnabled())
        return refuse(w, "disabled");
    if (!reveal(w))
        return refuse(w, "out of view");
    // A check or radio button reacts to its indicator and text, not to its empty stretch.
    const bool indicator = qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w);
    // With a width of 200 the click lands at x = 10; with 12, half the width gives x = 6, still
    // inside.
    const QPoint at =
        indicator ? QPoint(qMin(10, w->width() / 2), w->height() / 2) : w->rect().center();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

bool choose(QComboBox *box, const QString &itemText)
{
    if (!box)
        return false;
    const int wanted = box->findText(itemText, Qt::MatchExactly);
    if (wanted < 0) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        qWarning("User: \"%s\" is not among %s", qPrintable(itemText),
                 qPrintable(items.join(QStringLiteral(" | "))));
        return false;
    }
    // Already chosen: the list stays closed and no key is sent.
    if (box->currentIndex() == wanted)
        return true;
    if (!click(box))
        return false;
    QAbstractItemView *list = box->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }, 5000))
        return refuse(box, "its list did not open");
    // From row 0 to row 3 this sends Down three times. The step limit of count() + 1 presses ends
    // the walk when the keys do not bring the list to the wanted row.
    for (int step = 0; step <= box->count() && list->currentIndex().row() != wanted; ++step)
        QTest::keyClick(list, list->currentIndex().row() < wanted ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    return box->currentIndex() == wanted;
}

QStringList visibleTexts(QWidget *root)
{
    QStringList texts;
    for (QLabel *l : visibleWidgets<QLabel>({}, root))
        texts << plain(l->text());
    for (QAbstractButton *b : visibleWidgets<QAbstractButton>({}, root))
        texts << b->text();
    for (QGroupBox *g : visibleWidgets<QGroupBox>({}, root))
        texts << g->title();
    for (QStatusBar *s : visibleWidgets<QStatusBar>({}, root))
        texts << s->currentMessage();
    // A null QString equals an empty one, so this drops both.
    texts.removeAll(QString());
    return texts;
}

bool sees(const QString &part, QWidget *root)
{
    const QStringList texts = visibleTexts(root);
    for (const QString &t : texts)
        if (t.contains(part))
            return true;
    return false;
}

} // namespace User
