#include "modaldialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace {
// The app opens the platform's file and colour dialogs; a native dialog is no widget that
// activeModalWidget() could find and answer, so the tests get Qt's own.
void useQtDialogs()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(useQtDialogs)

namespace ModalDialogs {

void answerNextModal(std::function<void(QWidget *)> answer, int timeoutMs)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [answer, clock, timeoutMs, poll]() {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            answer(modal);
            *poll = nullptr; // break the self-reference
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(0, qApp, *poll);
    };
    QTimer::singleShot(0, qApp, *poll);
}

void clickNextMessageBox(QMessageBox::StandardButton button, QString *seenText, int timeoutMs)
{
    answerNextModal(
        [button, seenText](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box)
                return;
            if (seenText)
                *seenText = box->text();
            if (QAbstractButton *b = box->button(button))
                b->click();
            else
                box->reject();
        },
        timeoutMs);
}

QStringList runAnswering(const std::function<void()> &action, const QString &filePath,
                         const std::function<QMessageBox::StandardButton(QMessageBox *)> &answer)
{
    QStringList boxes;
    const auto answerBox = [&](QMessageBox *box) {
        boxes << box->text();
        if (QAbstractButton *b = box->button(answer(box)))
            b->click();
        else
            box->reject();
    };
    bool fileDone = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (auto *dialog = qobject_cast<QFileDialog *>(w)) {
            if (fileDone)
                return;
            fileDone = true;
            // Replacing a file, the dialog asks first, from inside accept(): this poll does not
            // run again until accept() returns, so that question is answered by a poll of its own.
            if (dialog->acceptMode() == QFileDialog::AcceptSave && QFileInfo::exists(filePath))
                answerNextModal([&](QWidget *modal) {
                    if (auto *box = qobject_cast<QMessageBox *>(modal))
                        answerBox(box);
                });
            dialog->selectFile(filePath);
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the name
        } else if (auto *box = qobject_cast<QMessageBox *>(w)) {
            answerBox(box);
        }
    });
    poll.start();
    action();
    return boxes;
}

QStringList runReplacing(const std::function<void()> &action, const QString &filePath)
{
    return runAnswering(action, filePath, [](QMessageBox *box) {
        return box->button(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    });
}

QMessageBox *visibleMessageBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

} // namespace ModalDialogs
