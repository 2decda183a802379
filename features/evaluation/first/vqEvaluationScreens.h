#pragma once

#include <functional>
#include <string>

namespace cocos2d {
class CCObject;
class CCScene;
}  // namespace cocos2d
class EvalutionQuestionInfo;
class vqEvalutionMgrData;
struct stEvaluationParam;

// What a term picker tells the screen that opened it: (kind, grade, term, year); false when nothing changed.
using vqEvaluationTermPicked = std::function<bool(int kind, int grade, int term, int year)>;

// The first design's screens that the children list, history, statistics and question-editor flows build:
// factories that their flows register; an empty one tells the user the screen is not in this version.
// Each returns a new scene, not pushed, or null.
struct vqEvaluationScreens {
    std::function<cocos2d::CCScene*()> childrenList;
    // (kind, mode, school, grade, class, text)
    std::function<cocos2d::CCScene*(int, int, int, int, int, const std::string&)> statistics;
    // (evaluator kind 1 to 3, pupil, class)
    std::function<cocos2d::CCScene*(int, int, int)> historyTotal;
    // (class, pupil, callback)
    std::function<cocos2d::CCScene*(int, int, vqEvaluationTermPicked)> termPicker;
    // A new question of the manager's newQuestionItem (question null) or an edit of the question.
    std::function<cocos2d::CCScene*(vqEvalutionMgrData*, const stEvaluationParam&, EvalutionQuestionInfo*)>
        questionEditor;

    static vqEvaluationScreens& Get();
    // Pushes the scene; without one tells the user that this screen is not in this version.
    static void PushOrTell(cocos2d::CCScene* scene);
};
