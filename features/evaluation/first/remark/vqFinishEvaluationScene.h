#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"

namespace cocos2d {
class CCScene;
}
class CLCListView;
class vqEvalutionMgrData;

// The summary before the submission: the score of every quality item, their total, who evaluates and the
// remark; a successful submission closes it with the remark and details screens.
class vqFinishEvaluationScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/wcpj.json";
    // The summary, the remark screen and the details screen.
    static constexpr int kScreensClosed = 3;

    static cocos2d::CCScene* scene(vqEvalutionMgrData* manager);
    ~vqFinishEvaluationScene() override;

    void onEnter() override;
    void OnSubmitted(int status, int value);

private:
    explicit vqFinishEvaluationScene(vqEvalutionMgrData* manager);
    bool SetUp();
    bool OnSubmit(int id, void* p1, void* p2, void* userData);
    void OnSubmitConfirmed(int eventId, int buttonId, void* box, void* sender);

    vqEvalutionMgrData* manager = nullptr;
    CLCListView* list = nullptr;
};
