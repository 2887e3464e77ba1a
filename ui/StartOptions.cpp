#include "StartOptions.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace {

void describe(QCommandLineParser &parser)
{
    parser.setApplicationDescription(u"Calcolo del codice fiscale."_s);
    parser.addHelpOption();
    parser.addOption({u"verifica"_s, u"Apre anche la finestra di verifica, con CODICE se dato."_s});
    parser.addPositionalArgument(u"CODICE"_s, u"Il codice da verificare (con --verifica)."_s, u"[CODICE]"_s);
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
    options.verify = parser.isSet(u"verifica"_s);
    // A code pasted with its spaces arrives as several arguments.
    const QStringList code = parser.positionalArguments();
    if (!code.isEmpty() && !options.verify)
        options.error = u"Un codice si verifica con --verifica CODICE."_s;
    else
        options.code = code.join(u' ');
    return options;
}

QString StartOptionsHelp()
{
    QCommandLineParser parser;
    describe(parser);
    return parser.helpText() + u"\nEsempi:\n  Calcod\n  Calcod --verifica\n  Calcod --verifica RSSMRA85T10A562S\n"_s;
}
