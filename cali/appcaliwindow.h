#pragma once

#include "appcaligraphicsscene.h"
#include "brandfont.h"

#include <QStringList>
#include <QWidget>
#include <cstdint>

class QGraphicsEllipseItem;
class QGraphicsItem;
class QGraphicsPolygonItem;
class QGraphicsRectItem;
class QGraphicsSvgItem;
class QGraphicsTextItem;
class QScreen;

QT_BEGIN_NAMESPACE
class Ui_AppCaliWindow;
QT_END_NAMESPACE

// The full-screen window of the gun's screen modes: 0 calibration of one profile, 1 emitter
// alignment assistant, 2 IR camera test. It never closes itself: every end is announced
// through WindowExiting and the owner closes it.
class AppCaliWindow : public QWidget
{
    Q_OBJECT

public:
    // The scene takes the size of `screen` (the primary screen when null), read once.
    explicit AppCaliWindow(QWidget *parent = nullptr, const int &mode = 0,
                           QScreen *screen = nullptr);
    ~AppCaliWindow() override;

    // Stage handling of the calibration (califlow.cpp).
    void CaliModeSet(const int &stage);
    void CaliModeTextUpdate(const unsigned char &type, const char *data);

    // IR test drawing (irtest.cpp): x1, y1, ... x6, y6 in the 1920 x 1080 virtual screen.
    void TestModeDraw(const int *points);

    // Typography and layout of the texts (calitexts.cpp).
    int GetTextScale(const int &kind);
    void StyleCaliTexts();
    void ApplyCaliTexts(int stage);

    int32_t topOffset = -1;
    int32_t btmOffset = -1;
    int32_t lftOffset = -1;
    int32_t rhtOffset = -1;
    float tlLed = -1.0f;
    float trLed = -1.0f;
    QStringList caliLabels;

    Ui_AppCaliWindow *ui = nullptr;
    AppCaliGraphicsScene scene;

    QGraphicsEllipseItem *progressDots[5] = {};
    QGraphicsRectItem *titleBackplate = nullptr;
    QGraphicsRectItem *helpBackplate = nullptr;

    int screenClass = -1;
    int mode = 0;
    bool followMouse = false;

    QGraphicsSvgItem *crosshair = nullptr;
    QGraphicsRectItem *alignRedBoxes[4] = {};
    QGraphicsRectItem *alignGreenBoxes[4] = {};
    QGraphicsPolygonItem *guideLines = nullptr;
    QGraphicsPolygonItem *greenGuideLines = nullptr;
    QGraphicsEllipseItem *irPointMarks[6] = {};
    QGraphicsPolygonItem *irQuad = nullptr;

    QGraphicsTextItem *bodyText = nullptr;
    QGraphicsTextItem *titleText = nullptr;
    QGraphicsTextItem *valueTexts[6] = {};
    QGraphicsTextItem *footText = nullptr;
    QGraphicsTextItem *squareLayoutText = nullptr;
    QGraphicsTextItem *diamondLayoutText = nullptr;

signals:
    void WindowExiting(const int &mode, const int &top = -1, const int &bottom = -1,
                       const int &left = -1, const int &right = -1, const float &TLled = -1.0,
                       const float &TRled = -1.0);
    void CaliRequestToExit();

public slots:
    void sceneEventReceiver(const QPointF &currentPos);
    void sceneKeyCloseReceiver();

private:
    void BuildCalibrationItems();
    void BuildAlignmentItems();
    void BuildIrTestItems();
    void AddLogo();
    void PlaceCrosshair(const QPointF &target);
    bool PendingValuesPlausible() const;

    // What a stage shows: its texts and how many progress dots are filled.
    struct StageTexts
    {
        QString title;
        QString instruction;
        QString help;
        int filledDots = 0;
        bool warning = false;
    };
    StageTexts TextsOfStage(int stage) const;
    void ApplyBackplate(QGraphicsRectItem *&panel, const QRectF &covered);
    // Places the six value rows; returns the area they take (none while hidden).
    QRectF ApplyValueRows(int stage);
    // Keeping the panels, rows and logo apart and off the targets (calilayout.cpp).
    QRectF LogoArea() const;
    QRectF TargetArea(const QPointF &target) const;
    QList<QRectF> TargetAreas() const;
    qreal ValueRowsTop(qreal rowsRight) const;
    qreal ValueRowsRight() const;
    void KeepHelpClear(const QRectF &rows);
    QPolygonF CentreCross() const;
    static void CentreOn(QGraphicsItem *item, const QPointF &centre);
};
