#include "StartOptions.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace {

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(u"Calcolo del codice fiscale."_s);
    parser.addHelpOption();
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
    options.help = parser.isSet(u"help"_s);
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

QString StartOptionsHelp()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText()
        + u"\nEsempi:\n  calcod\n  calcod --verifica\n  calcod --verifica RSSMRA85T10A562S\n  calcod --elenco "
          u"dipendenti.csv\n"
          "  calcod --self-test\n"_s;
}
