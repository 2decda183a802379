#pragma once

#include "features/evaluation/second/data/stNewEvaluationParam.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class NewEvalutionQuestionInfo;
class vqNewEvalutionMgrData;
class vqClassMgrSchoolGrades;
struct vqClassMgrClassEntry;
class vqEvaTermInfo;
class vqEvalutionStaticsMgrData;
struct stEvaEditTitle;

// What an opener hands the item list besides role, mode and school: the month code, the grade with its
// title, the class with its name, the school's grades with their statistics or their classes (not owned;
// the list retains them) and the pupil's record.
struct vqNewEvaluationListValues {
    int version = 0;
    int grade = 0;
    std::string gradeTitle;
    int classId = 0;
    std::string className;
    vqEvalutionStaticsMgrData* gradeStatistics = nullptr;
    vqClassMgrSchoolGrades* schoolGrades = nullptr;
    stNewEvaluationParam param;
};

// The second design's screens that its homes, item list and template flows build: factories those flows
// register; an empty one tells the user the screen is not in this version. Each returns a new scene, not
// pushed, or null.
struct vqNewEvaluationScreens {
    // The pupil's home (a flag the screen does not read, the viewer's role, pupil: 1, 1, 0 for the signed-in pupil).
    std::function<cocos2d::CCScene*(int, int, int)> personalHome;
    // The item list (role, mode, school id and the opener's values: 2, 11, the school for a parent's children).
    std::function<cocos2d::CCScene*(int, int, int, const vqNewEvaluationListValues&)> itemList;
    // The homes of a teacher and of the school's administration, for a school id.
    std::function<cocos2d::CCScene*(int)> teacherHome;
    std::function<cocos2d::CCScene*(int)> adminHome;
    // A new question of the edited title (question null) or an edit of the question.
    std::function<cocos2d::CCScene*(vqNewEvalutionMgrData*, const stNewEvaluationParam&, NewEvalutionQuestionInfo*)>
        questionEditor;
    std::function<cocos2d::CCScene*(vqNewEvalutionMgrData*, const stNewEvaluationParam&, const stEvaEditTitle&)>
        titleEditor;
    // A grade's template of one role (school, grade, role and question role of the parameters).
    std::function<cocos2d::CCScene*(const stNewEvaluationParam&)> gradeTemplate;
    // The template download and exam-results upload for the template's title ids.
    std::function<cocos2d::CCScene*(const std::vector<int>&, vqNewEvalutionMgrData*, const stNewEvaluationParam&)>
        offlineUpload;
    // The report of a class for one term, made by the server and downloaded (school, class, term).
    std::function<cocos2d::CCScene*(int, const vqClassMgrClassEntry&, const vqEvaTermInfo&)> reportDownload;

    static vqNewEvaluationScreens& Get();
    // Pushes the scene; without one tells the user that this screen is not in this version.
    static void PushOrTell(cocos2d::CCScene* scene);
    // The scene, or null after telling the user that it is not in this version.
    static cocos2d::CCScene* OrTell(cocos2d::CCScene* scene);
};
