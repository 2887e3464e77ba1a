#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QString>
#include <QStringList>
#include <QTest>

// Typing into the window as a person does, shared by its tests.
namespace {

// Like QTest::keyClicks, also for letters beyond ASCII, such as "ò".
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Keys go where the toolkit would send them: to an open popup first.
QWidget *keyTarget(QWidget *widget)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return widget;
}

// The rows the finder's list shows, top to bottom.
QStringList offered(const QComboBox &combo)
{
    QStringList rows;
    const QAbstractItemModel *model = combo.completer()->popup()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows += model->index(row, 0).data().toString();
    return rows;
}

} // namespace
