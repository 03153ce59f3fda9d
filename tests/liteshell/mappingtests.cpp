// The simplified button-mapping page: guide and rows, the more-inputs toggle, highlights
// that follow the mouse, the mirrored save button and the factory reset, down to what the
// substitute gun stores.
#include "liteshelltests.h"
#include "testmain.h"

#include "../lite/hoverevents.h"
#include "app_common.h"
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
const QString kHighlight =
    QStringLiteral("QGroupBox { border: 2px solid #E8B008; background-color: "
                   "rgba(232,176,8,40); border-radius: 8px; }");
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

QList<int> highlightedRows(const guiWindow &w)
{
    QList<int> rows;
    for (int i = 0; i < w.btnFuncRows.size(); ++i)
        if (w.btnFuncRows.at(i)->styleSheet() == kHighlight)
            rows << i;
    return rows;
}

QByteArray inputFuncRow()
{
    return QByteArray(reinterpret_cast<const char *>(App_Common::inputFuncTable[0]),
                      sizeof App_Common::inputFuncTable[0]);
}
} // namespace

class MappingTests : public QObject
{
    Q_OBJECT

private slots:
    void pageShowsGuideAndFiveRows()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        QVERIFY(f.connect());
        QTRY_VERIFY(f.allTilesEnabled());
        f.tile(1)->click();
        QVERIFY(w.litePages->isVisible());
        QCOMPARE(w.litePages->windowTitle(),
                 QStringLiteral("Mapeo de botones - Corvanta - Zelta Lightgun APP"));

        QCOMPARE(f.ui()->verticalLayout_18->indexOf(w.liteGuide), 0);
        QCOMPARE(f.ui()->verticalLayout_18->stretch(0), 0);
        QCOMPARE(f.ui()->verticalLayout_18->stretch(1), 1);
        QVERIFY(w.liteGuide->isVisible());
        QVERIFY(!f.ui()->btnFuncDescBox->isVisible());

        const QStringList labels = {"Gatillo",
                                    "Botón A  (azul izq.)",
                                    "Botón B  (rojo izq.)",
                                    "Start  (azul der.)",
                                    "Select  (rojo der.)",
                                    "Botón C"};
        for (int i = 0; i < w.btnFuncRows.size(); ++i) {
            QCOMPARE(w.btnFuncRows.at(i)->isVisible(), i < 5);
            if (i < labels.size()) {
                auto *label =
                    qobject_cast<QLabel *>(w.btnFuncRowLayouts.at(i)->itemAt(0)->widget());
                QVERIFY(label);
                QCOMPARE(label->text(), labels.at(i));
            }
        }
        QVERIFY(!f.ui()->aStickFuncBox->isVisible());
        QCOMPARE(w.liteMoreInputs->text(), kClosed);
        QVERIFY(!w.liteMoreInputs->isChecked());
        QCOMPARE(w.liteResetButton->text(), QStringLiteral("Restablecer botones por defecto"));
        // The toggle line sits between the Select row and the button C row, reset at its right.
        const int selectAt = f.ui()->btnFuncLayout->indexOf(w.btnFuncRows.at(4));
        QLayout *line = f.ui()->btnFuncLayout->itemAt(selectAt + 1)->layout();
        QVERIFY(line);
        QCOMPARE(line->indexOf(w.liteMoreInputs), 0);
        QCOMPARE(line->indexOf(w.liteResetButton), line->count() - 1);
        QCOMPARE(f.ui()->btnFuncLayout->indexOf(w.btnFuncRows.at(5)), selectAt + 2);
        QVERIFY(w.liteMoreInputs->geometry().right() < w.liteResetButton->geometry().left());

        w.liteMoreInputs->click();
        QCOMPARE(w.liteMoreInputs->text(), kOpen);
        for (QGroupBox *row : w.btnFuncRows)
            QVERIFY(row->isVisible());
        QVERIFY(f.ui()->aStickFuncBox->isVisible());
        w.liteMoreInputs->click();
        QCOMPARE(w.liteMoreInputs->text(), kClosed);
        QVERIFY(!w.btnFuncRows.at(5)->isVisible());

