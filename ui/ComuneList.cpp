#include "ComuneList.h"

#include "AnsiText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include <algorithm>
#include <array>

QString foldForSearch(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() >= 0x80 && c.decompositionTag() == QChar::Canonical)
            c = c.decomposition().front();
        folded += c.toUpper();
    }
    return folded;
}

int matchRank(QStringView entry, QStringView typed)
{
    const qsizetype at = entry.indexOf(typed);
    if (at < 0)
        return -1;
    if (at > 0)
        return 2;
    const QStringView rest = entry.mid(typed.size());
    return rest.isEmpty() || rest.startsWith(u"   ") ? 0 : 1;
}

void ComuneListModel::setEntries(std::vector<std::string> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    m_folded.clear();
    endResetModel();
}

int ComuneListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

QVariant ComuneListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= m_entries.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return fromAnsi(m_entries[static_cast<std::size_t>(index.row())]);
    case SearchRole:
        return foldedEntries().at(index.row());
    default:
        return {};
    }
}

const QStringList &ComuneListModel::foldedEntries() const
{
    if (m_folded.isEmpty() && !m_entries.empty()) {
        m_folded.reserve(static_cast<qsizetype>(m_entries.size()));
        for (const std::string &entry : m_entries)
            m_folded += foldForSearch(fromAnsi(entry));
    }
    return m_folded;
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
        m_typed.clear();
    });
    connect(entries, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
}

void ComuneMatchModel::setTypedText(const QString &typed)
{
    const QString folded = foldForSearch(typed);
    std::array<std::vector<int>, 3> ranked;
    const auto rank = [&](int row, const QString &entry) {
        const int found = matchRank(entry, folded);
        if (found >= 0)
            ranked[static_cast<std::size_t>(found)].push_back(row);
    };
    if (!folded.isEmpty()) {
        const QStringList &entries = m_entries->foldedEntries();
        if (!m_typed.isEmpty() && folded.contains(m_typed)) {
            // Typing on only narrows the matches: look at those alone.
            std::vector<int> candidates = m_rows;
            std::sort(candidates.begin(), candidates.end());
            for (const int row : candidates)
                rank(row, entries[row]);
        } else {
            for (qsizetype row = 0; row < entries.size(); ++row)
                rank(static_cast<int>(row), entries[row]);
        }
    }
    beginResetModel();
    m_typed = folded;
    m_rows = std::move(ranked[0]);
    m_rows.insert(m_rows.end(), ranked[1].begin(), ranked[1].end());
    m_rows.insert(m_rows.end(), ranked[2].begin(), ranked[2].end());
    endResetModel();
}

QModelIndex ComuneMatchModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!proxyIndex.isValid() || static_cast<std::size_t>(proxyIndex.row()) >= m_rows.size())
        return {};
    return m_entries->index(m_rows[static_cast<std::size_t>(proxyIndex.row())], 0);
}

QModelIndex ComuneMatchModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const auto at = std::find(m_rows.begin(), m_rows.end(), sourceIndex.row());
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

QString ComuneFinder::pathFromIndex(const QModelIndex &index) const { return index.data(Qt::DisplayRole).toString(); }
