// Blog items come from the blog service and the search: any JSON read as a list item or a search hit makes
// a cell or none; a cell builds its card and its compact row from whatever title JSON it carries into a
// finite, non-negative size, and fills a reading record without a fault.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/blogs/records/CBlogInfo.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/scene/CShowContentInfo.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void ReadAs(const char* text, float width, bool search) {
    vqJson item;
    if (!item.parse(text))
        return;
    CBlogInfo* blog = CBlogInfo::create();
    const bool made = search ? blog->ParseSearchJson(&item) : blog->ParseJson(&item);
    if (!made)
        return;
    Check(blog->talent_id != 0 && !blog->title.empty());
    int pictureWidth = -1;
    int pictureHeight = -1;
    blog->CoverImage(&pictureWidth, &pictureHeight);
    Check(pictureWidth >= 0 && pictureHeight >= 0);
    blog->SetLayoutWidth(width);
    for (int style : {1, 2}) {
        blog->layout_style = style;
        if (blog->Build())
            CheckBuiltSize(blog);
    }
    CShowContentInfo* info = CShowContentInfo::create();
    blog->FillShowContentInfo(info);
    Check(info->order != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    if (size < 1)
        return 0;
    const float width = static_cast<float>(data[0]) * 8;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    ReadAs(text.c_str(), width, false);
    ReadAs(text.c_str(), width, true);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
