#include "platform/html_nesting.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <gumbo.h>
#include <initializer_list>
#include <vector>

namespace HtmlNesting {

namespace {

// What the tree builder does with a tag, as bits of one table indexed by gumbo's tag numbers.
enum Trait : unsigned {
    Void = 1u << 0,       // never has children
    Formatting = 1u << 1, // copied into what follows when closed by something else
    Marker = 1u << 2,     // keeps formatting opened inside from leaking out
    Boundary = 1u << 3,   // an end tag does not close anything below it
    Special = 1u << 4,    // an inline end tag does not close anything below it
    ClosesParagraph = 1u << 5,
    RawText = 1u << 6,  // its content is text up to its own end tag
    Breakout = 1u << 7, // leaves SVG or MathML content
    IntegrationPoint = 1u << 8,
    TableSection = 1u << 9,
};

using TraitTable = std::array<unsigned, std::size_t(GUMBO_TAG_LAST) + 1>;

const TraitTable& traits()
{
    static const TraitTable table = [] {
        TraitTable bits{};
        const auto mark = [&bits](unsigned trait, std::initializer_list<GumboTag> tags) {
            for (const GumboTag tag : tags)
                bits[std::size_t(tag)] |= trait;
        };
        mark(Void, {GUMBO_TAG_AREA, GUMBO_TAG_BASE, GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND, GUMBO_TAG_BR,
                    GUMBO_TAG_COL, GUMBO_TAG_EMBED, GUMBO_TAG_FRAME, GUMBO_TAG_HR, GUMBO_TAG_IMAGE,
                    GUMBO_TAG_IMG, GUMBO_TAG_INPUT, GUMBO_TAG_KEYGEN, GUMBO_TAG_LINK, GUMBO_TAG_META,
                    GUMBO_TAG_PARAM, GUMBO_TAG_SOURCE, GUMBO_TAG_TRACK, GUMBO_TAG_WBR});
        mark(Formatting, {GUMBO_TAG_A, GUMBO_TAG_B, GUMBO_TAG_BIG, GUMBO_TAG_CODE, GUMBO_TAG_EM,
                          GUMBO_TAG_FONT, GUMBO_TAG_I, GUMBO_TAG_NOBR, GUMBO_TAG_S, GUMBO_TAG_SMALL,
                          GUMBO_TAG_STRIKE, GUMBO_TAG_STRONG, GUMBO_TAG_TT, GUMBO_TAG_U});
        mark(Marker, {GUMBO_TAG_APPLET, GUMBO_TAG_CAPTION, GUMBO_TAG_MARQUEE, GUMBO_TAG_OBJECT, GUMBO_TAG_TD,
                      GUMBO_TAG_TH, GUMBO_TAG_TEMPLATE});
        mark(Boundary, {GUMBO_TAG_APPLET, GUMBO_TAG_CAPTION, GUMBO_TAG_HTML, GUMBO_TAG_TABLE, GUMBO_TAG_TD,
                        GUMBO_TAG_TH, GUMBO_TAG_MARQUEE, GUMBO_TAG_OBJECT, GUMBO_TAG_TEMPLATE, GUMBO_TAG_MI,
                        GUMBO_TAG_MO, GUMBO_TAG_MN, GUMBO_TAG_MS, GUMBO_TAG_MTEXT, GUMBO_TAG_ANNOTATION_XML,
                        GUMBO_TAG_FOREIGNOBJECT, GUMBO_TAG_DESC, GUMBO_TAG_TITLE});
        // A wider set than the parser's errs towards keeping elements open, so towards depth.
        mark(Special,
             {GUMBO_TAG_ADDRESS, GUMBO_TAG_APPLET, GUMBO_TAG_AREA, GUMBO_TAG_ARTICLE, GUMBO_TAG_ASIDE,
              GUMBO_TAG_BASE, GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND, GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_BODY,
              GUMBO_TAG_BR, GUMBO_TAG_BUTTON, GUMBO_TAG_CAPTION, GUMBO_TAG_CENTER});
        mark(Special, {GUMBO_TAG_COL, GUMBO_TAG_COLGROUP, GUMBO_TAG_DD, GUMBO_TAG_DETAILS, GUMBO_TAG_DIR,
                       GUMBO_TAG_DIV, GUMBO_TAG_DL, GUMBO_TAG_DT, GUMBO_TAG_EMBED, GUMBO_TAG_FIELDSET,
                       GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE, GUMBO_TAG_FOOTER, GUMBO_TAG_FORM});
        mark(Special, {GUMBO_TAG_FRAME, GUMBO_TAG_FRAMESET, GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3,
                       GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6, GUMBO_TAG_HEAD, GUMBO_TAG_HEADER,
                       GUMBO_TAG_HGROUP, GUMBO_TAG_HR, GUMBO_TAG_HTML, GUMBO_TAG_IFRAME});
        mark(Special,
             {GUMBO_TAG_IMG, GUMBO_TAG_INPUT, GUMBO_TAG_ISINDEX, GUMBO_TAG_LI, GUMBO_TAG_LINK,
              GUMBO_TAG_LISTING, GUMBO_TAG_MAIN, GUMBO_TAG_MARQUEE, GUMBO_TAG_MENU, GUMBO_TAG_MENUITEM,
              GUMBO_TAG_META, GUMBO_TAG_NAV, GUMBO_TAG_NOEMBED, GUMBO_TAG_NOFRAMES});
        mark(Special,
             {GUMBO_TAG_NOSCRIPT, GUMBO_TAG_OBJECT, GUMBO_TAG_OL, GUMBO_TAG_P, GUMBO_TAG_PARAM,
              GUMBO_TAG_PLAINTEXT, GUMBO_TAG_PRE, GUMBO_TAG_SCRIPT, GUMBO_TAG_SECTION, GUMBO_TAG_SELECT,
              GUMBO_TAG_SOURCE, GUMBO_TAG_STYLE, GUMBO_TAG_SUMMARY, GUMBO_TAG_TABLE});
        mark(Special, {GUMBO_TAG_TBODY, GUMBO_TAG_TD, GUMBO_TAG_TEMPLATE, GUMBO_TAG_TEXTAREA, GUMBO_TAG_TFOOT,
                       GUMBO_TAG_TH, GUMBO_TAG_THEAD, GUMBO_TAG_TITLE, GUMBO_TAG_TR, GUMBO_TAG_TRACK,
                       GUMBO_TAG_UL, GUMBO_TAG_WBR, GUMBO_TAG_XMP, GUMBO_TAG_MI});
        mark(Special, {GUMBO_TAG_MO, GUMBO_TAG_MN, GUMBO_TAG_MS, GUMBO_TAG_MTEXT, GUMBO_TAG_ANNOTATION_XML,
                       GUMBO_TAG_FOREIGNOBJECT, GUMBO_TAG_DESC});
        mark(ClosesParagraph,
             {GUMBO_TAG_ADDRESS, GUMBO_TAG_ARTICLE, GUMBO_TAG_ASIDE, GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_CENTER,
              GUMBO_TAG_DETAILS, GUMBO_TAG_DIR, GUMBO_TAG_DIV, GUMBO_TAG_DL, GUMBO_TAG_FIELDSET,
              GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE, GUMBO_TAG_FOOTER, GUMBO_TAG_HEADER});
        mark(ClosesParagraph, {GUMBO_TAG_HGROUP, GUMBO_TAG_MAIN, GUMBO_TAG_MENU, GUMBO_TAG_NAV, GUMBO_TAG_OL,
                               GUMBO_TAG_P, GUMBO_TAG_SECTION, GUMBO_TAG_SUMMARY, GUMBO_TAG_UL, GUMBO_TAG_H1,
                               GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5});
        mark(ClosesParagraph, {GUMBO_TAG_H6, GUMBO_TAG_PRE, GUMBO_TAG_LISTING, GUMBO_TAG_FORM,
                               GUMBO_TAG_PLAINTEXT, GUMBO_TAG_XMP, GUMBO_TAG_LI, GUMBO_TAG_DD, GUMBO_TAG_DT});
        mark(RawText, {GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_XMP, GUMBO_TAG_IFRAME, GUMBO_TAG_NOEMBED,
                       GUMBO_TAG_NOFRAMES, GUMBO_TAG_TEXTAREA, GUMBO_TAG_TITLE});
        mark(Breakout, {GUMBO_TAG_B, GUMBO_TAG_BIG, GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_BODY, GUMBO_TAG_BR,
                        GUMBO_TAG_CENTER, GUMBO_TAG_CODE, GUMBO_TAG_DD, GUMBO_TAG_DIV, GUMBO_TAG_DL,
                        GUMBO_TAG_DT, GUMBO_TAG_EM, GUMBO_TAG_EMBED, GUMBO_TAG_H1});
        mark(Breakout, {GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6, GUMBO_TAG_HEAD,
                        GUMBO_TAG_HR, GUMBO_TAG_I, GUMBO_TAG_IMG, GUMBO_TAG_LI, GUMBO_TAG_LISTING,
                        GUMBO_TAG_MENU, GUMBO_TAG_META, GUMBO_TAG_NOBR});
        mark(Breakout, {GUMBO_TAG_OL, GUMBO_TAG_P, GUMBO_TAG_PRE, GUMBO_TAG_RUBY, GUMBO_TAG_S,
                        GUMBO_TAG_SMALL, GUMBO_TAG_SPAN, GUMBO_TAG_STRONG, GUMBO_TAG_STRIKE, GUMBO_TAG_SUB,
                        GUMBO_TAG_SUP, GUMBO_TAG_TABLE, GUMBO_TAG_TT, GUMBO_TAG_U});
        mark(Breakout, {GUMBO_TAG_UL, GUMBO_TAG_VAR, GUMBO_TAG_FONT});
        mark(IntegrationPoint, {GUMBO_TAG_MI, GUMBO_TAG_MO, GUMBO_TAG_MN, GUMBO_TAG_MS, GUMBO_TAG_MTEXT,
                                GUMBO_TAG_FOREIGNOBJECT, GUMBO_TAG_DESC, GUMBO_TAG_TITLE});
        mark(TableSection, {GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT});
        return bits;
    }();
    return table;
}

bool has(GumboTag tag, unsigned trait)
{
    return (traits()[std::size_t(tag)] & trait) != 0;
}

bool isHeading(GumboTag tag)
{
    return tag == GUMBO_TAG_H1 || tag == GUMBO_TAG_H2 || tag == GUMBO_TAG_H3 || tag == GUMBO_TAG_H4 ||
           tag == GUMBO_TAG_H5 || tag == GUMBO_TAG_H6;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// How far down the open elements a search for an element to close may look: it stops at an
// element for which the scope answers true.
using Scope = bool (*)(GumboTag open);

bool elementScope(GumboTag open)
{
    return has(open, Boundary);
}

bool buttonScope(GumboTag open)
{
    return has(open, Boundary) || open == GUMBO_TAG_BUTTON;
}

bool listItemScope(GumboTag open)
{
    return has(open, Boundary) || open == GUMBO_TAG_OL || open == GUMBO_TAG_UL;
}

bool tableScope(GumboTag open)
{
    return open == GUMBO_TAG_TABLE || open == GUMBO_TAG_TEMPLATE || open == GUMBO_TAG_HTML;
}

bool tableBodyContext(GumboTag open)
{
    return has(open, TableSection) || tableScope(open);
}

bool tableRowContext(GumboTag open)
{
    return open == GUMBO_TAG_TR || tableBodyContext(open);
}

bool cellOrCaption(GumboTag open)
{
    return open == GUMBO_TAG_TD || open == GUMBO_TAG_TH || open == GUMBO_TAG_CAPTION ||
           open == GUMBO_TAG_TEMPLATE || open == GUMBO_TAG_HTML;
}

bool selectScope(GumboTag open)
{
    return open == GUMBO_TAG_TEMPLATE || open == GUMBO_TAG_HTML;
}

// An end tag of an inline element closes nothing across a block.
bool inlineScope(GumboTag open)
{
    return has(open, Special | Boundary);
}

// A new list item closes the one before across inline elements and the three blocks it may sit in.
bool listItemSiblings(GumboTag open)
{
    return has(open, Special) && open != GUMBO_TAG_ADDRESS && open != GUMBO_TAG_DIV && open != GUMBO_TAG_P;
}

bool isTablePart(GumboTag tag)
{
    return has(tag, TableSection) || tag == GUMBO_TAG_TR || tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH ||
           tag == GUMBO_TAG_CAPTION || tag == GUMBO_TAG_COL || tag == GUMBO_TAG_COLGROUP;
}

// Whether the parser reopens the formatting elements before inserting an element of the tag: for
// every tag but the blocks, which it inserts as they come.
bool reopensFormatting(GumboTag tag)
{
    return !has(tag, Special) || tag == GUMBO_TAG_APPLET || tag == GUMBO_TAG_MARQUEE ||
           tag == GUMBO_TAG_OBJECT || tag == GUMBO_TAG_XMP || tag == GUMBO_TAG_BUTTON ||
           tag == GUMBO_TAG_OPTION || tag == GUMBO_TAG_OPTGROUP;
}

// Whether text between tags holds a character other than a blank: such text makes the parser
// reopen the formatting elements.
bool hasText(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return !isSpace(c); });
}

// The open elements and the formatting elements the tree builder would reopen, as far as depth goes.
class Scan {
public:
    Scan(std::string_view html, int maxDepth)
        : m_html(html)
        , m_maxDepth(maxDepth < 0 ? 0 : std::size_t(maxDepth))
    {
        // Every page gets html and body, whether it writes them or not.
        m_open.push_back({GUMBO_TAG_HTML, false});
        m_open.push_back({GUMBO_TAG_BODY, false});
    }

