#include "ListTable.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void addRows(QStandardItemModel &model, int count)
{
    for (int i = 0; i < count; ++i) {
        const int row = model.rowCount();
        model.appendRow({new QStandardItem(u"riga %1"_s.arg(row + 1)),
                         new QStandardItem(QString::number((row * 37) % 101))});
    }
}

// A view set up as the list window's, on a model through a filter.
struct View
{
    QStandardItemModel model;
    QSortFilterProxyModel filter;
    std::unique_ptr<QTableView> table;

    explicit View(QTableView *view)
        : table(view)
    {
        filter.setSourceModel(&model);
        table->setModel(&filter);
        table->verticalHeader()->hide();
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->setSortingEnabled(true);
        table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        table->resize(300, 200);
        table->show();
    }

    // Grabbing paints the view: only for comparing pictures.
    QImage picture()
    {
        QCoreApplication::processEvents();
        return table->viewport()->grab().toImage();
    }
};

} // namespace

class ListTableTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows added a batch at a time look as the same rows given at once: in
    // sight, scrolled to, or sorted afterwards.
    void showsWhatAFreshViewShows_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("scrollToEnd");
        QTest::addColumn<bool>("sortAfter");
        QTest::newRow("added in sight") << 2 << 4 << false << false;
        QTest::newRow("filling the view") << 5 << 40 << true << false;
        QTest::newRow("added out of sight") << 40 << 40 << false << false;
        QTest::newRow("added out of sight, then scrolled to") << 40 << 40 << true << false;
        QTest::newRow("added out of sight, then sorted") << 40 << 40 << false << true;
    }

    void showsWhatAFreshViewShows()
    {
        QFETCH(int, first);
        QFETCH(int, added);
        QFETCH(bool, scrollToEnd);
        QFETCH(bool, sortAfter);

        View grown(new ListTable);
        addRows(grown.model, first);
        QVERIFY(QTest::qWaitForWindowExposed(grown.table.get()));
        grown.picture();
        for (int batch = 0; batch < 4; ++batch) {
            addRows(grown.model, added / 4);
            QCoreApplication::processEvents();
        }

        View fresh(new QTableView);
        addRows(fresh.model, first + added / 4 * 4);
        QVERIFY(QTest::qWaitForWindowExposed(fresh.table.get()));

        for (View *view : {&grown, &fresh}) {
            if (sortAfter)
                view->table->sortByColumn(1, Qt::DescendingOrder);
            if (scrollToEnd)
                view->table->scrollToBottom();
        }
        QCOMPARE(grown.table->verticalScrollBar()->maximum(), fresh.table->verticalScrollBar()->maximum());
        QCOMPARE(grown.picture(), fresh.picture());
    }

    // Rows added below the rows in sight do not paint the cells again; rows
    // added where they show do.
    void paintsOnlyForRowsInSight()
    {
        View full(new ListTable);
        addRows(full.model, 40);
        QVERIFY(QTest::qWaitForWindowExposed(full.table.get()));
        QTest::qWait(100);
        PaintCounter fullPaints;
        full.table->viewport()->installEventFilter(&fullPaints);
        const int scrollEnd = full.table->verticalScrollBar()->maximum();
        addRows(full.model, 100);
        QTest::qWait(100);
        QCOMPARE(fullPaints.paints, 0);
        QVERIFY(full.table->verticalScrollBar()->maximum() > scrollEnd);

        View partial(new ListTable);
        addRows(partial.model, 3);
        QVERIFY(QTest::qWaitForWindowExposed(partial.table.get()));
        QTest::qWait(100);
        PaintCounter partialPaints;
        partial.table->viewport()->installEventFilter(&partialPaints);
        addRows(partial.model, 1);
        QTest::qWait(100);
        QVERIFY(partialPaints.paints > 0);
    }
};

QTEST_MAIN(ListTableTest)
#include "ListTableTest.moc"
