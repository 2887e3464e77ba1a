#include "ComuneList.h"

#include "AnsiText.h"
#include "PersonCode.h"
#include "PlaceNames.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStyle>

#include <algorithm>

namespace {

constexpr std::string_view EntryGap = "   ";

// Rows past these are seen only by scrolling: the list is not widened for them.
constexpr int MostMeasuredRows = 50;

std::string toUtf8(std::string_view ansi) { return fromAnsi(ansi).toStdString(); }

} // namespace

void ComuneListModel::setRecords(std::vector<TComuneRecord> records)
{
    beginResetModel();
    m_records = std::move(records);
    m_placeNames.clear();
    m_placeNames.resize((m_records.size() + NameBlock - 1) / NameBlock);
    m_widest = -1;
    m_index.reset();
    m_listedKeys.clear();
    endResetModel();
}

int ComuneListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

QVariant ComuneListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_records.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The register's layout of an entry, with the name whole.
        return placeName(index.row()) + QLatin1StringView(EntryGap) + province(index.row());
    default:
        return {};
    }
}

const TComuneRecord &ComuneListModel::record(int row) const { return m_records[static_cast<std::size_t>(row)]; }

int ComuneListModel::widestEntry(const QFontMetrics &metrics) const
{
    if (m_widest >= 0)
        return m_widest;
    // The selector's font has one width for every character: only the
    // longest entries are measured, and only a name the register cut can be
    // longer than its record.
    std::vector<qsizetype> lengths(m_records.size());
    qsizetype longest = 0;
    for (std::size_t row = 0; row < m_records.size(); ++row) {
        const TComuneRecord &listed = m_records[row];
        const qsizetype name
            = listed.Name.full() ? placeName(static_cast<int>(row)).size() : static_cast<qsizetype>(listed.Name.size());
        lengths[row] = name + static_cast<qsizetype>(EntryGap.size() + listed.Province.size());
        longest = std::max(longest, lengths[row]);
    }
    m_widest = 0;
    for (std::size_t row = 0; row < m_records.size(); ++row)
        if (lengths[row] + 1 >= longest)
            m_widest = std::max(m_widest, metrics.horizontalAdvance(index(static_cast<int>(row), 0).data().toString()));
    return m_widest;
}

QString ComuneListModel::province(int row) const { return fromAnsi(record(row).Province); }

QString ComuneListModel::placeName(int row) const
{
    const auto at = static_cast<std::size_t>(row);
    std::unique_ptr<std::array<QString, NameBlock>> &block = m_placeNames[at / NameBlock];
    if (!block)
        block = std::make_unique<std::array<QString, NameBlock>>();
    QString &name = (*block)[at % NameBlock];
    if (name.isNull()) {
        const TComuneRecord &listed = record(row);
        name = QString::fromStdString(reading::person::WholePlaceName(toUtf8(listed.Name), listed.Code));
    }
    return name;
}

const placesearch::NameIndex &ComuneListModel::searchIndex() const
{
    if (!m_index) {
        auto index = std::make_unique<placesearch::NameIndex>();
        m_listedKeys.reserve(m_records.size());
        for (std::size_t row = 0; row < m_records.size(); ++row) {
            const TComuneRecord &listed = m_records[row];
            const std::string name = toUtf8(listed.Name);
            const auto entryNumber = static_cast<std::uint32_t>(row);
            index->add(entryNumber, name, toUtf8(listed.Province), placesearch::NameKind::Listed);
            m_listedKeys.push_back(placesearch::SearchKey(name));
            if (!listed.Code.empty())
                placesearch::AddNamesOf(*index, entryNumber, listed.Code, m_listedKeys.back());
        }
        m_index = std::move(index);
    }
    return *m_index;
}

std::string ComuneListModel::code(int row) const { return record(row).Code.str(); }

const std::string &ComuneListModel::listedKey(int row) const
{
    searchIndex();
    return m_listedKeys[static_cast<std::size_t>(row)];
}

ComuneMatchModel::ComuneMatchModel(ComuneListModel *entries, QObject *parent)
    : QAbstractProxyModel(parent)
    , m_entries(entries)
{
    setSourceModel(entries);
    // A new register leaves nothing typed against it.
    connect(entries, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        beginResetModel();
        m_rows.clear();
    });
    connect(entries, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
}

void ComuneMatchModel::setTypedText(const QString &typed)
{
    const std::string text = typed.toStdString();
    const placesearch::TypedPlace place = placesearch::SplitProvince(text);
    std::vector<placesearch::Found> rows
        = m_entries->searchIndex().find(place.name, place.province, placesearch::NameIndex::Choice::ListedWhenAtStart);
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

QVariant ComuneMatchModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || static_cast<std::size_t>(index.row()) >= m_rows.size())
        return QAbstractProxyModel::data(index, role);
    const placesearch::Found &found = m_rows[static_cast<std::size_t>(index.row())];
    const placesearch::NameIndex &names = m_entries->searchIndex();
    if (found.kind == placesearch::NameKind::Listed)
        return QAbstractProxyModel::data(index, role);
    const auto row = static_cast<int>(found.entry);
    // The register's name, whole and in both languages where the latest
    // name of its code is that ("BOLZANO/BOZEN" for BOLZANO, the whole of a
    // cut name), else as the register writes it ("SOVIZZO (-2024)").
    const QString entry = QAbstractProxyModel::data(index, role).toString();
    const auto gap = entry.indexOf(QLatin1StringView(EntryGap));
    std::string shown = entry.left(gap).toStdString();
    if (const auto periods = places::PeriodsOf(m_entries->code(row)); !periods.empty()) {
        std::string whole = placesearch::DisplayName(periods.back());
        if (placesearch::SearchKey(whole).starts_with(m_entries->listedKey(row)))
            shown = std::move(whole);
    }
    const std::string text = placesearch::ShownAs(found, names.text(found.name), m_entries->listedKey(row), shown);
    return QString::fromStdString(text) + (gap < 0 ? QString() : entry.mid(gap));
}

