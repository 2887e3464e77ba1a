#pragma once

#include "TableReader.h"

#include <deque>
#include <exception>

namespace tables {

// The rows a sheet's parser has finished, handed out one by one. A fault in
// the part is told after the rows parsed before it.
template <typename Stream>
class RowQueue
{
public:
    explicit RowQueue(Stream &stream)
        : m_stream(stream)
    {
    }

    bool next(Row &row)
    {
        while (m_stream.rows.empty() && !m_fault) {
            try {
                if (!m_stream.step() && m_stream.rows.empty())
                    return false;
            } catch (const TableError &) {
                m_fault = std::current_exception();
            }
        }
        if (m_stream.rows.empty()) {
            auto fault = m_fault;
            m_fault = nullptr;
            std::rethrow_exception(fault);
        }
        row = std::move(m_stream.rows.front());
        m_stream.rows.pop_front();
        return true;
    }

private:
    Stream &m_stream;
    std::exception_ptr m_fault;
};

} // namespace tables
