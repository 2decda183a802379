#pragma once

#include "features/evaluation/first/common/CEvaluationBaseScene.h"
#include "features/evaluation/first/vqEvaluationScreens.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;

// The term picker: the terms (grade and term) in which a pupil or a class was evaluated; a chosen term goes
// back to the opener as (0, grade, term, year) and the picker closes, as it does on a tap beside the list.
class vqEvaluationSelectScene : public CEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/Evaluation/now.json";
    // Replies are outside input: only this many terms are listed.
    static constexpr size_t kMaxTerms = 100;

    static vqEvaluationSelectScene* create(int classId, int userId, vqEvaluationTermPicked picked);
    // Null when both ids are 0 or the picker cannot be made.
    static cocos2d::CCScene* scene(int classId, int userId, vqEvaluationTermPicked picked);
    ~vqEvaluationSelectScene() override;

    void onEnter() override;
    const std::vector<CLCBase*>& GetRows() const { return rows; }

private:
    vqEvaluationSelectScene() = default;
    bool SetUp();
    void AddHeaderRow();
    void OnTermsReply(int status, vqHttpResponse* response, void* userData);
    bool OnTermTapped(int id, void* p1, void* p2, void* userData);

    int classId = 0;
    int userId = 0;
    vqEvaluationTermPicked picked;
    CLCListView* list = nullptr;
    // Row templates, retained: the header and the term row.
    CLCBase* headerTemplate = nullptr;
    CLCBase* termTemplate = nullptr;
    std::vector<CLCBase*> rows;
};
