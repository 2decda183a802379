// Any text read as a course list item, as a course type tree and as a progress text: the record is valid
// only with an id and a title, prices are never negative, the tree stays within its depth and the progress
// within the lesson count and percents.
#include "base/vqJson.h"
#include "features/mooc/public/CMoocType.h"
#include "features/mooc/records/CMoocInfo.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

int depthOf(const CMoocType* node) {
    int deepest = 0;
    for (const CMoocType* child : node->children)
        deepest = std::max(deepest, depthOf(child));
    return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    auto* info = new CMoocInfo();
    vqJson item;
    if (item.parse(text.c_str())) {
        const bool valid = info->ParseJson(&item);
        check(!valid || (info->id != 0 && !info->title.empty()));
        check(info->costPrice >= 0 && info->sellPrice >= 0 && info->vipPrice >= 0);
        check(info->cnt >= 0 && info->cnt <= CMoocInfo::kMaxLessons);
        int kind = 0;
        check(info->GetPrice(&kind) >= 0 && kind >= 1 && kind <= 4);
    }
    info->cnt = 5;
    info->ReadProgressText(text.c_str());
    check(info->lessonProgress.size() <= 5);
    for (int percent : info->lessonProgress)
        check(percent >= 0 && percent <= 100);
    info->release();

    cocos2d::CCRetainedList<CMoocType> types;
    CMoocType::ReadTree(text.c_str(), &types);
    for (const CMoocType* node : types) {
        check(node->type >= 1 && !node->name.empty());
        check(depthOf(node) <= CMoocType::kMaxDepth);
    }
    return 0;
}
