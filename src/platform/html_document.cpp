/*
 * Parses an HTML page with gumbo and answers simple CSS queries, tag names, attributes and text
 * from the tree. A page must pass a size check, a scan of its tags and a measurement of the
 * finished tree; one that fails is replaced by the tree of an empty text, so lookups still have a
 * root to start from. A selector becomes a chain of compounds, matched from the candidate element
 * upwards. The tree lives in blocks that the document owns, so elements must not be used after it
 * is gone.
 */
#include "platform/html_document.h"

#include "platform/html_nesting.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <gumbo.h>
#include <string_view>
#include <vector>

namespace {

// One compound selector: every part must hold for the same element.
struct Compound {
    QString type;
    QString id;
    QStringList classes;
    // Without a value the attribute only has to be present; with one, it must equal it exactly.
    QList<std::pair<QString, std::optional<QString>>> attributes;
    bool valid = true;
};

QString unquote(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool isNameChar(QChar ch)
{
    return ch.isLetterOrNumber() || ch == QLatin1Char('-') || ch == QLatin1Char('_');
}

// Reads one compound from left to right: a.btn[href="/x"] gives type a, class btn and attribute
// href with the value /x. A character that starts none of these parts, such as the > in ul>li,
// makes the compound invalid, and since an invalid compound matches no element, the whole selector
// finds nothing.
Compound parseCompound(const QString& text)
{
    Compound compound;
    qsizetype i = 0;
    auto readName = [&] {
        const qsizetype start = i;
        while (i < text.size() && isNameChar(text[i]))
            ++i;
        return text.mid(start, i - start);
    };
    if (i < text.size() && text[i] == QLatin1Char('*'))
        ++i;
    else
        compound.type = readName().toLower();
    while (i < text.size() && compound.valid) {
        const QChar marker = text[i++];
        if (marker == QLatin1Char('#')) {
            compound.id = readName();
            compound.valid = !compound.id.isEmpty();
        } else if (marker == QLatin1Char('.')) {
            const QString name = readName();
            compound.valid = !name.isEmpty();
            compound.classes << name;
        } else if (marker == QLatin1Char('[')) {
            const qsizetype close = text.indexOf(QLatin1Char(']'), i);
            if (close < 0) {
                compound.valid = false;
                break;
            }
            const QString inside = text.mid(i, close - i);
            i = close + 1;
            const qsizetype equals = inside.indexOf(QLatin1Char('='));
            if (equals < 0)
                compound.attributes.append({inside.trimmed().toLower(), std::nullopt});
            else
                compound.attributes.append(
                    {inside.left(equals).trimmed().toLower(), unquote(inside.mid(equals + 1))});
        } else {
            compound.valid = false;
        }
    }
    return compound;
}

QList<Compound> parseSelector(const QString& selector)
{
    QList<Compound> chain;
    // Split at whitespace outside attribute brackets.
    QString current;
    // Counts open brackets, so the space in [title="a b"] stays inside its compound while the one
    // in "table td" ends it.
    int depth = 0;
    auto flush = [&] {
        if (!current.isEmpty())
            chain << parseCompound(current);
        current.clear();
    };
    for (const QChar ch : selector) {
        if (ch == QLatin1Char('['))
            ++depth;
        else if (ch == QLatin1Char(']'))
            --depth;
        if (ch.isSpace() && depth == 0)
            flush();
        else
            current += ch;
    }
    flush();
    return chain;
}

QString tagNameOf(const GumboNode* node)
{
    const GumboElement& element = node->v.element;
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromUtf8(gumbo_normalized_tagname(element.tag));
    // For a tag gumbo does not know, the name comes from the source text. The call narrows this
    // copy of the piece to the bare name and leaves the node as it was; lower case then agrees
    // with the types that parseCompound() stores.
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    return QString::fromUtf8(piece.data, qsizetype(piece.length)).toLower();
}

std::optional<QString> attributeOf(const GumboNode* node, const QString& name)
{
    const GumboAttribute* attribute =
        gumbo_get_attribute(&node->v.element.attributes, name.toUtf8().constData());
    if (!attribute)
        return std::nullopt;
    return QString::fromUtf8(attribute->value);
}

bool matches(const GumboNode* node, const Compound& compound)
{
    // Template elements have a node type of their own and so never match, though a walk does go
    // through their contents.
    if (!compound.valid || node->type != GUMBO_NODE_ELEMENT)
        return false;
    if (!compound.type.isEmpty() && tagNameOf(node) != compound.type)
        return false;
    if (!compound.id.isEmpty() && attributeOf(node, QStringLiteral("id")) != compound.id)
        return false;
    if (!compound.classes.isEmpty()) {
        const QStringList classes = attributeOf(node, QStringLiteral("class"))
                                        .value_or(QString())
                                        .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& wanted : compound.classes) {
            if (!classes.contains(wanted))
                return false;
        }
    }
    for (const auto& [name, value] : compound.attributes) {
        const std::optional<QString> actual = attributeOf(node, name);
        if (!actual || (value && *actual != *value))
            return false;
    }
    return true;
}

// True when the element matches the last compound and its ancestors (below scope) match the rest.
bool matchesChain(const GumboNode* node, const QList<Compound>& chain, const GumboNode* scope)
{
    if (chain.isEmpty() || !matches(node, chain.last()))
        return false;
    // Takes the nearest ancestor that fits for each remaining compound, which is enough because
    // the only relation is "somewhere above". For "table tr td" index starts at 1; the tr lowers
    // it to 0, the table to -1, and the match is complete.
    qsizetype index = chain.size() - 2;
    for (const GumboNode* ancestor = node->parent; index >= 0 && ancestor && ancestor != scope;
         ancestor = ancestor->parent) {
        if (matches(ancestor, chain[index]))
            --index;
    }
    return index < 0;
}

// The node's children when it is a node that has any.
const GumboVector* childrenOf(const GumboNode* node)
{
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        return &node->v.document.children;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        return &node->v.element.children;
    default:
        return nullptr;
    }
}

