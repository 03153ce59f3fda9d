// The open diagnosis window follows the port list without building itself again: its rows are
// updated in place and must end as a window opened afresh on the same ports would show them;
// notices that did not change stay (with their buttons). Who holds several ports is found in
// one look at the processes, and the ports may be tried side by side. In the main window, the
// doctor lists what the background scan listed and takes the port holders it found, and
// «Actualizar» has the ports listed again.
#include "connectwindow.h"
#include "doctorfixture.h"
#include "doctortests.h"

#include "appdiagnosiswindow.h"
#include "portholders.h"
#include "portsource.h"
#include "terminalprogram.h"
#include "testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Feeds AppDiagnosisWindow port lists, probe answers and port holders through the callbacks of
// DoctorSources, and checks its table, notices and report as these change. Where the sources are
// fakes, the callbacks read local variables: a test changes the variable, then calls
// portsChanged() to play a scan or refresh() to play the user asking. Those variables are declared
// before the window because it reads them for as long as it lives. Other tests use simulated guns,
// the picocom program if installed, or a whole guiWindow whose background scan feeds the doctor.
PortInfo fakeGun(int n)
{
    PortInfo p;
    p.portName = p.systemLocation = QStringLiteral("/dev/ttyFAKE%1").arg(n);
    p.description = QStringLiteral("ZELTA");
    p.hasVendor = p.hasProduct = true;
    p.vendorId = PortSources::gunVendorId;
    p.productId = quint16(n);
    p.productName = QStringLiteral("ZELTA P%1").arg(n);
    return p;
}

// A device that is not a gun: its row must read «Otro dispositivo». The number n changes only the
// location, so two of these share the same vendor and product.
PortInfo fakeArduino(int n)
{
    PortInfo p;
    p.portName = p.systemLocation = QStringLiteral("/dev/ttyFAKEACM%1").arg(n);
    p.description = QStringLiteral("Arduino Uno");
    p.hasVendor = p.hasProduct = true;
    p.vendorId = 0x2341;
    p.productId = 0x0043;
    return p;
}

// What the probe answers, the same from any thread.
struct Answers
{
    // Locations answered as Busy; any other location is Free. A test replaces the set before the
    // call that should see the new answers.
    QSet<QString> busy;
    // Mutable, like tries, because the window's sources reach this object through a pointer to
    // const, yet each probe must lock and count.
    mutable QMutex lock;
    mutable QHash<QString, int> tries;

    // The lock covers both the count and the lookup. With side by side probing, two threads could
    // otherwise insert into tries at once and corrupt the hash.
    ProbeResult operator()(const PortInfo &port) const
    {
        QMutexLocker hold(&lock);
        ++tries[port.systemLocation];
        return busy.contains(port.systemLocation) ? ProbeResult::Busy : ProbeResult::Free;
    }
};

// What the system has at the moment, as the window is told. The sources keep a pointer to it, so
// assigning a new value changes what the next scan or refresh sees. An empty connected means that
// the app has no gun connected.
struct Listed
{
    QList<PortInfo> ports;
    QString connected;
};

// The callbacks capture the pointers, not copies, so both objects must outlive every window built
// from the result. The scannedHolders callback is left unset here; the test about holders found by
// a scan sets its own.
DoctorSources sourcesFor(const Listed *listed, const Answers *answers, bool sideBySide)
{
    DoctorSources sources;
    sources.ports = [listed] {
        return listed->ports;
    };
    sources.probe = [answers](const PortInfo &port) {
        return (*answers)(port);
    };
    // Tells the window whether it may call probe from other threads. Answers does its own locking,
    // so both settings must give the same results.
    sources.probeAnyThread = sideBySide;
    sources.volumes = [] {
        return QList<VolumeInfo>{};
    };
    sources.connectedPort = [listed] {
        return listed->connected;
    };
    return sources;
}

