// Callsign pages come from a server we do not control: any page, parsed and searched the ways the
// app searches, must neither crash nor read out of bounds.
#include "platform/html_document.h"
#include "radiodb/callsign_photo.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The HTTP layer hands pages over decoded, as the app's callers do.
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)CallsignPhoto::imageUrlFromPage(html);
    const HtmlDocument page(html);
    const HtmlPattern anyImage{.tag = "img"};
    const HtmlPattern photoClass{.tag = "img", .attribute = "class", .value = "photo", .valueIsWord = true};
    const HtmlPattern table{.tag = "table"};
    for (const auto& [wanted, within] :
         {std::pair{anyImage, HtmlPattern{}}, std::pair{photoClass, HtmlPattern{}},
          std::pair{HtmlPattern{.tag = "a"}, table}}) {
        if (const auto found = page.find(wanted, within)) {
            (void)found->text();
            (void)found->attribute("src");
            (void)found->find({.tag = "span"});
        }
    }
    return 0;
}
