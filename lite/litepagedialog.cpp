#include "litepagedialog.h"
#include "lookpalette.h"

#include "corvantatheme.h"
#include "screenfit.h"
#include "stylechangeguard.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

LitePageDialog::LitePageDialog(QTabWidget *tabWidget, QPushButton *mainSave, QWidget *parent)
    : QDialog(parent), tabs(tabWidget), confirmButton(mainSave)
{
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) &
                   ~Qt::WindowContextHelpButtonHint);
    ScreenFit::fit(this, QSize(1100, 860));

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(10, 10, 10, 10);
    titleLabel = new QLabel(this);
    titleLabel->setStyleSheet(
        QStringLiteral("font-size: 15pt; font-weight: bold; color: " LOOK_ACCENT ";"));
    auto *head = new QHBoxLayout;
    head->addWidget(titleLabel, 1);
    advancedBar = new QWidget(this);
    auto *advancedBox = new QHBoxLayout(advancedBar);
    advancedBox->setContentsMargins(0, 0, 0, 0);
    advancedBar->hide();
    head->addWidget(advancedBar);
    box->addLayout(head);

    tabs->tabBar()->hide();
    tabs->setDocumentMode(true);
    {
        // The tabs hold a hundred combo boxes and five scroll areas: see StyleChangeGuard.
        StyleChangeGuard quiet;
        quiet.watchAll(tabs);
        box->addWidget(tabs, 1);
    }

    auto *buttons = new QHBoxLayout;
    saveButton = new QPushButton(this);
    saveButton->setMinimumHeight(34);
    auto *close = new QPushButton(QStringLiteral("Cerrar"), this);
    close->setMinimumHeight(34);
    buttons->addWidget(saveButton, 1);
    buttons->addWidget(close);
    box->addLayout(buttons);

    statusLine = new QStatusBar(this);
    statusLine->setSizeGripEnabled(false);
    progress = new QProgressBar(this);
    progress->hide();
    statusLine->addPermanentWidget(progress);
    box->addWidget(statusLine);

    // Saving runs exactly as from the main window.
    connect(saveButton, &QPushButton::clicked, confirmButton, &QPushButton::click);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    mirrorSave();
}

LitePageDialog::~LitePageDialog() = default;

void LitePageDialog::showPage(int tabIndex, const QString &title)
{
    tabs->setCurrentIndex(tabIndex);
    present(title, false);
}

void LitePageDialog::showAdvanced(const QString &title)
{
    if (!tabs->tabBar()->isVisible() || !isVisible())
        tabs->setCurrentIndex(0);
    present(title, true);
}

void LitePageDialog::addAdvancedAction(QAction *action)
{
    auto *button = new QToolButton(advancedBar);
    CorvantaTheme::markOwn(button);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    advancedBar->layout()->addWidget(button);
}

void LitePageDialog::present(const QString &title, bool advanced)
{
    emit presenting(advanced);
    // The advanced view's tabs hold every control: it takes the screen's free area. The
    // simplified pages get their own size back.
    if (advanced && simpleSize.isEmpty()) {
        simpleSize = size();
        ScreenFit::fit(this, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    } else if (!advanced && !simpleSize.isEmpty()) {
        ScreenFit::fit(this, simpleSize);
        simpleSize = QSize();
    }
    // A page opens at its top, not where it was scrolled to when it was last closed.
    if (!isVisible() || tabs->currentIndex() != shownTab)
        for (QScrollArea *area : tabs->currentWidget()->findChildren<QScrollArea *>())
            area->verticalScrollBar()->setValue(0);
    shownTab = tabs->currentIndex();
    tabs->tabBar()->setVisible(advanced);
    advancedBar->setVisible(advanced);
    for (const QPointer<QWidget> &w : std::as_const(simpleHidden))
        if (w)
            w->setVisible(advanced);
    setWindowTitle(title + QStringLiteral(" - Corvanta - Zelta Lightgun APP"));
    titleLabel->setText(title);
    mirrorSave();
    // Keeps the size the user gave it, but never more than the screen has, nor off it.
    if (!isVisible())
        ScreenFit::fit(this, size());
    show();
    raise();
    activateWindow();
    // Once laid out: a page a little taller than the dialog grows the dialog, where the
    // screen has room, instead of hiding its last lines under a scroll bar.
    QTimer::singleShot(0, this, &LitePageDialog::growToPage);
}

void LitePageDialog::growToPage()
{
    // The advanced view has the screen's free area already.
    if (!isVisible() || isMaximized() || isFullScreen() || !simpleSize.isEmpty())
        return;
    int overflow = 0;
    for (const QScrollArea *area : tabs->currentWidget()->findChildren<QScrollArea *>())
        if (area->isVisible())
            overflow = qMax(overflow, area->verticalScrollBar()->maximum());
    if (overflow > 0)
        ScreenFit::fit(this, size() + QSize(0, overflow));
}

void LitePageDialog::mirrorSave()
{
    if (saveButton->text() != confirmButton->text())
        saveButton->setText(confirmButton->text());
    saveButton->setEnabled(confirmButton->isEnabled());
}

void LitePageDialog::mirrorStatus(QStatusBar *source, QProgressBar *sourceBar)
{
    connect(source, &QStatusBar::messageChanged, this, [this](const QString &text) {
        // The source's time-out clears it, and that clears this line too.
        if (text.isEmpty())
            statusLine->clearMessage();
        else
            statusLine->showMessage(text);
        paintNow();
    });
    sourceProgress = sourceBar;
    sourceBar->installEventFilter(this);
    connect(sourceBar, &QProgressBar::valueChanged, this, &LitePageDialog::progressFollow);
    progressFollow();
}

bool LitePageDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sourceProgress &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        progressFollow();
        // A save starts right after its confirmation box closed: paint over the box now, or
        // it stays on screen for the whole transfer.
        if (event->type() == QEvent::Show && isVisible())
            repaint();
    }
    return QDialog::eventFilter(watched, event);
}

void LitePageDialog::progressFollow()
{
    if (!sourceProgress)
        return;
    if (progress->minimum() != sourceProgress->minimum() ||
        progress->maximum() != sourceProgress->maximum())
        progress->setRange(sourceProgress->minimum(), sourceProgress->maximum());
    progress->setValue(sourceProgress->value());
    progress->setVisible(!sourceProgress->isHidden());
    paintNow();
}

void LitePageDialog::paintNow()
{
    if (!isVisible())
        return;
    statusLine->repaint();
    if (progress->isVisible())
        progress->repaint();
}
