#pragma once

#include <QAbstractListModel>
#include <QAbstractProxyModel>
#include <QCompleter>
#include <QFontMetrics>
#include <QStringList>

#include "ComuneRegister.h"
#include "NameIndex.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// The municipality selector's entries: the register's records, kept as they
// were read, so that a pick needs no second reading. Each is shown by its
// place's whole name, and the search's index of their names, which only the
// search needs, is made on first use: start-up pays for neither.
class ComuneListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setRecords(std::vector<TComuneRecord> records);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Each entry by its own text and by every name its code had: earlier,
    // second-language and common ones (placesearch::AddNamesOf). Made on the
    // first call.
    const placesearch::NameIndex &searchIndex() const;
    const TComuneRecord &record(int row) const;
    QString province(int row) const;
    // The width of the longest entry in the font of metrics, measured once
    // for the entries set.
    int widestEntry(const QFontMetrics &metrics) const;
    // The place's whole name, where the register cuts it at 20 characters
    // (reading::person::WholePlaceName).
    QString placeName(int row) const;
    // The entry's code; empty when not known.
    std::string code(int row) const;
    // The entry's own name as the search compares it.
    const std::string &listedKey(int row) const;

private:
    std::vector<TComuneRecord> m_records;
    // Made as rows are shown; a null text is one not made yet. In blocks of
    // rows, each made when a row of it is first asked for: the names of every
    // entry at once were a quarter of a megabyte of fresh memory at each
    // start.
    static constexpr std::size_t NameBlock = 256;
    mutable std::vector<std::unique_ptr<std::array<QString, NameBlock>>> m_placeNames;
    mutable int m_widest = -1;
    mutable std::unique_ptr<placesearch::NameIndex> m_index;
    mutable std::vector<std::string> m_listedKeys;
};

// The entries that answer the typed text, best first (see
// placesearch::NameIndex::find), each rank in register order. An entry found
// by its own text, exact or at its start, stays as it always was; one found
// by another name shows it: "BOZEN → BOLZANO/BOZEN   BZ".
class ComuneMatchModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    ComuneMatchModel(ComuneListModel *entries, QObject *parent);

    void setTypedText(const QString &typed);
    // The entry Enter takes for typed text from the list that it opens
    // (its first row), or -1 when nothing matches.
    int bestMatch(const QString &typed);
    // What leaving the field takes: the row highlighted in the open list,
    // else the best match.
    int entryToTake(const QString &typed);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;

private:
    ComuneListModel *m_entries;
    std::vector<placesearch::Found> m_rows;
};

// Offers the entries that answer the typed text (see ComuneMatchModel), the
// best match first, so that Enter picks it.
class ComuneFinder : public QCompleter
{
    Q_OBJECT

public:
    ComuneFinder(ComuneListModel *model, QObject *parent);

    // Called with every edit of the selector's text, before the finder
    // completes it.
    void setTypedText(const QString &typed);
    // The entry Enter takes for typed text from the list that it opens
    // (its first row), or -1 when nothing matches.
    int bestMatch(const QString &typed);
    // What leaving the field takes: the row highlighted in the open list,
    // else the best match.
    int entryToTake(const QString &typed);

    QStringList splitPath(const QString &path) const override;
    QString pathFromIndex(const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ComuneMatchModel *m_matches;
    QString m_typed; // as typed, for Escape to give back
};
