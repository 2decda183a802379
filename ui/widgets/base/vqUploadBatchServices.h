#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCObject;
}

// A vote a post publishes: created on the server once the post's files are stored.
struct vqVoteDraft {
    int appId = 0;
    int actionId = 0;
    std::string title;
    std::string description;
    std::string votedDescription;
    bool multiple = false;
    int64_t endTime = 0;  // without the local zone offset, as the control keeps it
    std::vector<std::string> options;
};
// Told the id the server gave the vote; the target is held until then.
typedef void (cocos2d::CCObject::*SEL_vqVotePosted)(const std::string& voteId);
// Told each step of a batch that runs under its waiting box: 0 cancelled, 1 started, 2 failed, 3 finished.
typedef void (cocos2d::CCObject::*SEL_vqUploadStep)(int step, void* userData);

// The upload batch of a post, which the application object keeps. Controls add the local files their
// content names to it before the post is published. Until a provider is registered nothing is added.
class vqUploadBatchServices {
public:
    static constexpr const char* kServiceName = "vqUploadBatchServices";
    virtual ~vqUploadBatchServices() = default;

    // Adds to the batch the file named by name="..." after each occurrence of pattern in the markup; false
    // when a name is cut off, the batch is not an upload batch, or there is no provider.
    virtual bool AddMarkupFiles(cocos2d::CCObject* /*batch*/, const std::string& /*markup*/,
                                const std::string& /*pattern*/) {
        return false;
    }
    // Adds one file of the given natural size with the screen's two upload values (its app and sub-id);
    // false when the batch is not an upload batch or there is no provider.
    virtual bool AddFile(cocos2d::CCObject* /*batch*/, const std::string& /*path*/, int /*valueA*/,
                         int /*valueB*/, int /*width*/, int /*height*/) {
        return false;
    }
    // Adds a video ("<rsc>?local=<path>") of its picture size and length; false as AddFile.
    virtual bool AddVideoFile(cocos2d::CCObject* /*batch*/, const std::string& /*name*/, int /*valueA*/,
                              int /*valueB*/, int /*width*/, int /*height*/, float /*seconds*/) {
        return false;
    }
    // Queues the vote to be created with the batch; false when the batch is not an upload batch or there is
    // no provider.
    virtual bool AddVote(cocos2d::CCObject* /*batch*/, const vqVoteDraft& /*vote*/, cocos2d::CCObject* /*target*/,
                         SEL_vqVotePosted /*posted*/) {
        return false;
    }
    // A new, empty batch of the caller's own (one reference); null without a provider.
    virtual cocos2d::CCObject* CreateBatch() { return nullptr; }
    // The distinct files the batch will upload.
    virtual int GetFileCount(cocos2d::CCObject* /*batch*/) { return 0; }
    // Starts the batch under a waiting box that tells the target its steps; the box holds the target while
    // it runs, and the target hears nothing once only the box holds it. A batch that cannot start reports
    // step 2 and answers false.
    virtual bool StartWithWaitingBox(cocos2d::CCObject* /*batch*/, cocos2d::CCObject* /*target*/,
                                     SEL_vqUploadStep /*step*/) {
        return false;
    }
    // Cancels the batch's uploads and closes its box.
    virtual void CancelBatch(cocos2d::CCObject* /*batch*/) {}
};

inline vqUploadBatchServices& GetUploadBatchServices() {
    return vqServiceSlot<vqUploadBatchServices>::get();
}

// Lets go of the batch a holder keeps in the slot, cancelling its uploads first when asked, and empties
// the slot. The batch dies with the frame, so a step report running inside it still finishes.
void vqDropUploadBatch(cocos2d::CCObject** slot, bool cancel);
