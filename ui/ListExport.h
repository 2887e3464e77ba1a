#pragma once

#include "ListLoader.h"

#include <QString>

#include <vector>

class ListModel;

// The file's rows as read, each followed by the columns codfisc adds (verdict,
// reasons, sex, birth_date, place_code, notes), the sentences ("messages"),
// and "match" while the comparison is shown; the title above the header as
// the file has it, and with wholeFile (rows being every row in the file's
// order) the blank rows where they stood, as codfisc writes them. A path
// ending in .xlsx gets a workbook, any other the delimited text of the file
// read. Throws std::runtime_error naming the file.
void WriteList(
    const ListModel &model, const std::vector<int> &rows, const ListHead &head, const QString &path, bool wholeFile);

// For the file dialogs: the kinds of file a list is read from, as each
// format's reader names it.
QString ListFileFilter();
// A format as a file dialog offers it, "CSV (*.csv *.tsv *.txt)".
QString FileFilter(const tables::NameFilter &filter);
