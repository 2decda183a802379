#pragma once

#include "features/evaluation/second/common/CNewEvaluationBaseScene.h"
#include "runtime/CVQHttpClient.h"

#include <memory>
#include <vector>

namespace cocos2d {
class CCNode;
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqJson;

// The history between a pupil and one other side: the scores given month by month (kind 2 by parents, 3 by
// teachers) or the comments (kind 1), the pupil's own side being role 1. A score month opens that month's
// evaluation read-only, a comment opens in full.
class vqNewEvaHistoryFromScene : public CNewEvaluationBaseScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/lishixiangqing.json";
    static constexpr int kCutAfter = 60;
    static constexpr size_t kMaxRows = 600;

    static cocos2d::CCScene* scene(int kind, int role, int pupilId, int otherUserId);
    static vqNewEvaHistoryFromScene* create(int kind, int role, int pupilId, int otherUserId);
    ~vqNewEvaHistoryFromScene() override;

    void onEnter() override;
    // The score or comment rows in order.
    const std::vector<CLCBase*>& GetRows() const { return rows; }
    CLCBase* GetSummary() const { return summary; }

private:
    vqNewEvaHistoryFromScene(int kind, int role, int pupilId, int otherUserId);
    bool SetUp();
    void BuildHeader();
    void RequestHistory();
    void OnScoresReply(int status, vqHttpResponse* response, void* userData);
    void OnCommentsReply(int status, vqHttpResponse* response, void* userData);
    void OnScoreRowTapped(cocos2d::CCNode* node, int phase);
    void OnCommentRowTapped(cocos2d::CCNode* node, int phase);
    CLCBase* AddRow(CLCBase* templ);
    void Relayout();

    int kind = 3;
    int role = 1;
    int pupilId = 0;
    int otherUserId = 0;
    CLCListView* scorePanel = nullptr;
    CLCListView* commentPanel = nullptr;
    CLCListView* panel = nullptr;
    // Of "dafen": "duix", "tongj", "z1", "danr"; of "pingy": "tongj", "py01"; retained.
    CLCBase* pairHeader = nullptr;
    CLCBase* scoreSummary = nullptr;
    CLCBase* scoreRow = nullptr;
    CLCBase* singleHeader = nullptr;
    CLCBase* commentSummary = nullptr;
    CLCBase* commentRow = nullptr;
    CLCBase* summary = nullptr;
    std::unique_ptr<vqJson> reply;
    std::vector<CLCBase*> rows;
};
