#pragma once

// What a person or a screen reader takes from the windows, for the tests.

#include <QAccessible>
#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

// The characters a label shows marked: underlined and bold on a background
// of their own.
inline QList<int> markedPositions(const QLabel *label)
{
    QTextDocument document;
    document.setHtml(label->text());
    QList<int> marked;
    int position = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            const bool mark = format.fontUnderline() && format.fontWeight() >= QFont::Bold
                && format.background().style() != Qt::NoBrush;
            for (int i = 0; i < fragment.fragment().length(); ++i, ++position)
                if (mark)
                    marked += position;
        }
    }
    return marked;
}

inline QString plainText(const QLabel *label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

// The name a screen reader announces, and the description it adds.
inline QString accessibleText(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(which) : QString();
}

inline int letterCount(const QString &text)
{
    return static_cast<int>(std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); }));
}

// Every control of window that takes the focus from the keyboard and that a
// screen reader could not name: no accessible name, or a name too short to
// say what the control does ("<<") and no description to explain it.
inline QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Pop-ups (the selector's list, the finder) are windows of their own.
        if (widget->window() != window || !(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(window))
            continue;
        const QString name = accessibleText(widget, QAccessible::Name);
        const QString description = accessibleText(widget, QAccessible::Description);
        if (name.isEmpty() || (letterCount(name) < 3 && description.isEmpty())) {
            unnamed += QString::fromLatin1(widget->metaObject()->className()) + QLatin1String(" \"") + name
                + QLatin1Char('"');
        }
    }
    return unnamed;
}
