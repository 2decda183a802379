/*
 * Builds the web links for sharing books: one function turns the configured server into the page
 * address, the other adds the book ids and the sharing user to that page.
 */
#include "features/bookmall/common/vqBookMallShareLink.h"

#include "base/vqUrl.h"

namespace {

constexpr const char* kPagePath = "/99share/share99.html";

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

std::string vqBookMallSharePageOf(const std::string& shareServer) {
    std::string address = shareServer;
    // The page path brings its own slash, so trailing ones go first: "host//" becomes "host", then
    // gains the https scheme.
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    if (!StartsWith(address, "http://") && !StartsWith(address, "https://"))
        address = "https://" + address;
    return address + kPagePath;
}

std::string vqBookMallBooksShareLink(const std::string& page, const std::vector<int>& bookIds, int64_t sharingUser) {
    const std::string user = "&shareuser=" + vq_url_encode_component(std::to_string(sharingUser));
    // A single book uses another parameter name than several do; an empty list takes the second
    // form, with no ids in it.
    if (bookIds.size() == 1)
        return page + "?bookid=" + vq_url_encode_component(std::to_string(bookIds.front())) + user;
    std::string ids;
    for (size_t i = 0; i < bookIds.size(); ++i)
        ids += vq_url_encode_component(std::to_string(bookIds[i])) + (i + 1 < bookIds.size() ? "_," : "");
    return page + "?bookids=" + ids + user;
}
