/*
 * Builds the dialog that shows one aim check and saves it as a picture or as CSV. The constructor
 * keeps its own copy of the result, derives the advice from it and fills the figures once. Both
 * save buttons go through askAndSave(), which asks for a path, calls the matching save method and
 * reports the outcome. Those methods work from the stored result and not from the widgets, so a
 * saved file does not depend on the window's size.
 */
#include "appaimresultwindow.h"

#include "aimpicture.h"
#include "appmemory.h"
#include "lookpalette.h"
#include "safewriter.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

QString px(double value)
{
    return QString::number(value, 'f', 1);
}

QString signedPx(double value)
{
    // The rounded text is tested as well as the value: 3.26 gives "+3.3", while 0.04 rounds to
    // "0.0" and gets no plus. A negative number brings its own minus from px().
    const QString text = px(value);
    return value > 0 && text != QStringLiteral("0.0") ? QLatin1Char('+') + text : text;
}

// Needs a label in rich text mode, which figure() sets, because the dot's colour and size are
// HTML. `text` goes in unescaped.
QString legendDot(AimGrade grade, const QString &text)
{
    return QStringLiteral("<span style='color:%1; font-size:14pt;'>●</span>&nbsp;%2")
        .arg(AimPicture::gradeColour(grade).name(), text);
}

// Accepts a suffix typed in either case and appends it otherwise: with ".png", "tiro.PNG" stays,
// "tiro" becomes "tiro.png" and "tiro.jpg" becomes "tiro.jpg.png".
QString withSuffix(QString path, const QString &suffix)
{
    if (!path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}

} // namespace

AppAimResultWindow::AppAimResultWindow(const AimResult &result, const QString &subject,
                                       const std::optional<AimHistoryEntry> &previous,
                                       QWidget *parent)
    : QDialog(parent), shown(result), chosen(AimAnalysis::advice(result)), before(previous)
{
    setWindowTitle(QStringLiteral("Resultado de la puntería - Corvanta - Zelta Lightgun APP"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // 1000 x 560, or what the screen leaves of it.
    const QRect room = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 600);
    // Whole-number arithmetic: the 1024 x 600 fallback gives min(1000, 972) by min(560, 528), so
    // 972 x 528.
    resize(qMin(1000, room.width() * 95 / 100), qMin(560, room.height() * 88 / 100));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 12);
    auto *title = new QLabel(QStringLiteral("Resultado de la puntería"), this);
    title->setStyleSheet(
        QStringLiteral("font-size: 15pt; font-weight: bold; color: " LOOK_ACCENT ";"));
    auto *what = new QLabel(subject, this);
    what->setStyleSheet(QStringLiteral("color: #A89F88;"));
    outer->addWidget(title);
    outer->addWidget(what);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(18);
    outer->addLayout(middle, 1);
    middle->addWidget(new AimPictureWidget(result, this), 3);

    auto *side = new QVBoxLayout;
    side->setSpacing(8);
    middle->addLayout(side, 2);
    side->addWidget(figure(QStringLiteral("aimMean"),
                           QStringLiteral("Error medio: <b>%1 px</b> (%2)")
                               .arg(px(result.meanErrorPx), percentText(result.meanErrorPercent))));
    side->addWidget(
        figure(QStringLiteral("aimWorst"),
               QStringLiteral("Error máximo: <b>%1 px</b> (%2)")
                   .arg(px(result.worstErrorPx), percentText(result.worstErrorPercent))));
    side->addWidget(figure(QStringLiteral("aimOffset"),
                           QStringLiteral("Desvío general: <b>dx %1 px, dy %2 px</b>")
                               .arg(signedPx(result.offset.x()), signedPx(result.offset.y()))));
    side->addWidget(figure(QStringLiteral("aimSpread"),
                           QStringLiteral("Dispersión de los disparos: <b>%1 px</b> (%2)")
                               .arg(px(result.spreadPx), percentText(result.spreadPercent))));
    QLabel *compare = figure(QStringLiteral("aimCompare"), comparisonText());
    // A new style sheet replaces the widget's old one entirely, so the 11pt from figure() is lost
    // and a size has to be given again.
    compare->setStyleSheet(QStringLiteral("color: " LOOK_ACCENT "; font-size: 12pt;"));
    side->addWidget(compare);

    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("aimAdviceCard"));
    // The border is tied to the object name because QLabel is a QFrame too: a plain QFrame
    // selector would also frame the advice text inside the card.
    card->setStyleSheet(QStringLiteral("QFrame#aimAdviceCard { background-color: #2A2723; border: "
                                       "2px solid " LOOK_ACCENT "; border-radius: 10px; }"));
    auto *cardBox = new QVBoxLayout(card);
    cardBox->setContentsMargins(12, 10, 12, 10);
    auto *advice = new QLabel(AimAnalysis::adviceText(chosen), card);
    advice->setObjectName(QStringLiteral("aimAdvice"));
    advice->setWordWrap(true);
    advice->setTextFormat(Qt::RichText);
    cardBox->addWidget(advice);
    side->addWidget(card);

    // The 1% and 2.5% limits are plain text here, so a change to the grading limits has to be
    // repeated by hand.
    side->addWidget(
        figure(QStringLiteral("aimLegend"),
               legendDot(AimGrade::Good, QStringLiteral("bien: menos de 1% de la diagonal")) +
                   QStringLiteral("<br>") +
                   legendDot(AimGrade::Fair, QStringLiteral("regular: menos de 2.5%")) +
                   QStringLiteral("<br>") + legendDot(AimGrade::Poor, QStringLiteral("mal: más"))));
    side->addStretch(1);

    auto *buttons = new QHBoxLayout;
    auto *image = new QPushButton(QStringLiteral("Guardar imagen"), this);
    auto *data = new QPushButton(QStringLiteral("Guardar datos"), this);
    auto *close = new QPushButton(QStringLiteral("Cerrar"), this);
    for (QPushButton *b : {image, data, close}) {
        b->setMinimumHeight(34);
        // Push buttons in a QDialog are auto-default, so Enter could otherwise press one and open
        // a file dialog.
        b->setAutoDefault(false);
    }
    buttons->addWidget(image);
    buttons->addWidget(data);
    savedNote = new QLabel(this);
    savedNote->setObjectName(QStringLiteral("aimSaved"));
    savedNote->setWordWrap(true);
    savedNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    savedNote->setStyleSheet(QStringLiteral("color: #4CC38A;"));
    // The stretch keeps Cerrar at the right edge even while the note is empty.
    buttons->addWidget(savedNote, 1);
    buttons->addWidget(close);
    outer->addLayout(buttons);
    connect(image, &QPushButton::clicked, this, &AppAimResultWindow::savePictureAsked);
    connect(data, &QPushButton::clicked, this, &AppAimResultWindow::saveDataAsked);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

