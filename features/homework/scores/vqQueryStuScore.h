#pragma once

#include "ui/scene/CEasyScene.h"

#include <memory>

namespace cocos2d {
class CCScene;
namespace extension {
class CCArmature;
}
}  // namespace cocos2d
class CLCBase;
class CLCButton;
class CLCText;
class vqHttpResponse;
class vqJson;

// A pupil's latest exam results (app 1063): a waiting animation while one remote call fetches them, then
// the results screen in this screen's place, or the reason nothing can be shown with the way on.
class vqQueryStuScore : public CEasyScene {
public:
    static constexpr int kAppId = 1063;
    static constexpr const char* kLayout = "ui/zbQuery/call.json";
    static constexpr const char* kServicePath = "/gift/gift.ashx";
    static constexpr const char* kMethod = "query_stu_score";
    // The outcome shows no earlier than this after the call, so the animation is seen.
    static constexpr float kMinWaitSeconds = 2.0f;
    static constexpr int kStatusNoReply = 400;
    enum Action { kActionBack = 1, kActionContact = 2, kActionRetry = 3 };

    static vqQueryStuScore* create();
    // A new engine scene holding a new screen; null when it cannot be made.
    static cocos2d::CCScene* scene();
    ~vqQueryStuScore() override;
    bool init() override;
    void onEnter() override;
    // Popped by anyone: a reply that comes later changes nothing.
    void cleanup() override;
    void OnBackClicked(cocos2d::CCObject* sender, int event) override;

    int GetStatus() const { return m_nStatus; }
    // Whether the present query has its answer (or could not be sent).
    bool IsReplied() const { return m_bReplied; }
    int GetAction() const { return m_nAction; }
    cocos2d::extension::CCArmature* GetAnimation() const { return m_pAnimation; }

    bool OnControlEvent(int id, void* p1, void* p2, void* userData);
    void OnQueryReply(int status, vqHttpResponse* response, void* userData);

private:
    vqQueryStuScore() = default;
    bool MakeAnimation();
    void Query();
    void OnMinWaitOver(float dt);
    void ShowOutcome();
    void ShowMessage(const char* text, const char* buttonKey, Action action);
    void ShowResults();
    void ShowPendingResults(float dt);
    void RunAction();

    cocos2d::extension::CCArmature* m_pAnimation = nullptr;
    CLCText* m_pMessage = nullptr;
    CLCBase* m_pImage = nullptr;
    CLCButton* m_pAction = nullptr;
    std::unique_ptr<vqJson> m_reply;
    int m_nStatus = kStatusNoReply;
    int m_nAction = kActionRetry;
    bool m_bQueried = false;
    bool m_bReplied = false;
    bool m_bWaitOver = false;
    // A success seen while another scene ran above this one, shown at the next entry.
    bool m_bResultsPending = false;
    bool m_bClosed = false;
};
