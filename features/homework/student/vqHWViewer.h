#pragma once

namespace cocos2d {
class CCArray;
}

// Who opens the homework home, as mode bits: 1 a pupil, 2 a parent (has children), 4 a teacher.
enum vqHWViewerMode { kHWPupilMode = 1, kHWParentMode = 2, kHWTeacherMode = 4 };

// Decides the mode from the signed-in user and appends the children whose homework the home shows
// (vqStudentInfo): a pupil's own record in the first class, or each child of a parent (or a teacher with
// children) whose class has a parents' group. 0, and no child, without a signed-in user of those kinds.
int DecideHomeworkViewer(cocos2d::CCArray* children, int* loginUid);