    bool exceeds();

private:
    struct Open {
        GumboTag tag;
        bool foreign;
        // The formatting entry the element was opened for; 0 for any other element.
        std::uint32_t active = 0;
    };
    // A formatting element that is reopened until its own end tag; a marker when tag is LAST.
    // While it is not open, the next reopening puts it back on the open elements.
    struct Active {
        GumboTag tag;
        std::string_view attributes;
        std::uint32_t id = 0;
        bool open = false;
    };

    // Entries waiting to be reopened count as open already: the next start tag or text may
    // reopen them.
    bool tooDeep() const { return m_open.size() + m_reopened > m_maxDepth; }
    bool inForeignContent() const
    {
        return m_open.back().foreign && !has(m_open.back().tag, IntegrationPoint);
    }

    // Tokenizer: each answers where scanning goes on, npos at the end of the page.
    std::size_t afterComment(std::size_t at) const;
    std::size_t afterTag(std::size_t at, bool& selfClosing) const;
    std::size_t rawTextEnd(GumboTag tag, std::size_t at) const;
    GumboTag tagAt(std::size_t& at) const;

    // Tree construction, as far as it changes the depth.
    void startTag(GumboTag tag, std::string_view attributes, bool selfClosing);
    void endTag(GumboTag tag);
    void closeImplied(GumboTag tag);
    void endFormatting(GumboTag tag);
    void endForm();
    std::uint32_t addFormatting(GumboTag tag, std::string_view attributes);
    // Reopens, inside the current element, the formatting elements closed by something else.
    void reopenFormatting();
    void push(GumboTag tag, bool foreign, std::uint32_t active = 0);
    // Erases one formatting entry; its element, if open, stays open.
    void eraseActive(std::size_t index);
    void popThrough(std::size_t index);
    void pop() { popThrough(m_open.size() - 1); }
    // Closes the nearest open element of one of the tags, with everything opened inside it, when
    // one lies within the scope.
    bool closeNearest(std::initializer_list<GumboTag> tags, Scope scope);
    // Closes such elements as long as one is found.
    void closeEvery(std::initializer_list<GumboTag> tags, Scope scope);
    std::size_t lastMarker() const;
    bool insideTable() const;
    void clearToLastMarker();
    void forget(GumboTag tag);

