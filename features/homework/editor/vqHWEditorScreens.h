#pragma once

#include "features/homework/common/vqHomeworkAuthoringScreens.h"

// Authoring's screens for the teacher's views: the homework editor and the outbox with the drafts.
class vqHWEditorScreens : public vqHomeworkAuthoringScreens {
public:
    cocos2d::CCScene* CreateEditorScene(int hwType, vqHomework* homework,
                                        vqEditorNotifier* notifier) override;
    cocos2d::CCScene* CreateOutboxScene(bool drafts) override;
};
