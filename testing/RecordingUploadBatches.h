#pragma once

#include "engine/core/CCObject.h"
#include "ui/widgets/base/vqUploadBatchServices.h"

#include <string>
#include <vector>

namespace vqtest {

// Upload batches whose steps the test reports, as the waiting box would.
class RecordingUploads : public vqUploadBatchServices {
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
    void report(int kind) { (target->*step)(kind, nullptr); }

    std::vector<std::string> files;
    int batches = 0;
    cocos2d::CCObject* target = nullptr;
    SEL_vqUploadStep step = nullptr;
};

}  // namespace vqtest
