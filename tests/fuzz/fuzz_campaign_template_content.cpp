// A campaign template's rich content is written by any client of the resource service: the editor must
// read any text into items it knows, lay them out into a finite size and write what it read so that reading
// that again writes the same.
#include "engine/core/CCAutoreleasePool.h"
#include "features/teaching_resources/older/campaign/vqRscCampaignContent.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/widgets/content/CLCListView.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string ReadAndWrite(const std::string& text) {
    vqRscCampaignContent* content = vqRscCampaignContent::create(nullptr, nullptr, 1000, 1920, 35);
    if (!content)
        std::abort();
    content->LoadContentDetail(text);
    CheckBuiltSize(content->GetList());
    for (const vqContentBlocks::Item& item : content->GetItems()) {
        if (item.control->layoutOrder < 0 || item.control->layoutOrder >= content->GetContentCounter())
            std::abort();
    }
    return content->BuildContentDetail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    const std::string first = ReadAndWrite(std::string(reinterpret_cast<const char*>(data), size));
    if (ReadAndWrite(first) != first)
        std::abort();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
