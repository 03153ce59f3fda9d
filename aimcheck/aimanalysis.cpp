/*
 * Turns the shots at the targets into figures, grades, one piece of advice and CSV text.
 * targetPoints lays out the grid and isMiss judges single shots while a check runs. analyse then
 * condenses the collected shots into an AimResult, which advice and csv read, so it has to run
 * before them; adviceText words the advice for the player. Percentages are relative to the
 * screen's diagonal, so one set of thresholds serves different resolutions. No state is kept
 * between calls.
 */
#include "aimanalysis.h"

#include <QLineF>
#include <QtMath>

namespace {

double length(const QPointF &v)
{
    return std::hypot(v.x(), v.y());
}

QString number(double value)
{
    // Whole pixels as integers; anything else with two decimals, always with a dot.
    if (value == std::floor(value) && std::abs(value) < 1e9)
        return QString::number(qint64(value));
    // QString::number ignores the user's locale, so a decimal comma can't split a CSV field in
    // two.
    return QString::number(value, 'f', 2);
}

} // namespace

double AimResult::diagonal() const
{
    return std::hypot(double(screen.width()), double(screen.height()));
}

namespace AimAnalysis {

QList<QPointF> targetPoints(const QSize &screen)
{
    // On a 1920x1080 screen the columns fall at x = 115, 960 and 1805 and the rows at y = 65, 540
    // and 1015.
    const double w = screen.width();
    const double h = screen.height();
    // Whole pixels: the pointer only ever lands on whole pixels.
    const double xs[] = {double(qRound(kTargetInset * w)), double(qRound(w / 2)),
                         double(qRound((1 - kTargetInset) * w))};
    const double ys[] = {double(qRound(kTargetInset * h)), double(qRound(h / 2)),
                         double(qRound((1 - kTargetInset) * h))};
    QList<QPointF> points;
    for (double y : ys)
        for (double x : xs)
            points.append(QPointF(x, y));
    return points;
}

bool isMiss(const QPointF &target, const QPointF &shot, const QSize &screen)
{
    // At 1920x1080 the diagonal is about 2203 pixels, so a shot counts as a miss beyond about 551.
    // A distance of exactly a quarter is still a hit.
    const double diagonal = std::hypot(double(screen.width()), double(screen.height()));
    return QLineF(target, shot).length() > diagonal / 4;
}

// Both limits are exclusive: exactly 1.0 is already Fair and exactly 2.5 is Poor. At 1920x1080, 22
// pixels (0.999 %) is Good and 23 (1.04 %) is Fair.
AimGrade grade(double errorPercent)
{
    if (errorPercent < kGoodPercent)
        return AimGrade::Good;
    if (errorPercent < kFairPercent)
        return AimGrade::Fair;
    return AimGrade::Poor;
}

AimResult analyse(const QSize &screen, const QList<AimTarget> &targets)
{
    AimResult result;
    result.screen = screen;
    const double diagonal = result.diagonal();
    // A screen of zero size yields 0 percent instead of a division by zero.
    const auto percent = [diagonal](double px) {
        return diagonal > 0 ? px * 100.0 / diagonal : 0.0;
    };

    double spreadSum = 0;
    int shotCount = 0;
    QPointF offsetSum;
    for (const AimTarget &t : targets) {
        // Targets without shots are left out of the result, which keeps the divisions by the shot
        // count below valid and means result.targets can be shorter than the input.
        if (t.shots.isEmpty())
            continue;
        AimTargetResult r;
        r.target = t.point;
        r.shots = t.shots;
        QPointF sum;
        for (const QPointF &s : t.shots)
            sum += s;
        // The error is measured from the mean, so shots 10 pixels left and 10 right of a target
        // give an error of 0 and show up only as a spread of 10.
        r.mean = sum / t.shots.size();
        double scatter = 0;
        for (const QPointF &s : t.shots)
            scatter += length(s - r.mean);
        r.spreadPx = scatter / t.shots.size();
        r.errorPx = length(r.mean - r.target);
        r.errorPercent = percent(r.errorPx);
        r.grade = grade(r.errorPercent);
        // The raw sum is added, not r.spreadPx, so the overall spread is weighted by shot, while
        // the mean error and the offset give each target equal weight.
        spreadSum += scatter;
        shotCount += t.shots.size();
        offsetSum += r.mean - r.target;
        // Holds a running sum until the division by n after the loop.
        result.meanErrorPx += r.errorPx;
        result.worstErrorPx = qMax(result.worstErrorPx, r.errorPx);
        result.targets.append(r);
    }
    // With no shots at all the figures stay at zero and the divisions below are skipped.
    if (result.targets.isEmpty())
        return result;
    const int n = result.targets.size();
    result.meanErrorPx /= n;
    result.meanErrorPercent = percent(result.meanErrorPx);
    result.worstErrorPercent = percent(result.worstErrorPx);
    // A mean of vectors: errors of 10 pixels right and 10 left cancel to an offset of 0, though
    // the mean error is still 10.
    result.offset = offsetSum / n;
    result.spreadPx = spreadSum / shotCount;
    result.spreadPercent = percent(result.spreadPx);
    return result;
}

// Tests run from the most dominant cause to the least, and the first match wins, so reordering
// them changes the advice.
AimAdvice advice(const AimResult &result)
{
    if (result.isEmpty())
        return AimAdvice::AllGood;
    const double diagonal = result.diagonal();
    const auto percent = [diagonal](double px) {
        return px * 100.0 / diagonal;
    };

    // Scattered shots blur every other figure: steady the pointer first.
    if (result.spreadPercent >= kLargeSpreadPercent)
        return AimAdvice::Averaging;

    // What is left of each error once the common offset is taken out.
    const QPointF centre(result.screen.width() / 2.0, result.screen.height() / 2.0);
    // These measure the pattern left after the shift. With errors of 30 and 34 pixels to the right
    // the offset is 32, and each target keeps a residual of 2.
    double residual = 0, residualX = 0, residualY = 0;
    double edgeResidual = 0, centreResidual = 0;
    int edges = 0;
    bool hasCentre = false;
    for (const AimTargetResult &t : result.targets) {
        const QPointF r = t.mean - t.target - result.offset;
        residual += length(r);
        residualX += std::abs(r.x());
        residualY += std::abs(r.y());
        // The one-pixel tolerance is needed because targets sit on whole pixels while the centre
        // of an odd-sized screen ends in .5, up to about 0.71 pixels away diagonally.
        if (length(t.target - centre) < 1.0) {
            centreResidual = length(r);
            hasCentre = true;
        } else {
            edgeResidual += length(r);
            ++edges;
        }
    }
    const int n = result.targets.size();
    residual /= n;
    residualX /= n;
    residualY /= n;

    const double offset = length(result.offset);
    // The shift must be large and also explain most of the error. At 1920x1080, an offset of 40
    // pixels (1.8 %) with a mean residual of 12 passes, as 12 is under 20.
    if (percent(offset) >= kGoodPercent && residual < offset / 2)
        return AimAdvice::Recalibrate;

    // The difference is signed: edges worse than the centre count, a centre worse than the edges
    // does not.
    const bool edgesGrow =
        hasCentre && edges > 0 && percent(edgeResidual / edges - centreResidual) >= kGoodPercent;
    const bool axesDiffer = percent(std::abs(residualX - residualY)) >= kGoodPercent;
    if (edgesGrow || axesDiffer)
        return AimAdvice::EmittersAndAspect;

    if (result.meanErrorPercent < kGoodPercent)
        return AimAdvice::AllGood;
    // The advice names the figure that explains the error: a shift the offset shows, shots
    // the spread shows scattered, or neither.
    if (percent(offset) >= kGoodPercent)
        return AimAdvice::Recalibrate;
    // Spread is below 1.5 percent here, since larger values returned at the top, so this catches
    // the range from 1 up to 1.5.
    if (result.spreadPercent >= kGoodPercent)
        return AimAdvice::Averaging;
    return AimAdvice::RecalibrateUneven;
}

QString adviceText(AimAdvice advice)
{
    switch (advice) {
    case AimAdvice::AllGood:
        return QStringLiteral("<b>¡Puntería en orden!</b> Los disparos caen donde apuntás: no "
                              "hace falta cambiar nada.");
    case AimAdvice::Recalibrate:
        return QStringLiteral("<b>Todos los disparos se corren para el mismo lado.</b> "
                              "Recalibrá este perfil: en «Perfiles de calibración», tocá "
                              "«Calibrar perfil» y apuntá con la mira a cada objetivo.");
    case AimAdvice::RecalibrateUneven:
        return QStringLiteral("<b>Cada objetivo queda corrido para un lado distinto.</b> "
                              "Recalibrá este perfil: en «Perfiles de calibración», tocá "
                              "«Calibrar perfil» y apuntá con la mira a cada objetivo.");
    case AimAdvice::EmittersAndAspect:
        return QStringLiteral("<b>El error crece hacia los bordes o no es igual a lo ancho que a "
                              "lo alto.</b> Revisá dónde están puestos los emisores IR (mirá la "
                              "«Guía de sensores IR») y la corrección de relación de aspecto "
                              "del perfil.");
    case AimAdvice::Averaging:
        return QStringLiteral("<b>Los disparos repetidos quedan muy dispersos.</b> Subí el modo "
                              "de promediado del perfil (por ejemplo «Promedio de 2 cuadros») o "
                              "buscá luz IR que moleste: sol, lámparas o reflejos.");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QByteArray csv(const AimResult &result)
{
    // An empty result yields just this header. The distance column is each shot's own, not that of
    // the target's mean.
    QByteArray out("target_x,target_y,shot_x,shot_y,pixels,screen_width,screen_height\n");
    for (const AimTargetResult &t : result.targets)
        for (const QPointF &s : t.shots)
            out += QStringList{number(t.target.x()),
                               number(t.target.y()),
                               number(s.x()),
                               number(s.y()),
                               number(QLineF(t.target, s).length()),
                               QString::number(result.screen.width()),
                               QString::number(result.screen.height())}
                       .join(QLatin1Char(','))
                       .toLatin1() +
                   '\n';
    return out;
}

} // namespace AimAnalysis
