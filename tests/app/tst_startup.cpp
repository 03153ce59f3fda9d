/*
 * Checks the state that AppStartup::configure leaves in a QApplication: names, icon, locale,
 * button translations and the life of the main window. main() builds the application and the
 * translator, configures them once and runs the slots through ZeltaTest::exec, so the slots share
 * one process-wide set-up. The translator is a local of main(), so it outlives the whole test run.
 */
#include "appstartup.h"
#include "guiwindow.h"
#include "modaldialogs.h"
#include "testmain.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

// Start-up exactly as main() does it, on the offscreen platform.
class tst_Startup : public QObject
{
    Q_OBJECT

private slots:
    void namesIconAndLocale()
    {
        QCOMPARE(QApplication::applicationName(),
                 QStringLiteral("App de Calibración ZELTA Lightgun (Vevo)"));
        QCOMPARE(QApplication::organizationName(), QStringLiteral("Corvanta"));
        QVERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(QLocale().language(), QLocale::Spanish);
        QCOMPARE(QLocale().territory(), QLocale::Argentina);
    }

    void dialogButtonsAreSpanish()
    {
        QString yesText;
        // Queued before the box exists, because question() blocks until the box is answered. The
        // mnemonic mark is stripped, so "&Sí" and "Sí" compare equal, and clicking No lets
        // question() return.
        ModalDialogs::answerNextModal([&yesText](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            yesText = box->button(QMessageBox::Yes)->text().remove(QLatin1Char('&'));
            box->button(QMessageBox::No)->click();
        });
        QMessageBox::question(nullptr, QStringLiteral("t"), QStringLiteral("q"),
                              QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(yesText, QStringLiteral("Sí"));
    }

    void windowShowsAndLoopEndsWhenItCloses()
    {
        int exitCode = -1;
        {
            guiWindow window(nullptr);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // The zero timer fires only once exec() is running, so the close happens inside the
            // loop and ends it.
            QTimer::singleShot(0, &window, &QWidget::close);
            exitCode = QApplication::exec();
        }
        QCOMPARE(exitCode, 0);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTranslator translator;
    AppStartup::configure(app, translator);
    tst_Startup t;
    return ZeltaTest::exec(&t, argc, argv);
}

#include "tst_startup.moc"
