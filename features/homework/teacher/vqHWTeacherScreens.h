#pragma once

#include "features/homework/student/vqHomeworkScreens.h"

// The teacher's side of the homework home: its panel is the teacher's homework view.
class vqHWTeacherScreens : public vqHomeworkScreens {
public:
    vqHWHomePanel* CreateTeacherPanel(CLCBase* root, cocos2d::CCArray* children, int schoolId,
                                      int userId) override;
};
