#include "FlowLayout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(int horizontalSpacing, int verticalSpacing)
    : m_horizontalSpacing(horizontalSpacing)
    , m_verticalSpacing(verticalSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() { qDeleteAll(m_items); }

void FlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

int FlowLayout::count() const { return static_cast<int>(m_items.size()); }

QLayoutItem *FlowLayout::itemAt(int index) const { return m_items.value(index); }

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const { return {}; }

bool FlowLayout::hasHeightForWidth() const { return true; }

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? m_horizontalSpacing : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width, height).grownBy(margins);
}

QSize FlowLayout::minimumSize() const
{
    int width = 0;
    for (const QLayoutItem *item : m_items)
        if (!item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    const QMargins margins = contentsMargins();
    // The height is the one for the width given, asked of heightForWidth.
    return QSize(width + margins.left() + margins.right(), 0);
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // Each line's items, placed once the line's height is known.
    QList<std::pair<QLayoutItem *, QSize>> line;
    int top = area.top();
    int lineWidth = 0;
    int lineHeight = 0;
    const auto endLine = [&] {
        if (line.isEmpty())
            return;
        if (place) {
            int left = area.left();
            for (const auto &[item, size] : std::as_const(line)) {
                // Centred on the line, as in a row of a box layout.
                item->setGeometry(QRect(QPoint(left, top + (lineHeight - size.height()) / 2), size));
                left += size.width() + m_horizontalSpacing;
            }
        }
        top += lineHeight + m_verticalSpacing;
        line.clear();
        lineWidth = 0;
        lineHeight = 0;
    };
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        const int width = std::max(std::min(hint.width(), area.width()), item->minimumSize().width());
        const QSize size(width, hint.height());
        if (!line.isEmpty() && lineWidth + m_horizontalSpacing + width > area.width())
            endLine();
        lineWidth += (line.isEmpty() ? 0 : m_horizontalSpacing) + width;
        lineHeight = std::max(lineHeight, size.height());
        line.append({item, size});
    }
    const bool any = lineWidth > 0 || top > area.top();
    endLine();
    const int used = any ? top - m_verticalSpacing - area.top() : 0;
    const QMargins margins = contentsMargins();
    return used + margins.top() + margins.bottom();
}
