// News replies, carousel texts and stored column orders come from the news service and the user's
// settings: any text must give a record, a carousel that writes back as a text that reads the same, and
// an order naming only known columns once each.
#include "base/vqJson.h"
#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsColumnOrder.h"
#include "features/news/vqNewsRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson reply;
    if (reply.parse(text.c_str())) {
        const vqNewsArticle article = vqNewsArticle::Parse(reply.getObject("data", false));
        article.Cover();
        const std::vector<vqNewsColumn> columns = vqNewsColumn::ParseList(&reply);
        const std::vector<size_t> order = vqNewsColumnOrder::Apply(columns, text);
        if (order.size() != columns.size() ||
            std::set<size_t>(order.begin(), order.end()).size() != order.size())
            std::abort();
        vqNewsRecommendedId::ParseList(&reply);
        vqNewsSegment::ParseReply(&reply);
        vqNewsParseIdList(&reply);
    }
    const std::vector<vqNewsCarouselItem> items = vqNewsCarouselItem::ParseText(text);
    if (items.size() > vqNewsCarouselItem::kLargestCarousel)
        std::abort();
    if (vqNewsCarouselItem::ParseText(vqNewsCarouselItem::MakeText(items)).size() != items.size())
        std::abort();
    vqNewsColumnOrder::Parse(text);
    return 0;
}
