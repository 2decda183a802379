#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class vqEvalutionConfigMgrData;

// The months of the year in which one role evaluates (2 parents, 3 teachers), picked on a copy: a confirmed
// post replaces the role's months, the back key discards the selection.
class vqNewEvaluationSetEvaDateScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/guanli.json";

    // The configuration is lent: the mode screen below keeps it.
    static vqNewEvaluationSetEvaDateScene* create(vqEvalutionConfigMgrData* config, int schoolId, int role);
    // Null for a school id of 0 or below or without a configuration.
    static cocos2d::CCScene* scene(vqEvalutionConfigMgrData* config, int schoolId, int role);
    ~vqNewEvaluationSetEvaDateScene() override;

    bool OnMonthToggled(int id, void* p1, void* p2, void* userData);
    bool OnConfirm(int id, void* p1, void* p2, void* userData);
    const std::vector<int>& GetSelection() const { return months; }
    CLCBase* GetConfirmButton() const { return confirm; }

private:
    vqNewEvaluationSetEvaDateScene(vqEvalutionConfigMgrData* config, int schoolId, int role);
    bool SetUp();
    void OnDatesSaved(int status);

    vqEvalutionConfigMgrData* config;
    int schoolId;
    int role;
    std::vector<int> months;
    CLCBase* monthRow = nullptr;
    CLCBase* confirm = nullptr;
    // The check buttons of the months 1 to 12.
    std::vector<CLCCheckButton*> boxes;
};
