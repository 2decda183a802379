// An imported web page is outside input: the first line is read as the site rules, the rest as the page.
// The charset guess, the parse, the walk and the content document must hold for any bytes; picture
// downloads are stubbed by giving every picture a size.
#include "base/vqJson.h"
#include "ui/widgets/content/CGumboPageReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string rules = split == std::string::npos ? std::string() : input.substr(0, split);
    const std::string page = split == std::string::npos ? input : input.substr(split + 1);
    CGumboPageReader reader;
    reader.Parse(page);
    reader.Walk("http://page.example/a/b.html?q=/x", CWebSiteProperty::ParseRules(rules.c_str()));
    for (CGumboContentInfo& piece : reader.GetPieces()) {
        piece.width = 10;
        piece.height = 10;
    }
    vqJson content;
    CGumboPageReader::BuildContent(reader.GetTitle(), reader.GetPieces(), &content);
    std::string text;
    content.toString(&text);
    return 0;
}