        emit w.liteGuide->hotspotClicked(1); // other spots leave the rows alone
        QVERIFY(!w.liteMoreInputs->isChecked());
        emit w.liteGuide->hotspotClicked(5); // the accessory connector opens them
        QVERIFY(w.liteMoreInputs->isChecked());
        QVERIFY(w.btnFuncRows.at(12)->isVisible());
    }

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
    void rowHover()
    {
        QFETCH(int, row);
        QFETCH(QSet<int>, spots);
        QFETCH(QList<int>, rows);
        LiteFixture f;
        guiWindow &w = *f.window;
        sendEnter(w.btnFuncRows.at(row));
        QCOMPARE(w.liteGuide->leftPic->highlightIds(), spots);
        QCOMPARE(w.liteGuide->rightPic->highlightIds(), spots);
        QCOMPARE(highlightedRows(w), rows);
        sendLeave(w.btnFuncRows.at(row));
        QVERIFY(w.liteGuide->leftPic->highlightIds().isEmpty());
        QVERIFY(w.liteGuide->rightPic->highlightIds().isEmpty());
        QVERIFY(highlightedRows(w).isEmpty());
    }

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
        emit f.window->liteGuide->hotspotHovered(3);
        emit f.window->liteGuide->hotspotHovered(spot);
        QCOMPARE(highlightedRows(*f.window), rows);
    }

    void comboHoverShowsItsHelp()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        w.litePages->showPage(1, QStringLiteral("Mapeo de botones"));
        QComboBox *box = &w.btnFuncBox[0][0];
        QVERIFY(!box->whatsThis().isEmpty());
        sendEnter(box);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("<table width='380'><tr><td>") +
                                       box->whatsThis() + QStringLiteral("</td></tr></table>"));
        sendLeave(box);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void dialogSaveMirrorsTheMainOne()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        QVERIFY(f.connect());
        w.litePages->showPage(1, QStringLiteral("Mapeo de botones"));
        QTRY_COMPARE(w.litePages->saveButton->text(), QStringLiteral("[Nada para guardar]"));
        QVERIFY(!w.litePages->saveButton->isEnabled());
        QComboBox &box = w.btnFuncBox[0][0];
        box.setCurrentIndex((box.currentIndex() + 1) % box.count());
        QCOMPARE(f.ui()->confirmButton->text(), QStringLiteral("Guardar y enviar ajustes"));
        QTRY_COMPARE_WITH_TIMEOUT(w.litePages->saveButton->text(),
                                  QStringLiteral("Guardar y enviar ajustes"), 2000);
        QVERIFY(w.litePages->saveButton->isEnabled());
    }

    void resetNeedsAGun()
    {
        LiteFixture f;
        const QByteArray before = inputFuncRow();
        QString seen;
        ModalDialogs::clickNextMessageBox(QMessageBox::Ok, &seen);
        // The button sits in the disabled tabs; its handler still guards on its own.
        QVERIFY(!f.window->liteResetButton->isEnabled());
        f.window->LiteFactoryReset();
        QCOMPARE(seen, QStringLiteral("Primero conectá la pistola."));
        QCOMPARE(inputFuncRow(), before);
    }

    void resetAnsweredNoChangesNothing()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        QVERIFY(f.connect());
        const QByteArray before = inputFuncRow();
        const QString text = w.btnFuncBox[0][5].currentText();
        f.gun.clearReceived();
        QString seen;
        ModalDialogs::clickNextMessageBox(QMessageBox::No, &seen);
        w.liteResetButton->click();
        QVERIFY(seen.startsWith(
            QStringLiteral("¿Volver todos los botones a los valores de fábrica de la ZELTA?")));
        QCOMPARE(inputFuncRow(), before);
        QCOMPARE(w.btnFuncBox[0][5].currentText(), text);
        QCOMPARE(f.ui()->confirmButton->text(), QStringLiteral("[Nada para guardar]"));
        QVERIFY(f.gun.received().isEmpty());
    }

    void resetThenSaveStoresTheFactoryTable()
    {
        LiteFixture f;
        guiWindow &w = *f.window;
        QVERIFY(f.connect());
        const SimConfig before = f.gun.committed();
        QVERIFY(before.buttons.at(5) != kFactory.at(5)); // the defaults differ somewhere
        f.gun.clearReceived();

        ModalDialogs::clickNextMessageBox(QMessageBox::Yes);
        w.liteResetButton->click();
        for (int b = 0; b < 13; ++b)
            for (int s = 0; s < 3; ++s) {
                const int type = kFactory[b][2 * s];
                const int code = kFactory[b][2 * s + 1];
                QCOMPARE(w.btnFuncTypeBox[s][b].currentIndex(), type);
                const QByteArray name = w.btnFuncBox[s][b].currentText().toUtf8();
                QCOMPARE(App_Common::inputFuncMaps[type]->value(name).value(0), code);
                const int at = App_Common::inputFuncOffset(b, s);
                QCOMPARE(int(App_Common::inputFuncTable[0][at]), type);
                QCOMPARE(int(App_Common::inputFuncTable[0][at + 1]), code);
            }
        QCOMPARE(w.btnFuncBox[0][0].currentText(), QStringLiteral("Clic izquierdo"));
        QCOMPARE(w.btnFuncBox[2][0].currentText(), QStringLiteral("Gatillo derecho (RT)"));
        QCOMPARE(f.ui()->confirmButton->text(), QStringLiteral("Guardar y enviar ajustes"));
        QVERIFY(f.ui()->confirmButton->isEnabled());
        QCoreApplication::processEvents();
        QVERIFY(f.gun.received().isEmpty()); // nothing goes out before saving

        const int commits = f.gun.commitCount();
        ModalDialogs::clickNextMessageBox(QMessageBox::Yes);
        w.litePages->showPage(1, QStringLiteral("Mapeo de botones"));
        w.litePages->saveButton->click(); // saving from the page dialog
        QTRY_COMPARE_WITH_TIMEOUT(f.gun.commitCount(), commits + 1, 20000);
        const SimConfig after = f.gun.committed();
        for (int b = 0; b < 13; ++b)
            QCOMPARE(after.buttons.at(b), kFactory.at(b));
        QCOMPARE(after.buttons.at(13), before.buttons.at(13)); // Home keeps its mapping
        QTRY_COMPARE(f.ui()->confirmButton->text(), QStringLiteral("[Nada para guardar]"));
    }
};

int runMappingTests(int argc, char **argv)
{
    MappingTests t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "mappingtests.moc"
