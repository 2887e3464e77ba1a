#include "StartOptions.h"

#include "FileNames.h"

#include <QCommandLineParser>
#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QCoreApplication::translate("StartOptions", "Calcolo del codice fiscale."));
    // Qt's own help options are worded in English.
    parser.addOption(
        {{u"h"_s, u"help"_s}, QCoreApplication::translate("StartOptions", "Mostra questo aiuto ed esce.")});
    parser.addOption({u"help-all"_s,
        QCoreApplication::translate("StartOptions", "Mostra l'aiuto con le opzioni comuni ai programmi Qt ed esce.")});
    parser.addVersionOption();
    parser.addOption({u"verifica"_s,
        QCoreApplication::translate("StartOptions", "Apre anche la finestra di verifica, con CODICE se dato.")});
    parser.addOption({u"elenco"_s,
        QCoreApplication::translate(
            "StartOptions", "Apre la verifica di un elenco di codici: FILE CSV, TSV, .xlsx o .ods.")});
    parser.addOption({u"self-test"_s,
        QCoreApplication::translate("StartOptions",
            "Senza finestra: carica l'archivio dei comuni, dice dove ha trovato i file e quante voci ha, ed esce.")});
    const QString code = QCoreApplication::translate("StartOptions", "CODICE");
    const QString file = QCoreApplication::translate("StartOptions", "FILE");
    parser.addPositionalArgument(code,
        QCoreApplication::translate("StartOptions", "Il codice da verificare (con --verifica)."),
        u"["_s + code + u"]"_s);
    parser.addPositionalArgument(file,
        QCoreApplication::translate("StartOptions", "L'elenco da verificare (con --elenco)."), u"["_s + file + u"]"_s);
}

// The one positional argument, as the system names it: every option here
// takes no value, so it is the one argument that is not an option.
QByteArray fileArgument(const QStringList &arguments, const QList<QByteArray> &names)
{
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (!optionsEnded && argument == u"--"_s) {
            optionsEnded = true;
        } else if (optionsEnded || !argument.startsWith(u'-') || argument == u"-"_s) {
            return names.size() == arguments.size() ? names[i] : SystemFileName(argument);
        }
    }
    return {};
}

} // namespace

QList<QByteArray> ArgumentFileNames(int argc, char **argv)
{
    QList<QByteArray> names;
#if defined(Q_OS_WIN)
    // argv is in the ANSI code page there; Qt's arguments are whole.
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    for (const QString &argument : QCoreApplication::arguments())
        names += SystemFileName(argument);
#else
    for (int i = 0; i < argc; ++i)
        names += QByteArray(argv[i]);
#endif
    return names;
}

StartOptions ReadStartOptions(const QStringList &arguments, const QList<QByteArray> &names)
{
    QCommandLineParser parser;
    describe(parser);
    StartOptions options;
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    options.help = parser.isSet(u"help"_s) || parser.isSet(u"help-all"_s);
    options.helpAll = parser.isSet(u"help-all"_s);
    options.version = parser.isSet(u"version"_s);
    options.selfTest = parser.isSet(u"self-test"_s);
    options.verify = parser.isSet(u"verifica"_s);
    options.list = parser.isSet(u"elenco"_s);
    // A code pasted with its spaces arrives as several arguments.
    const QStringList code = parser.positionalArguments();
    if (options.selfTest && (options.verify || options.list || !code.isEmpty()))
        options.error = QCoreApplication::translate("StartOptions", "--self-test non si combina con altre opzioni.");
    else if (options.list && code.size() > 1)
        options.error = QCoreApplication::translate("StartOptions", "--elenco apre un solo FILE.");
    else if (options.list && !code.isEmpty())
        options.listFile = fileArgument(arguments, names);
    else if (!code.isEmpty() && !options.verify)
        options.error = QCoreApplication::translate("StartOptions", "Un codice si verifica con --verifica CODICE.");
    else
        options.code = code.join(u' ');
    return options;
}

QString StartOptionsHelp(bool withQtOptions)
{
    QCommandLineParser parser;
    describe(parser);
    const QString qtOptions = QCoreApplication::translate("StartOptions",
        "\nOpzioni comuni ai programmi Qt:\n"
        "  -platform NOME[:OPZIONI]     Il sistema delle finestre: xcb, wayland, offscreen, windows.\n"
        "  -platformtheme NOME          Il tema del desktop da seguire.\n"
        "  -style NOME                  Lo stile dei controlli, come Fusion o Windows.\n"
        "  -stylesheet FILE             Un foglio di stile per i controlli.\n"
        "  -reverse                     Dispone le finestre da destra a sinistra.\n"
        "  -display SCHERMO             Lo schermo X11 su cui aprire le finestre (xcb).\n"
        "  -qwindowgeometry GEOMETRIA   Posizione e misura della prima finestra, come 505x383+0+0.\n"
        "  -qwindowtitle TITOLO         Il titolo della prima finestra.\n");
    return parser.helpText() + (withQtOptions ? qtOptions : QString())
        + QCoreApplication::translate("StartOptions",
            "\nEsempi:\n  calcod\n  calcod --verifica\n  calcod --verifica RSSMRA85T10A562S\n  calcod --elenco "
            "dipendenti.csv\n"
            "  calcod --self-test\n");
}
