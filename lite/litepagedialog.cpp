#include "lite/litepagedialog.h"

#include "mainwindow/stylechangeguard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

LitePageDialog::LitePageDialog(QTabWidget *tabWidget, QPushButton *mainSave, QWidget *parent)
    : QDialog(parent), tabs(tabWidget), confirmButton(mainSave)
{
    setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) &
                   ~Qt::WindowContextHelpButtonHint);
    resize(1100, 860);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(10, 10, 10, 10);
    titleLabel = new QLabel(this);
    titleLabel->setStyleSheet(
        QStringLiteral("font-size: 15pt; font-weight: bold; color: #E8B008;"));
    box->addWidget(titleLabel);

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

    // Saving runs exactly as from the main window.
    connect(saveButton, &QPushButton::clicked, confirmButton, &QPushButton::click);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);

    mirrorSave();
}

LitePageDialog::~LitePageDialog() = default;

void LitePageDialog::showPage(int tabIndex, const QString &title)
{
    tabs->setCurrentIndex(tabIndex);
    setWindowTitle(title + QStringLiteral(" - Corvanta - Zelta Lightgun APP"));
    titleLabel->setText(title);
    mirrorSave();
    show();
    raise();
    activateWindow();
}

void LitePageDialog::mirrorSave()
{
    if (saveButton->text() != confirmButton->text())
        saveButton->setText(confirmButton->text());
    saveButton->setEnabled(confirmButton->isEnabled());
}
