/*
 * A list screen that owns its data manager and row template and moves from creation through a
 * request to filled rows. Callers use scene() for something to push, or create() for the bare
 * screen.
 */
#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}
class CLCBase;
class CLCListView;
class vqNewEvalutionMgrData;

// For a teacher: the pupil's own comment of the month (kind 1) or the parents' comments (kind 2), each row
// cut at 60 characters and opening the whole comment.
class vqNewEvaParentStudentCommentsScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/lishixiangqing.json";
    static constexpr int kCutAfter = 60;

    static cocos2d::CCScene* scene(int kind, int userId, const stNewEvaluationParam& param);
    // Null for a kind other than 1 or 2, or when the layout lacks a needed part; otherwise
    // autoreleased.
    static vqNewEvaParentStudentCommentsScene* create(int kind, int userId, const stNewEvaluationParam& param);
    ~vqNewEvaParentStudentCommentsScene() override;

    void onEnter() override;
    void OnCommentsLoaded(int status, int value);
    const std::vector<CLCBase*>& GetRows() const { return rows; }

private:
    vqNewEvaParentStudentCommentsScene(int kind, int userId, const stNewEvaluationParam& param);
    bool SetUp();
    void SetTitle();
    void AddRow(const std::string& text, int position);
    void OnCommentTapped(cocos2d::CCNode* node, int phase);

    // Owned: released in the destructor.
    vqNewEvalutionMgrData* manager = nullptr;
    int kind = 1;
    int userId = 0;
    // Its year and month label every row.
    stNewEvaluationParam param;
    CLCListView* list = nullptr;
    // Taken out of the list and cloned for each comment; released in the destructor.
    CLCBase* rowTemplate = nullptr;
    std::vector<CLCBase*> rows;
};