    std::string_view m_html;
    std::size_t m_maxDepth;
    std::vector<Open> m_open;
    std::vector<Active> m_active;
    std::size_t m_reopened = 0; // formatting entries of m_active that are not open
    std::uint32_t m_lastActiveId = 0;
    int m_selects = 0;
    // The parser keeps one form open at a time: a form inside it is dropped, and its end tag
    // takes the form alone off the open elements, leaving what was opened inside it open.
    bool m_formOpen = false;
};

bool Scan::exceeds()
{
    const std::size_t size = m_html.size();
    std::size_t at = 0;
    while (at < size && !tooDeep()) {
        const std::size_t open = m_html.find('<', at);
        if (hasText(m_html.substr(at, open == std::string_view::npos ? std::string_view::npos : open - at)) &&
            !inForeignContent())
            reopenFormatting();
        if (open == std::string_view::npos || open + 1 >= size)
            break;
        at = open + 1;
        const char c = m_html[at];
        if (c == '!') {
            at = m_html.substr(at, 3) == "!--" ? afterComment(at + 3) : m_html.find('>', at);
        } else if (c == '?') {
            at = m_html.find('>', at);
        } else if (c == '/') {
            ++at;
            if (at < size && isLetter(m_html[at])) {
                const GumboTag tag = tagAt(at);
                bool selfClosing = false;
                at = afterTag(at, selfClosing);
                if (at != std::string_view::npos)
                    endTag(tag);
            } else if (at < size && m_html[at] != '>') {
                at = m_html.find('>', at);
            }
        } else if (isLetter(c)) {
            const GumboTag tag = tagAt(at);
            const std::size_t attributesStart = at;
            bool selfClosing = false;
            at = afterTag(at, selfClosing);
            if (at == std::string_view::npos)
                break; // a tag cut off by the end of the page is dropped
            startTag(tag, m_html.substr(attributesStart, at - attributesStart), selfClosing);
            if (m_open.back().foreign || m_open.back().tag != tag)
                continue;
            if (tag == GUMBO_TAG_PLAINTEXT)
                break; // everything after it is text
            // In a select only these two still read their content as text.
            if (has(tag, RawText) && (m_selects == 0 || tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_TEXTAREA))
                at = rawTextEnd(tag, at);
        }
        if (at == std::string_view::npos)
            break;
    }
    return tooDeep();
}

std::size_t Scan::afterComment(std::size_t at) const
{
    // "<!-->" and "<!--->" end where they stand; otherwise "--" with any further dashes ends the
    // comment before ">" or "!>".
    if (m_html.substr(at, 1) == ">")
        return at + 1;
    if (m_html.substr(at, 2) == "->")
        return at + 2;
    for (std::size_t dashes = m_html.find("--", at); dashes != std::string_view::npos;) {
        std::size_t end = dashes + 2;
        while (end < m_html.size() && m_html[end] == '-')
            ++end;
        if (m_html.substr(end, 1) == ">")
            return end + 1;
        if (m_html.substr(end, 2) == "!>")
            return end + 2;
        // No dash of this run can end the comment either.
        dashes = m_html.find("--", end);
    }
    return std::string_view::npos;
}

GumboTag Scan::tagAt(std::size_t& at) const
{
    const std::size_t start = at;
    while (at < m_html.size() && !isSpace(m_html[at]) && m_html[at] != '/' && m_html[at] != '>')
        ++at;
    // No tag gumbo knows is longer than this.
    char name[16];
    const std::size_t length = at - start;
    if (length >= sizeof name)
        return GUMBO_TAG_UNKNOWN;
    for (std::size_t i = 0; i < length; ++i)
        name[i] = lower(m_html[start + i]);
    return gumbo_tagn_enum(name, unsigned(length));
}

std::size_t Scan::afterTag(std::size_t at, bool& selfClosing) const
{
    // The attributes as the tokenizer reads them: a quoted value may hold '>' and '/', an
    // unquoted one '/'; a '/' right before '>' outside a value closes the tag itself.
    enum class State { Between, Name, AfterName, BeforeValue, Unquoted } state = State::Between;
    selfClosing = false;
    while (at < m_html.size()) {
        const char c = m_html[at];
        if (c == '>')
            return at + 1;
        switch (state) {
        case State::Between:
        case State::Name:
        case State::AfterName:
            if (c == '/') {
                selfClosing = true;
                state = State::Between;
                ++at;
                continue;
            }
            if (c == '=' && state != State::Between)
                state = State::BeforeValue;
            else if (isSpace(c))
                state = state == State::Between ? State::Between : State::AfterName;
            else
                state = State::Name;
            break;
        case State::BeforeValue:
            if (c == '"' || c == '\'') {
                const std::size_t close = m_html.find(c, at + 1);
                if (close == std::string_view::npos)
                    return std::string_view::npos;
                at = close;
                state = State::Between;
            } else if (!isSpace(c)) {
                state = State::Unquoted;
            }
            break;
        case State::Unquoted:
            if (isSpace(c))
                state = State::Between;
            break;
        }
        selfClosing = false;
        ++at;
    }
    return std::string_view::npos;
}

std::size_t Scan::rawTextEnd(GumboTag tag, std::size_t at) const
{
    const std::string_view name = gumbo_normalized_tagname(tag);
    for (std::size_t close = m_html.find("</", at); close != std::string_view::npos;
         close = m_html.find("</", close + 2)) {
        const std::size_t after = close + 2 + name.size();
        if (after > m_html.size())
            break;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i)
            same = lower(m_html[close + 2 + i]) == name[i];
        if (same && (after == m_html.size() || isSpace(m_html[after]) || m_html[after] == '/' ||
                     m_html[after] == '>'))
            return close;
    }
    return std::string_view::npos;
}

