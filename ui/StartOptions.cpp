#include "StartOptions.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace {

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(u"Calcolo del codice fiscale."_s);
    // Qt's own help options are worded in English.
    parser.addOption({{u"h"_s, u"help"_s}, u"Mostra questo aiuto ed esce."_s});
    parser.addOption({u"help-all"_s, u"Mostra l'aiuto con le opzioni comuni ai programmi Qt ed esce."_s});
    parser.addVersionOption();
    parser.addOption({u"verifica"_s, u"Apre anche la finestra di verifica, con CODICE se dato."_s});
    parser.addOption({u"elenco"_s, u"Apre la verifica di un elenco di codici: FILE CSV, TSV, .xlsx o .ods."_s});
    parser.addOption({u"self-test"_s,
        u"Senza finestra: carica l'archivio dei comuni, dice dove ha trovato i file e quante voci ha, ed esce."_s});
    parser.addPositionalArgument(u"CODICE"_s, u"Il codice da verificare (con --verifica)."_s, u"[CODICE]"_s);
    parser.addPositionalArgument(u"FILE"_s, u"L'elenco da verificare (con --elenco)."_s, u"[FILE]"_s);
}

} // namespace

StartOptions ReadStartOptions(const QStringList &arguments)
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
        options.error = u"--self-test non si combina con altre opzioni."_s;
    else if (options.list && code.size() > 1)
        options.error = u"--elenco apre un solo FILE."_s;
    else if (options.list)
        options.listFile = code.value(0);
    else if (!code.isEmpty() && !options.verify)
        options.error = u"Un codice si verifica con --verifica CODICE."_s;
    else
        options.code = code.join(u' ');
    return options;
}

QString StartOptionsHelp(bool withQtOptions)
{
    QCommandLineParser parser;
    describe(parser);
    const QString qtOptions
        = u"\nOpzioni comuni ai programmi Qt:\n"
          "  -platform NOME[:OPZIONI]     Il sistema delle finestre: xcb, wayland, offscreen, windows.\n"
          "  -platformtheme NOME          Il tema del desktop da seguire.\n"
          "  -style NOME                  Lo stile dei controlli, come Fusion o Windows.\n"
          "  -stylesheet FILE             Un foglio di stile per i controlli.\n"
          "  -reverse                     Dispone le finestre da destra a sinistra.\n"
          "  -display SCHERMO             Lo schermo X11 su cui aprire le finestre (xcb).\n"
          "  -qwindowgeometry GEOMETRIA   Posizione e misura della prima finestra, come 505x383+0+0.\n"
          "  -qwindowtitle TITOLO         Il titolo della prima finestra.\n"_s;
    return parser.helpText() + (withQtOptions ? qtOptions : QString())
        + u"\nEsempi:\n  calcod\n  calcod --verifica\n  calcod --verifica RSSMRA85T10A562S\n  calcod --elenco "
          u"dipendenti.csv\n"
          "  calcod --self-test\n"_s;
}
