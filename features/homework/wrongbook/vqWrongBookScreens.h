#pragma once

#include "features/homework/common/vqHomeworkWrongBookScreens.h"

// Makes the current wrong-question books for the homework views.
class vqWrongBookScreens : public vqHomeworkWrongBookScreens {
public:
    cocos2d::CCScene* CreateClassWrongBook(int classId, vqEditorNotifier* publishContext) override;
    cocos2d::CCScene* CreateStudentWrongBook(int classId, int studentId) override;
};
