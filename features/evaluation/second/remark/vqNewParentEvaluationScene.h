#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCEdit;
class CLCListView;
class vqNewEvalutionMgrData;

// A parent's (mode 2) or a teacher's (mode 3) comment on the pupil after the questions. The parent sees the
// pupil's own comment and may correct it; the teacher opens the pupil's own and the parents' comments.
class vqNewParentEvaluationScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/jzpj.json";
    static constexpr int kMaxCharacters = 300;
    // Button ids: finish, correct the pupil's comment, the pupil's own comment, the parents' comments.
    enum Button { kFinish, kCorrect, kPupilComment, kParentComments };

    // Null when the screen cannot be made.
    static cocos2d::CCScene* scene(vqNewEvalutionMgrData* manager, int mode);
    ~vqNewParentEvaluationScene() override;

    void SetParam(const stNewEvaluationParam& param);
    void onEnter() override;
    void OnChildCommentLoaded(int status, int value);
    // Whether the pupil's comment was read since the screen opened.
    bool IsChildCommentRead() const { return childCommentRead; }
    CLCEdit* GetEditor() const { return editor; }
    CLCListView* GetList() const { return list; }

private:
    vqNewParentEvaluationScene(vqNewEvalutionMgrData* manager, int mode);
    bool SetUp();
    CLCBase* AddPanel(CLCBase* templ);
    void ShowChildComment();
    void OpenCorrection();
    bool OnButton(int id, void* p1, void* p2, void* userData);

    vqNewEvalutionMgrData* manager = nullptr;
    int mode = 2;
    stNewEvaluationParam param;
    CLCListView* list = nullptr;
    CLCEdit* editor = nullptr;
    CLCBase* childCommentRow = nullptr;
    // "Panel_13", "Panel_13_0", "Panel_13_1", "Panel_13_0_0", "Panel_13_2", "Panel_79"; retained.
    CLCBase* templates[6] = {};
    bool childCommentRead = false;
    // A correction waits for the pupil's comment to be read.
    bool correctionAsked = false;
};
