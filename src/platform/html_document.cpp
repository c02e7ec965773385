#include "platform/html_document.h"

#include <functional>
#include <gumbo.h>

namespace {

// One compound selector: every part must hold for the same element.
struct Compound {
    QString type;
    QString id;
    QStringList classes;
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
    qsizetype index = chain.size() - 2;
    for (const GumboNode* ancestor = node->parent; index >= 0 && ancestor && ancestor != scope;
         ancestor = ancestor->parent) {
        if (matches(ancestor, chain[index]))
            --index;
    }
    return index < 0;
}

const GumboNode* findFirst(const GumboNode* scope, const QList<Compound>& chain)
{
    std::function<const GumboNode*(const GumboNode*)> walk = [&](const GumboNode* node) -> const GumboNode* {
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE &&
            node->type != GUMBO_NODE_DOCUMENT)
            return nullptr;
        if (node != scope && matchesChain(node, chain, scope))
            return node;
        const GumboVector& children =
            node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
            if (const GumboNode* found = walk(static_cast<const GumboNode*>(children.data[i])))
                return found;
        }
        return nullptr;
    };
    return walk(scope);
}

void collectText(const GumboNode* node, QString& out)
{
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
        node->type == GUMBO_NODE_CDATA) {
        out += QString::fromUtf8(node->v.text.text);
        return;
    }
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
        return;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        collectText(static_cast<const GumboNode*>(children.data[i]), out);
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

HtmlDocument::HtmlDocument(const QByteArray& utf8Html)
    : m_source(utf8Html)
    , m_output(gumbo_parse_with_options(&kGumboDefaultOptions, m_source.constData(), size_t(m_source.size())))
{
}

HtmlDocument::HtmlDocument(const QString& html)
    : HtmlDocument(html.toUtf8())
{
}

HtmlDocument::~HtmlDocument()
{
    gumbo_destroy_output(&kGumboDefaultOptions, m_output);
}

HtmlElement HtmlDocument::root() const
{
    return HtmlElement(m_output->document);
}

std::optional<HtmlElement> HtmlDocument::querySelector(const QString& selector) const
{
    return root().querySelector(selector);
}
