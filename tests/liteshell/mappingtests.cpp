// The simplified button-mapping page: guide and rows, the more-inputs toggle, highlights
// that follow the mouse, the mirrored save button and the factory reset, down to what the
// substitute gun stores.
#include "liteshelltests.h"
#include "testmain.h"

#include "app_common.h"
#include "hoverevents.h"
#include "litefixture.h"
#include "modaldialogs.h"
#include "profilepic.h"
#include "zeltabuttonguide.h"

#include <QEnterEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <array>
#include <cstring>

namespace {
// Drives the mapping page through a window paired with a simulated gun, and compares three things:
// what the widgets show, the application's in-memory function table and the configuration the gun
// has committed. The hover tests send events or emit the guide's signals directly and need no
// connection, while the save test and the two reset tests that answer a question connect first.
// Answers to message boxes are armed before the action that opens the box. The factory table below
// is the expected value twice, once in the window after a reset and once on the gun after saving.
const QString kHighlight =
    QStringLiteral("QGroupBox { border: 2px solid #E8B008; background-color: "
                   "rgba(232,176,8,40); border-radius: 8px; }");
// The two captions differ only in the leading arrow. They are compared whole, double spaces
// included, so a change to the toggle's text has to be made here as well.
const QString kClosed = QStringLiteral("▸  Más entradas (Riroz Uvovu y accesorios)");
const QString kOpen = QStringLiteral("▾  Más entradas (Riroz Uvovu y accesorios)");

// The ZELTA's factory mapping as the gun stores it: (type, code) x 3 slots, buttons 0-12.
const std::array<std::array<quint8, 6>, 13> kFactory = {{
    {0, 1, 0, 1, 2, 9},
    {0, 2, 0, 2, 2, 8},
    {0, 4, 0, 4, 2, 4},
    {1, 0xFF, 1, 0xFF, 2, 11},
    {1, 0xFE, 1, 0xFE, 2, 10},
    {0, 8, 0, 8, 2, 0},
    {2, 15, 2, 15, 2, 15},
    {2, 16, 2, 16, 2, 16},
    {2, 17, 2, 17, 2, 17},
    {2, 18, 2, 18, 2, 18},
    {2, 3, 2, 3, 2, 3},
    {2, 4, 2, 4, 2, 4},
    {0, 2, 0, 2, 2, 8},
}};

// A row counts as highlighted when its style sheet equals kHighlight character for character, so a
// change of colour, border or even spacing in the page's sheet must be repeated in the constant.
// The row numbers come back in ascending order, which lets callers compare the list directly.
QList<int> highlightedRows(guiWindow &w)
{
    const WindowDriver d(w);
    QList<int> rows;
    for (int i = 0; i < d.btnFuncRows().size(); ++i)
        if (d.btnFuncRows().at(i)->styleSheet() == kHighlight)
            rows << i;
    return rows;
}

// Takes a deep copy of the raw bytes of the table's first row. A copy taken before an action
// therefore keeps the old values, and comparing it with a later one notices a change in any slot
// of any button.
QByteArray inputFuncRow()
{
    return QByteArray(reinterpret_cast<const char *>(App_Common::inputFuncTable[0]),
                      sizeof App_Common::inputFuncTable[0]);
}
} // namespace

// Each test makes its own LiteFixture, so window and gun start afresh. The App_Common table is
// shared by the whole process instead, which is why tests that expect it unchanged copy it after
// the fixture is built rather than assume its contents.
class MappingTests : public QObject
{
    Q_OBJECT

private slots:
    void pageShowsGuideAndFiveRows()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        QVERIFY(f.connect());
        // The tiles become enabled some time after the connection, hence the wait: click() on a
        // disabled button does nothing, and the page would stay closed.
        QTRY_VERIFY(f.allTilesEnabled());
        f.tile(1)->click();
        QVERIFY(d.litePages()->isVisible());
        QCOMPARE(d.litePages()->windowTitle(),
                 QStringLiteral("Mapeo de botones - Corvanta - Zelta Lightgun APP"));

        // The guide comes first with stretch 0 and the item after it has stretch 1, so between
        // these two the spare height goes to the lower one and the guide is not pulled apart.
        QCOMPARE(f.driver().find<QVBoxLayout>("verticalLayout_18")->indexOf(d.liteGuide()), 0);
        QCOMPARE(f.driver().find<QVBoxLayout>("verticalLayout_18")->stretch(0), 0);
        QCOMPARE(f.driver().find<QVBoxLayout>("verticalLayout_18")->stretch(1), 1);
        QVERIFY(d.liteGuide()->isVisible());
        QVERIFY(!f.driver().find<QGroupBox>("btnFuncDescBox")->isVisible());