// Visits the node and every node below it in document order, with each one's depth below the
// first, until visit answers false. The pending nodes are kept on the heap: a page's depth never
// becomes the call stack's.
template <typename Visit> void walk(const GumboNode* top, Visit visit)
{
    std::vector<std::pair<const GumboNode*, int>> pending{{top, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!visit(node, depth))
            return;
        if (const GumboVector* children = childrenOf(node)) {
            // Pushed last to first, so that the first child is popped next and its whole subtree
            // is visited before its sibling.
            for (unsigned i = children->length; i-- > 0;)
                pending.push_back({static_cast<const GumboNode*>(children->data[i]), depth + 1});
        }
    }
}

const GumboNode* findFirst(const GumboNode* scope, const QList<Compound>& chain)
{
    const GumboNode* found = nullptr;
    walk(scope, [&](const GumboNode* node, int) {
        if (node != scope && matchesChain(node, chain, scope))
            found = node;
        return found == nullptr;
    });
    return found;
}

// Joins the pieces in document order with nothing between them: two adjoining paragraphs a and b
// come out as ab. Comments add nothing, while whitespace between tags is kept as it stands.
void collectText(const GumboNode* top, QString& out)
{
    walk(top, [&out](const GumboNode* node, int) {
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
            node->type == GUMBO_NODE_CDATA)
            out += QString::fromUtf8(node->v.text.text);
        return true;
    });
}

// How many elements deep the tree nests, html counted.
int elementDepth(const GumboNode* document)
{
    int deepest = 0;
    walk(document, [&deepest](const GumboNode* node, int depth) {
        // The document node is at depth 0, so html counts 1, body 2 and a paragraph directly in it
        // 3.
        if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
            deepest = std::max(deepest, depth);
        return true;
    });
    return deepest;
}

} // namespace

QString HtmlElement::tagName() const
{
    return tagNameOf(m_node);
}

std::optional<QString> HtmlElement::attribute(const QString& name) const
{
    return attributeOf(m_node, name.toLower());
}

