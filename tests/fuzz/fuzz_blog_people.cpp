// The blog app's people come from the fans and follows lists and the statistics replies: any JSON read as a
// listed person makes a cell or none, and a built cell has a finite, non-negative size; read as a summary
// it leaves every count unknown or a count of zero or more.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/blogs/self/CBlogCoverFlowUserInfo.h"
#include "features/blogs/self/CBlogUserInfo.h"
#include "tests/fuzz/ControlFuzzing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void ReadPerson(vqJson* item, float width, bool ownList, bool followsList) {
    CBlogUserInfo* cell = CBlogUserInfo::create();
    cell->own_list = ownList;
    cell->follows_list = followsList;
    if (!cell->ParseJson(item))
        return;
    Check(cell->opp_user_id != 0);
    cell->SetLayoutWidth(width);
    if (cell->Build())
        CheckBuiltSize(cell);
}

void ReadSummary(vqJson* data, bool owner) {
    CBlogCoverFlowUserInfo* entry = CBlogCoverFlowUserInfo::create();
    entry->TakeUserSummary(data, owner);
    for (int count : {entry->cnt_rh, entry->cnt_rec, entry->cnt_view, entry->cnt_follow, entry->cnt_fan,
                      entry->cnt_pub, entry->cnt_prv, entry->cnt_fav})
        Check(count >= CBlogCoverFlowUserInfo::kUnknown);
    Check(!CBlogCoverFlowUserInfo::TileText(entry->cnt_pub).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    if (size < 1)
        return 0;
    const float width = static_cast<float>(data[0] >> 2) * 32;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    vqJson item;
    if (item.parse(text.c_str())) {
        ReadPerson(&item, width, data[0] & 1, data[0] & 2);
        ReadSummary(&item, data[0] & 1);
    }
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
