// Any JSON read as one talent-show work: the record reads what it can and keeps only works it can show: a
// valid kind, and for a single medium a title, a reference, a picture above 10 x 10 or a recording of four
// seconds; its pictures all have a reference and stay within their bound.
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCRetained.h"
#include "features/talentshow/records/CNewArtShowInfo.h"
#include "features/talentshow/records/vqArtShowTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

void readWork(vqJson& entry) {
    cocos2d::CCRetained<CNewArtShowInfo> work(CNewArtShowInfo::create());
    if (!work->ParseJson(entry))
        return;
    check(IsValidArtShowType(work->type) && work->talent_id != 0 && work->user_id != 0);
    check(work->attachments.size() <= CNewArtShowInfo::kMaxPictures);
    for (CNewArtShowAttachmentInfo* picture : work->attachments)
        check(!picture->rsc.empty());
    if (work->content_type == CNewArtShowInfo::kSingleMedium) {
        check(!work->name.empty() && !work->rsc.empty());
        check(work->IsPictureType() ? work->w > 10 && work->h > 10 : work->duration >= 4);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqJson reply;
    if (!reply.parse(text.c_str()))
        return 0;
    readWork(reply);
    vqJson* list = reply.getObject("data", false);
    if (std::vector<vqJsonNode*>* works = list ? list->getArray("ut") : nullptr) {
        for (vqJsonNode* node : *works) {
            if (vqJson* entry = node ? node->getObject() : nullptr)
                readWork(*entry);
        }
    }
    return 0;
}
