#include "Csv.h"

#include "ArchiveError.h"

#include <algorithm>

namespace archive {

CsvReader::CsvReader(std::string_view text)
    : m_text(text)
{
    const std::string_view first = text.substr(0, text.find('\n'));
    if (std::count(first.begin(), first.end(), ';') > std::count(first.begin(), first.end(), ','))
        m_delimiter = ';';
}

bool CsvReader::next(std::vector<std::string> &fields)
{
    fields.clear();
    while (m_at < m_text.size() && (m_text[m_at] == '\n' || m_text[m_at] == '\r')) {
        m_line += m_text[m_at] == '\n';
        ++m_at;
    }
    if (m_at >= m_text.size())
        return false;
    m_recordLine = m_line;
    std::string field;
    bool quoted = false;
    for (;;) {
        if (m_at >= m_text.size()) {
            if (quoted)
                throw ArchiveError(m_recordLine, "un campo tra virgolette non si chiude mai: il file è tronco");
            fields.push_back(std::move(field));
            return true;
        }
        const char c = m_text[m_at++];
        if (quoted) {
            if (c == '"') {
                if (m_at < m_text.size() && m_text[m_at] == '"') {
                    field += '"';
                    ++m_at;
                } else {
                    quoted = false;
                }
            } else {
                m_line += c == '\n';
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == m_delimiter) {
            fields.push_back(std::move(field));
            field.clear();
        } else if (c == '\n' || (c == '\r' && m_at < m_text.size() && m_text[m_at] == '\n')) {
            if (c == '\r')
                ++m_at;
            ++m_line;
            fields.push_back(std::move(field));
            return true;
        } else {
            field += c;
        }
    }
}

} // namespace archive
