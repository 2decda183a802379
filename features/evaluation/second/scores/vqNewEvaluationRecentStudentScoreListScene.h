#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "features/evaluation/second/data/stChildEvaInfo.h"

#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqHttpResponse;

// The pupils of a class with their score in the class's latest evaluation month; a pupil opens his home.
class vqNewEvaluationRecentStudentScoreListScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/benci.json";
    static constexpr size_t kMaxPupils = 10000;

    static vqNewEvaluationRecentStudentScoreListScene* create();
    static cocos2d::CCScene* scene(int role, int mode, int schoolId);
    ~vqNewEvaluationRecentStudentScoreListScene() override;

    bool init() override;
    void onEnter() override;
    void SetClassId(int id) { classId = id; }
    void OnPupilTapped(cocos2d::CCNode* node, int phase);

    int GetClassId() const { return classId; }
    const std::vector<stChildEvaInfo>& GetPupils() const { return pupils; }
    std::vector<CLCBase*> GetRows() const;

private:
    vqNewEvaluationRecentStudentScoreListScene() = default;
    void OnClassScoresReply(int status, vqHttpResponse* response, void* userData);
    CLCBase* CreateCell(const stChildEvaInfo& pupil);

    int role = 0;
    int mode = 0;
    int schoolId = 0;
    int classId = 0;
    CLCListView* list = nullptr;
    CLCBase* scoredRow = nullptr;
    CLCBase* unscoredRow = nullptr;
    std::vector<stChildEvaInfo> pupils;
};
