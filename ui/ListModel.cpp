#include "ListModel.h"

#include "Dates.h"
#include "Messages.h"
#include "PersonCode.h"
#include "PlaceHistory.h"
#include "ReadingText.h"
#include "Unicode.h"

#include <QBrush>

#include <algorithm>
#include <charconv>

using namespace Qt::StringLiterals;

namespace {

constexpr int IconSide = 16;

int rank(reading::Verdict verdict)
{
    switch (verdict) {
    case reading::Verdict::Invalid:
        return 0;
    case reading::Verdict::Note:
        return 1;
    case reading::Verdict::Valid:
        break;
    }
    return 2;
}

std::optional<double> number(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

places::Date dayOf(std::int32_t days) { return places::Date(std::chrono::sys_days(std::chrono::days(days))); }

} // namespace

ListModel::ListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    for (const reading::Verdict verdict : {reading::Verdict::Invalid, reading::Verdict::Valid, reading::Verdict::Note})
        m_icons[static_cast<std::size_t>(verdict)] = verdictPixmap(verdict, IconSide);
}

void ListModel::reset(const QStringList &header, int codeColumn, Mode mode)
{
    beginResetModel();
    m_mode = mode;
    m_encodedRow = -1;
    m_rows.clear();
    m_searches = {};
    m_header = header.first(std::min<qsizetype>(header.size(), MostShownColumns));
    m_fileWidth = static_cast<std::size_t>(header.size());
    m_codeColumn = codeColumn;
    std::vector<std::string> names;
    for (const QString &name : header)
        names.push_back(name.toStdString());
    m_people = reading::FindPersonColumns(names);
    m_headerNames = std::move(names);
    m_comparison = m_comparison && m_people.complete();
    m_decodedRow = -1;
    m_matchStates.clear();
    endResetModel();
}

void ListModel::append(std::shared_ptr<const list::RowBatch> batch)
{
    if (!batch)
        return;
    // Blank rows alone show nothing; the export keeps them.
    if (batch->size() == 0) {
        m_rows.append(std::move(batch));
        return;
    }
    // A file without a header, or a row longer than it, brings columns of its own.
    m_fileWidth = std::max(m_fileWidth, batch->width());
    const int shown = static_cast<int>(std::min(batch->width(), static_cast<std::size_t>(MostShownColumns)));
    if (shown > fileColumnCount()) {
        const int added = shown - fileColumnCount();
        const int at = fileColumn(fileColumnCount());
        beginInsertColumns({}, at, at + added - 1);
        for (int column = 0; column < added; ++column)
            m_header += QString();
        endInsertColumns();
    }
    const int first = rowCount();
    beginInsertRows({}, first, first + static_cast<int>(batch->size()) - 1);
    m_rows.append(std::move(batch));
    endInsertRows();
}

std::span<const ListModel::Extra> ListModel::extras() const
{
    static constexpr std::array<Extra, 6> checked
        = {Extra::Verdict, Extra::Findings, Extra::Sex, Extra::BirthDate, Extra::BirthPlace, Extra::Comparison};
    static constexpr std::array<Extra, 2> computed = {Extra::ComputedCode, Extra::Findings};
    if (m_mode == Mode::Compute)
        return computed;
    return std::span(checked).first(m_comparison ? 6 : 5);
}

ListModel::Extra ListModel::extraAt(int column) const
{
    return extras()[static_cast<std::size_t>(column - fileColumn(fileColumnCount()))];
}

void ListModel::setComparison(bool on)
{
    on = on && canCompare() && m_mode == Mode::Check;
    if (on == m_comparison)
        return;
    const int column = fileColumn(fileColumnCount()) + static_cast<int>(Extra::Comparison);
    if (on) {
        beginInsertColumns({}, column, column);
        m_comparison = true;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, column, column);
        m_comparison = false;
        endRemoveColumns();
    }
}

int ListModel::columnOf(Extra extra) const
{
    const auto all = extras();
    const auto at = std::find(all.begin(), all.end(), extra);
    return at == all.end() ? -1 : fileColumn(fileColumnCount()) + static_cast<int>(at - all.begin());
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1 + fileColumnCount() + static_cast<int>(extras().size());
}

