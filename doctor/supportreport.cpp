/*
 * Writes the plain-text support report. build puts the sections together in the order of
 * kSections: app, Qt and system facts, the ports as already judged, then what the app holds in
 * memory about the connected gun, and last the end of the log. It probes no port itself and
 * returns the text to the caller. The gun sections read the App_Common tables and the
 * configuration snapshot when gunConnected is true, and a short note stands in for them otherwise.
 */
#include "supportreport.h"

#include "app_common.h"
#include "configsnapshot.h"
#include "latin1field.h"
#include "zeltabuildsettings.h"
#include "zeltalog.h"

#include <QFile>
#include <QSysInfo>

namespace SupportReport {

namespace {
constexpr int logLines = 200;
// Far more than the lines need: 200 lines of 300 bytes are 60,000 bytes, against 1,048,576 read
// here.
constexpr qint64 tailBytes = 1024 * 1024;

// build picks these by position, 0 to 7, so a name added or moved here needs the same change
// there.
const char *const kSections[] = {
    "App",
    "Qt",
    "Sistema operativo",
    "Puertos serie",
    "Pistola conectada",
    "Configuración",
    "Últimos resultados de calibración",
    "Registro de diagnóstico",
};

QString heading(const char *name)
{
    // The leading line break makes the blank line between sections, provided the section before
    // ends its own last line.
    return QStringLiteral("\n== %1 ==\n").arg(QString::fromUtf8(name));
}

QString compilerText()
{
#if defined(__clang__)
    // Clang is tested first because it defines __GNUC__ as well and would be reported as GCC.
    return QStringLiteral("Clang %1.%2").arg(__clang_major__).arg(__clang_minor__);
#elif defined(__GNUC__)
    return QStringLiteral("GCC %1.%2").arg(__GNUC__).arg(__GNUC_MINOR__);
#elif defined(_MSC_VER)
    return QStringLiteral("MSVC %1").arg(_MSC_VER);
#else
    return QStringLiteral("otro compilador");
#endif
}

QString portsSection(const QList<PortFinding> &ports)
{
    if (ports.isEmpty())
        return QStringLiteral("(el sistema no informa ningún puerto serie)\n");
    QString out;
    for (const PortFinding &f : ports) {
        // One row per port, with "-" for a missing product name. The programs found holding a port
        // are not written, just the verdict.
        out += QStringLiteral("%1 | %2 | %3 | %4 | %5\n")
                   .arg(f.port.systemLocation, PortVerdicts::idsText(f.port),
                        f.port.productName.isEmpty() ? QStringLiteral("-") : f.port.productName,
                        f.port.description, PortVerdicts::verdictText(f.verdict));
    }
    return out;
}

QString gunSection()
{
    using namespace App_Common;
    // The first arg call fills %1 to %4 with the texts and leaves %5 for the number, which needs
    // the overload with width and base: 0x0d10 prints as "0d10".
    return QStringLiteral("Firmware: %1\nPlaca: %2 (%3)\nIdentificador USB: %4 · id 0x%5\n")
        .arg(QString::fromLatin1(board.versionNumber), QString::fromLatin1(board.boardType),
             QString::fromLatin1(board.architecture),
             Latin1Field::text(tinyUSBtable_orig.productName))
        .arg(tinyUSBtable_orig.productId, 4, 16, QLatin1Char('0'));
}

// The configuration document the backups and the configuration files use: support can read
// it, compare it with a backup, or open it on another gun.
QString configurationSection()
{
    const QByteArray document =
        ConfigSnapshot::captureBaseline(ConfigSnapshot::Origin::Connection).toJson();
    // A line break is added when the document lacks one, so that the next heading starts on a line
    // of its own.
    return QStringLiteral("Lo guardado en la pistola al conectarla, como lo escribe «Guardar "
                          "configuración en archivo…»:\n") +
           QString::fromUtf8(document) +
           (document.endsWith('\n') ? QString() : QStringLiteral("\n"));
}

// Also serves as the comparison key in calibrationSection, so a field added here counts there as a
// change too.
QString calibrationLine(const App_Common::profilesTable_t &t)
{
    return QStringLiteral("arriba %1, abajo %2, izquierda %3, derecha %4, LED sup. izq. %5, "
                          "LED sup. der. %6")
        .arg(t.topOffset)
        .arg(t.bottomOffset)
        .arg(t.leftOffset)
        .arg(t.rightOffset)
        .arg(double(t.TLled), 0, 'f', 2)
        .arg(double(t.TRled), 0, 'f', 2);
}

QString calibrationSection()
{
    using namespace App_Common;
    QString out;
    for (int p = 0; p < profilesTable_orig.size(); ++p) {
        out += QStringLiteral("Perfil %1: %2\n")
                   .arg(p + 1)
                   .arg(calibrationLine(profilesTable_orig.at(p)));
        // A calibration made in this session and not saved yet is what support wants to see.
        if (p < profilesTable.size()) {
            // Compares the printed lines rather than the raw numbers: a second line appears when
            // it would read differently. LED values of 1.001 and 1.004 both print as 1.00 and add
            // none. The size test above keeps at() within the working table.
            const QString working = calibrationLine(profilesTable.at(p));
            if (working != calibrationLine(profilesTable_orig.at(p)))
                out += QStringLiteral("Perfil %1, sin guardar: %2\n").arg(p + 1).arg(working);
        }
    }
    return out.isEmpty() ? QStringLiteral("(sin perfiles)\n") : out;
}
} // namespace

QStringList sections()
{
    QStringList names;
    for (const char *name : kSections)
        names.append(QString::fromUtf8(name));
    return names;
}

QStringList logTail(int count)
{
    if (!ZeltaLog::enabled())
        return {};
    // A second copy of the app logs to a file of its own: the report is of this copy.
    QFile file(ZeltaLog::currentFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The log may grow to tens of MiB: only its end is read, which holds the last lines many
    // times over (a line is at most a few hundred bytes). A line cut by the start is dropped.
    if (file.size() > tailBytes) {
        // In a 3 MiB log reading starts at 2 MiB, most likely inside a line or even inside a UTF-8
        // character; the readLine that follows discards that piece.
        file.seek(file.size() - tailBytes);
        file.readLine();
    }
    QStringList lines;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        // Strips the line ending, since build joins the lines with its own; a blank line stays in
        // the list as an empty string.
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line);
        if (lines.size() > count)
            lines.removeFirst();
    }
    return lines;
}