// Each port's location and description (a port's identity and what a scan may change).
QStringList described(const QList<PortInfo> &ports)
{
    QStringList lines;
    // One line reads "/dev/ttyFAKE1|ZELTA". A port whose description changed therefore counts as
    // different when the lists are compared, even though its location is the same.
    for (const PortInfo &port : ports)
        lines << port.systemLocation + QLatin1Char('|') + port.description;
    return lines;
}

// Every cell's text, and the state column's colour.
QStringList tableOf(const AppDiagnosisWindow &window)
{
    QStringList cells;
    const QTableWidget *table = window.portsTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList line;
        for (int column = 0; column < table->columnCount(); ++column)
            line << table->item(row, column)->text();
        // A cell with no colour of its own gives an invalid QVariant, written as "-". That way a
        // colour left over from a row's former device shows up as a difference even if the texts
        // match.
        const QVariant colour = table->item(row, 4)->data(Qt::ForegroundRole);
        line << (colour.isValid() ? colour.value<QBrush>().color().name() : QStringLiteral("-"));
        cells << line.join(QLatin1Char('|'));
    }
    return cells;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class RefreshTests : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheListInPlace_data()
    {
        QTest::addColumn<QList<PortInfo>>("before");
        QTest::addColumn<QList<PortInfo>>("after");
        QTest::addColumn<QStringList>("busyBefore");
        QTest::addColumn<QStringList>("busyAfter");
        QTest::addColumn<QString>("connectedAfter");
        QTest::addColumn<bool>("asked"); // «Actualizar» rather than a scan
        QTest::addColumn<bool>("sideBySide");

        const PortInfo g1 = fakeGun(1), g2 = fakeGun(2), g3 = fakeGun(3);
        const PortInfo other = fakeArduino(0);
        // Same location and identity as g1, but with a longer description, so the row must be
        // updated and its column widened without the port being tried again.
        PortInfo g1Renamed = g1;
        g1Renamed.description = QStringLiteral("ZELTA con una descripción bastante más larga");
        const QStringList none;
        const QString noGun;
        // Each of the ten cases is added twice, with the probes in turn and side by side, which
        // makes 20 runs. The suffix keeps the row names distinct.
        for (const bool sideBySide : {false, true}) {
            const QByteArray how = sideBySide ? " (side by side)" : "";
            // The explicit return type matters: without it the lambda would return QTestData by
            // value, which cannot be copied. The reference lets the columns be chained with <<.
            // The temporary name may die afterwards because newRow keeps its own copy.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(QByteArray(name + how).constData());
            };
            row("a port appears at the end")
                << QList<PortInfo>{g1, g2} << QList<PortInfo>{g1, g2, g3} << none << none << noGun
                << false << sideBySide;
            // The new gun is busy from the start and lands in the middle, so g3's row moves down
            // while g2 gets its first try.
            row("a port appears in between")
                << QList<PortInfo>{g1, g3} << QList<PortInfo>{g1, g2, g3} << none
                << QStringList{g2.systemLocation} << noGun << false << sideBySide;
            // Removing the middle device moves g2 from row 2 to row 1; its verdict has to move
            // with it.
            row("a port vanishes in between")
                << QList<PortInfo>{g1, other, g2} << QList<PortInfo>{g1, g2} << none << none
                << noGun << false << sideBySide;
            row("every port vanishes") << QList<PortInfo>{g1, g2} << QList<PortInfo>{} << none
                                       << none << noGun << false << sideBySide;
            // The list is the same on both sides and only the probe's answer differs, so this
            // change can be seen only by asking, not by a scan.
            row("a gun found busy when asked")
                << QList<PortInfo>{g1, g2} << QList<PortInfo>{g1, g2} << none
                << QStringList{g2.systemLocation} << noGun << true << sideBySide;
            row("a busy gun found free when asked")
                << QList<PortInfo>{g1, g2} << QList<PortInfo>{g1, g2}
                << QStringList{g1.systemLocation} << none << noGun << true << sideBySide;
            // The busy gun's row goes to a device whose state has no colour of its own.
            row("a busy gun's row taken by another device")
                << QList<PortInfo>{g1, other} << QList<PortInfo>{other}
                << QStringList{g1.systemLocation} << QStringList{g1.systemLocation} << noGun
                << false << sideBySide;
            // Here the gun's port belongs to the app itself, so the test makes no claim about how
            // often it was tried.
            row("a gun connected to the app")
                << QList<PortInfo>{g1, g2} << QList<PortInfo>{g1, g2} << none << none
                << g2.systemLocation << false << sideBySide;
            row("a description changes")
                << QList<PortInfo>{g1, g2} << QList<PortInfo>{g1Renamed, g2} << none << none
                << noGun << false << sideBySide;
            row("nothing changes")
                << QList<PortInfo>{g1, other} << QList<PortInfo>{g1, other}
                << QStringList{g1.systemLocation} << QStringList{g1.systemLocation} << noGun
                << false << sideBySide;
        }
    }

    void rowsFollowTheListInPlace()
    {
        QFETCH(QList<PortInfo>, before);
        QFETCH(QList<PortInfo>, after);
        QFETCH(QStringList, busyBefore);
        QFETCH(QStringList, busyAfter);
        QFETCH(QString, connectedAfter);
        QFETCH(bool, asked);
        QFETCH(bool, sideBySide);

        // The window opens with no gun connected; a connection, if the case has one, arrives with
        // the second list.
        Listed listed{before, QString()};
        Answers answers;
        answers.busy = QSet<QString>(busyBefore.begin(), busyBefore.end());
        AppDiagnosisWindow window(sourcesFor(&listed, &answers, sideBySide));
        QCOMPARE(window.portsTable->rowCount(), before.size());
        // Only the addresses are kept, to be compared later. They must not be followed after the
        // update, since rows may have been removed and their items deleted.
        QList<QTableWidgetItem *> itemsBefore;
        for (int row = 0; row < window.portsTable->rowCount(); ++row)
            for (int column = 0; column < window.portsTable->columnCount(); ++column)
                itemsBefore << window.portsTable->item(row, column);

        // Writes into the object that the window's sources point to, so the window sees the new
        // list at its next call without being given new sources.
        listed = {after, connectedAfter};
        answers.busy = QSet<QString>(busyAfter.begin(), busyAfter.end());
        if (asked)
            window.refresh();
        else
            window.portsChanged();

        // As a window opened now on the same ports shows them.
        Answers fresh;
        // The second window gets its own Answers, so that its opening tries are not added to the
        // counts checked below.
        fresh.busy = answers.busy;
        const AppDiagnosisWindow opened(sourcesFor(&listed, &fresh, sideBySide));
        QCOMPARE(tableOf(window), tableOf(opened));
        QCOMPARE(window.notices(), opened.notices());
        QCOMPARE(window.report(), opened.report());
        // Greater or equal rather than equal: after a long text goes, the updated window may keep
        // a column wider than a new window would make it, but must not cut a text.
        for (int column = 0; column < 4; ++column)
            QVERIFY(window.portsTable->columnWidth(column) >=
                    opened.portsTable->columnWidth(column));
        // Each gun was tried once when it came, and again only when asked.
        for (const PortInfo &port : std::as_const(after)) {
            // Other devices and the connected gun are left out of the count. When connectedAfter
            // is empty it matches no port, so every gun is checked.
            if (!PortSources::isGun(port) || port.systemLocation == connectedAfter)
                continue;
            const bool known = described(before).contains(described({port}).first());
            // Opening counts as one try. A gun in both lists has 1 after a scan and 2 after
            // «Actualizar»; a gun that came later has 1. The renamed gun does not match its old
            // line and so expects 1: its opening try, with none added for the new description.
            QCOMPARE(answers.tries.value(port.systemLocation), known ? (asked ? 2 : 1) : 1);
        }
        // With the same ports and no connection, the very same item objects must remain, even
        // where a verdict changed between free and busy. This is what tells an update in place
        // from a table filled again with equal texts.
        if (described(before) == described(after) && connectedAfter.isEmpty()) {
            QList<QTableWidgetItem *> itemsAfter;
            for (int row = 0; row < window.portsTable->rowCount(); ++row)
                for (int column = 0; column < window.portsTable->columnCount(); ++column)
                    itemsAfter << window.portsTable->item(row, column);
            QCOMPARE(itemsAfter, itemsBefore);
        }
    }

    void unchangedNoticesStayWithTheirButtons()
    {
        QList<PortInfo> listed{fakeGun(1)};
        // The probe callback reads this by reference, so assigning it changes the answer of the
        // next try.
        ProbeResult answer = ProbeResult::NoPermission;
        DoctorSources sources;
        sources.ports = [&] {
            return listed;
        };
        sources.probe = [&](const PortInfo &) {
            return answer;
        };
        sources.volumes = [] {
            return QList<VolumeInfo>{};
        };
        AppDiagnosisWindow window(sources);
        QCOMPARE(window.notices(), QStringList{"doctorNoPermission"});
        // QPointer becomes null when its widget is destroyed. It serves both to show that scans
        // keep the same widget and that the notice is really gone later.
        const QPointer<QWidget> notice =
            window.findChild<QWidget *>(QStringLiteral("doctorNoPermission"));
        QVERIFY(notice);

        window.portsChanged();
        window.portsChanged();
        QCOMPARE(window.notices(), QStringList{"doctorNoPermission"});
        QCOMPARE(window.findChild<QWidget *>(QStringLiteral("doctorNoPermission")), notice.data());
        // Cleared first, so that the text found afterwards can only come from this click and not
        // from an earlier test.
        QApplication::clipboard()->clear();
        notice->findChild<QPushButton *>()->click();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("sudo usermod -a -G dialout $USER"));

        // Asked again, the user may now open it: the notice goes.
        answer = ProbeResult::Free;
        // A scan would not try the known port again and would keep the old answer, so refresh() is
        // needed here.
        window.refresh();
        QCOMPARE(window.notices(), QStringList{"doctorAllGood"});
        // No event loop runs between the refresh and this check, so the notice must be deleted
        // during refresh() itself, not left for later.
        QVERIFY(!notice);

        // A second gun presenting the same identity: the clash takes «Todo en orden»'s place.
        listed.append(fakeGun(1));
        // Vendor, product and name stay those of fakeGun(1); only the location differs. The window
        // must see two ports with one identity, not the same port listed twice.
        listed.last().portName = listed.last().systemLocation = QStringLiteral("/dev/ttyFAKE9");
        window.portsChanged();
        QCOMPARE(window.notices(), QStringList{"doctorClash"});
    }

    void holdersOfSeveralPortsInOneLook()
    {
        if (!TerminalProgram::available())
            QSKIP("picocom is not installed (scripts/install-deps installs it)");
        auto held = gunPresenting(1, "ZELTA P1");
        auto free = gunPresenting(2, "ZELTA P2");
        QTemporaryDir folder;
        const QString link = folder.filePath(QStringLiteral("zelta-held"));
        // A second name for the same device. Looking for the holder by this path must lead to the
        // same process as the device's own path.
        QVERIFY(QFile::link(held->devicePath(), link));
        const QString gone = folder.filePath(QStringLiteral("zelta-gone"));
        TerminalProgram picocom(held->devicePath());
        // The program needs a moment to open the port after it starts, and looking earlier would
        // find nobody.
        QTRY_VERIFY(picocom.holds(held->devicePath()));

        const QHash<QString, PortHolders::Finding> found =
            PortHolders::findAll({held->devicePath(), free->devicePath(), link, gone});
        // Every path asked about gets its own entry, even the link and the missing one. This is
        // checked first because value() gives a default Finding for a key that is not there, which
        // would hide a missing entry.
        QCOMPARE(found.size(), 4);
        const QString named =
            QStringLiteral("picocom (PID %1) tiene abierto el puerto.").arg(picocom.pid());
        QCOMPARE(PortHolders::describe(found.value(held->devicePath())), named);
        QCOMPARE(PortHolders::describe(found.value(link)), named);
        QVERIFY(found.value(free->devicePath()).holders.isEmpty());
        QVERIFY(found.value(gone).holders.isEmpty());
        // A path that does not exist counts as a definite answer, with no holders, not as a
        // failure to find out.
        QVERIFY(found.value(gone).known);
        // One port asked alone is told the same.
        QCOMPARE(PortHolders::describe(PortHolders::find(held->devicePath())), named);
        QVERIFY(PortHolders::find(free->devicePath()).holders.isEmpty());
    }

    void scanHoldersAreTakenUntilAsked()
    {
        const PortInfo gun = fakeGun(1);
        PortHolders::Finding held;
        held.known = held.complete = true;
        held.holders = {{4321, QStringLiteral("minicom")}};
        // Counts how often the window takes the scan's findings, which tells a scan from a direct
        // look at the system: 0 after opening, 1 after portsChanged(), and still 1 after
        // refresh().
        int lookedUp = 0;
        DoctorSources sources;
        sources.ports = [&] {
            return QList<PortInfo>{gun};
        };
        // The port always answers Free, so «ZELTA ocupada» can come only from the holder that the
        // scan reports.
        sources.probe = [](const PortInfo &) {
            return ProbeResult::Free;
        };
        sources.volumes = [] {
            return QList<VolumeInfo>{};
        };
        sources.scannedHolders = [&] {
            ++lookedUp;
            return QHash<QString, PortHolders::Finding>{{gun.systemLocation, held}};
        };
        AppDiagnosisWindow window(sources);
        // Opening is asking: the system is looked at (nobody holds a port that is not there).
        QCOMPARE(lookedUp, 0);
        QCOMPARE(window.portsTable->item(0, 4)->text(), QStringLiteral("ZELTA"));
        // A scan tells what it found.
        window.portsChanged();
        QCOMPARE(lookedUp, 1);
        QCOMPARE(window.portsTable->item(0, 4)->text(), QStringLiteral("ZELTA ocupada"));
        QCOMPARE(window.notices(), QStringList{"doctorBusy"});
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("doctorBusy"))
                    ->findChild<QLabel *>()
                    ->text()
                    .contains(QStringLiteral("minicom (PID 4321)")));
        // Asking sets the scan's finding aside. Nothing on the system holds this made-up port, so
        // the verdict goes back to «ZELTA».
        window.refresh();
        QCOMPARE(lookedUp, 1);
        QCOMPARE(window.portsTable->item(0, 4)->text(), QStringLiteral("ZELTA"));
    }

    // The open doctor tells at the next scan that a terminal program took the gun, and that it
    // let it go (the scan looks for the holders on its own thread).
    void aProgramTakingTheGunShowsAtTheNextScan()
    {
        if (!TerminalProgram::available())
            QSKIP("picocom is not installed (scripts/install-deps installs it)");
        auto gun = gunPresenting(1, "ZELTA P1");
        const QString path = gun->devicePath();
        SimPortsEnv env(path);
        guiWindow w;
        const WindowDriver d(w);
        d.aliveTimer().stop();
        auto *selector = w.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
        QVERIFY(rescanUntil(w, [&] { return deviceEntryIndex(selector, path) > 0; }));
        d.DoctorOpen();
        AppDiagnosisWindow *doctor = d.doctorWindow();
        // Finds the row by location at each call, since rows may move between scans. It returns an
        // empty string if the gun is not listed, which matches neither expected verdict.
        const auto verdict = [doctor, path] {
            for (int row = 0; row < doctor->portsTable->rowCount(); ++row)
                if (doctor->portsTable->item(row, 0)->text() == path)
                    return doctor->portsTable->item(row, 4)->text();
            return QString();
        };
        QCOMPARE(verdict(), QStringLiteral("ZELTA"));
        {
            // The inner block bounds the program's life: the port has to be free again after the
            // closing brace, for the last wait to see «ZELTA».
            TerminalProgram picocom(path);
            QTRY_VERIFY(picocom.holds(path));
            QVERIFY(rescanUntil(w, [&] { return verdict() == QStringLiteral("ZELTA ocupada"); }));
            auto *notice = doctor->findChild<QWidget *>(QStringLiteral("doctorBusy"));
            QVERIFY(notice);
            QVERIFY(notice->findChild<QLabel *>()->text().contains(
                QStringLiteral("picocom (PID %1)").arg(picocom.pid())));
        }
        QVERIFY(rescanUntil(w, [&] { return verdict() == QStringLiteral("ZELTA"); }));
        QVERIFY(!doctor->notices().contains(QStringLiteral("doctorBusy")));
    }

    void doctorListsWhatTheScanListed()
    {
        auto gun = gunPresenting(1, "ZELTA P1");
        QList<PortInfo> listed{PortSources::simulatedPort(gun->devicePath()), fakeArduino(0)};
        // The port source may be called by the background scan while the test changes the list, so
        // both sides take this lock.
        QMutex lock;
        guiWindow w;
        const WindowDriver d(w);
        // With the periodic timer stopped, the last step can show that the button alone brings the
        // new gun into the table.
        d.aliveTimer().stop();
        d.serialPort().setPortSource([&] {
            QMutexLocker hold(&lock);
            return listed;
        });
        auto *selector = w.findChild<QComboBox *>(QStringLiteral("comPortSelector"));
        QVERIFY(rescanUntil(w, [&] { return deviceEntryIndex(selector, gun->devicePath()) > 0; }));
        // Waits until no scan is running, so the doctor opens on a finished list and no late
        // result changes the rows under the first check.
        QVERIFY(rescanUntil(w, [&] { return d.portScanFuture().isFinished(); }));
        d.DoctorOpen();
        AppDiagnosisWindow *doctor = d.doctorWindow();
        // Each line joins location and verdict, such as "/dev/ttyFAKEACM0 Otro dispositivo", so
        // one comparison covers order, presence and state.
        const auto rows = [doctor] {
            QStringList shown;
            for (int row = 0; row < doctor->portsTable->rowCount(); ++row)
                shown << doctor->portsTable->item(row, 0)->text() + QLatin1Char(' ') +
                             doctor->portsTable->item(row, 4)->text();
            return shown;
        };
        // The other device comes from the scan's list: the system has no such port.
        const QStringList both{gun->devicePath() + QStringLiteral(" ZELTA"),
                               fakeArduino(0).systemLocation + QStringLiteral(" Otro dispositivo")};
        QCOMPARE(rows(), both);

        // A scan that no longer lists it takes it off the open doctor.
        {
            // The lock is held only for this block. If it were still held during rescanUntil, the
            // scan would wait for it in the port source and the list would never arrive.
            QMutexLocker hold(&lock);
            listed.removeLast();
        }
        QVERIFY(rescanUntil(w, [&] { return rows().size() == 1; }));
        QCOMPARE(rows(), QStringList{both.first()});

        // «Actualizar» has the ports listed again: a gun plugged in meanwhile shows when that
        // listing ends, with no periodic scan.
        auto second = gunPresenting(2, "ZELTA P2");
        {
            QMutexLocker hold(&lock);
            listed.append(PortSources::simulatedPort(second->devicePath()));
        }
        QPushButton *refresh = nullptr;
        for (QPushButton *b : doctor->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Actualizar"))
                refresh = b;
        // Stays null if no button has that text, and the test stops here instead of clicking
        // through a null pointer.
        QVERIFY(refresh);
        refresh->click();
        // The new listing ends some time after the click, so the rows are polled. The parentheses
        // keep the macro from taking the comma inside the braces as a separator between its
        // arguments.
        QTRY_COMPARE(rows(),
                     (QStringList{both.first(), second->devicePath() + QStringLiteral(" ZELTA")}));
    }
};

int runRefreshTests(int argc, char **argv)
{
    RefreshTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "refreshtests.moc"
