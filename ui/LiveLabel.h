#pragma once

#include <QLabel>

// A line a screen reader speaks when it is told something new, unasked, as a
// live region on a web page: the verdict while a code is typed, what was
// copied.
class LiveLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LiveLabel(QWidget *parent = nullptr);

    // Shows text and has it spoken, even when it is the same as before; or
    // spoken instead, where a screen reader is told more than the line shows.
    void announce(const QString &text, const QString &spoken = {});

signals:
    // A screen reader has been told text.
    void announced(const QString &text);
};
