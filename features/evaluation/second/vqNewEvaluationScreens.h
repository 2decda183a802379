#pragma once

#include <functional>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class NewEvalutionQuestionInfo;
class vqNewEvalutionMgrData;
struct stEvaEditTitle;
struct stNewEvaluationParam;

// The second design's screens that its homes, item list and template flows build: factories those flows
// register; an empty one tells the user the screen is not in this version. Each returns a new scene, not
// pushed, or null.
struct vqNewEvaluationScreens {
    // The pupil's home (a flag the screen does not read, the viewer's role, pupil: 1, 1, 0 for the signed-in pupil).
    std::function<cocos2d::CCScene*(int, int, int)> personalHome;
    // The item list (role, kind, pupil: 2, 11, 0 for a parent's children).
    std::function<cocos2d::CCScene*(int, int, int)> itemList;
    // The homes of a teacher and of the school's administration, for a school id.
    std::function<cocos2d::CCScene*(int)> teacherHome;
    std::function<cocos2d::CCScene*(int)> adminHome;
    // A new question of the edited title (question null) or an edit of the question.
    std::function<cocos2d::CCScene*(vqNewEvalutionMgrData*, const stNewEvaluationParam&, NewEvalutionQuestionInfo*)>
        questionEditor;
    std::function<cocos2d::CCScene*(vqNewEvalutionMgrData*, const stNewEvaluationParam&, const stEvaEditTitle&)>
        titleEditor;

    static vqNewEvaluationScreens& Get();
    // Pushes the scene; without one tells the user that this screen is not in this version.
    static void PushOrTell(cocos2d::CCScene* scene);
    // The scene, or null after telling the user that it is not in this version.
    static cocos2d::CCScene* OrTell(cocos2d::CCScene* scene);
};
