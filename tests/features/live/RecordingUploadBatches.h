#pragma once

#include "engine/core/CCObject.h"
#include "ui/widgets/base/vqUploadBatchServices.h"

#include <string>
#include <utility>
#include <vector>

namespace live_test {

// Upload batches as a screen sees them: the files it adds, started under a box that holds the screen
// until the test reports a step. A file named in `refused` cannot be added.
class RecordingBatches : public vqUploadBatchServices {
public:
    struct Batch : cocos2d::CCObject {
        std::vector<std::string> files;
        bool cancelled = false;
    };
    cocos2d::CCObject* CreateBatch() override { return new Batch(); }
    bool AddFile(cocos2d::CCObject* batch, const std::string& path, int, int, int, int) override {
        if (path == refused)
            return false;
        static_cast<Batch*>(batch)->files.push_back(path);
        return true;
    }
    // A video as "<resource name>?local=<file>".
    bool AddVideoFile(cocos2d::CCObject* batch, const std::string& name, int, int, int, int, float) override {
        static_cast<Batch*>(batch)->files.push_back(name);
        return true;
    }
    bool AddMarkupFiles(cocos2d::CCObject*, const std::string&, const std::string&) override { return true; }
    int GetFileCount(cocos2d::CCObject* batch) override {
        return static_cast<int>(static_cast<Batch*>(batch)->files.size());
    }
    bool StartWithWaitingBox(cocos2d::CCObject* batch, cocos2d::CCObject* target,
                             SEL_vqUploadStep step) override {
        batch->retain();
        target->retain();
        started.push_back({static_cast<Batch*>(batch), target, step});
        return true;
    }
    void CancelBatch(cocos2d::CCObject* batch) override { static_cast<Batch*>(batch)->cancelled = true; }
    // The last batch's box reports the step and lets the screen go.
    void Report(int step) {
        Run& run = started.back();
        if (cocos2d::CCObject* target = std::exchange(run.target, nullptr)) {
            (target->*run.step)(step, nullptr);
            target->release();
        }
    }
    ~RecordingBatches() override {
        for (Run& run : started) {
            run.batch->release();
            if (run.target)
                run.target->release();
        }
    }
    struct Run {
        Batch* batch;
        cocos2d::CCObject* target;
        SEL_vqUploadStep step;
    };
    std::vector<Run> started;
    std::string refused;
};

}  // namespace live_test
