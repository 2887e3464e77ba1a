#pragma once

#include <QAbstractListModel>
#include <QAbstractProxyModel>
#include <QCompleter>
#include <QStringList>

#include <string>
#include <vector>

// Upper case without accents, so that "paterno" finds PATERNÒ.
QString foldForSearch(QStringView text);

// How well an entry ("NAME   PR", folded) answers the typed text (folded):
// 0 when it is the entry's name or the whole entry, 1 when the entry starts
// with it, 2 when it holds it elsewhere, -1 when it does not hold it.
int matchRank(QStringView entry, QStringView typed);

// The municipality selector's entries. They stay in the register's
// single-byte text until shown, and their folded forms, which only the search
// needs, are made on first use: start-up pays for neither.
class ComuneListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int SearchRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    // Windows-1252 texts, as LoadComuneList gives them.
    void setEntries(std::vector<std::string> entries);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The entries folded for the search, made on the first call.
    const QStringList &foldedEntries() const;

private:
    std::vector<std::string> m_entries;
    mutable QStringList m_folded;
};

// The entries that hold the typed text, best first (see matchRank), each
// rank in register order.
class ComuneMatchModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    ComuneMatchModel(ComuneListModel *entries, QObject *parent);

    void setTypedText(const QString &typed);

    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;

private:
    ComuneListModel *m_entries;
    QString m_typed; // folded
    std::vector<int> m_rows;
};

// Offers the entries that contain the typed text, ignoring case and accents,
// the best match first, so that Enter picks it.
class ComuneFinder : public QCompleter
{
    Q_OBJECT

public:
    ComuneFinder(ComuneListModel *model, QObject *parent);

    // Called with every edit of the selector's text, before the finder
    // completes it.
    void setTypedText(const QString &typed);

    QStringList splitPath(const QString &path) const override;
    QString pathFromIndex(const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ComuneMatchModel *m_matches;
    QString m_typed; // as typed, for Escape to give back
};