QString HtmlElement::text() const
{
    QString out;
    collectText(m_node, out);
    return out;
}

std::optional<HtmlElement> HtmlElement::querySelector(const QString& selector) const
{
    if (const GumboNode* found = findFirst(m_node, parseSelector(selector)))
        return HtmlElement(found);
    return std::nullopt;
}

// Every block gumbo takes, in one list: the document frees them all in one loop. gumbo's own
// gumbo_destroy_output frees the tree recursively, one call per level, and a deep tree overflows
// the stack there.
class HtmlDocument::Blocks {
public:
    Blocks() = default;
    Blocks(const Blocks&) = delete;
    Blocks& operator=(const Blocks&) = delete;
    ~Blocks()
    {
        while (m_first.next != &m_first)
            release(m_first.next);
    }

    static void* allocate(void* self, std::size_t size)
    {
        // Each block carries its list links just in front of the memory gumbo gets; deallocate()
        // steps back by one Header to find them.
        auto* header = static_cast<Header*>(std::malloc(sizeof(Header) + size));
        if (!header)
            return nullptr;
        Header& first = static_cast<Blocks*>(self)->m_first;
        header->previous = &first;
        header->next = first.next;
        first.next->previous = header;
        first.next = header;
        return header + 1;
    }

    static void deallocate(void*, void* block)
    {
        if (block)
            release(static_cast<Header*>(block) - 1);
    }

private:
    // The alignment also rounds up the size of Header, so that the memory behind it suits any
    // ordinary type, as malloc's own result would.
    struct alignas(std::max_align_t) Header {
        Header* previous;
        Header* next;
    };

    static void release(Header* header)
    {
        header->previous->next = header->next;
        header->next->previous = header->previous;
        std::free(header);
    }

    // Linked to itself when the list is empty, so that linking and unlinking need no special case
    // for the ends.
    Header m_first{&m_first, &m_first};
};

HtmlDocument::HtmlDocument(const QByteArray& utf8Html)
{
    read(utf8Html);
}

HtmlDocument::HtmlDocument(const QString& html)
{
    // Each UTF-16 unit takes at least one byte in UTF-8: a text this long is too large already.
    read(html.size() > kMaxBytes ? QByteArray() : html.toUtf8(), html.size() <= kMaxBytes);
}

HtmlDocument::~HtmlDocument() = default;

// The cheap size check comes first and spares an oversized page both the scan and the parse.
// Whatever is refused ends in a parse of an empty text, so there is a tree either way; only a page
// that passed every check sets m_read to true.
void HtmlDocument::read(const QByteArray& source, bool withinSize)
{
    if (withinSize && source.size() <= kMaxBytes &&
        !HtmlNesting::exceeds(std::string_view(source.constData(), std::size_t(source.size())), kMaxDepth)) {
        parse(source);
        // The scan judges the tags; the tree is what counts, and it may still nest deeper.
        m_read = elementDepth(m_output->document) <= kMaxDepth;
        if (m_read)
            return;
    }
    parse(QByteArray());
}

void HtmlDocument::parse(const QByteArray& source)
{
    // Replacing the blocks frees an earlier tree whole, m_output included, so nothing may use that
    // pointer until the new parse has set it.
    m_blocks = std::make_unique<Blocks>();
    // Kept as a member because nodes point into this text: tagNameOf() reads the names of unknown
    // tags from it long after the parse.
    m_source = source;
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &Blocks::allocate;
    options.deallocator = &Blocks::deallocate;
    options.userdata = m_blocks.get();
    // The errors are never read; a broken page would otherwise keep one record per error.
    options.max_errors = 0;
    m_output = gumbo_parse_with_options(&options, m_source.constData(), std::size_t(m_source.size()));
}

HtmlElement HtmlDocument::root() const
{
    // The scope of a search is never its own result, so starting at the document node rather than
    // at html lets html itself be found.
    return HtmlElement(m_output->document);
}

std::optional<HtmlElement> HtmlDocument::querySelector(const QString& selector) const
{
    return root().querySelector(selector);
}
