#include "platform/html_document.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <algorithm>
#include <cstring>
#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

namespace {

// libxml2 sets up its tables once per process; after that, parsers on pool threads are safe.
void initParserOnce()
{
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialised;
}

// The page is handed to the parser a piece at a time, and the parser asks for the next piece as it
// goes. libxml2 2.9 takes time that grows with the square of some counts: the attributes of one
// element (each is checked against those before it while it is read, and again when it is added)
// and the distinct names on a page. A page is cut short where one element has carried more
// attributes than any real one, or where it has kept the parser busy past the time any real page
// takes; the clock bounds what the attribute count does not, without guessing at the parser.
class PageFeed {
public:
    // libxml2 keeps the attributes of the element it reads in an array that it doubles as needed,
    // two slots an attribute; the array is never made smaller for a later element.
    static constexpr int kMaxAttributeSlots = 2 * 1024;

    PageFeed(const htmlParserCtxt& context, const QByteArray& utf8, std::chrono::milliseconds budget)
        : m_context(context)
        , m_bytes(utf8)
        , m_deadline(budget)
    {
    }

    // True when libxml2 stopped short of the page's end or the page would have taken it too long.
    bool isRefused() const { return m_cutShort || hasTooManyAttributes(); }

    static int read(void* self, char* buffer, int length)
    {
        return static_cast<PageFeed*>(self)->readInto(buffer, length);
    }

private:
    bool hasTooManyAttributes() const { return m_context.maxatts > kMaxAttributeSlots; }

    int readInto(char* buffer, int length)
    {
        // An end of input: the parser finishes the tree it has, which is then not taken.
        if (hasTooManyAttributes() || m_deadline.hasExpired()) {
            m_cutShort = m_offset < m_bytes.size();
            return 0;
        }
        const qsizetype count = std::min<qsizetype>(length, m_bytes.size() - m_offset);
        std::memcpy(buffer, m_bytes.constData() + m_offset, std::size_t(count));
        m_offset += count;
        return int(count);
    }

