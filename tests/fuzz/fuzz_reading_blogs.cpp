// Reading blogs come from the reading service's lists: any JSON read as a listed reading blog makes a cell
// of a book or none, and a built cell has a finite, non-negative size.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/blogs/reading/CBookBlogInfo.h"
#include "tests/fuzz/ControlFuzzing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    if (size < 1)
        return 0;
    const float width = static_cast<float>(data[0]) * 16;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    vqJson item;
    if (item.parse(text.c_str())) {
        CBookBlogInfo* cell = CBookBlogInfo::create();
        if (cell->ParseJson(&item)) {
            if (cell->talent_id == 0 || cell->type == 0 || cell->title.empty())
                std::abort();
            cell->SetLayoutWidth(width);
            if (cell->Build())
                CheckBuiltSize(cell);
        }
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
