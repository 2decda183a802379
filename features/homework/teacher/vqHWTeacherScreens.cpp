/*
 * Gives the homework home its teacher panel by creating a vqHWTeacherView; the result is null when
 * that creation fails.
 */
#include "features/homework/teacher/vqHWTeacherScreens.h"

#include "features/homework/teacher/vqHWTeacherView.h"

vqHWHomePanel* vqHWTeacherScreens::CreateTeacherPanel(CLCBase* root, cocos2d::CCArray* children, int schoolId,
                                                      int userId) {
    return vqHWTeacherView::create(root, children, schoolId, userId);
}