void Scan::startTag(GumboTag tag, std::string_view attributes, bool selfClosing)
{
    if (inForeignContent()) {
        if (!has(tag, Breakout)) {
            // SVG and MathML elements close themselves with "/>".
            if (!selfClosing)
                push(tag, true);
            return;
        }
        while (inForeignContent())
            pop();
    }
    if (tag == GUMBO_TAG_HTML || tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_BODY)
        return;
    if (has(tag, Void)) {
        reopenFormatting();
        return;
    }
    if (tag == GUMBO_TAG_SVG || tag == GUMBO_TAG_MATH) {
        reopenFormatting();
        if (!selfClosing)
            push(tag, true);
        return;
    }
    if (tag == GUMBO_TAG_FORM) {
        if (m_formOpen)
            return;
        m_formOpen = true;
    }
    if (tag == GUMBO_TAG_SELECT && m_selects > 0) {
        // A select inside a select ends the first and is dropped.
        closeNearest({GUMBO_TAG_SELECT}, selectScope);
        return;
    }
    // Outside a table the parser drops the parts of one; closing by them would count too shallow.
    if (isTablePart(tag) && !insideTable())
        return;
    closeImplied(tag);
    // A cell or row straight in a table gets the row and the body the parser puts around it.
    if ((tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) && m_open.back().tag != GUMBO_TAG_TR) {
        if (m_open.back().tag == GUMBO_TAG_TABLE)
            push(GUMBO_TAG_TBODY, false);
        push(GUMBO_TAG_TR, false);
    }
    if (tag == GUMBO_TAG_TR && m_open.back().tag == GUMBO_TAG_TABLE)
        push(GUMBO_TAG_TBODY, false);
    if (has(tag, Formatting)) {
        push(tag, false, addFormatting(tag, attributes));
        return;
    }
    if (reopensFormatting(tag))
        reopenFormatting();
    push(tag, false);
}

