#include "ListTable.h"

#include <QKeyEvent>

void ListTable::setModel(QAbstractItemModel *model)
{
    if (model == this->model())
        return;
    // Only ours: the view's own connections to the model are Qt's to undo.
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    QTableView::setModel(model);
    m_otherChange = true;
    if (!model)
        return;
    const auto changed = [this] { m_otherChange = true; };
    m_modelConnections = {
        connect(model, &QAbstractItemModel::layoutChanged, this, changed),
        connect(model, &QAbstractItemModel::modelReset, this, changed),
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed),
        connect(model, &QAbstractItemModel::rowsMoved, this, changed),
        connect(model, &QAbstractItemModel::columnsInserted, this, changed),
        connect(model, &QAbstractItemModel::columnsRemoved, this, changed),
        connect(model, &QAbstractItemModel::columnsMoved, this, changed),
        connect(model, &QAbstractItemModel::headerDataChanged, this, changed),
    };
}

void ListTable::rowsInserted(const QModelIndex &parent, int start, int end)
{
    const int lastInSight = rowAt(viewport()->height() - 1);
    if (parent.isValid() || lastInSight < 0 || start <= lastInSight)
        m_otherChange = true;
    m_rowsAdded = true;
    QTableView::rowsInserted(parent, start, end);
}

void ListTable::doItemsLayout()
{
    const bool onlyAddedOutOfSight = m_rowsAdded && !m_otherChange;
    m_rowsAdded = false;
    m_otherChange = false;
    if (onlyAddedOutOfSight) {
        // The scroll bar learns the new length; the cells stay as painted.
        updateGeometries();
        return;
    }
    QTableView::doItemsLayout();
}

void ListTable::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Tab leaves the table as it leaves a text box, whatever Tab does.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && event->modifiers().testFlag(Qt::ControlModifier)) {
        const bool back = event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
        focusNextPrevChild(!back);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
