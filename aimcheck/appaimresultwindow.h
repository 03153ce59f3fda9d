#pragma once
// The result of an aim check, for a player to take in at a glance: the picture, the figures
// beside it, the previous check of the same gun and profile, and one piece of advice.

#include "aimanalysis.h"
#include "aimhistory.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;

class AppAimResultWindow : public QDialog
{
    Q_OBJECT

public:
    // `subject` says what was checked ("Perfil 2 · ZELTA P1", or a device without a ZELTA).
    AppAimResultWindow(const AimResult &result, const QString &subject,
                       const std::optional<AimHistoryEntry> &previous, QWidget *parent = nullptr);

    const AimResult &result() const { return shown; }
    AimAdvice advice() const { return chosen; }
    // "antes: 2.1% · ahora: 0.6%", or a first-check note.
    QString comparisonText() const;

    bool savePicture(const QString &path) const;
    bool saveData(const QString &path) const;

    static QString percentText(double percent);
    // The folder a save dialog starts in: `preferred` when it exists, else the home folder.
    static QString existingFolder(const QString &preferred);

    // Says where the last file went (empty until one is saved).
    QLabel *savedNote = nullptr;

public slots:
    void savePictureAsked();
    void saveDataAsked();

private:
    QLabel *figure(const QString &name, const QString &text);
    // The file dialog, then `save`; a failure is reported in a message box, a success beside
    // the buttons, with `saved` ("… guardada en «%1».") given the file's path.
    void askAndSave(const QString &title, const QString &start, const QString &filter,
                    const QString &suffix, const QString &what, const QString &saved,
                    bool (AppAimResultWindow::*save)(const QString &) const);

    AimResult shown;
    AimAdvice chosen;
    std::optional<AimHistoryEntry> before;
};
