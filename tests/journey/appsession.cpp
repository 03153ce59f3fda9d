/*
 * Runs one app session for a journey test: starts the substitute gun, publishes its port in an
 * environment variable, opens the main window, then acts on its widgets and reads them. start()
 * must come first, because the other non-static steps use the gun and window it creates. unplug()
 * and replug() change just the gun and the published port; the app learns of it by its own scan,
 * which waitForGunListed() waits out. answeringBoxes() arms a watch before running its action and
 * shares a BoxAnswering with it.
 */
#include "appsession.h"

#include "guiwindow.h"
#include "litepagedialog.h"
#include "modaldialogs.h"
#include "userhands.h"
#include "windowdriver.h"

#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <algorithm>

namespace {
const char kSimPorts[] = "ZELTA_SIM_PORTS";
const char kPageTitleEnd[] = " - Corvanta - Zelta Lightgun APP";

// The periodic scan runs every 5000 ms and its list shows one tick later.
constexpr int kScanWaitMs = 15000;

// Held by shared_ptr, since the watch can outlive the answeringBoxes() call that made it; alive
// then tells a late callback to do nothing.
struct BoxAnswering
{
    QList<QMessageBox::StandardButton> answers;
    QList<SeenBox> seen;
    QStatusBar *status = nullptr;
    bool alive = true;
};

void answerNextBox(const std::shared_ptr<BoxAnswering> &state)
{
    ModalDialogs::answerNextModal(
        [state](QWidget *modal) {
            if (!state->alive)
                return;
            auto *box = qobject_cast<QMessageBox *>(modal);
            // A dialog of another kind is closed without using up an answer, and the watch is
            // armed again for the expected box.
            if (!box) {
                qWarning("AppSession: an unexpected dialog \"%s\" was closed",
                         qPrintable(modal->windowTitle()));
                modal->close();
                answerNextBox(state);
                return;
            }
            // Recorded before the click, which closes the box. The new size also picks the answer:
            // with {Yes, Ok} the first box makes it 1 and takes answers.at(0), the second takes
            // answers.at(1) and ends the watch.
            state->seen.append({box->windowTitle(), box->text(), box->informativeText(),
                                state->status ? state->status->currentMessage() : QString()});
            const auto answer = state->answers.at(state->seen.size() - 1);
            if (QAbstractButton *b = box->button(answer))
                User::click(b);
            else
                box->reject();
            // The watch ends with the last expected box: a poll left running would keep every
            // later wait of the test busy until it gave up.
            if (state->seen.size() < state->answers.size())
                answerNextBox(state);
        },
        20000);
}
} // namespace

AppSession::AppSession() = default;

// Defined here because the header only forward-declares guiWindow, which unique_ptr must see whole
// to delete. The window goes before the gun it talks to.
AppSession::~AppSession()
{
    window.reset();
    gun.reset();
}

void AppSession::start(const SimConfig &gunConfig)
{
    gun = std::make_unique<SimGun>(gunConfig);
    plugPath = gun->devicePath();
    qputenv(kSimPorts, plugPath.toUtf8());
    window = std::make_unique<guiWindow>(nullptr);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("AppSession: the main window was not exposed");
}

void AppSession::unplug()
{
    // plugPath keeps the old port, so gunEntry() still names the entry that has to disappear.
    gun->unplug();
    qputenv(kSimPorts, QByteArray());
}

bool AppSession::replug()
{
    if (!gun->replug())
        return false;
    plugPath = gun->devicePath();
    qputenv(kSimPorts, plugPath.toUtf8());
    return true;
}

QString AppSession::gunEntry() const
{
    return plugPath + QStringLiteral(" (ZELTA simulada)");
}

QComboBox *AppSession::portSelector() const
{
    return qobject_cast<QComboBox *>(User::named(QStringLiteral("comPortSelector")));
}

bool AppSession::waitForGunListed(bool listed) const
{
    const QString entry = gunEntry();
    return QTest::qWaitFor(
        [&] {
            QComboBox *box = portSelector();
            // Index 0 is the selector's prompt and -1 means not found, so only an index above 0
            // counts as listed. A missing selector keeps the wait going for either value of
            // listed.
            return box && (box->findText(entry) > 0) == listed;
        },
        kScanWaitMs);
}

