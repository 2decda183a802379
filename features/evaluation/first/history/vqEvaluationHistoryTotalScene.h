#pragma once

#include "features/evaluation/first/history/vqEvaluationHistoryBase.h"

namespace cocos2d {
class CCScene;
}
class vqHttpResponse;

// The overview of one evaluator kind's past evaluations of a pupil: how often he was scored and commented
// and the sums, for parents and teachers one row per evaluator (the head teacher marked).
class vqEvaluationHistoryTotalScene : public vqEvaluationHistoryBase {
public:
    static vqEvaluationHistoryTotalScene* create(int role, int studentId, int classId);
    // Null when studentId is 0 or the screen cannot be made.
    static cocos2d::CCScene* scene(int role, int studentId, int classId);

    void onEnter() override;

private:
    vqEvaluationHistoryTotalScene() = default;
    void BuildHeader();
    void RequestTotals();
    void OnTotalsReply(int status, vqHttpResponse* response, void* userData);
    void AddSelfRows(vqJson* data);
    void AddEvaluatorRow(vqJson* evaluator, bool first);
    void RequestClassInfo(int classZoneId);
    void OnClassInfoReply(int status, vqHttpResponse* response, void* userData);
    bool OnSelfScoresTapped(int id, void* p1, void* p2, void* userData);
    bool OnSelfCommentsTapped(int id, void* p1, void* p2, void* userData);
    bool OnScoresTapped(int id, void* p1, void* p2, void* userData);
    bool OnCommentsTapped(int id, void* p1, void* p2, void* userData);

    int role = 1;
    int studentId = 0;
    int classId = 0;
};
