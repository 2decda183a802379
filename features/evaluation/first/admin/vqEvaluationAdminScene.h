#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"
#include "features/evaluation/first/common/stEvaluationItem.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;

// A school administrator's screen of the first design: the school's grades, each opening its template in
// the template editor, the evaluation frequency and the rules.
class vqEvaluationAdminScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/manage.json";
    // Replies are outside input: only this many grades are listed.
    static constexpr size_t kMaxGrades = 100;

    static vqEvaluationAdminScene* create();
    // Null when schoolId is not above 0 or the screen cannot be made.
    static cocos2d::CCScene* scene(int schoolId);
    ~vqEvaluationAdminScene() override;

    bool init() override;
    void onEnter() override;

    const std::vector<stEvaluationItem>& GetGrades() const { return grades; }
    // The grade rows shown, in the reply's order.
    const std::vector<CLCBase*>& GetRows() const { return rows; }

private:
    vqEvaluationAdminScene() = default;
    void SetupHeader();
    void OnGradeListReply(int status, vqHttpResponse* response, void* userData);
    bool OnGradeTapped(int id, void* p1, void* p2, void* userData);
    bool OnSetModeButton(int id, void* p1, void* p2, void* userData);

    int schoolId = 0;
    std::vector<stEvaluationItem> grades;
    CLCListView* list = nullptr;
    // Row templates, retained: the grade row and the separator.
    CLCBase* rowTemplate = nullptr;
    CLCBase* separatorTemplate = nullptr;
    std::vector<CLCBase*> rows;
};
