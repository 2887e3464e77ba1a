#pragma once

#include <QTimer>
#include <QWidget>

// value moved by step inside minimum..maximum, stopping at either end: a
// year past the last one possible is no year of birth. A value outside the
// range is first brought inside it.
int steppedYear(int value, int step, int minimum, int maximum);

// Two stacked arrow buttons stepping an integer within its range, without an edit box
// of their own.
class YearArrows : public QWidget
{
    Q_OBJECT

public:
    enum class Direction { Up, Down };
    Q_ENUM(Direction)

    explicit YearArrows(QWidget *parent = nullptr);

    int value() const;
    // Clamps into the range; emits valueChanged() but never clicked().
    void setValue(int value);

    int minimum() const;
    int maximum() const;
    // A maximum below minimum is taken as minimum.
    void setRange(int minimum, int maximum);

    QSize sizeHint() const override;

signals:
    // After every step made by the user; value() already holds the result.
    void clicked(YearArrows::Direction direction);
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    enum class Arrow { None, Up, Down };

    Arrow arrowAt(const QPoint &pos) const;
    QRect arrowRect(Arrow arrow) const;
    void step(Direction direction);
    void repeatStep();
    void release();

    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    Arrow m_pressed = Arrow::None;
    // False while the pointer has slid off the pressed arrow.
    bool m_pressedUnderMouse = false;
    QTimer m_repeat;
};
