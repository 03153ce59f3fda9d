#include "appcommandline.h"

#include "appstartup.h"
#include "configsnapshot.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTranslator>

#include <cstdio>

namespace {

// The toolkit's own options that take a value: known here so that their values are not
// taken for a file to open, and hidden from the help.
const char *const kToolkitValueOptions[] = {
    "platform",        "platformpluginpath",
    "platformtheme",   "plugin",
    "qwindowgeometry", "qwindowicon",
    "qwindowtitle",    "style",
    "stylesheet",      "session",
    "display",         "name",
    "title",           "visual",
    "geometry",        "qmljsdebugger",
};
const char *const kToolkitFlags[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

void print(FILE *to, const QString &text)
{
    fputs(text.toLocal8Bit().constData(), to);
    fflush(to);
}

} // namespace

QString AppCommandLine::versionText()
{
    return QCoreApplication::applicationName() + QLatin1Char(' ') +
           QCoreApplication::applicationVersion();
}

AppCommandLine AppCommandLine::parse(int argc, char **argv)
{
    AppStartup::identify();
    // A core application only: it reaches no display, and gives the help its program name.
    int count = argc;
    QCoreApplication core(count, argv);
    // "Uso:", "Opciones:" and the parser's errors in Spanish, like the rest of the app.
    QTranslator translator;
    if (translator.load(QStringLiteral(":/i18n/qtbase_es")))
        QCoreApplication::installTranslator(&translator);

    QCommandLineParser parser;
    // Qt's options are written with one dash (-platform offscreen).
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Configura, calibra y prueba la pistola de luz ZELTA de Corvanta."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Muestra esta ayuda y sale."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Muestra la versión de la app y sale."));
    const QCommandLineOption second(
        QStringLiteral("second-copy"),
        QStringLiteral("Abre otra copia completa de la app aunque ya haya una abierta (sin "
                       "esta opción, se muestra la ventana de la que ya está abierta)."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(second);
    for (const char *name : kToolkitValueOptions) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("valor"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : kToolkitFlags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(
        QStringLiteral("archivo"),
        QStringLiteral("Configuración guardada por la app (%1) para cargar en la pistola.")
            .arg(QLatin1String(ConfigSnapshot::fileSuffix)),
        QStringLiteral("[archivo]"));

    AppCommandLine line;
    if (!parser.parse(QCoreApplication::arguments())) {
        print(stderr, parser.errorText() + QStringLiteral("\nProbá con --help.\n"));
        line.exitNow = true;
        line.exitCode = 2;
        return line;
    }
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        line.exitNow = true;
        return line;
    }
    if (parser.isSet(version)) {
        print(stdout, versionText() + QLatin1Char('\n'));
        line.exitNow = true;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        print(stderr, QStringLiteral("Se puede abrir un solo archivo por vez.\n"));
        line.exitNow = true;
        line.exitCode = 2;
        return line;
    }
    // Absolute: a running copy that is handed the file works in another folder.
    if (!files.isEmpty())
        line.configFile = QFileInfo(files.first()).absoluteFilePath();
    line.secondCopy = parser.isSet(second);
    return line;
}
