#pragma once

// What the list window's tests do with it: a file written into the test's
// folder, opened and read to its end, and what a cell or a header shows;
// made-up codes, valid, wrong and omocodic; and the main window started in a
// folder of its own, for the ways it opens a list.
#include "Calcod1.h"
#include "CodeReading.h"
#include "CodeShape.h"
#include "ListWindow.h"
#include "TableReader.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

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

// As the list window reads a list.
inline tables::Options listOptions()
{
    tables::Options options;
    options.code = reading::LooksLikeCode;
    return options;
}

// Types path into a file dialog's name field and clicks its button, as a
// person does, called again and again while the dialog stays: under load the
// name's completer can open its list over the field and take a Return. The
// click comes later, so that a question it makes the dialog ask finds the
// caller's timer free; pressing is true until then.
inline void answerFileDialog(
    QFileDialog &dialog, const QString &path, QDialogButtonBox::StandardButton which, bool &pressing)
{
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    QPushButton *button = buttons ? buttons->button(which) : nullptr;
    if (!name || !button || pressing)
        return;
    if (name->text() != path) {
        name->selectAll();
        QTest::keyClicks(name, path);
    }
    if (QCompleter *completer = name->completer(); completer && completer->popup())
        completer->popup()->hide();
    pressing = true;
    QTimer::singleShot(0, button, [button, &pressing] {
        QTest::mouseClick(button, Qt::LeftButton);
        pressing = false;
    });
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

// A list window made and shown before each test and closed after it, and a
// folder of the test's own for its files: what each test class of the list
// window holds, its init() and cleanup() calling these.
class WindowFixture
{
protected:
    void showWindow()
    {
        m_window = std::make_unique<ListWindow>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void closeWindow() { m_window.reset(); }

    QTemporaryDir m_folder;
    std::unique_ptr<ListWindow> m_window;
};

// The same, with the steps above taken on that window and folder.
class DrivingFixture : public WindowFixture
{
protected:
    QString write(const QString &name, const QByteArray &bytes) const { return writeFile(m_folder, name, bytes); }
    bool openAndWait(const QString &path) { return listdriving::openAndWait(*m_window, path); }
    QString shown(int row, int column) const { return listdriving::shown(*m_window, row, column); }
    int columnNamed(const QString &name) const { return listdriving::columnNamed(*m_window, name); }
};

// The main window as a person starts it, in a folder of its own with the
// register beside it; the test's own folder is the current one again after.
class StartedMainWindow
{
public:
    // False when a step fails: moving there, copying the register, showing it.
    [[nodiscard]] bool start(const QString &registerFile)
    {
        if (!QDir::setCurrent(m_folder.path())
            || !QFile::copy(registerFile, m_folder.filePath(QStringLiteral("cdcmn.cff"))))
            return false;
        form.emplace();
        form->show();
        return QTest::qWaitForWindowExposed(&*form);
    }
    ~StartedMainWindow()
    {
        form.reset();
        QVERIFY(QDir::setCurrent(m_startFolder));
    }

    std::optional<TForm1> form;

private:
    QString m_startFolder = QDir::currentPath();
    QTemporaryDir m_folder;
};

} // namespace listdriving