namespace {

constexpr std::size_t ShownBytes = 1024;

} // namespace

QString ListModel::cellText(int row, int column) const
{
    return fromUtf8(m_rows.cell(static_cast<std::size_t>(row), static_cast<std::size_t>(column)));
}

QString ListModel::code(int row) const { return cellText(row, m_codeColumn); }

const reading::DecodedCode &ListModel::decoded(int row) const
{
    if (row != m_decodedRow) {
        m_decoded = reading::Decode(m_rows.cell(static_cast<std::size_t>(row), static_cast<std::size_t>(m_codeColumn)));
        m_decodedRow = row;
    }
    return m_decoded;
}

std::vector<std::string> ListModel::rowCells(int row) const
{
    const auto at = static_cast<std::size_t>(row);
    const list::RowStore::Place place = m_rows.find(at);
    std::vector<std::string> cells(place.batch->cellCount(place.row));
    for (std::size_t column = 0; column < cells.size(); ++column)
        cells[column] = place.batch->cell(place.row, column);
    return cells;
}

reading::PersonRow ListModel::person(int row) const
{
    return reading::ReadPerson(rowCells(row), m_people, m_headerNames, reading::Today());
}

const reading::EncodedCode &ListModel::encoded(int row) const
{
    if (row != m_encodedRow) {
        m_encoded = reading::EncodeRow(rowCells(row), m_people, m_headerNames, reading::Today(), &m_searches);
        m_encodedRow = row;
    }
    return m_encoded;
}

std::optional<reading::PersonQuery> ListModel::comparedPerson(int row) const
{
    if (!m_people.complete())
        return std::nullopt;
    const reading::PersonRow person = this->person(row);
    if (person.repeatedHeader || !person.errors.empty())
        return std::nullopt;
    return person.person;
}

std::optional<reading::MatchResult> ListModel::match(int row) const
{
    const std::optional<reading::PersonQuery> query = comparedPerson(row);
    if (!query)
        return std::nullopt;
    return reading::Match(m_rows.cell(static_cast<std::size_t>(row), static_cast<std::size_t>(m_codeColumn)), *query);
}

std::vector<reading::Finding> ListModel::comparisonNotes(int row, const reading::MatchResult &result) const
{
    const std::optional<reading::PersonQuery> query = comparedPerson(row);
    const std::string &normalized = decoded(row).normalized;
    if (!query || normalized.size() != 16 || result.fields.size() != 5 || !query->birthDate.ok())
        return {};
    std::optional<reading::Finding> note
        = reading::person::PlaceNote(std::string_view(normalized).substr(11, 4), query->birthDate);
    if (!note)
        return {};
    return {std::move(*note)};
}

std::optional<bool> ListModel::matches(int row) const
{
    const std::optional<reading::MatchResult> result = match(row);
    if (!result)
        return std::nullopt;
    return result->matches();
}

QString ListModel::findingsText(int row) const
{
    if (m_mode == Mode::Compute)
        return fromUtf8(reading::EncodedCells(encoded(row), true).back());
    const reading::CheckResult &check = decoded(row).check;
    std::string sentences;
    for (const auto *findings : {&check.reasons, &check.notes})
        reading::messages::AppendTexts(sentences, *findings, " ");
    return fromUtf8(sentences);
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    const int column = index.column();
    if (column == lineColumn()) {
        if (role == Qt::DisplayRole)
            return static_cast<qulonglong>(m_rows.line(static_cast<std::size_t>(row)));
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    if (column < fileColumn(fileColumnCount())) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            // A cell of a megabyte laid out whole would hold the window for
            // seconds at each paint; its start is what a person reads there.
            const std::size_t most = role == Qt::DisplayRole ? ShownBytes : ShownBytes * 8;
            std::string_view cell
                = m_rows.cell(static_cast<std::size_t>(row), static_cast<std::size_t>(column - fileColumn(0)));
            const std::string_view shown = ::text::Utf8Start(cell, most);
            if (shown.size() == cell.size())
                return fromUtf8(cell);
            return fromUtf8(shown) + u"…"_s;
        }
        return {};
    }
    const list::RowCheck &check = m_rows.check(static_cast<std::size_t>(row));
    switch (extraAt(column)) {
    case Extra::ComputedCode:
        return computedData(row, role);
    case Extra::Verdict:
        return verdictData(row, role);
    case Extra::Findings:
        return findingsData(row, role);
    case Extra::Sex:
        if (role == Qt::DisplayRole && check.sex != 0)
            return check.sex == 'F' ? tr("Femmina") : tr("Maschio");
        return {};
    case Extra::BirthDate:
        if (role == Qt::DisplayRole && check.birthDay != list::RowCheck::NoDay)
            return fromUtf8(places::DateText(dayOf(check.birthDay)));
        return {};
    case Extra::BirthPlace:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            const reading::DecodedCode &reading = decoded(row);
            if (reading.place)
                return tr("%1 (%2)").arg(fromUtf8(reading.place->name()), fromUtf8(reading.place->province()));
            if (!reading.placeCode.empty())
                return tr("codice %1, sconosciuto").arg(fromUtf8(reading.placeCode));
        }
        return {};
    case Extra::Comparison:
        return comparisonData(row, role);
    }
    return {};
}

