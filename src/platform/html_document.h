#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

struct GumboInternalNode;
struct GumboInternalOutput;

// One element of a parsed page; valid while its HtmlDocument lives.
class HtmlElement {
public:
    explicit HtmlElement(const GumboInternalNode* node)
        : m_node(node)
    {
    }

    // The lower-case tag name ("td", "a", or the custom tag as written).
    QString tagName() const;
    std::optional<QString> attribute(const QString& name) const;
    // The text of every text node below the element, in document order.
    QString text() const;
    // The first element below this one that matches the selector, in document order.
    std::optional<HtmlElement> querySelector(const QString& selector) const;

    const GumboInternalNode* node() const { return m_node; }

private:
    const GumboInternalNode* m_node;
};

// A page parsed the way browsers parse HTML (broken markup included), with the few CSS selectors
// the app needs: type, #id, .class, [attr], [attr=value], combined in compounds and joined by the
// descendant combinator (whitespace). Anything else in a selector matches nothing.
//
// A page larger or more deeply nested than any real one is not read: the document is then that of
// an empty page, so that it matches nothing and the caller takes it as a page without what it
// looked for.
class HtmlDocument {
public:
    // Real pages, the store's included, stay far below both; past them parsing only costs time and
    // memory (gumbo's time grows with depth times size).
    static constexpr qsizetype kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 512;

    explicit HtmlDocument(const QByteArray& utf8Html);
    explicit HtmlDocument(const QString& html);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // False when the page was too large or too deeply nested to be read.
    bool isRead() const { return m_read; }
    // The first element of the document that matches the selector, in document order.
    std::optional<HtmlElement> querySelector(const QString& selector) const;
    HtmlElement root() const;

private:
    class Blocks;
    void read(const QByteArray& source, bool withinSize = true);
    void parse(const QByteArray& source);

    QByteArray m_source; // the tree points into it
    std::unique_ptr<Blocks> m_blocks;
    GumboInternalOutput* m_output = nullptr;
    bool m_read = false;
};
