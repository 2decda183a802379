#include "features/teaching_resources/older/vqOlderHomeworkComposer.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/vqHomeworkComposerServices.h"
#include "runtime/vqGlobalParams.h"

#include <cstring>

namespace {

bool Names(int kind, const char* word) {
    const char* name = RscTypeName(kind);
    return name && std::strcmp(name, word) == 0;
}

// The record's own kind when the word is its own, else the current kind filed under the word.
int KindOf(int recordKind, const char* word) {
    if (!word || Names(recordKind, word))
        return recordKind;
    for (int kind : CNewRscInfo::kKindOrder) {
        if (Names(kind, word))
            return kind;
    }
    return 0;
}

}  // namespace

cocos2d::CCLayer* vqOlderHomeworkComposer::Create() {
    auto* record = static_cast<CNewRscInfo*>(GetGlobalParam("RscInfo"));
    CNewRscInfo* resource =
        record ? AsResource(*record, static_cast<const char*>(GetGlobalParam("RscTypeName"))) : nullptr;
    return resource ? GetHomeworkComposerServices().CreateComposerFromResource(resource) : nullptr;
}

CNewRscInfo* vqOlderHomeworkComposer::AsResource(const CNewRscInfo& record, const char* word) {
    const int kind = KindOf(record.template_type, word);
    CNewRscInfo* resource = kind ? CNewRscInfo::create() : nullptr;
    if (!resource)
        return nullptr;
    resource->template_id = record.template_id;
    resource->template_type = kind;
    resource->title = record.title;
    resource->note = record.note;
    resource->summary = record.summary;
    resource->video_id = record.video_id;
    resource->qn_url = record.qn_url;
    resource->res_state = record.res_state;
    resource->content = record.content;
    resource->content_loaded = record.content_loaded;
    // Older tests and lectures keep their items at the top and the video in the summary.
    resource->NormalizeContent();
    return resource;
}
