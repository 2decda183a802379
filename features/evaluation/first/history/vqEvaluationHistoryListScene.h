#pragma once

#include "features/evaluation/first/history/vqEvaluationHistoryBase.h"

namespace cocos2d {
class CCScene;
}
class vqHttpResponse;

// The single past evaluations (period and score) of one evaluator of a pupil; a row opens its evaluation
// read-only in the details screen.
class vqEvaluationHistoryListScene : public vqEvaluationHistoryBase {
public:
    static vqEvaluationHistoryListScene* create(int role, int studentId, int valuatorId);
    // Null when studentId is 0 or the screen cannot be made.
    static cocos2d::CCScene* scene(int role, int studentId, int valuatorId);

    void onEnter() override;

private:
    vqEvaluationHistoryListScene() = default;
    void BuildHeader();
    void RequestScores();
    void OnScoresReply(int status, vqHttpResponse* response, void* userData);
    void AddScores(const std::vector<vqJsonNode*>& scores);
    bool OnScoreRowTapped(int id, void* p1, void* p2, void* userData);

    int role = 1;
    int studentId = 0;
    int valuatorId = 0;
};