void Scan::closeImplied(GumboTag tag)
{
    if (tag == GUMBO_TAG_LI)
        closeNearest({GUMBO_TAG_LI}, listItemSiblings);
    else if (tag == GUMBO_TAG_DD || tag == GUMBO_TAG_DT)
        closeNearest({GUMBO_TAG_DD, GUMBO_TAG_DT}, listItemSiblings);
    if (has(tag, ClosesParagraph))
        closeNearest({GUMBO_TAG_P}, buttonScope);
    switch (tag) {
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
        if (isHeading(m_open.back().tag))
            pop();
        break;
    case GUMBO_TAG_OPTION:
        if (m_open.back().tag == GUMBO_TAG_OPTION)
            pop();
        break;
    case GUMBO_TAG_OPTGROUP:
        if (m_open.back().tag == GUMBO_TAG_OPTION)
            pop();
        if (m_open.back().tag == GUMBO_TAG_OPTGROUP)
            pop();
        break;
    case GUMBO_TAG_RB:
    case GUMBO_TAG_RTC:
        while (m_open.back().tag == GUMBO_TAG_RB || m_open.back().tag == GUMBO_TAG_RT ||
               m_open.back().tag == GUMBO_TAG_RP || m_open.back().tag == GUMBO_TAG_RTC)
            pop();
        break;
    case GUMBO_TAG_RT:
    case GUMBO_TAG_RP:
        while (m_open.back().tag == GUMBO_TAG_RB || m_open.back().tag == GUMBO_TAG_RT ||
               m_open.back().tag == GUMBO_TAG_RP)
            pop();
        break;
    case GUMBO_TAG_TR:
        closeEvery({GUMBO_TAG_TD, GUMBO_TAG_TH, GUMBO_TAG_TR}, tableBodyContext);
        break;
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        closeEvery({GUMBO_TAG_TD, GUMBO_TAG_TH}, tableRowContext);
        break;
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_COLGROUP:
        closeEvery({GUMBO_TAG_TD, GUMBO_TAG_TH, GUMBO_TAG_TR, GUMBO_TAG_TBODY, GUMBO_TAG_THEAD,
                    GUMBO_TAG_TFOOT, GUMBO_TAG_CAPTION, GUMBO_TAG_COLGROUP},
                   tableScope);
        break;
    case GUMBO_TAG_TABLE:
        // A table straight in a table ends the first; in a cell or caption it nests.
        closeEvery({GUMBO_TAG_TABLE}, cellOrCaption);
        break;
    case GUMBO_TAG_BUTTON:
        closeNearest({GUMBO_TAG_BUTTON}, elementScope);
        break;
    default:
        break;
    }
}

