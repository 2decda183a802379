#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class vqHttpResponse;

// The "my" page of the portal. Personal mode (0): the user's own counts (collections, under audit,
// passed, rejected, recommended, drafts, comments), each with the button of its list. Audit mode (any
// other): the pending, passed and rejected counts of the auditor with a reminder dot, and for holders of
// the portal's audit right the carousel settings and the audit labels. The counts are asked again on
// every entry.
class vqNewsVqzoMyScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsVqzoScene/gry.json";
    // Read by the channel-news home: 1 while audits wait, -1 when none do.
    static constexpr const char* kAuditPointName = "NewsAuditPoint";

    class vqNewsListScene;
    class vqAuditingScene;

    // The screen in its scene, ready to push; null when the layout is unusable.
    static cocos2d::CCScene* scene(int mode);
    ~vqNewsVqzoMyScene() override;

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

private:
    vqNewsVqzoMyScene() = default;
    void BindButtons();
    void CentreTitle();
    void AddWriteButton();
    void AskAuditCounts();
    void AskPersonalCounts();
    void AskCommentCount();
    void onBackClicked();
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void OnButtonClicked(intptr_t which);
    void onStatAuditReply(int status, vqHttpResponse* response, void* userData);
    void onStatPersonalReply(int status, vqHttpResponse* response, void* userData);
    void onCommentCountReply(int status, vqHttpResponse* response, void* userData);
    // The count label of a button of one of the panels.
    CLCBase* CountLabel(const char* panel, const char* button, const char* label = "Label_38");
    void ShowCount(CLCBase* label, int count);

    int m_nMode = 0;
    bool m_bAuditRight = false;
    int m_nPending = 0;
    int m_nPassed = 0;
    int m_nRejected = 0;
    int m_nComments = 0;
    CLCBase* m_pWrite = nullptr;
};
