/*
 * Declares the bridge between controls, which know a batch only as a CCObject, and the upload
 * batch behind it. It keeps no state of its own: the batch passed in carries everything from call
 * to call.
 */
#pragma once

#include "ui/widgets/base/vqUploadBatchServices.h"

// Hands the files that controls name to the post's upload batch (CUploadFiles).
class vqUploadBatchProvider : public vqUploadBatchServices {
public:
    bool AddMarkupFiles(cocos2d::CCObject* batch, const std::string& markup, const std::string& pattern) override;
    bool AddFile(cocos2d::CCObject* batch, const std::string& path, int valueA, int valueB, int width,
                 int height) override;
    bool AddVideoFile(cocos2d::CCObject* batch, const std::string& name, int valueA, int valueB, int width,
                      int height, float seconds) override;
    bool AddVote(cocos2d::CCObject* batch, const vqVoteDraft& vote, cocos2d::CCObject* target,
                 SEL_vqVotePosted posted) override;
    cocos2d::CCObject* CreateBatch() override;
    // Zero also for an object that is no upload batch.
    int GetFileCount(cocos2d::CCObject* batch) override;
    bool StartWithWaitingBox(cocos2d::CCObject* batch, cocos2d::CCObject* target, SEL_vqUploadStep step) override;
    void CancelBatch(cocos2d::CCObject* batch) override;
};
