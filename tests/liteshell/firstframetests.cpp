// The app's start: the main window shows its home page first and builds the tab pages right
// after that first frame, or as soon as something needs them, and ends up exactly as a window
// built whole at once.
#include "liteshelltests.h"
#include "testmain.h"

#include "connectedgun.h"
#include "handlersbyname.h"
#include "litehome.h"
#include "litepagedialog.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace {
int pages(const guiWindow &w)
{
    return w.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->count();
}

QStringList menuTexts(const guiWindow &w)
{
    QStringList out;
    for (QMenu *menu : w.menuBar()->findChildren<QMenu *>())
        for (QAction *a : menu->actions())
            out << menu->title() + QLatin1Char('/') + (a->isSeparator() ? "---" : a->text());
    return out;
}

// The widgets the window owns, by class and name, in the order of the tree.
QStringList widgetTree(const guiWindow &w)
{
    QStringList out;
    for (const QObject *o : w.findChildren<QObject *>())
        out << QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') +
                   o->objectName();
    out.sort();
    return out;
}
} // namespace

class FirstFrameTests : public QObject
{
    Q_OBJECT

private slots:
    // The first frame is the home page as a window built whole shows it, pixel for pixel.
    void firstFrameIsTheWholeWindowsHomePage()
    {
        guiWindow whole(nullptr, guiWindow::PagesWhen::now);
        guiWindow later(nullptr, guiWindow::PagesWhen::afterFirstFrame);
        QCOMPARE(pages(whole), 5);
        QCOMPARE(pages(later), 0);
        QCOMPARE(later.size(), whole.size());
        const QImage wholeFrame = whole.grab().toImage();
        const QImage laterFrame = later.grab().toImage();
        QCOMPARE(laterFrame.size(), wholeFrame.size());
        QVERIFY(laterFrame == wholeFrame);
    }

    // Shown, the window builds its pages right after its first frame, and then has every
    // object, menu entry and handler of a window built whole.
    void pagesFollowTheFirstFrame()
    {
        guiWindow whole(nullptr, guiWindow::PagesWhen::now);
        guiWindow later(nullptr, guiWindow::PagesWhen::afterFirstFrame);
        later.show();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QTRY_COMPARE(pages(later), 5);
        QCOMPARE(widgetTree(later), widgetTree(whole));
        QCOMPARE(menuTexts(later), menuTexts(whole));
        QCOMPARE(HandlersByName::unmatched(&later, &later), QList<QByteArray>());
        QCOMPARE(HandlersByName::unmatched(&whole, &whole), QList<QByteArray>());
    }

    // Each handler is connected, whether its object came with the frame or with the pages
    // (connecting the pair again with the toolkit's unique flag fails when it is).
    void handlersAreConnected_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("frame: device selector")
            << "comPortSelector" << QByteArray("currentTextChanged(QString)");
        QTest::newRow("frame: tab widget") << "tabWidget" << QByteArray("currentChanged(int)");
        QTest::newRow("pages: name field")
            << "productNameInput" << QByteArray("textEdited(QString)");
        QTest::newRow("pages: rumble strength")
            << "rumbleIntensityBox" << QByteArray("valueChanged(int)");
    }
    void handlersAreConnected()
    {
        QFETCH(QString, object);
        QFETCH(QByteArray, signal);
        guiWindow later(nullptr, guiWindow::PagesWhen::afterFirstFrame);
        later.show();
        QTRY_COMPARE(pages(later), 5);
        QObject *sender = later.findChild<QObject *>(object);
        QVERIFY(sender);
        const QMetaMethod emitted =
            sender->metaObject()->method(sender->metaObject()->indexOfSignal(signal));
        const QMetaMethod handler = later.metaObject()->method(
            later.metaObject()->indexOfSlot("on_" + object.toLatin1() + '_' + signal));
        QVERIFY(emitted.isValid() && handler.isValid());
        QVERIFY(!QObject::connect(sender, emitted, &later, handler, Qt::UniqueConnection));
    }

    // Whatever reaches into the pages before the first frame builds them: a gun found by the
    // first scan, a menu, a tile.
    void aGunBeforeTheFirstFrameFillsThePages()
    {
        SimConfig cfg = SimConfig::defaults();
        cfg.productId = 7;
        cfg.productName = "PRIMER CUADRO";
        SimGun gun(cfg);
        qputenv("ZELTA_SIM_PORTS", gun.devicePath().toLocal8Bit());
        guiWindow later(nullptr, guiWindow::PagesWhen::afterFirstFrame);
        // Listed, the gun is not chosen yet: the pages wait.
        auto *selector = later.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
        QVERIFY(
            rescanUntil(later, [&] { return deviceEntryIndex(selector, gun.devicePath()) > 0; }));
        QCOMPARE(pages(later), 0);
        QVERIFY(connectWindowTo(later, gun.devicePath()));
        qunsetenv("ZELTA_SIM_PORTS");
        QCOMPARE(pages(later), 5);
        QCOMPARE(later.findChild<QLineEdit *>(QStringLiteral("productNameInput"))->text(),
                 QStringLiteral("PRIMER CUADRO"));
        QCOMPARE(later.findChild<QSpinBox *>(QStringLiteral("productIdInput"))->value(), 7);
    }

    void aMenuBeforeTheFirstFrameBuildsThePages()
    {
        guiWindow later(nullptr, guiWindow::PagesWhen::afterFirstFrame);
        QMenu *help = later.findChild<QMenu *>(QStringLiteral("menuHelp"));
        QVERIFY(help);
        QMetaObject::invokeMethod(help, "aboutToShow");
        QCOMPARE(pages(later), 5);
    }

    void aPageRequestedBeforeTheFirstFrameBuildsThePages()
    {
        guiWindow later(nullptr, guiWindow::PagesWhen::afterFirstFrame);
        const WindowDriver d(later);
        emit d.liteHome()->pageRequested(1);
        QCOMPARE(pages(later), 5);
        QVERIFY(d.litePages()->isVisible());
        QCOMPARE(later.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->currentIndex(), 1);
        d.litePages()->hide();
    }
};

int runFirstFrameTests(int argc, char **argv)
{
    FirstFrameTests tests;
    return ZeltaTest::exec(&tests, argc, argv);
}

#include "firstframetests.moc"