        const QStringList labels = {"Gatillo",
                                    "Botón A  (azul izq.)",
                                    "Botón B  (rojo izq.)",
                                    "Start  (azul der.)",
                                    "Select  (rojo der.)",
                                    "Botón C"};
        for (int i = 0; i < d.btnFuncRows().size(); ++i) {
            // Rows 0 to 4 are visible while the toggle is closed. The label list has a sixth entry
            // because row 5, button C, must already carry its caption although it is still hidden.
            QCOMPARE(d.btnFuncRows().at(i)->isVisible(), i < 5);
            if (i < labels.size()) {
                // The caption has to be the first item of the row's layout; with another kind of
                // widget there the cast gives null and the next check stops the test.
                auto *label =
                    qobject_cast<QLabel *>(d.btnFuncRowLayouts().at(i)->itemAt(0)->widget());
                QVERIFY(label);
                QCOMPARE(label->text(), labels.at(i));
            }
        }
        QVERIFY(!f.driver().find<QGroupBox>("aStickFuncBox")->isVisible());
        QCOMPARE(d.liteMoreInputs()->text(), kClosed);
        QVERIFY(!d.liteMoreInputs()->isChecked());
        QCOMPARE(d.liteResetButton()->text(), QStringLiteral("Restablecer botones por defecto"));
        // The toggle line sits between the Select row and the button C row, reset at its right.
        const int selectAt =
            f.driver().find<QVBoxLayout>("btnFuncLayout")->indexOf(d.btnFuncRows().at(4));
        // The toggle line is a nested layout rather than a widget; layout() returns null for an
        // item that holds a widget.
        QLayout *line =
            f.driver().find<QVBoxLayout>("btnFuncLayout")->itemAt(selectAt + 1)->layout();
        QVERIFY(line);
        QCOMPARE(line->indexOf(d.liteMoreInputs()), 0);
        // Only the two ends of the line are fixed, so a spacer may stand between the buttons.
        QCOMPARE(line->indexOf(d.liteResetButton()), line->count() - 1);
        QCOMPARE(f.driver().find<QVBoxLayout>("btnFuncLayout")->indexOf(d.btnFuncRows().at(5)),
                 selectAt + 2);
        QVERIFY(d.liteMoreInputs()->geometry().right() < d.liteResetButton()->geometry().left());

        d.liteMoreInputs()->click();
        QCOMPARE(d.liteMoreInputs()->text(), kOpen);
        for (QGroupBox *row : d.btnFuncRows())
            QVERIFY(row->isVisible());
        QVERIFY(f.driver().find<QGroupBox>("aStickFuncBox")->isVisible());
        d.liteMoreInputs()->click();
        QCOMPARE(d.liteMoreInputs()->text(), kClosed);
        QVERIFY(!d.btnFuncRows().at(5)->isVisible());

