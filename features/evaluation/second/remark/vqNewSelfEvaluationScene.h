#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCEdit;
class vqNewEvalutionMgrData;

// The pupil's own comment of a month (mode 1), or a parent's correction of it (mode 2). Saving sends the
// comment and closes the screen.
class vqNewSelfEvaluationScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/zwpj.json";
    static constexpr int kMaxCharacters = 300;

    // Without a manager the screen makes its own with the parameters. Null when it cannot be made.
    static cocos2d::CCScene* scene(vqNewEvalutionMgrData* manager, int mode, const stNewEvaluationParam& param);
    ~vqNewSelfEvaluationScene() override;

    void OnCommentSaved(int status, int value);
    vqNewEvalutionMgrData* GetManager() const { return manager; }

private:
    vqNewSelfEvaluationScene(vqNewEvalutionMgrData* manager, int mode, const stNewEvaluationParam& param);
    bool SetUp();
    bool OnFinish(int id, void* p1, void* p2, void* userData);

    vqNewEvalutionMgrData* manager = nullptr;
    int mode = 1;
    stNewEvaluationParam param;
    CLCEdit* editor = nullptr;
    std::string sentText;
};