bool AppSession::tilesUnlocked() const
{
    const QList<QToolButton *> tiles = User::visibleWidgets<QToolButton>(
        [](QToolButton *t) { return t->objectName() == QStringLiteral("liteTile"); }, window.get());
    // The count matters: all_of is true for an empty list, so a hidden home page would otherwise
    // pass as unlocked.
    return tiles.size() == 6 &&
           std::all_of(tiles.cbegin(), tiles.cend(), [](QToolButton *t) { return t->isEnabled(); });
}

bool AppSession::pickGun()
{
    if (!User::choose(portSelector(), gunEntry()))
        return false;
    return QTest::qWaitFor([this] { return tilesUnlocked(); }, 2000);
}

QWidget *AppSession::openPage(const QString &tileText, const QString &title)
{
    if (!User::click(User::button(tileText, window.get())))
        return nullptr;
    const QString fullTitle = title + QString::fromUtf8(kPageTitleEnd);
    QWidget *page = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            page = User::window(fullTitle);
            return page != nullptr;
        },
        2000);
    return shown ? page : nullptr;
}

bool AppSession::closePage()
{
    QWidget *page = WindowDriver(window).litePages();
    // page is read again after the click, so the dialog has to be hidden by closing, not deleted.
    return User::click(User::button(QStringLiteral("Cerrar"), page)) &&
           QTest::qWaitFor([page] { return !page->isVisible(); }, 2000);
}

QPushButton *AppSession::pageSaveButton() const
{
    return WindowDriver(window).litePages()->saveButton;
}

QList<SeenBox> AppSession::answeringBoxes(const std::function<void()> &action,
                                          const QList<QMessageBox::StandardButton> &answers)
{
    auto state = std::make_shared<BoxAnswering>();
    state->answers = answers;
    // A static method has no session to ask, so the status bar is found through the top-level
    // windows.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *w = qobject_cast<guiWindow *>(top))
            state->status = w->statusBar();
    if (!answers.isEmpty())
        answerNextBox(state);
    action();
    state->alive = false;
    return state->seen;
}

QStringList AppSession::calibrationTexts(QWidget *caliWindow)
{
    QStringList texts;
    const QList<QGraphicsView *> views = User::visibleWidgets<QGraphicsView>({}, caliWindow);
    for (QGraphicsView *view : views) {
        if (!view->scene())
            continue;
        const QList<QGraphicsItem *> items = view->scene()->items(Qt::AscendingOrder);
        for (QGraphicsItem *item : items)
            if (auto *text = qgraphicsitem_cast<QGraphicsTextItem *>(item);
                text && text->isVisible() && !text->toPlainText().isEmpty())
                texts << text->toPlainText();
    }
    return texts;
}

QStringList AppSession::profileRowNumbers(QWidget *page, const QString &rowText)
{
    const QList<QRadioButton *> rows = User::visibleWidgets<QRadioButton>(
        [&](QRadioButton *r) { return r->text() == rowText; }, page);
    // No match or several leave the row ambiguous; the empty list then fails the caller's
    // comparison.
    if (rows.size() != 1)
        return {};
    QWidget *table = rows.first()->parentWidget();
    const QRect row = rows.first()->geometry();
    QList<QLabel *> cells = User::visibleWidgets<QLabel>(
        [&](QLabel *l) {
            // A label belongs to the row if it is a sibling of the radio button and its centre
            // lies within the button's height. A button at y 40 and 20 high spans 40 to 59, so a
            // centre at 50 counts and one at 60 does not. Sharing the parent makes the coordinates
            // comparable.
            const int y = l->geometry().center().y();
            return l->parentWidget() == table && y >= row.top() && y <= row.bottom();
        },
        table);
    std::sort(cells.begin(), cells.end(),
              [](QLabel *a, QLabel *b) { return a->geometry().x() < b->geometry().x(); });
    QStringList numbers;
    for (QLabel *cell : std::as_const(cells))
        numbers << QTextDocumentFragment::fromHtml(cell->text()).toPlainText();
    return numbers;
}

QString AppSession::status() const
{
    return window->statusBar()->currentMessage();
}
