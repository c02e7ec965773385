// Callsign pages come from a server we do not control: any page, parsed and matched with any of
// the selectors the app uses, must neither crash nor read out of bounds.
#include "platform/html_document.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first line is taken as a selector too, so the matcher's own parsing is fuzzed as well.
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    const QString selector = QString::fromUtf8(input.left(newline < 0 ? 0 : newline));
    const HtmlDocument page(input);
    for (const QString& used :
         {QStringLiteral("#mypic"), QStringLiteral("img.photo"), QStringLiteral("table td a[href]"),
          QStringLiteral("[id=csdata] img"), selector}) {
        if (const auto found = page.querySelector(used)) {
            (void)found->tagName();
            (void)found->text();
            (void)found->attribute(QStringLiteral("src"));
            (void)found->querySelector(QStringLiteral("span"));
        }
    }
    return 0;
}
