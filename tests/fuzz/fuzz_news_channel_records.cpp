// The channel news reads channel, column, reporter and article records, title images and start-picture texts
// from the news service and link parameters from anywhere: whatever the bytes, the readers end inside them
// and keep their bounds.
#include "base/vqJson.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsLinkParams.h"
#include "runtime/CURI.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqNewsTitleImages::Read(text);

    vqJson reply;
    if (reply.parse(text.c_str()))
        for (vqJson* element : vqNewsObjectsOf(reply.getArray("data"), 1000)) {
            vqNewsItemInfo::Read(element, vqNewsItemInfo::Reply::List);
            vqNewsItemInfo::Read(element, vqNewsItemInfo::Reply::Detail);
            const vqNewsChannelInfo channel = vqNewsChannelInfo::Read(element);
            vqNewsStartEntry entry;
            for (const char* shape : {"16x9", "4x3", "3x2"})
                if (vqNewsStartEntry::Read(channel.startImage, shape, &entry) &&
                    !(entry.w > 0 && entry.h > 0))
                    std::abort();
            vqNewsColumnInfo::Read(element);
            if (vqNewsReporterInfo::Read(element).columnIds.size() > vqNewsReporterInfo::kLargestColumnIds)
                std::abort();
        }

    const CURI link(("vqapp://x?" + text).c_str());
    const vqNewsLinkParams params = vqNewsLinkParams::Read(&link);
    if (params.newsId.size() > vqNewsLinkParams::kLargestNewsIdBytes)
        std::abort();
    return 0;
}
