#pragma once

#include "TableReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every row of a table written back as it was read, with columns of findings
// added: check --csv, encode --csv and match --csv write alike.
namespace cli {

class AddedColumns
{
public:
    virtual ~AddedColumns() = default;
    // The first row is the header even when its words are none the reader
    // knows (columns named by their headers on the command line).
    virtual bool wantsHeader() const { return false; }
    // Once the file is open: an exit status to end with (having said why on
    // stderr), or nothing to go on. header: the file's, empty when none.
    virtual std::optional<int> start(tables::TableReader &reader, const std::vector<std::string> &header) = 0;
    virtual std::vector<std::string> titles() const = 0;
    // The added cells of a row, valid until the next call; false when the
    // row holds something wrong (the exit status is then 1).
    virtual bool add(const tables::Row &row, std::vector<std::string_view> &cells) = 0;
    // The same from the row as views, which the copy reads; by default
    // through add, the cells copied into a Row.
    virtual bool addFromViews(const tables::RowView &row, std::vector<std::string_view> &cells);
    // Whether the cells of the last add are known to need no quotes with
    // this delimiter, so that the copy writes them without looking.
    virtual bool cellsAsTheyStand(char /*delimiter*/) const { return false; }
    // addFromViews, the cells given either in cells or, when they need no
    // quotes with delimiter, already joined in joined, each after the
    // delimiter (then *isJoined).
    virtual bool addJoined(const tables::RowView &row, char /*delimiter*/, std::string & /*joined*/,
        bool &isJoined, std::vector<std::string_view> &cells)
    {
        isJoined = false;
        return addFromViews(row, cells);
    }

    // addJoined for a reader asked for one column (column, as the start
    // asked it of the reader by wantOnlyColumn): the row's cell of it alone.
    virtual bool addCell(const tables::CellRow &row, std::size_t column, char delimiter, std::string &joined,
        bool &isJoined, std::vector<std::string_view> &cells);

private:
    tables::Row m_row;
    tables::RowView m_view;
};

// path "-" is standard input.
int WriteWithColumns(const std::string &path, const tables::Options &options, AddedColumns &added);

} // namespace cli
