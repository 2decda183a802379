#pragma once

#include "engine/core/CCScene.h"
#include "features/homework/common/vqHomeworkAuthoringScreens.h"
#include "features/homework/record/vqHomework.h"

#include <vector>

namespace wrongbook {

// The homework editor as the book opens it: the homework it gets is kept.
class KeepingEditorScreens : public vqHomeworkAuthoringScreens {
public:
    ~KeepingEditorScreens() override {
        for (vqHomework* homework : homeworks)
            homework->release();
    }
    cocos2d::CCScene* CreateEditorScene(int hwType, vqHomework* homework,
                                        vqEditorNotifier* notifier) override {
        types.push_back(hwType);
        notifiers.push_back(notifier);
        if (homework)
            homework->retain();
        homeworks.push_back(homework);
        return cocos2d::CCScene::create();
    }
    std::vector<int> types;
    std::vector<vqEditorNotifier*> notifiers;
    std::vector<vqHomework*> homeworks;
};

}  // namespace wrongbook