QVariant ListModel::verdictData(int row, int role) const
{
    const reading::Verdict verdict = this->verdict(row);
    switch (role) {
    case Qt::DisplayRole:
        return verdictText(verdict);
    case Qt::DecorationRole:
        return m_icons[static_cast<std::size_t>(verdict)];
    case Qt::ForegroundRole:
        return QBrush(verdictTextColor(verdict));
    default:
        return {};
    }
}

QVariant ListModel::computedData(int row, int role) const
{
    const std::string_view code = m_rows.computedCode(static_cast<std::size_t>(row));
    switch (role) {
    case Qt::DisplayRole:
        return code.empty() ? tr("non calcolabile") : fromUtf8(code);
    case Qt::DecorationRole:
        return code.empty() ? QVariant(m_icons[static_cast<std::size_t>(reading::Verdict::Invalid)]) : QVariant();
    case Qt::ForegroundRole:
        return code.empty() ? QVariant(QBrush(verdictTextColor(reading::Verdict::Invalid))) : QVariant();
    default:
        return {};
    }
}

QVariant ListModel::findingsData(int row, int role) const
{
    if (role == Qt::DisplayRole)
        return findingsText(row);
    if (role == Qt::ToolTipRole && m_mode == Mode::Compute) {
        const reading::EncodedCode &code = encoded(row);
        return findingListHtml(tr("Motivi"), code.errors) + findingListHtml(tr("Note"), code.notes);
    }
    if (role == Qt::ToolTipRole) {
        const reading::CheckResult &check = decoded(row).check;
        return findingListHtml(tr("Motivi"), check.reasons) + findingListHtml(tr("Note"), check.notes);
    }
    return {};
}

