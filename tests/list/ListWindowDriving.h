#pragma once

// What the list window's tests do with it: a file written into the test's
// folder, opened and read to its end, and what a cell or a header shows; and
// made-up codes, valid, wrong and omocodic.
#include "CodeReading.h"
#include "ListWindow.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

namespace listdriving {

// Made-up people; their codes are computed, never written by hand.
inline reading::PersonQuery person(
    const char *surname, const char *name, char sex, int year, unsigned month, unsigned day)
{
    reading::PersonQuery query;
    query.surname = surname;
    query.name = name;
    query.sex = sex;
    query.birthDate = reading::Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    query.place = "H501";
    return query;
}

inline QByteArray codeOf(const reading::PersonQuery &query)
{
    return QByteArray::fromStdString(reading::Encode(query).code);
}

// The same code with a wrong check character.
inline QByteArray broken(QByteArray code)
{
    code[15] = code[15] == 'Z' ? 'A' : static_cast<char>(code[15] + 1);
    return code;
}

// A letter in place of the last digit, check character recomputed: valid, with a note.
inline QByteArray omocodic(const QByteArray &code)
{
    return QByteArray::fromStdString(reading::Variants(code.toStdString()).at(1));
}

struct Codes
{
    QByteArray valid = codeOf(person("Rossi", "Mario", 'M', 1985, 12, 10));
    QByteArray other = codeOf(person("Bianchi", "Anna", 'F', 1990, 3, 31));
    QByteArray invalid = broken(codeOf(person("Verdi", "Luca", 'M', 1970, 1, 2)));
    QByteArray noted = omocodic(codeOf(person("Neri", "Sara", 'F', 2001, 7, 15)));
};

inline const Codes &codes()
{
    static const Codes made;
    return made;
}

inline QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

inline bool openAndWait(ListWindow &window, const QString &path)
{
    QSignalSpy finished(&window, &ListWindow::loadFinished);
    window.open(path);
    return !finished.isEmpty() || finished.wait(20000);
}

inline QString shown(const ListWindow &window, int row, int column)
{
    return window.table->model()->index(row, column).data().toString();
}

inline int columnNamed(const ListWindow &window, const QString &name)
{
    const QAbstractItemModel *model = window.table->model();
    for (int column = 0; column < model->columnCount(); ++column)
        if (model->headerData(column, Qt::Horizontal).toString() == name)
            return column;
    return -1;
}

} // namespace listdriving
