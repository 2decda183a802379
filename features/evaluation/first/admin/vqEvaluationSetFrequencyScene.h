#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;

// How often the school evaluates (each month, every two months, each semester), changed by its administrator
// in July and August with an SMS code. The client only offers the change; the server decides.
class vqEvaluationSetFrequencyScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/management.json";
    static constexpr int kEachSemester = 3;

    static vqEvaluationSetFrequencyScene* create();
    // Null when schoolId is not above 0 or the screen cannot be made.
    static cocos2d::CCScene* scene(int schoolId);
    ~vqEvaluationSetFrequencyScene() override;

    bool init() override;
    void onEnter() override;

    // Called back by the code screen once a code was typed.
    void SendMode(int, int, int, int);

    // 0 while the school's frequency is not known and the administrator has not picked one.
    int GetFrequency() const { return frequency; }
    bool CanEdit() const { return canEdit; }
    const std::vector<CLCBase*>& GetRows() const { return rows; }

private:
    vqEvaluationSetFrequencyScene() = default;
    void BuildOptions();
    void UpdateChecks();
    void OnModeReply(int status, vqHttpResponse* response, void* userData);
    void OnSetModeReply(int status, vqHttpResponse* response, void* userData);
    bool OnOptionTapped(int id, void* p1, void* p2, void* userData);
    bool OnConfirm(int id, void* p1, void* p2, void* userData);

    int schoolId = 0;
    int frequency = kEachSemester;
    int section = 1;
    std::string code;
    bool canEdit = false;
    CLCListView* list = nullptr;
    // The option row template, retained.
    CLCBase* rowTemplate = nullptr;
    std::vector<CLCBase*> rows;
};
