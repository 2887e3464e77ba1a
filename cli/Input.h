#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// The codes a command is given: its arguments in order, where "-", or no
// argument at all, stands for the lines of standard input. Lines are read
// one at a time, so that memory does not grow with the input; a line's end
// (LF or CRLF) is not part of its code, and blank lines are skipped.
//
// Unless standard input is a regular file, each line is handed on as soon as
// it has come, and what was written to standard output reaches its reader
// before the next wait for input: a program that writes one code and waits
// for the answer gets it. lineBuffered also sends each answer on at once
// when the input is a file.
class Codes
{
public:
    explicit Codes(const std::vector<std::string> &arguments, bool lineBuffered = false, std::FILE *input = stdin);

    // The next code; false at the end. Throws std::runtime_error when
    // standard input cannot be read.
    bool next(std::string_view &code);

    bool readsInput() const { return m_readsInput; }
    // Whether someone may be waiting for each answer: a terminal, a pipe, or
    // answers asked for line by line.
    bool answersAwaited() const { return m_lineBuffered || m_lineByLine || m_interactive; }

private:
    bool nextLine(std::string_view &line);

    std::vector<std::string> m_arguments;
    std::size_t m_next = 0;
    bool m_readsInput = false;
    bool m_inInput = false;
    std::FILE *m_input;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_eof = false;
    bool m_interactive = false;
    bool m_lineBuffered = false;
    bool m_lineByLine = false; // the input may make us wait
    std::size_t m_lineNumber = 0;
};

} // namespace cli
