#include "ComuneList.h"

#include "AnsiText.h"

#include <QAbstractItemView>
#include <QListView>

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
        if (m_folded.isEmpty()) {
            m_folded.reserve(static_cast<qsizetype>(m_entries.size()));
            for (const std::string &entry : m_entries)
                m_folded += foldForSearch(fromAnsi(entry));
        }
        return m_folded.at(index.row());
    default:
        return {};
    }
}

ComuneFinder::ComuneFinder(ComuneListModel *model, QObject *parent)
    : QCompleter(model, parent)
{
    setCompletionRole(ComuneListModel::SearchRole);
    setCompletionMode(QCompleter::PopupCompletion);
    setFilterMode(Qt::MatchContains);
    setCaseSensitivity(Qt::CaseSensitive); // both sides are folded already
    setModelSorting(QCompleter::UnsortedModel);
    setMaxVisibleItems(12);
    if (auto *list = qobject_cast<QListView *>(popup()))
        list->setUniformItemSizes(true);
}

QStringList ComuneFinder::splitPath(const QString &path) const { return {foldForSearch(path)}; }

QString ComuneFinder::pathFromIndex(const QModelIndex &index) const { return index.data(Qt::DisplayRole).toString(); }
