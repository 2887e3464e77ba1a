#pragma once

#include "ListRows.h"
#include "PersonRows.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <QSortFilterProxyModel>

#include <array>
#include <optional>
#include <span>
#include <vector>

// The rows of a checked list for a table view: the line, the file's columns,
// then what the check of the code column says; or, for a list of persons
// whose codes were computed, the computed code and why there is none.
class ListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Extra { Verdict, Findings, Sex, BirthDate, BirthPlace, Comparison, ComputedCode };
    enum class Mode { Check, Compute };

    explicit ListModel(QObject *parent = nullptr);

    // A new file, or the same file read with another code column, or its
    // codes computed.
    void reset(const QStringList &header, int codeColumn, Mode mode = Mode::Check);
    Mode mode() const { return m_mode; }
    void append(std::shared_ptr<const list::RowBatch> batch);

    // The comparison column shows only when the file has the person's columns.
    bool canCompare() const { return m_people.complete(); }
    void setComparison(bool on);
    bool comparison() const { return m_comparison; }

    const list::RowStore &rows() const { return m_rows; }
    // The file's columns shown: a row of a million cells shows its first
    // MostShownColumns, as wide as a sheet goes, and the export keeps them all.
    static constexpr int MostShownColumns = 16384;
    const QStringList &header() const { return m_header; }
    int codeColumn() const { return m_codeColumn; }
    int fileColumnCount() const { return static_cast<int>(m_header.size()); }
    // The file's header as it has it, and the cells of its widest row or
    // header, shown or not.
    const std::vector<std::string> &fileHeader() const { return m_headerNames; }
    std::size_t fileWidth() const { return m_fileWidth; }
    // The model's column of the file's column, and of each added column;
    // -1 for the comparison while it is off.
    int columnOf(Extra extra) const;
    int lineColumn() const { return 0; }
    int fileColumn(int column) const { return 1 + column; }

    QString code(int row) const;
    // The person of a row as its cells give it, for the main window.
    reading::PersonRow person(int row) const;
    // The code computed for a row and why there is none (Mode::Compute).
    const reading::EncodedCode &encoded(int row) const;
    reading::Verdict verdict(int row) const { return m_rows.check(static_cast<std::size_t>(row)).verdict(); }
    // The words that the added columns show, for the export.
    QString findingsText(int row) const;
    std::optional<bool> matches(int row) const;

    bool lessThan(int column, int left, int right) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::span<const Extra> extras() const;
    // The added column at a column of the model.
    Extra extraAt(int column) const;
    std::vector<std::string> rowCells(int row) const;
    QVariant computedData(int row, int role) const;
    const reading::DecodedCode &decoded(int row) const;
    // The row's person when every field of it can be read.
    std::optional<reading::PersonQuery> comparedPerson(int row) const;
    std::optional<reading::MatchResult> match(int row) const;
    // What the comparison adds: the code's place not in use on the row's
    // birth date, as codfisc says it.
    std::vector<reading::Finding> comparisonNotes(int row, const reading::MatchResult &result) const;
    QVariant verdictData(int row, int role) const;
    QVariant findingsData(int row, int role) const;
    QVariant comparisonData(int row, int role) const;
    QString cellText(int row, int column) const;

    list::RowStore m_rows;
    QStringList m_header;
    std::size_t m_fileWidth = 0;
    int m_codeColumn = 0;
    reading::PersonColumns m_people;
    std::vector<std::string> m_headerNames; // as the file has them, for the person reader
    bool m_comparison = false;
    Mode m_mode = Mode::Check;
    std::array<QPixmap, 3> m_icons;
    mutable int m_encodedRow = -1;
    mutable reading::EncodedCode m_encoded;
    // The places of the rows shown, each searched once: sizing a column or
    // painting a screenful asks for many rows' findings at once.
    mutable reading::placequery::Searches m_searches;
    // The view asks for one row's cells one by one: its reading is kept.
    mutable int m_decodedRow = -1;
    mutable reading::DecodedCode m_decoded;
    // Filled as a sort by comparison asks: 0 not yet known, 1 matches, 2 not, 3 no person.
    mutable std::vector<std::uint8_t> m_matchStates;
};

// The rows the filter lets through, in the order a click on a header asks.
class ListFilter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum class Show { All, Invalid, Noted };

    explicit ListFilter(ListModel *model, QObject *parent = nullptr);
    void setShow(Show show);
    Show show() const { return m_show; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    ListModel *m_model;
    Show m_show = Show::All;
};
