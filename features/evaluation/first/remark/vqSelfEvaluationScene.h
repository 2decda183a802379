#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"
#include "features/evaluation/first/data/stEvaluationParam.h"

namespace cocos2d {
class CCScene;
}
class CLCEdit;
class vqEvalutionMgrData;

// The pupil's own remark (mode 1), or a parent's correction of the child's self remark (mode 2).
class vqSelfEvaluationScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/zwpj.json";

    // An empty scene when the screen cannot be made.
    static cocos2d::CCScene* scene(vqEvalutionMgrData* manager, int mode);
    ~vqSelfEvaluationScene() override;

    void OnRemarkSaved(int status, int value);

private:
    vqSelfEvaluationScene(vqEvalutionMgrData* manager, int mode);
    bool SetUp();
    bool OnFinish(int id, void* p1, void* p2, void* userData);

    vqEvalutionMgrData* manager = nullptr;
    CLCEdit* editor = nullptr;
    int mode = 1;
    stEvaluationParam param;
    std::string sentText;
};