QModelIndex ComuneMatchModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || static_cast<std::size_t>(proxyIndex.row()) >= m_rows.size())
        return {};
    return m_entries->index(static_cast<int>(m_rows[static_cast<std::size_t>(proxyIndex.row())].entry), 0);
}

QModelIndex ComuneMatchModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const auto at = std::find_if(m_rows.begin(), m_rows.end(),
        [&](const placesearch::Found &found) { return found.entry == static_cast<std::uint32_t>(sourceIndex.row()); });
    return at == m_rows.end() ? QModelIndex() : index(static_cast<int>(at - m_rows.begin()), 0);
}

QModelIndex ComuneMatchModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return {};
    return createIndex(row, column);
}

QModelIndex ComuneMatchModel::parent(const QModelIndex &) const { return {}; }

int ComuneMatchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ComuneMatchModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 1; }

ComuneFinder::ComuneFinder(ComuneListModel *model, QObject *parent)
    : QCompleter(parent)
    , m_matches(new ComuneMatchModel(model, this))
{
    setModel(m_matches);
    // The match model has done the filtering and the ordering; the finder
    // shows all of it, its first row current.
    setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    setCaseSensitivity(Qt::CaseSensitive);
    setModelSorting(QCompleter::UnsortedModel);
    setMaxVisibleItems(12);
    if (auto *list = qobject_cast<QListView *>(popup()))
        list->setUniformItemSizes(true);
}

void ComuneFinder::setTypedText(const QString &typed)
{
    m_typed = typed;
    m_matches->setTypedText(typed);
    // A row that shows the name it was found by ("BOZEN → BOLZANO/BOZEN   BZ"),
    // or a long name whole, is longer than the field: the list widens to show
    // it whole.
    QAbstractItemView *list = popup();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    for (int row = 0; row < std::min(m_matches->rowCount(), MostMeasuredRows); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(m_matches->index(row, 0).data().toString()));
    const int chrome = 2 * list->frameWidth() + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
    list->setMinimumWidth(widest > 0 ? widest + chrome : 0);
}

int ComuneFinder::bestMatch(const QString &typed)
{
    if (typed != m_typed)
        setTypedText(typed);
    if (m_matches->rowCount() == 0)
        return -1;
    return m_matches->mapToSource(m_matches->index(0, 0)).row();
}

int ComuneFinder::entryToTake(const QString &typed)
{
    const QAbstractItemView *list = popup();
    // A highlighted row has put its own text in the field.
    if (list->isVisible() && list->selectionModel()->hasSelection() && list->currentIndex().isValid())
        return m_matches->mapToSource(m_matches->index(list->currentIndex().row(), 0)).row();
    return bestMatch(typed);
}

// Every row is a match already: an empty part makes the finder's own search
// take them all without looking at one.
QStringList ComuneFinder::splitPath(const QString &) const { return {QString()}; }

// The list opens with no row highlighted, as a web form's does: Down goes to
// the first row, Down again to the second, and Enter with none highlighted
// takes the first, the best match. Escape gives the field back what was typed.
bool ComuneFinder::eventFilter(QObject *watched, QEvent *event)
{
    // popup() makes the list when there is none: only asked on a key.
    if (event->type() == QEvent::KeyPress && watched == popup() && popup()->isVisible()) {
        QAbstractItemView *list = popup();
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool highlighted = list->selectionModel()->hasSelection();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !highlighted && list->model()->rowCount() > 0) {
            list->setCurrentIndex(list->model()->index(0, 0));
        } else if (key == Qt::Key_Down && !highlighted && list->model()->rowCount() > 0) {
            // Qt's completer would leave the list from the current row when it
            // is the only one; from the field, Down always goes to the first.
            list->setCurrentIndex(list->model()->index(0, 0));
            return true;
        } else if (key == Qt::Key_Escape && highlighted) {
            const QString typed = m_typed;
            const bool handled = QCompleter::eventFilter(watched, event);
            // A combo box's finder works for the combo box, not its field.
            auto *field = qobject_cast<QLineEdit *>(widget());
            if (auto *combo = qobject_cast<QComboBox *>(widget()))
                field = combo->lineEdit();
            if (field)
                field->setText(typed);
            return handled;
        }
    }
    return QCompleter::eventFilter(watched, event);
}

// The entry's own text, also for a row that shows the name it was found by.
QString ComuneFinder::pathFromIndex(const QModelIndex &index) const { return index.data(Qt::EditRole).toString(); }
