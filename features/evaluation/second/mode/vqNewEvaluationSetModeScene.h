#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "runtime/CVQHttpClient.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCCheckButton;
class vqEvalutionConfigMgrData;
class vqHttpResponse;

// The school's evaluation mode: whether pupils may evaluate a past month late, and the months in which
// teachers and parents evaluate. Nothing is posted before the school's configuration has loaded.
class vqNewEvaluationSetModeScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/guanli.json";
    static constexpr size_t kMaxDates = 240;

    static vqNewEvaluationSetModeScene* create();
    // Null for a school id of 0 or below.
    static cocos2d::CCScene* scene(int schoolId);
    ~vqNewEvaluationSetModeScene() override;

    bool init() override;
    void onEnter() override;
    bool OnSwitch(int id, void* p1, void* p2, void* userData);
    bool OnModifyDates(int id, void* p1, void* p2, void* userData);
    void ShowConfig();
    // The months as the screen shows them.
    static std::string MonthsText(const std::vector<int>& months);

    vqEvalutionConfigMgrData* GetConfig() const { return config; }
    // The shown row of that name ("suom", "put", "jiaosb", "jiatb"); null when none.
    CLCBase* GetRow(const char* name) const;
    bool IsLoaded() const { return loaded; }

private:
    vqNewEvaluationSetModeScene();
    void RequestConfig();
    void OnSchoolConfigReply(int status, vqHttpResponse* response, void* userData);
    void OnSwitchSaved(int status, int flag);

    int schoolId = 0;
    vqEvalutionConfigMgrData* config = nullptr;
    CLCBase* rows[4] = {};
    CLCCheckButton* lateSwitch = nullptr;
    CLCCheckButton* parentSwitch = nullptr;
    bool loaded = false;
};
