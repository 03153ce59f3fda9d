#pragma once

#include <QByteArray>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QString>
#include <QSvgWidget>

QT_BEGIN_NAMESPACE
class Ui_AppBoardsPreviewer;
class QLabel;
QT_END_NAMESPACE

// Shows every supported board: its picture and, around it, one row per GPIO pin with the pin's
// default function, its number and what it can do. Hovering a row lights the pin up in the
// picture. The main window keeps one viewer for its whole life and shows it non-modally.
class AppBoardsPreviewer : public QDialog
{
    Q_OBJECT

public:
    explicit AppBoardsPreviewer(QWidget *parent = nullptr);
    ~AppBoardsPreviewer() override;

    // Capability caption of one pin's flags (ADC, I2C and SPI parts) and its GPIO caption.
    static QString capsText(int flags);
    static QString gpioText(int pin, int flags);

    Ui_AppBoardsPreviewer *ui;
    int isEsp32Board = 0;
    QFont nameFont;
    QFont nameHoverFont;
    QFont capsFont;
    int hoveredPin = -1;
    QSvgWidget boardPicture;
    QByteArray boardPictureSvg;
    QString boardPictureText;
    QList<QLabel *> nameLabels;
    QList<QLabel *> gpioLabels;
    QList<QLabel *> capsLabels;

public slots:
    void on_boardSelector_currentTextChanged(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearPins();
    void buildPins(const QString &boardId);
    void placePin(int pin, unsigned position, int function);
    void highlightPin(int pin);
    void clearHighlight();
    void setRowHeights();
};