    const htmlParserCtxt& m_context;
    const QByteArray& m_bytes;
    const QDeadlineTimer m_deadline;
    qsizetype m_offset = 0;
    bool m_cutShort = false;
};

struct FreeContext {
    void operator()(htmlParserCtxtPtr context) const { htmlFreeParserCtxt(context); }
};

// The page's bytes are UTF-8, said so to the parser: neither a meta tag nor a guess changes that.
// No network (a DTD or entity the page names is never fetched) and no error output; and never
// HTML_PARSE_HUGE, so that libxml2 keeps its own bounds on depth, text and names.
constexpr int kParseOptions =
    HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_IGNORE_ENC;

// The whole page as libxml2 builds it, or nothing when it was not read to the end.
xmlDocPtr parse(const QByteArray& utf8)
{
    initParserOnce();
    const std::unique_ptr<htmlParserCtxt, FreeContext> context(htmlNewParserCtxt());
    if (!context)
        return nullptr;
    PageFeed feed(*context, utf8, HtmlDocument::kMaxParseTime);
    xmlDocPtr doc =
        htmlCtxtReadIO(context.get(), &PageFeed::read, nullptr, &feed, nullptr, "UTF-8", kParseOptions);
    // libxml2 stops taking in the page once it halts (its depth limit, its memory); what it built
    // so far is not the page.
    if (doc && (context->disableSAX != 0 || feed.isRefused())) {
        xmlFreeDoc(doc);
        return nullptr;
    }
    return doc;
}

QByteArrayView viewOf(const xmlChar* text)
{
    return text ? QByteArrayView(reinterpret_cast<const char*>(text)) : QByteArrayView();
}

struct FreeXmlString {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

// The text libxml2 gives for the node (an attribute's value, an element's text), in UTF-8.
QByteArray contentOf(const xmlNode* node)
{
    const std::unique_ptr<xmlChar, FreeXmlString> content(xmlNodeGetContent(node));
    return viewOf(content.get()).toByteArray();
}

const xmlNode* asNode(const xmlAttr* attribute)
{
    return reinterpret_cast<const xmlNode*>(attribute);
}

const xmlAttr* attributeNamed(const xmlNode* element, QByteArrayView name)
{
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (viewOf(attribute->name) == name)
            return attribute;
    }
    return nullptr;
}

bool holdsWord(const QByteArray& words, QByteArrayView wanted)
{
    const QList<QByteArray> parts = words.split(' ');
    return std::any_of(parts.cbegin(), parts.cend(),
                       [wanted](const QByteArray& part) { return part == wanted; });
}

bool matches(const xmlNode* element, const HtmlPattern& pattern)
{
    if (viewOf(element->name) != pattern.tag)
        return false;
    if (pattern.attribute.isEmpty())
        return true;
    const xmlAttr* attribute = attributeNamed(element, pattern.attribute);
    if (!attribute)
        return false;
    const QByteArray value = contentOf(asNode(attribute));
    return pattern.valueIsWord ? holdsWord(value, pattern.value) : value == pattern.value;
}

// Goes through the elements below top in document order until enter answers true, and returns that
// element; leave is told of each element whose subtree the walk has finished. The walk follows the
// tree's own links, so a page's depth never becomes the call stack's.
template <typename Enter, typename Leave>
const xmlNode* firstElement(const xmlNode* top, Enter enter, Leave leave)
{
    const xmlNode* node = top->children;
    while (node) {
        if (node->type == XML_ELEMENT_NODE) {
            if (enter(node))
                return node;
            if (node->children) {
                node = node->children;
                continue;
            }
            leave(node);
        }
        while (!node->next) {
            node = node->parent;
            if (!node || node == top)
                return nullptr;
            leave(node);
        }
        node = node->next;
    }
    return nullptr;
}

std::optional<HtmlElement> found(const xmlNode* node)
{
    return node ? std::optional<HtmlElement>(HtmlElement(node)) : std::nullopt;
}

} // namespace

std::optional<QString> HtmlElement::attribute(QByteArrayView name) const
{
    const xmlAttr* attribute = attributeNamed(m_node, name);
    if (!attribute)
        return std::nullopt;
    return QString::fromUtf8(contentOf(asNode(attribute)));
}

QString HtmlElement::text() const
{
    return QString::fromUtf8(contentOf(m_node));
}

std::optional<HtmlElement> HtmlElement::find(const HtmlPattern& wanted) const
{
    return found(firstElement(
        m_node, [&wanted](const xmlNode* node) { return matches(node, wanted); }, [](const xmlNode*) {}));
}

void HtmlDocument::FreeDoc::operator()(_xmlDoc* doc) const
{
    xmlFreeDoc(doc);
}

HtmlDocument::HtmlDocument(const QString& html)
{
    // Each UTF-16 unit takes at least one byte in UTF-8: a text this long is too large already.
    if (html.size() > kMaxBytes)
        return;
    const QByteArray utf8 = html.toUtf8();
    if (utf8.size() <= kMaxBytes)
        m_doc.reset(parse(utf8));
}

HtmlDocument::~HtmlDocument() = default;

std::optional<HtmlElement> HtmlDocument::find(const HtmlPattern& wanted, const HtmlPattern& within) const
{
    if (!m_doc)
        return std::nullopt;
    // How many of the elements the walk is inside match within.
    int openWithin = 0;
    const bool anywhere = within.tag.isEmpty();
    return found(firstElement(
        reinterpret_cast<const xmlNode*>(m_doc.get()),
        [&](const xmlNode* node) {
            if ((anywhere || openWithin > 0) && matches(node, wanted))
                return true;
            if (!anywhere && matches(node, within))
                ++openWithin;
            return false;
        },
        [&](const xmlNode* node) {
            if (!anywhere && matches(node, within))
                --openWithin;
        }));
}