void Scan::endTag(GumboTag tag)
{
    if (tag == GUMBO_TAG_HTML || tag == GUMBO_TAG_HEAD || tag == GUMBO_TAG_BODY || tag == GUMBO_TAG_BR)
        return;
    if (m_open.back().foreign) {
        // In SVG and MathML an end tag closes its element if one is open there.
        for (std::size_t i = m_open.size(); i-- > 0 && m_open[i].foreign;) {
            if (m_open[i].tag == tag) {
                popThrough(i);
                return;
            }
        }
    }
    if (tag == GUMBO_TAG_FORM) {
        endForm();
        return;
    }
    if (tag == GUMBO_TAG_P)
        closeNearest({GUMBO_TAG_P}, buttonScope);
    else if (tag == GUMBO_TAG_LI)
        closeNearest({GUMBO_TAG_LI}, listItemScope);
    else if (isHeading(tag))
        closeNearest({GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6},
                     elementScope);
    else if (tag == GUMBO_TAG_SELECT)
        closeNearest({GUMBO_TAG_SELECT}, selectScope);
    else if (tag == GUMBO_TAG_TABLE || tag == GUMBO_TAG_TR || tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH ||
             tag == GUMBO_TAG_CAPTION || has(tag, TableSection))
        // Table parts close across the cells and rows they are in, up to their table.
        closeNearest({tag}, tableScope);
    else if (has(tag, Formatting))
        endFormatting(tag);
    else if (has(tag, Special) || has(tag, Boundary))
        closeNearest({tag}, elementScope);
    else
        closeNearest({tag}, inlineScope);
}

