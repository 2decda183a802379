/*
 * Passes each page look-up to a vqTikuOutline, which does the caching, fetching and answering. The
 * outlines are reference counted, and the map holds one reference to each until the feature is
 * destroyed.
 */
#include "features/homework/outline/vqQuestionBankFeature.h"

#include "app/public/vqAppFolders.h"
#include "features/homework/outline/vqTikuOutline.h"

#include <utility>

vqQuestionBankFeature::~vqQuestionBankFeature() {
    // Gives back the reference taken in OutlineOf.
    for (auto& [appId, outline] : outlines)
        outline->release();
}

vqTikuOutline* vqQuestionBankFeature::FindOutline(int appId) const {
    const auto found = outlines.find(appId);
    return found == outlines.end() ? nullptr : found->second;
}

vqTikuOutline* vqQuestionBankFeature::OutlineOf(int appId) {
    if (vqTikuOutline* found = FindOutline(appId))
        return found;
    vqTikuOutline* outline = vqTikuOutline::create(appId, vqApp::GetShareDir());
    // create returns an autoreleased object, so without this retain the map would be left with a
    // dangling pointer once the pool drains.
    outline->retain();
    outlines[appId] = outline;
    return outline;
}

bool vqQuestionBankFeature::RequestOutline(int appId, const vqOutlineRequest& request, Answer answer) {
    return OutlineOf(appId)->queryOutline(request, std::move(answer));
}

// The knowledge look-ups are the same for every app.
bool vqQuestionBankFeature::RequestKnowledgeList(int, int64_t stage, int64_t subject, Answer answer) {
    // App 0 also means that the trees fetched for one app serve the others.
    return OutlineOf(0)->queryKnowledge(static_cast<uint64_t>(stage), static_cast<uint64_t>(subject),
                                        std::move(answer));
}

bool vqQuestionBankFeature::RequestKnowledgeListFromChapter(int, int64_t indexId, Answer answer) {
    return OutlineOf(0)->queryIndexKnowledges(static_cast<uint64_t>(indexId), std::move(answer));
}
