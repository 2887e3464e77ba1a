#pragma once

#include <QTableView>

// The table of the list window. While a file loads, rows arrive in batches at
// the end; once the rows in sight fill the view, a batch changes nothing a
// person sees but the scroll bar, and Qt would still paint every cell again,
// holding up a key pressed meanwhile.
class ListTable : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

    void setModel(QAbstractItemModel *model) override;
    void doItemsLayout() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

private:
    // Since the last layout: rows were added, and whether anything else
    // changed (rows added in sight included).
    bool m_rowsAdded = false;
    QList<QMetaObject::Connection> m_modelConnections;
    bool m_otherChange = false;
};
