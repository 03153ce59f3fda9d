#include "appcaliwindow.h"

#include "sharppicture.h"
#include "ui_appcaliwindow.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsSvgItem>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

AppCaliWindow::AppCaliWindow(QWidget *parent, const int &mode, QScreen *screen)
    : QWidget(parent),
      caliLabels({QStringLiteral("Superior: "), QStringLiteral("Inferior: "),
                  QStringLiteral("Izquierdo: "), QStringLiteral("Derecho: "),
                  QStringLiteral("LED sup. izq.: "), QStringLiteral("LED sup. der.: ")}),
      ui(new Ui_AppCaliWindow)
{
    ui->setupUi(this);
    // The pointer stays invisible over the view; in verification the crosshair stands in.
    ui->graphicsView->viewport()->setCursor(Qt::BlankCursor);

    this->mode = mode;
    connect(&scene, &AppCaliGraphicsScene::sceneMouseEvent, this,
            &AppCaliWindow::sceneEventReceiver);
    connect(&scene, &AppCaliGraphicsScene::sceneKeyCloseSignal, this,
            &AppCaliWindow::sceneKeyCloseReceiver);
    ui->graphicsView->setScene(&scene);

    // Read once: every position of every mode is worked out from this rectangle. It starts at
    // the window's own corner, wherever the screen sits on the desktop: the view shows the
    // scene in the window, and a screen beside or above the primary one has a corner far
    // from (0, 0).
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    scene.setSceneRect(screen ? QRectF(QPointF(0, 0), screen->size()) : QRectF(0, 0, 1920, 1080));

    bodyText = new QGraphicsTextItem;
    bodyText->setFont(BrandFont(GetTextScale(0), false));

    switch (mode) {
    case 0:
        setWindowTitle(QStringLiteral("Ventana de calibración"));
        ui->graphicsView->setBackgroundBrush(QColor(QStringLiteral("#1E1C19")));
        BuildCalibrationItems();
        break;
    case 1:
        setWindowTitle(QStringLiteral("Asistente de alineación"));
        ui->graphicsView->setBackgroundBrush(QColor(QStringLiteral("#1E1C19")));
        BuildAlignmentItems();
        break;
    case 2:
        setWindowTitle(QStringLiteral("Prueba de emisores IR"));
        ui->graphicsView->setBackgroundBrush(QColor(QStringLiteral("#1E1C19")));
        BuildIrTestItems();
        break;
    default:
        break;
    }

    AddLogo();
    StyleCaliTexts();
}

AppCaliWindow::~AppCaliWindow()
{
    delete ui;
    // Of an unknown mode it never joined the scene, so the scene will not delete it.
    if (!bodyText->scene())
        delete bodyText;
}

void AppCaliWindow::AddLogo()
{
    const QRectF r = scene.sceneRect();
    const int logoHeight = int(0.11 * r.height());
    const QPixmap logo = SharpPicture::toHeight(QStringLiteral(":/brand/logo.png"), logoHeight);
    // A build without the brand artwork still calibrates; it just shows no logo.
    if (logo.isNull())
        return;
    QGraphicsPixmapItem *item = scene.addPixmap(logo);
    const qreal width = logo.width() / logo.devicePixelRatio();
    item->setPos(r.x() + r.width() - width - 28, r.y() + r.height() - logoHeight - 24);
    item->setOpacity(0.92);
    item->setZValue(-1);
}

void AppCaliWindow::sceneEventReceiver(const QPointF &currentPos)
{
    if (!followMouse || !crosshair)
        return;
    PlaceCrosshair(currentPos);
}

void AppCaliWindow::PlaceCrosshair(const QPointF &target)
{
    const QRectF box = crosshair->boundingRect();
    crosshair->setPos(target - crosshair->scale() *
                                   (box.topLeft() + QPointF(box.width(), box.height()) / 2));
}

void AppCaliWindow::sceneKeyCloseReceiver()
{
    if (mode == 0)
        emit CaliRequestToExit();
    else
        emit WindowExiting(mode);
}

// Two full lines through the screen centre, drawn as one polygon whose joining segments run
// outside the screen.
QPolygonF AppCaliWindow::CentreCross() const
{
    const QRectF r = scene.sceneRect();
    const qreal x0 = r.x(), y0 = r.y(), w = r.width(), h = r.height();
    return QPolygonF({QPointF(x0 + w / 2, y0 - 10), QPointF(x0 + w / 2, y0 + h + 10),
                      QPointF(x0 - 10, y0 + h + 10), QPointF(x0 - 10, y0 + h / 2),
                      QPointF(x0 + w + 10, y0 + h / 2), QPointF(x0 + w + 10, y0 - 10)});
}

// Puts the centre of the item's own box on the given point.
void AppCaliWindow::CentreOn(QGraphicsItem *item, const QPointF &centre)
{
    item->setPos(centre - item->boundingRect().center());
}
