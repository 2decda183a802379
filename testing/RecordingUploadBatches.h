#pragma once

#include "engine/core/CCObject.h"
#include "ui/widgets/base/vqUploadBatchServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Upload batches that upload nothing: they record the files a screen adds and whom a started batch reports
// to; the test reports the batch's steps (0 cancelled, 2 failed, 3 finished) as the waiting box would.
class RecordingUploadBatches : public vqUploadBatchServices {
public:
    bool AddFile(cocos2d::CCObject*, const std::string& path, int, int, int, int) override {
        files.push_back(path);
        return true;
    }
    cocos2d::CCObject* CreateBatch() override {
        ++batches;
        return new cocos2d::CCObject();
    }
    int GetFileCount(cocos2d::CCObject*) override { return static_cast<int>(files.size()); }
    bool StartWithWaitingBox(cocos2d::CCObject*, cocos2d::CCObject* to, SEL_vqUploadStep with) override {
        target = to;
        step = with;
        return true;
    }
    // The started batch's owner hears the step; false when no batch was started.
    bool report(int code) {
        if (!target || !step)
            return false;
        (target->*step)(code, nullptr);
        return true;
    }

    std::vector<std::string> files;
    cocos2d::CCObject* target = nullptr;
    SEL_vqUploadStep step = nullptr;
    // Batches made, started or not.
    int batches = 0;
};

}  // namespace vqtest
