#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

// Answers the next modal dialog the usual Qt way: a zero-time timer polls for
// QApplication::activeModalWidget() and hands it to the callback once it appears.
namespace ModalDialogs {

// Calls `answer` with the next active modal widget (polls for up to `timeoutMs`).
void answerNextModal(std::function<void(QWidget *)> answer, int timeoutMs = 5000);

// Clicks `button` of the next modal QMessageBox; stores its text in *seenText if given.
void clickNextMessageBox(QMessageBox::StandardButton button, QString *seenText = nullptr,
                         int timeoutMs = 5000);

// Finds a top-level QMessageBox (modal or not) currently shown, or nullptr.
QMessageBox *visibleMessageBox();

} // namespace ModalDialogs
