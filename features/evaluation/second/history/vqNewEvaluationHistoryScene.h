#pragma once

#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqHttpResponse;

// A pupil's evaluation history in three tabs: the teachers' scores and comments (0), the parents' (1) and his
// own (2). Each row opens the history between the pupil and that side.
class vqNewEvaluationHistoryScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewEvaluation/lishi.json";
    static constexpr int kClassForm = 201;
    static constexpr size_t kMaxRows = 500;

    static vqNewEvaluationHistoryScene* create();
    ~vqNewEvaluationHistoryScene() override;

    // Whose history, and the pupil's class when the opener knows it.
    void SetUserId(int id) { userId = id; }
    void SetClassId(int id) { classId = id; }
    void onEnter() override;
    // The back key leaves as the back button does.
    void keyBackClicked() override;

    int GetTab() const { return tab; }
    int GetClassId() const { return classId; }
    const std::vector<CLCBase*>& GetRows() const { return rows; }

private:
    vqNewEvaluationHistoryScene();
    bool SetUp();
    bool SetupControls();
    void SelectTab(CLCCheckButton* button, int index);
    bool OnTabButton(int id, void* p1, void* p2, void* userData);
    void RequestHistory();
    void OnSelfHistoryReply(int status, vqHttpResponse* response, void* userData);
    void OnHistoryReply(int status, vqHttpResponse* response, void* userData);
    void RequestClassInfo(int classId);
    void OnClassInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnSelfRowTapped(cocos2d::CCNode* node, int phase);
    void OnPartTapped(cocos2d::CCNode* node, int phase);
    CLCBase* AddRow(CLCBase* templ);
    void ClearList();
    void Relayout();

    CLCListView* list = nullptr;
    CLCCheckButton* tabs[3] = {};
    // "lie", the spare "jiaz", "fen" and "yu"; retained.
    CLCBase* evaluatorRow = nullptr;
    CLCBase* spareRow = nullptr;
    CLCBase* scoreRow = nullptr;
    CLCBase* commentRow = nullptr;
    int tab = 0;
    int userId = 0;
    int classId = 0;
    std::vector<CLCBase*> rows;
};
