#pragma once

#include <QAbstractListModel>
#include <QCompleter>
#include <QStringList>

#include <string>
#include <vector>

// Upper case without accents, so that "paterno" finds PATERNÒ.
QString foldForSearch(QStringView text);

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

private:
    std::vector<std::string> m_entries;
    mutable QStringList m_folded;
};

// Offers the entries that contain the typed text, ignoring case and accents.
class ComuneFinder : public QCompleter
{
    Q_OBJECT

public:
    ComuneFinder(ComuneListModel *model, QObject *parent);

    QStringList splitPath(const QString &path) const override;
    QString pathFromIndex(const QModelIndex &index) const override;
};
