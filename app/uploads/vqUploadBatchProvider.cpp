/*
 * Lets controls fill, start and cancel an upload batch that they hold only as a CCObject. The
 * methods that take a batch cast it back to CUploadFiles at run time; for null or another kind of
 * object they do nothing and return false or zero where they return a value. CreateBatch makes the
 * batch, the Add methods fill it, and StartWithWaitingBox sets the box and starts the uploads.
 */
#include "app/uploads/vqUploadBatchProvider.h"

#include "app/public/CUploadFiles.h"

#include <memory>

bool vqUploadBatchProvider::AddMarkupFiles(cocos2d::CCObject* batch, const std::string& markup,
                                           const std::string& pattern) {
    auto* files = dynamic_cast<CUploadFiles*>(batch);
    return files && files->AddFilesFromMarkup(markup, pattern);
}

bool vqUploadBatchProvider::AddFile(cocos2d::CCObject* batch, const std::string& path, int valueA, int valueB,
                                    int width, int height) {
    auto* files = dynamic_cast<CUploadFiles*>(batch);
    return files && files->AddFile(path.c_str(), valueA, valueB, false, width, height, 0, 0, 0) !=
                        CUploadFiles::kNotAdded;
}

bool vqUploadBatchProvider::AddVideoFile(cocos2d::CCObject* batch, const std::string& name, int valueA,
                                         int valueB, int width, int height, float seconds) {
    auto* files = dynamic_cast<CUploadFiles*>(batch);
    // A video passes its size twice, where AddFile above leaves the second pair at zero.
    return files && files->AddFile(name.c_str(), valueA, valueB, true, width, height, width, height, seconds) !=
                        CUploadFiles::kNotAdded;
}

bool vqUploadBatchProvider::AddVote(cocos2d::CCObject* batch, const vqVoteDraft& draft, cocos2d::CCObject* target,
                                    SEL_vqVotePosted posted) {
    auto* files = dynamic_cast<CUploadFiles*>(batch);
    if (!files)
        return false;
    CUploadFiles::Vote vote;
    vote.appId = draft.appId;
    vote.actionId = draft.actionId;
    vote.title = draft.title;
    vote.description = draft.description;
    vote.votedDescription = draft.votedDescription;
    vote.multiple = draft.multiple;
    vote.endTime = draft.endTime;
    vote.options = draft.options;
    // Both a target and a function are needed for a callback; without them the vote is still
    // added, but reports no id.
    if (target && posted) {
        // The control stays alive until it hears its id, or until the batch lets the vote go.
        target->retain();
        // Copying a std::function copies its captures. The shared pointer makes all copies share
        // the one reference taken above, and the last copy to go releases it.
        std::shared_ptr<cocos2d::CCObject> held(target, [](cocos2d::CCObject* object) { object->release(); });
        vote.posted = [held, posted](const std::string& id) { (held.get()->*posted)(id); };
    }
    files->AddVote(std::move(vote));
    return true;
}

cocos2d::CCObject* vqUploadBatchProvider::CreateBatch() {
    // The new object starts with one reference, which belongs to the caller.
    return new CUploadFiles();
}

int vqUploadBatchProvider::GetFileCount(cocos2d::CCObject* batch) {
    auto* files = dynamic_cast<CUploadFiles*>(batch);
    return files ? static_cast<int>(files->Tasks().size()) : 0;
}

bool vqUploadBatchProvider::StartWithWaitingBox(cocos2d::CCObject* batch, cocos2d::CCObject* target,
                                                SEL_vqUploadStep step) {
    auto* files = dynamic_cast<CUploadFiles*>(batch);
    if (!files)
        return false;
    // A step is the box's code: the two callbacks have one shape.
    files->SetWaitingBox(target, static_cast<SEL_vqUploadBoxCallback>(step), nullptr, true);
    // Started only after the box is set, so the batch has it from the first upload on.
    return files->StartAll() != 0;
}

void vqUploadBatchProvider::CancelBatch(cocos2d::CCObject* batch) {
    if (auto* files = dynamic_cast<CUploadFiles*>(batch))
        files->CancelAll();
}
