#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

// Answers the next modal dialog the usual Qt way: a zero-time timer polls for
// QApplication::activeModalWidget() and hands it to the callback once it appears.
namespace ModalDialogs {

// Calls `answer` with the next active modal widget (polls for up to `timeoutMs`).
void answerNextModal(std::function<void(QWidget *)> answer, int timeoutMs = 5000);

// Clicks `button` of the next modal QMessageBox; stores its text in *seenText if given.
void clickNextMessageBox(QMessageBox::StandardButton button, QString *seenText = nullptr,
                         int timeoutMs = 5000);

// Runs `action`, answering the modal dialogs it opens: the first file dialog is filled with
// `filePath` and accepted, each message box gets the button `answer` picks for it (a box
// without that button is rejected). Returns the texts of the message boxes, in order.
QStringList runAnswering(const std::function<void()> &action, const QString &filePath,
                         const std::function<QMessageBox::StandardButton(QMessageBox *)> &answer);

// runAnswering() that answers Yes where a box has it (replacing a file, going on past a
// question) and OK elsewhere.
QStringList runReplacing(const std::function<void()> &action, const QString &filePath);

// Finds a top-level QMessageBox (modal or not) currently shown, or nullptr.
QMessageBox *visibleMessageBox();

} // namespace ModalDialogs
