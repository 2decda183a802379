#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqNewEvalutionMgrData;

// The summary of an evaluation: every title's score, the total and, for a parent or teacher, the evaluator
// and the comment; submitting sends the answers and then the comment.
class vqNewFinishEvaluationScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/wcpj.json";

    // Null when the screen cannot be made.
    static cocos2d::CCScene* scene(vqNewEvalutionMgrData* manager);
    ~vqNewFinishEvaluationScene() override;

    void onEnter() override;
    void OnSubmitConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnAnswersSubmitted(int status, int value);
    void OnCommentSubmitted(int status, int value);
    CLCListView* GetList() const { return list; }

private:
    explicit vqNewFinishEvaluationScene(vqNewEvalutionMgrData* manager);
    bool SetUp();
    CLCBase* AddRow(CLCBase* templ);
    bool OnSubmitTapped(int id, void* p1, void* p2, void* userData);
    void SubmitComment();
    void PopScreens(int count);

    vqNewEvalutionMgrData* manager = nullptr;
    CLCListView* list = nullptr;
    // "Panel_13", "Panel_13_0", "Panel_13_0_1_2_3_4_5_6", "Panel_13_0_1_2_3_4_5_6_7"; retained.
    CLCBase* templates[4] = {};
    CLCBase* commentRow = nullptr;
};
