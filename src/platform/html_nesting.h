#pragma once

#include <string_view>

// How deep a page's elements nest, judged from its bytes before the parser builds a tree. The
// parser's time grows with the depth of the tree times the size of the page, and a tree thousands
// of levels deep comes only from a broken or hostile server, so such a page is refused before it
// is parsed at all.
//
// The scan follows the tokenizer (comments, raw text such as scripts, quoted attribute values)
// and the parts of tree construction that close elements without an end tag (paragraphs, list
// items, table cells and rows, options), that ignore end tags which would cross a block and table
// parts outside a table, that keep one form open and take it alone off at its end tag, and that
// reopen unclosed formatting elements (b, i, font…) inside what follows, before the elements and
// text that the parser reopens them for. Where it cannot follow the parser exactly it means to
// count deeper, never shallower.
namespace HtmlNesting {

// True when the elements of the page nest more than maxDepth deep, html and body counted.
bool exceeds(std::string_view html, int maxDepth);

} // namespace HtmlNesting
