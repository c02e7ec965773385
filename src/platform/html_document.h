#pragma once

#include <QByteArrayView>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

struct _xmlDoc;
struct _xmlNode;

// What an element must be for a lookup: its tag and, when attribute is given, that attribute
// equal to value, or for a list of words such as class, holding value as one of its words.
struct HtmlPattern {
    QByteArrayView tag;
    QByteArrayView attribute = {};
    QByteArrayView value = {};
    bool valueIsWord = false;
};

// One element of a parsed page; valid while its HtmlDocument lives.
class HtmlElement {
public:
    explicit HtmlElement(const _xmlNode* node)
        : m_node(node)
    {
    }

    std::optional<QString> attribute(QByteArrayView name) const;
    // The text of every text node below the element, in document order.
    QString text() const;
    // The first element below this one that matches, in document order.
    std::optional<HtmlElement> find(const HtmlPattern& wanted) const;

private:
    const _xmlNode* m_node;
};

// A page parsed by libxml2's HTML parser, which reads broken markup the way it is meant and
// never fetches anything the page names.
//
// A page larger or more deeply nested than any real one, or one that takes the parser longer than
// any real one does, is not read: the document then has no elements, so that the caller takes it
// as a page without what it looked for.
class HtmlDocument {
public:
    // Real pages, the store's included, stay far below both; the parser's own depth limit (256
    // levels) is the third bound.
    static constexpr qsizetype kMaxBytes = 4 * 1024 * 1024;
    static constexpr std::chrono::milliseconds kMaxParseTime{500};

    explicit HtmlDocument(const QString& html);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // False when the page was too large, too deeply nested or too slow to be read.
    bool isRead() const { return m_doc != nullptr; }
    // The first element of the page that matches wanted and lies inside one that matches within
    // (anywhere when within has no tag), in document order.
    std::optional<HtmlElement> find(const HtmlPattern& wanted, const HtmlPattern& within = {}) const;

private:
    struct FreeDoc {
        void operator()(_xmlDoc* doc) const;
    };

    std::unique_ptr<_xmlDoc, FreeDoc> m_doc;
};
