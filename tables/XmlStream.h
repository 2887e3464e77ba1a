#pragma once

#include "ZipArchive.h"

#include <exception>
#include <string>
#include <string_view>

struct XML_ParserStruct;

namespace tables {

// An XML part of a workbook parsed with expat as it unpacks, so that a sheet
// of a million rows never sits in memory whole. Names reach the handlers
// without their namespace: "table-cell", "c".
class XmlStream
{
public:
    XmlStream(const ZipArchive &archive, const std::string &entry, std::uint64_t limit);
    virtual ~XmlStream();
    XmlStream(const XmlStream &) = delete;
    XmlStream &operator=(const XmlStream &) = delete;

    // Parses the next piece; false once the part is parsed to its end.
    bool step();
    // Parses it all.
    void run();

    std::uint64_t done() const { return m_stream.done(); }
    std::uint64_t size() const { return m_stream.size(); }

    // The value of attribute name (without namespace) in attributes, or null.
    static const char *attribute(const char **attributes, std::string_view name);

protected:
    virtual void startElement(std::string_view name, const char **attributes) = 0;
    virtual void endElement(std::string_view name) = 0;
    virtual void text(std::string_view) { }
    // Stops the parse from a handler: the rest of the part is not needed.
    void stop();
    const std::string &archivePath() const { return m_archive.path(); }

private:
    static void onStart(void *self, const char *name, const char **attributes);
    static void onEnd(void *self, const char *name);
    static void onText(void *self, const char *text, int length);
    template <typename Handler>
    static void guarded(void *self, Handler handler);

    const ZipArchive &m_archive;
    std::string m_entry;
    ZipArchive::Stream m_stream;
    XML_ParserStruct *m_parser;
    bool m_finished = false;
    bool m_stopped = false;
    std::size_t m_depth = 0;
    std::exception_ptr m_fault;
};

} // namespace tables