void Scan::endForm()
{
    m_formOpen = false;
    for (std::size_t i = m_open.size(); i-- > 2;) {
        if (!m_open[i].foreign && m_open[i].tag == GUMBO_TAG_FORM) {
            m_open.erase(m_open.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

void Scan::endFormatting(GumboTag tag)
{
    // The end tag closes the element of the last entry of its tag, not the nearest element of the
    // tag: one dropped from the entries (three equal ones are kept) stays open.
    const std::size_t from = lastMarker();
    std::size_t entry = m_active.size();
    for (std::size_t i = m_active.size(); i-- > from;) {
        if (m_active[i].tag == tag) {
            entry = i;
            break;
        }
    }
    if (entry == m_active.size()) {
        // No entry: it closes the nearest element of the tag unless a block lies in between.
        for (std::size_t i = m_open.size(); i-- > 2;) {
            if (m_open[i].tag == tag) {
                popThrough(i);
                return;
            }
            if (has(m_open[i].tag, Special | Boundary))
                return;
        }
        return;
    }
    if (!m_active[entry].open) {
        eraseActive(entry);
        return;
    }
    // Closed by its own end tag, a formatting element is not reopened; one closed across a block
    // is split around it and stays open, so it keeps counting.
    const std::uint32_t id = m_active[entry].id;
    for (std::size_t i = m_open.size(); i-- > 2;) {
        if (m_open[i].active == id) {
            popThrough(i);
            forget(tag);
            return;
        }
        if (has(m_open[i].tag, Special | Boundary))
            return;
    }
}

std::uint32_t Scan::addFormatting(GumboTag tag, std::string_view attributes)
{
    if (tag == GUMBO_TAG_A || tag == GUMBO_TAG_NOBR) {
        // A link (or nobr) inside another one ends the first; what was opened inside it is
        // reopened around the new one.
        closeNearest({tag}, inlineScope);
        forget(tag);
    }
    reopenFormatting();
    // The parser keeps at most three equal formatting elements (same tag, same attributes); one
    // it drops from the list stays open where it was reopened, so a page can still nest deeper
    // with every one.
    const std::size_t from = lastMarker();
    std::size_t equal = 0;
    std::size_t earliest = m_active.size();
    for (std::size_t i = m_active.size(); i-- > from;) {
        if (m_active[i].tag == tag && m_active[i].attributes == attributes) {
            ++equal;
            earliest = i;
        }
    }
    if (equal >= 3)
        eraseActive(earliest);
    m_active.push_back({tag, attributes, ++m_lastActiveId, true});
    return m_lastActiveId;
}

void Scan::reopenFormatting()
{
    for (std::size_t i = lastMarker(); i < m_active.size(); ++i) {
        Active& entry = m_active[i];
        if (entry.open)
            continue;
        m_open.push_back({entry.tag, false, entry.id});
        entry.open = true;
        --m_reopened;
    }
}

void Scan::eraseActive(std::size_t index)
{
    if (!m_active[index].open)
        --m_reopened;
    m_active.erase(m_active.begin() + std::ptrdiff_t(index));
}

void Scan::push(GumboTag tag, bool foreign, std::uint32_t active)
{
    m_open.push_back({tag, foreign, active});
    if (foreign)
        return;
    if (tag == GUMBO_TAG_SELECT)
        ++m_selects;
    if (has(tag, Marker))
        m_active.push_back({GUMBO_TAG_LAST, {}, 0, true});
}

void Scan::popThrough(std::size_t index)
{
    while (m_open.size() > std::max<std::size_t>(index, 2)) {
        const Open popped = m_open.back();
        m_open.pop_back();
        if (popped.foreign)
            continue;
        if (popped.active != 0) {
            for (std::size_t i = m_active.size(); i-- > 0;) {
                if (m_active[i].id == popped.active) {
                    m_active[i].open = false;
                    ++m_reopened;
                    break;
                }
            }
        }
        if (popped.tag == GUMBO_TAG_SELECT)
            --m_selects;
        if (has(popped.tag, Marker))
            clearToLastMarker();
    }
}

bool Scan::closeNearest(std::initializer_list<GumboTag> tags, Scope scope)
{
    // html and body (the first two) are never closed.
    for (std::size_t i = m_open.size(); i-- > 2;) {
        const GumboTag open = m_open[i].tag;
        for (const GumboTag wanted : tags) {
            if (open == wanted) {
                popThrough(i);
                return true;
            }
        }
        if (scope(open))
            return false;
    }
    return false;
}

void Scan::closeEvery(std::initializer_list<GumboTag> tags, Scope scope)
{
    while (closeNearest(tags, scope)) {
    }
}

bool Scan::insideTable() const
{
    return std::any_of(m_open.begin(), m_open.end(),
                       [](const Open& open) { return !open.foreign && open.tag == GUMBO_TAG_TABLE; });
}

std::size_t Scan::lastMarker() const
{
    for (std::size_t i = m_active.size(); i-- > 0;) {
        if (m_active[i].tag == GUMBO_TAG_LAST)
            return i + 1;
    }
    return 0;
}

void Scan::clearToLastMarker()
{
    while (!m_active.empty()) {
        const bool marker = m_active.back().tag == GUMBO_TAG_LAST;
        eraseActive(m_active.size() - 1);
        if (marker)
            return;
    }
}

void Scan::forget(GumboTag tag)
{
    const std::size_t from = lastMarker();
    for (std::size_t i = m_active.size(); i-- > from;) {
        if (m_active[i].tag == tag) {
            eraseActive(i);
            return;
        }
    }
}

} // namespace

bool exceeds(std::string_view html, int maxDepth)
{
    return Scan(html, maxDepth).exceeds();
}

} // namespace HtmlNesting
