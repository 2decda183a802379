#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/stNewEvaluationParam.h"
#include "features/evaluation/second/data/vqNewEvaluationRecords.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCButton;
class CLCEdit;
class vqNewEvalutionMgrData;

// Adds a title to a grade's template (mode 1) or changes the name and group of one (mode 0). The manager is
// lent by the screen below, which outlives this one.
class vqNewEvaluationAddEvaTypeScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/timubianji.json";
    static constexpr int kChangeMode = 0;
    static constexpr int kAddMode = 1;
    static constexpr int kTypeButtons = 6;

    static vqNewEvaluationAddEvaTypeScene* create(int mode, const stEvaEditTitle& title,
                                                  vqNewEvalutionMgrData* manager,
                                                  const stNewEvaluationParam& param);
    // An empty scene when the screen cannot be made (also without a manager).
    static cocos2d::CCScene* scene(int mode, const stEvaEditTitle& title, vqNewEvalutionMgrData* manager,
                                   const stNewEvaluationParam& param);

    void onEnter() override;
    void OnTitleGroupsLoaded(int status, int value);
    bool OnTypeButton(int id, void* p1, void* p2, void* userData);
    bool OnSave(int id, void* p1, void* p2, void* userData);
    void OnTitleSaved(int status, int value);

    // The type button shown selected (0 to 5) and the group type id it stands for.
    int GetSelectedButton() const { return selected; }
    int GetTypeId(int button) const { return typeIds[button]; }

private:
    vqNewEvaluationAddEvaTypeScene(int mode, const stEvaEditTitle& title, vqNewEvalutionMgrData* manager,
                                   const stNewEvaluationParam& param);
    bool SetUp();
    void Select(int button);

    int mode = kAddMode;
    stEvaEditTitle title;
    vqNewEvalutionMgrData* manager = nullptr;
    stNewEvaluationParam param;
    CLCEdit* nameField = nullptr;
    CLCButton* typeButtons[kTypeButtons] = {};
    // Until the groups have come each button stands for the type of its number.
    int typeIds[kTypeButtons] = {1, 2, 3, 4, 5, 6};
    int selected = 0;
    std::string savedName;
    bool saving = false;
};