QString build(const QList<PortFinding> &ports, bool gunConnected)
{
    QString out = QStringLiteral("Informe para soporte de la app de la ZELTA\nNo se envió a "
                                 "ningún lado: revisalo y compartilo si querés.\n");
    out += heading(kSections[0]);
    out += QStringLiteral("Versión: %1\nCompilación: %2, %3, %4\n")
               .arg(QString::fromUtf8(ZeltaBuild::appVersion), compilerText(), QSysInfo::buildAbi(),
#ifdef QT_NO_DEBUG
                    QStringLiteral("optimizada")
#else
                    QStringLiteral("de depuración")
#endif
               );
    out += heading(kSections[1]);
    // qVersion() is the Qt library running now and QT_VERSION_STR the one the app was built
    // against; with a shared Qt the two can differ.
    out += QStringLiteral("Qt %1 (compilada con %2)\n")
               .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR));
    out += heading(kSections[2]);
    out += QStringLiteral("%1 · núcleo %2 %3 · %4\n")
               .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(),
                    QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture());
    out += heading(kSections[3]);
    out += portsSection(ports);
    out += heading(kSections[4]);
    out += gunConnected ? gunSection() : QStringLiteral("(ninguna pistola conectada)\n");
    out += heading(kSections[5]);
    out += gunConnected ? configurationSection() : QStringLiteral("(ninguna pistola conectada)\n");
    out += heading(kSections[6]);
    out += gunConnected ? calibrationSection() : QStringLiteral("(ninguna pistola conectada)\n");
    out += heading(kSections[7]);
    // logTail returns an empty list when the log is off, so that case is told apart here, with how
    // to turn it on.
    if (!ZeltaLog::enabled()) {
        out += QStringLiteral("El registro de diagnóstico está apagado (se enciende iniciando "
                              "la app con la variable de entorno ZELTA_LOG).\n");
    } else {
        const QStringList lines = logTail(logLines);
        // join puts breaks between lines but none after the last, hence the one added.
        out += lines.isEmpty() ? QStringLiteral("(el registro está vacío)\n")
                               : lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace SupportReport
