#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"
#include "features/evaluation/first/data/stEvaluationParam.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCEdit;
class CLCListView;
class vqEvalutionMgrData;

// The remark of a parent (mode 2), who also sees and may correct the child's self remark, or of a teacher
// (mode 3), who may read the pupil's and the parents' remarks.
class vqParentEvaluationScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/jzpj.json";

    static cocos2d::CCScene* scene(vqEvalutionMgrData* manager, int mode);
    ~vqParentEvaluationScene() override;

    void onEnter() override;
    void SetParam(const stEvaluationParam& given) { param = given; }
    void OnRemarkLoaded(int status, int value);

private:
    vqParentEvaluationScene(vqEvalutionMgrData* manager, int mode);
    bool SetUp();
    CLCBase* AddPanel(CLCBase* templ);
    void ShowSelfRemark();
    bool OnButton(int id, void* p1, void* p2, void* userData);

    vqEvalutionMgrData* manager = nullptr;
    CLCEdit* editor = nullptr;
    CLCBase* selfRemarkRow = nullptr;
    CLCListView* list = nullptr;
    int mode = 2;
    stEvaluationParam param;
    // The panels of the list, retained while the screen lives.
    std::vector<CLCBase*> panels;
};