// The word and its tooltip say one thing: a field that differs, else a code
// that is not valid, else fields that cannot be checked, else a match.
QVariant ListModel::comparisonData(int row, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::ForegroundRole)
        return {};
    const std::optional<reading::MatchResult> result = match(row);
    if (!result)
        return role == Qt::DisplayRole ? QVariant(tr("dati incompleti")) : QVariant();
    const auto any = [&](reading::FieldState state) {
        return std::any_of(result->fields.begin(), result->fields.end(),
            [state](const reading::FieldMatch &field) { return field.state == state; });
    };
    const bool differs = any(reading::FieldState::Mismatched);
    const bool invalid = result->check.verdict == reading::Verdict::Invalid;
    const bool unchecked = any(reading::FieldState::Unknown);
    const std::vector<reading::Finding> notes = comparisonNotes(row, *result);
    if (role == Qt::ForegroundRole)
        return QBrush(
            verdictTextColor(result->matches() ? (notes.empty() ? reading::Verdict::Valid : reading::Verdict::Note)
                                               : reading::Verdict::Invalid));
    if (role == Qt::DisplayRole) {
        if (differs)
            return fieldStateText(reading::FieldState::Mismatched);
        if (invalid)
            return tr("codice non valido");
        if (unchecked)
            return fieldStateText(reading::FieldState::Unknown);
        return notes.empty() ? fieldStateText(reading::FieldState::Matched)
                             : tr("%1, con nota").arg(fieldStateText(reading::FieldState::Matched));
    }
    QStringList lines;
    if (invalid && !differs)
        lines += tr("Il codice non è valido: i campi non bastano a dire che corrisponde.");
    for (const reading::FieldMatch &field : result->fields) {
        const QString line = tr("%1: %2").arg(matchFieldName(field.field), fieldStateText(field.state));
        lines += field.hint.empty() ? line : tr("%1 — %2").arg(line, fromUtf8(reading::messages::Text(field.hint)));
    }
    for (const reading::Finding &note : notes)
        lines += tr("Nota: %1").arg(fromUtf8(reading::messages::Text(note)));
    return lines.join(u'\n');
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // A screen reader asks for section -1, the table's corner.
    if (section < 0 || section >= columnCount())
        return {};
    if (section == lineColumn())
        return tr("Riga");
    if (section < fileColumn(fileColumnCount())) {
        const QString name = m_header[section - fileColumn(0)];
        return name.isEmpty() ? tr("Colonna %1").arg(section) : name;
    }
    switch (extraAt(section)) {
    case Extra::ComputedCode:
        return tr("Codice calcolato");
    case Extra::Verdict:
        return tr("Esito");
    case Extra::Findings:
        return tr("Motivi e note");
    case Extra::Sex:
        return tr("Sesso (codice)");
    case Extra::BirthDate:
        return tr("Nascita (codice)");
    case Extra::BirthPlace:
        return tr("Luogo (codice)");
    case Extra::Comparison:
        return tr("Confronto");
    }
    return {};
}

bool ListModel::lessThan(int column, int left, int right) const
{
    const auto l = static_cast<std::size_t>(left);
    const auto r = static_cast<std::size_t>(right);
    if (column == lineColumn())
        return m_rows.line(l) < m_rows.line(r);
    if (column < fileColumn(fileColumnCount())) {
        const auto cell = static_cast<std::size_t>(column - fileColumn(0));
        const std::string_view a = m_rows.cell(l, cell);
        const std::string_view b = m_rows.cell(r, cell);
        const std::optional<double> x = number(a);
        const std::optional<double> y = number(b);
        if (x && y)
            return *x < *y;
        // Numbers before words, as a spreadsheet sorts.
        if (x || y)
            return x.has_value();
        return a < b;
    }
    const list::RowCheck &a = m_rows.check(l);
    const list::RowCheck &b = m_rows.check(r);
    switch (extraAt(column)) {
    case Extra::ComputedCode:
        return m_rows.computedCode(l) < m_rows.computedCode(r);
    case Extra::Verdict:
    case Extra::Findings:
        return rank(a.verdict()) < rank(b.verdict());
    case Extra::Sex:
        return a.sex < b.sex;
    case Extra::BirthDate:
        return a.birthDay < b.birthDay;
    case Extra::BirthPlace:
        return a.placeCode < b.placeCode;
    case Extra::Comparison: {
        m_matchStates.resize(m_rows.size());
        const auto state = [this](std::size_t row) {
            if (m_matchStates[row] == 0) {
                const std::optional<bool> result = matches(static_cast<int>(row));
                m_matchStates[row] = !result ? 3 : *result ? 1 : 2;
            }
            return m_matchStates[row];
        };
        // Mismatches first: they are what the sort is for.
        const auto order = [](std::uint8_t s) { return s == 2 ? 0 : s == 3 ? 1 : 2; };
        return order(state(l)) < order(state(r));
    }
    }
    return false;
}

ListFilter::ListFilter(ListModel *model, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_model(model)
{
    setSourceModel(model);
}

void ListFilter::setShow(Show show)
{
    if (show == m_show)
        return;
    m_show = show;
    invalidateRowsFilter();
}

bool ListFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    switch (m_show) {
    case Show::All:
        return true;
    case Show::Invalid:
        return m_model->verdict(sourceRow) == reading::Verdict::Invalid;
    case Show::Noted:
        return m_model->verdict(sourceRow) == reading::Verdict::Note;
    }
    return true;
}

bool ListFilter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return m_model->lessThan(left.column(), left.row(), right.row());
}
