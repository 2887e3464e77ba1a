#pragma once

// What the list window's tests do with it: a file written into the test's
// folder, opened and read to its end, and what a cell or a header shows.
#include "ListWindow.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

namespace listdriving {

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
