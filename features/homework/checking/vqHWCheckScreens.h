#pragma once

#include "features/homework/common/vqHomeworkCheckScreens.h"

// Opens the check scene for the teacher's homework list.
class vqHWCheckScreens : public vqHomeworkCheckScreens {
public:
    cocos2d::CCScene* CreateCheckScene(vqHWItem* classRow, int schoolId, int teacherId,
                                       vqEditorNotifier* notifier) override;
};