QLabel *AppAimResultWindow::figure(const QString &name, const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 11pt;"));
    return label;
}

QString AppAimResultWindow::percentText(double percent)
{
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

// Called from the constructor as well, so `before` and `shown` have to be set in its initialiser
// list. Only the mean error is compared.
QString AppAimResultWindow::comparisonText() const
{
    if (!before)
        return QStringLiteral("Primera comprobación de este perfil: la próxima se compara con "
                              "esta.");
    return QStringLiteral("antes: %1 · ahora: %2")
        .arg(percentText(before->meanErrorPercent), percentText(shown.meanErrorPercent));
}

// The PNG is encoded in memory first and the && chain stops at the first failure, so a failed
// encoding never reaches SafeWriter and leaves the target file untouched.
bool AppAimResultWindow::savePicture(const QString &path) const
{
    QByteArray png;
    QBuffer buffer(&png);
    return buffer.open(QIODevice::WriteOnly) && AimPicture::image(shown).save(&buffer, "PNG") &&
           SafeWriter::write(path, png);
}

bool AppAimResultWindow::saveData(const QString &path) const
{
    return SafeWriter::write(path, AimAnalysis::csv(shown));
}

// `save` is a member pointer, so savePicture() and saveData() have to keep the same signature.
void AppAimResultWindow::askAndSave(const QString &title, const QString &start,
                                    const QString &filter, const QString &suffix,
                                    const QString &what, const QString &saved,
                                    bool (AppAimResultWindow::*save)(const QString &) const)
{
    const QString path = QFileDialog::getSaveFileName(this, title, start, filter);
    // An empty path means the dialog was cancelled: no folder is remembered and an earlier note
    // stays.
    if (path.isEmpty())
        return;
    AppMemory::rememberFileFolder(AppMemory::Folder::AimCheck, path);
    const QString target = withSuffix(path, suffix);
    // This local hides the member `shown`. It is only the path as the user reads it; `save` gets
    // `target`.
    const QString shown = QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath());
    if (!(this->*save)(target)) {
        // Drops the note of an earlier save, which would read as a success next to the warning.
        savedNote->clear();
        QMessageBox::warning(this, QStringLiteral("No se pudo guardar"),
                             QStringLiteral("No se pudo guardar %1 en «%2». Probá en otra carpeta.")
                                 .arg(what, shown));
        return;
    }
    savedNote->setText(saved.arg(shown));
}

// The empty check is needed because QDir("") stands for the current folder and would pass as
// existing.
QString AppAimResultWindow::existingFolder(const QString &preferred)
{
    // A missing folder (no ~/Pictures) would make the dialog start, and a bare name land, in
    // the process's working folder.
    return !preferred.isEmpty() && QDir(preferred).exists() ? preferred : QDir::homePath();
}

void AppAimResultWindow::savePictureAsked()
{
    askAndSave(
        QStringLiteral("Guardar imagen"),
        AppMemory::fileIn(
            AppMemory::Folder::AimCheck,
            existingFolder(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)),
            QStringLiteral("punteria.png")),
        QStringLiteral("Imagen PNG (*.png)"), QStringLiteral(".png"), QStringLiteral("la imagen"),
        QStringLiteral("Imagen guardada en «%1»."), &AppAimResultWindow::savePicture);
}

// Remembers its folder under the same AimCheck entry as savePictureAsked(); only the fallback
// folder, the texts and the save method differ.
void AppAimResultWindow::saveDataAsked()
{
    askAndSave(
        QStringLiteral("Guardar datos"),
        AppMemory::fileIn(
            AppMemory::Folder::AimCheck,
            existingFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
            QStringLiteral("punteria.csv")),
        QStringLiteral("Datos CSV (*.csv)"), QStringLiteral(".csv"), QStringLiteral("los datos"),
        QStringLiteral("Datos guardados en «%1»."), &AppAimResultWindow::saveData);
}
