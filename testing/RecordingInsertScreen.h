/*
 * Lets a test watch what a control asks of its screen without opening a picker or recorder.
 * Actions, record options and addresses accumulate in order, while the delegate, pick mode and
 * file filter keep just the latest value.
 */
#pragma once

#include "engine/core/CCLayer.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqInsertTargetScene.h"

#include <string>
#include <vector>

namespace vqtest {

// A screen with pickers and recorders that records what its controls ask of it; a control placed under
// it finds it as its owner screen.
class RecordingInsertScreen : public cocos2d::CCLayer, public vqInsertTargetScene {
public:
    CREATE_FUNC(RecordingInsertScreen);
    bool init() override {
        // This is a layer, so it takes the scene node type to be found as a control's screen.
        setNodeType(CLCBase::kSceneNodeType);
        return CCLayer::init();
    }
    void OnInsertAction(Action action, cocos2d::CCObject*, CLCBase* owner) override {
        actions.push_back(action);
        // Both vectors grow together: owners[i] is the control that asked for actions[i].
        owners.push_back(owner);
    }
    void SetInsertDelegate(CInsertObjectDelegate* target) override { delegate = target; }
    void SetPickMode(int mode) override { pickMode = mode; }
    void SetFileFilter(const std::string& filter) override { fileFilter = filter; }
    void SetRecordOption(int option) override { recordOptions.push_back(option); }
    bool FetchWebPageInfo(const char* url) override {
        // Recorded even when fetchStarts is false, so refused fetches count too; url must not be
        // null.
        fetched.push_back(url);
        return fetchStarts;
    }
    int GetUploadValueA() override { return uploadValueA; }
    int GetUploadValueB() override { return uploadValueB; }

    std::vector<Action> actions;
    std::vector<CLCBase*> owners;
    CInsertObjectDelegate* delegate = nullptr;
    int pickMode = 0;
    std::string fileFilter;
    std::vector<int> recordOptions;
    std::vector<std::string> fetched;
    bool fetchStarts = true;
    int uploadValueA = 0;
    int uploadValueB = 0;
};

}  // namespace vqtest
