#pragma once
// What a round of shots at the check's targets says about the aim: the error of each target
// (from the target to the mean of its shots), the overall offset, the spread of repeated
// shots, a grade per target and one piece of advice. Pure arithmetic: no widgets, no files.

#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

// One target and the shots that landed around it, in screen pixels (0, 0 top-left).
struct AimTarget
{
    QPointF point;
    QList<QPointF> shots;
};

enum class AimGrade
{
    Good, // under 1 % of the screen's diagonal
    Fair, // under 2.5 %
    Poor
};

enum class AimAdvice
{
    AllGood,
    Recalibrate,       // the whole picture is shifted one way
    RecalibrateUneven, // targets are off each its own way, with no common shift or pattern
    EmittersAndAspect, // errors grow towards the edges, or differ across and up-down
    Averaging          // repeated shots scatter
};

struct AimTargetResult
{
    QPointF target;
    QList<QPointF> shots;
    QPointF mean;            // mean of the shots
    double errorPx = 0;      // target to mean
    double errorPercent = 0; // of the screen's diagonal
    double spreadPx = 0;     // mean distance of the shots from their mean
    AimGrade grade = AimGrade::Good;
};

struct AimResult
{
    QSize screen;
    QList<AimTargetResult> targets;
    double meanErrorPx = 0;
    double meanErrorPercent = 0;
    double worstErrorPx = 0;
    double worstErrorPercent = 0;
    QPointF offset; // mean of (shot mean - target) over the targets
    double spreadPx = 0;
    double spreadPercent = 0;

    double diagonal() const;
    bool isEmpty() const { return targets.isEmpty(); }
};

namespace AimAnalysis {

constexpr int kShotsPerTarget = 3;
// A miss may make a target come back this many times; a further miss there counts as a shot.
constexpr int kRetriesPerTarget = 2;
// Each target sits this fraction of the screen's width or height in from its edges.
constexpr double kTargetInset = 0.06;
constexpr double kGoodPercent = 1.0;
constexpr double kFairPercent = 2.5;
// Repeated shots scattered more than this (percent of the diagonal) make the spread the
// problem to solve first: every other figure is blurred by it.
constexpr double kLargeSpreadPercent = 1.5;

// The nine targets, row by row from the top-left: corners, edge middles and centre, on
// whole pixels.
QList<QPointF> targetPoints(const QSize &screen);
// A shot farther than a quarter of the screen's diagonal from its target was not aimed at it.
bool isMiss(const QPointF &target, const QPointF &shot, const QSize &screen);
AimGrade grade(double errorPercent);
AimResult analyse(const QSize &screen, const QList<AimTarget> &targets);
AimAdvice advice(const AimResult &result);
QString adviceText(AimAdvice advice);
// One line per shot: target x, y, shot x, y, distance in pixels, screen width, height.
QByteArray csv(const AimResult &result);

} // namespace AimAnalysis
