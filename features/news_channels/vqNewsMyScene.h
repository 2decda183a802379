#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCText;
class vqHttpResponse;

// The user's page of the channel news. Ordinary mode: the counts of the user's articles, collections and
// comments, each opening its list. Audit mode: the audit counts of the channel the user manages, each
// opening the audit list with that filter, and the channel's settings. Both offer writing an article.
// The counts are asked again on every entry. Without a news home it shows its layout and offers only back.
class vqNewsMyScene : public CEasyScene {
public:
    class vqCollectionScene;
    class vqAuditingScene;

    static constexpr const char* kLayout = "ui/NewsScene/gry.json";
    // The audit list's filters.
    enum AuditFilter { kPending = 0, kPassed = 1, kFailed = 2 };

    static vqNewsMyScene* create();
    static cocos2d::CCScene* scene(bool auditMode);
    ~vqNewsMyScene() override;

    // Set by the opener between create and push.
    void setAuditMode(bool auditMode) { m_bAuditMode = auditMode; }
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    // The comment service's address of the user's comment count; empty when the configuration names none.
    static std::string getCommentCountUrl();
    int GetCommentCount() const { return m_nComments; }
    // The audit counts last read: waiting, passed, failed.
    int GetPendingCount() const { return m_nPending; }

private:
    vqNewsMyScene() = default;
    void AddWriteButton();
    void ShowPanels();
    void RequestCounts();
    void requestCommentCount();
    bool OnButton(int id, void* p1, void* p2, void* userData);
    void onAuditStatisticsReply(int status, vqHttpResponse* response, void* userData);
    void onMyStatisticsReply(int status, vqHttpResponse* response, void* userData);
    void onCommentCountReply(int status, vqHttpResponse* response, void* userData);
    void onWriteClicked();
    void onCommentsClicked();
    void onChannelClicked();
    void openAuditList(int count, AuditFilter filter, const char* emptyKey);
    void onBackClicked();
    CLCBase* PanelButton(const char* panel, const char* button);
    CLCText* CountLabel(const char* panel, const char* button, const char* label);

    bool m_bAuditMode = false;
    bool m_bWriteMade = false;
    int m_nPending = 0;
    int m_nPassed = 0;
    int m_nFailed = 0;
    int m_nComments = 0;
};
