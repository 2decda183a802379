#pragma once

#include "features/homework/common/vqHomeworkAuthoringScreens.h"

// Authoring's screens for the teacher's views: the homework editor. The outbox is not built yet.
class vqHWEditorScreens : public vqHomeworkAuthoringScreens {
public:
    cocos2d::CCScene* CreateEditorScene(int hwType, vqHomework* homework,
                                        vqEditorNotifier* notifier) override;
};