        emit d.liteGuide()->hotspotClicked(1); // other spots leave the rows alone
        QVERIFY(!d.liteMoreInputs()->isChecked());
        emit d.liteGuide()->hotspotClicked(5); // the accessory connector opens them
        QVERIFY(d.liteMoreInputs()->isChecked());
        QVERIFY(d.btnFuncRows().at(12)->isVisible());
    }

    // Rows that belong to the accessory connector act as a group: entering row 6 lights spot 5 and
    // highlights rows 5 to 9, exactly as entering row 5 does. Row 4 lights its own spot and
    // highlights no row, and pedal row 10 has no spot at all.
    void rowHover_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QSet<int>>("spots");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("trigger") << 0 << QSet<int>{0} << QList<int>{};
        QTest::newRow("Select") << 4 << QSet<int>{4} << QList<int>{};
        QTest::newRow("D-pad up") << 6 << QSet<int>{5} << QList<int>{5, 6, 7, 8, 9};
        QTest::newRow("button C") << 5 << QSet<int>{5} << QList<int>{5, 6, 7, 8, 9};
        QTest::newRow("pedal") << 10 << QSet<int>{} << QList<int>{};
    }
    // The enter event goes straight to the row, so no cursor has to be moved. Both guide pictures
    // are checked because each keeps its own set of lit spots, and leaving must empty both sets as
    // well as the row highlights.
    void rowHover()
    {
        QFETCH(int, row);
        QFETCH(QSet<int>, spots);
        QFETCH(QList<int>, rows);
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        sendEnter(d.btnFuncRows().at(row));
        QCOMPARE(d.liteGuide()->leftPic->highlightIds(), spots);
        QCOMPARE(d.liteGuide()->rightPic->highlightIds(), spots);
        QCOMPARE(highlightedRows(w), rows);
        sendLeave(d.btnFuncRows().at(row));
        QVERIFY(d.liteGuide()->leftPic->highlightIds().isEmpty());
        QVERIFY(d.liteGuide()->rightPic->highlightIds().isEmpty());
        QVERIFY(highlightedRows(w).isEmpty());
    }

    // In this direction a plain spot does highlight its row: spot 1 gives row 1. Spot 5 gives the
    // whole group 5 to 9, while spot 6 and the value -1, no spot, give an empty list.
    void guideSpotsHighlightRows_data()
    {
        QTest::addColumn<int>("spot");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("A") << 1 << QList<int>{1};
        QTest::newRow("trigger") << 0 << QList<int>{0};
        QTest::newRow("connector") << 5 << QList<int>{5, 6, 7, 8, 9};
        QTest::newRow("reboot") << 6 << QList<int>{};
        QTest::newRow("none") << -1 << QList<int>{};
    }
    void guideSpotsHighlightRows()
    {
        QFETCH(int, spot);
        QFETCH(QList<int>, rows);
        LiteFixture f;
        // Another spot is hovered first so that a highlight left over from it would show up in the
        // result. This matters most for spot 6 and -1, where nothing may stay lit.
        emit f.driver().liteGuide()->hotspotHovered(3);
        emit f.driver().liteGuide()->hotspotHovered(spot);
        QCOMPARE(highlightedRows(*f.window), rows);
    }

    void comboHoverShowsItsHelp()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        d.litePages()->showPage(1, QStringLiteral("Mapeo de botones"));
        QComboBox *box = &d.btnFuncBox()[0][0];
        // With an empty help text the comparison below would only prove that an empty table is
        // shown.
        QVERIFY(!box->whatsThis().isEmpty());
        sendEnter(box);
        QTRY_VERIFY(QToolTip::isVisible());
        // The help is wrapped in a one-cell table 380 wide, and the markup is part of the expected
        // text. Showing and hiding are both polled, since a tooltip can appear or go with a delay.
        QCOMPARE(QToolTip::text(), QStringLiteral("<table width='380'><tr><td>") +
                                       box->whatsThis() + QStringLiteral("</td></tr></table>"));
        sendLeave(box);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void dialogSaveMirrorsTheMainOne()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        QVERIFY(f.connect());
        d.litePages()->showPage(1, QStringLiteral("Mapeo de botones"));
        // The dialog's button follows the main one with a delay, so its text is polled here and
        // after the change, whereas confirmButton is expected to change at once.
        QTRY_COMPARE(d.litePages()->saveButton->text(), QStringLiteral("[Nada para guardar]"));
        QVERIFY(!d.litePages()->saveButton->isEnabled());
        QComboBox &box = d.btnFuncBox()[0][0];
        // Steps to the next entry and wraps at the end, so the index really changes wherever it
        // stood, given at least two entries: with three, 0 becomes 1 and 2 becomes 0.
        box.setCurrentIndex((box.currentIndex() + 1) % box.count());
        QCOMPARE(f.driver().find<QPushButton>("confirmButton")->text(),
                 QStringLiteral("Guardar y enviar ajustes"));
        QTRY_COMPARE_WITH_TIMEOUT(d.litePages()->saveButton->text(),
                                  QStringLiteral("Guardar y enviar ajustes"), 2000);
        QVERIFY(d.litePages()->saveButton->isEnabled());
    }

    void resetNeedsAGun()
    {
        LiteFixture f;
        const QByteArray before = inputFuncRow();
        QString seen;
        // Armed before the handler runs, because a modal box holds up the caller until it is
        // answered. The text of the box ends up in seen.
        ModalDialogs::clickNextMessageBox(QMessageBox::Ok, &seen);
        // The button sits in the disabled tabs; its handler still guards on its own.
        QVERIFY(!f.driver().liteResetButton()->isEnabled());
        // Called directly, as a click on the disabled button would never reach the handler.
        f.driver().LiteFactoryReset();
        QCOMPARE(seen, QStringLiteral("Primero conectá la pistola."));
        QCOMPARE(inputFuncRow(), before);
    }

    void resetAnsweredNoChangesNothing()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        QVERIFY(f.connect());
        const QByteArray before = inputFuncRow();
        // Button 5 is where the gun's initial mapping differs from the factory one, as the next
        // test checks, so a reset carried out in spite of the No has something to change there.
        const QString text = d.btnFuncBox()[0][5].currentText();
        // Drops what the gun received while connecting, so that the last check sees only messages
        // sent from here on.
        f.gun.clearReceived();
        QString seen;
        ModalDialogs::clickNextMessageBox(QMessageBox::No, &seen);
        d.liteResetButton()->click();
        QVERIFY(seen.startsWith(
            QStringLiteral("¿Volver todos los botones a los valores de fábrica de la ZELTA?")));
        QCOMPARE(inputFuncRow(), before);
        QCOMPARE(d.btnFuncBox()[0][5].currentText(), text);
        QCOMPARE(f.driver().find<QPushButton>("confirmButton")->text(),
                 QStringLiteral("[Nada para guardar]"));
        QVERIFY(f.gun.received().isEmpty());
    }

    void resetThenSaveStoresTheFactoryTable()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        const WindowDriver d(w);
        QVERIFY(f.connect());
        const SimConfig before = f.gun.committed();
        QVERIFY(before.buttons.at(5) != kFactory.at(5)); // the defaults differ somewhere
        f.gun.clearReceived();

        ModalDialogs::clickNextMessageBox(QMessageBox::Yes);
        d.liteResetButton()->click();
        // Checks the places that hold each mapping: the type box, the function box and the table.
        // The boxes are indexed by slot and then button, the factory table by button and then
        // byte. For button 5 and slot 2 the pair is read from bytes 4 and 5 of its row, giving
        // type 2 and code 0.
        for (int b = 0; b < 13; ++b)
            for (int s = 0; s < 3; ++s) {
                const int type = kFactory[b][2 * s];
                const int code = kFactory[b][2 * s + 1];
                QCOMPARE(d.btnFuncTypeBox()[s][b].currentIndex(), type);
                const QByteArray name = d.btnFuncBox()[s][b].currentText().toUtf8();
                // The function box shows a name, so the name is turned back into its code through
                // the map of its own type.
                QCOMPARE(App_Common::inputFuncMaps[type]->value(name).value(0), code);
                // The offset is that of the type byte; the code follows in the next byte.
                const int at = App_Common::inputFuncOffset(b, s);
                QCOMPARE(int(App_Common::inputFuncTable[0][at]), type);
                QCOMPARE(int(App_Common::inputFuncTable[0][at + 1]), code);
            }
        QCOMPARE(d.btnFuncBox()[0][0].currentText(), QStringLiteral("Clic izquierdo"));
        QCOMPARE(d.btnFuncBox()[2][0].currentText(), QStringLiteral("Gatillo derecho (RT)"));
        QCOMPARE(f.driver().find<QPushButton>("confirmButton")->text(),
                 QStringLiteral("Guardar y enviar ajustes"));
        QVERIFY(f.driver().find<QPushButton>("confirmButton")->isEnabled());
        // Lets queued work run first, so that a message posted by the reset would have reached the
        // gun's log before it is checked.
        QCoreApplication::processEvents();
        QVERIFY(f.gun.received().isEmpty()); // nothing goes out before saving

        const int commits = f.gun.commitCount();
        // Saving asks for confirmation as well, so a second answer is armed. The stored table is
        // read only after the commit count has gone up by one, because saving carries on after the
        // click returns.
        ModalDialogs::clickNextMessageBox(QMessageBox::Yes);
        d.litePages()->showPage(1, QStringLiteral("Mapeo de botones"));
        d.litePages()->saveButton->click(); // saving from the page dialog
        QTRY_COMPARE_WITH_TIMEOUT(f.gun.commitCount(), commits + 1, 20000);
        const SimConfig after = f.gun.committed();
        // The factory table covers buttons 0 to 12 only, so button 13 is compared with the
        // configuration read before the reset.
        for (int b = 0; b < 13; ++b)
            QCOMPARE(after.buttons.at(b), kFactory.at(b));
        QCOMPARE(after.buttons.at(13), before.buttons.at(13)); // Home keeps its mapping
        QTRY_COMPARE(f.driver().find<QPushButton>("confirmButton")->text(),
                     QStringLiteral("[Nada para guardar]"));
    }
};

int runMappingTests(int argc, char **argv)
{
    MappingTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "mappingtests.moc"
