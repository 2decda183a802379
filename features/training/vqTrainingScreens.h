#pragma once

#include "engine/core/CCRetained.h"

#include <functional>

namespace cocos2d {
class CCScene;
}
class CMoocType;
class CTrainingCommentInfo;
class CTrainingInfo;
class CTrainingLessonInfo;
class CTrainingTeacherInfo;

// The screens the training home opens that other parts of the directory provide: the institution detail
// and the institution editor. While a slot is empty the user is told the screen is not in this version.
struct vqTrainingScreens {
    using TypeList = cocos2d::CCRetainedList<CMoocType>;

    static vqTrainingScreens& Get();

    // The detail of the record (read in full), over the home's type catalogue.
    std::function<cocos2d::CCScene*(CTrainingInfo* record, const TypeList* types)> detailScene;
    // Opens the editor for a new institution of one of the types.
    std::function<void(const TypeList* types)> openNewEditor;
    // The detail of one comment, with its thumbs and replies.
    std::function<cocos2d::CCScene*(CTrainingCommentInfo* comment)> commentScene;
    // The editor of a new comment on the institution, one of its lessons or one of its teachers.
    std::function<cocos2d::CCScene*(CTrainingInfo* institution, CTrainingLessonInfo* lesson,
                                    CTrainingTeacherInfo* teacher)>
        commentEditor;
    // The lesson and the teacher detail pages of an institution.
    std::function<cocos2d::CCScene*(CTrainingInfo* institution, CTrainingLessonInfo* lesson)> lessonScene;
    std::function<cocos2d::CCScene*(CTrainingInfo* institution, CTrainingTeacherInfo* teacher)> teacherScene;
    // The editor of an institution (a copy with id 0 for a new one), over the type catalogue.
    std::function<cocos2d::CCScene*(CTrainingInfo* record, const TypeList* types)> editorScene;
};
