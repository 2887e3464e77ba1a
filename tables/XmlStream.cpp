#include "XmlStream.h"

#include "SheetLimits.h"
#include "TableWording.h"

#include "TableReader.h"

#include <expat.h>

namespace tables {

namespace {

constexpr std::size_t PieceBytes = 1 << 16;
constexpr char NamespaceEnd = '|';

std::string_view localName(const char *name)
{
    const std::string_view full(name);
    const auto end = full.rfind(NamespaceEnd);
    return end == std::string_view::npos ? full : full.substr(end + 1);
}

} // namespace

XmlStream::XmlStream(const ZipArchive &archive, const std::string &entry, std::uint64_t limit)
    : m_archive(archive)
    , m_entry(entry)
    , m_stream(archive, entry, limit)
    , m_parser(XML_ParserCreateNS("UTF-8", NamespaceEnd))
{
    if (m_parser == nullptr)
        throw std::bad_alloc();
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, onStart, onEnd);
    XML_SetCharacterDataHandler(m_parser, onText);
}

XmlStream::~XmlStream() { XML_ParserFree(m_parser); }

bool XmlStream::step()
{
    if (m_finished)
        return false;
    void *buffer = XML_GetBuffer(m_parser, PieceBytes);
    if (buffer == nullptr)
        throw std::bad_alloc();
    const std::size_t got = m_stream.read(static_cast<char *>(buffer), PieceBytes);
    m_finished = got == 0;
    const auto status = XML_ParseBuffer(m_parser, static_cast<int>(got), m_finished);
    if (m_fault) {
        m_finished = true;
        std::rethrow_exception(m_fault);
    }
    if (status == XML_STATUS_ERROR) {
        if (m_stopped) {
            m_finished = true;
            return false;
        }
        m_finished = true;
        throw TableError(m_archive.path(), 0,
            said(CALCOD_WORDING("tables", "la parte %1 della cartella di lavoro non è XML ben formato (riga %2: %3)"),
                {m_entry, std::to_string(XML_GetCurrentLineNumber(m_parser)),
                    XML_ErrorString(XML_GetErrorCode(m_parser))}));
    }
    return !m_finished;
}

void XmlStream::run()
{
    while (step()) { }
}

void XmlStream::stop()
{
    m_stopped = true;
    XML_StopParser(m_parser, XML_FALSE);
}

const char *XmlStream::attribute(const char **attributes, std::string_view name)
{
    for (std::size_t i = 0; attributes[i] != nullptr; i += 2) {
        if (localName(attributes[i]) == name)
            return attributes[i + 1];
    }
    return nullptr;
}

// An exception must not cross expat's C frames: it is kept, the parse
// stopped, and thrown again once expat has returned.
template <typename Handler>
void XmlStream::guarded(void *self, Handler handler)
{
    auto *stream = static_cast<XmlStream *>(self);
    if (stream->m_fault)
        return;
    try {
        handler(*stream);
    } catch (...) { // kept and thrown again by step()
        stream->m_fault = std::current_exception();
        XML_StopParser(stream->m_parser, XML_FALSE);
    }
}

void XmlStream::onStart(void *self, const char *name, const char **attributes)
{
    guarded(self, [&](XmlStream &stream) {
        // Each open element costs the parser memory: a cell of a hundred
        // million nested ones would exhaust it.
        if (++stream.m_depth > limits::Depth)
            throw TableError(stream.archivePath(), 0,
                said(CALCOD_WORDING("tables", "elementi annidati oltre %1 livelli in %2"),
                    {std::to_string(limits::Depth), stream.m_entry}));
        stream.startElement(localName(name), attributes);
    });
}

void XmlStream::onEnd(void *self, const char *name)
{
    guarded(self, [&](XmlStream &stream) {
        --stream.m_depth;
        stream.endElement(localName(name));
    });
}

void XmlStream::onText(void *self, const char *text, int length)
{
    guarded(self, [&](XmlStream &stream) { stream.text(std::string_view(text, static_cast<std::size_t>(length))); });
}

} // namespace tables
