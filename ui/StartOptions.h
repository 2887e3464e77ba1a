#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the command line asks of the window program.
struct StartOptions
{
    bool verify = false; // --verifica: open the verification window at once
    QString code;        // the code to show in it; may be empty
    bool list = false;   // --elenco: open the list window
    QByteArray listFile; // the file to check in it, as the system names it; empty: the window asks
    bool help = false;    // --help, or --help-all
    bool helpAll = false; // --help-all: Qt's common options too
    bool version = false;
    bool selfTest = false; // --self-test: load the register, say what was found, exit
    QString error;         // a usage error, for stderr; empty when all is well
};

// arguments as QCoreApplication::arguments() gives them, the program first;
// names, when given, the same arguments as file names (ArgumentFileNames), so
// that a file whose name is not UTF-8 keeps it.
StartOptions ReadStartOptions(const QStringList &arguments, const QList<QByteArray> &names = {});
// The arguments as the system names files (FileNames.h): on Linux argv's own
// bytes, once the application has taken its options out of it.
QList<QByteArray> ArgumentFileNames(int argc, char **argv);

// The text of --help; of --help-all with Qt's common options.
QString StartOptionsHelp(bool withQtOptions = false);
