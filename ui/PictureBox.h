#pragma once

#include <QImage>
#include <QWidget>

// A picture on the window: either stretched over the whole widget or drawn
// unscaled from its top-left corner, cut off where the widget ends.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    void setStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
};
