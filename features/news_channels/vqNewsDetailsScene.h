#pragma once

#include "features/news_channels/vqNewsChannelRecords.h"
#include "features/news_channels/vqNewsChannelScreens.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCBGMusic;
class CLCListView;
class CLCText;
class CMultiContentEdit;
class CUploadFiles;
class CURI;
class vqHttpResponse;
class vqJson;
class vqJsonNode;
class vqNewsHomeScene;

// One article of the channel news: title, header with channel, column, author, date and read count, the
// body from its content text, source and auditor lines and the comment block; in the preview modes the
// editor's article with its send button. Opened with a complete record, or with an id only (a link, a
// content reference), when it fetches the article first.
class vqNewsDetailsScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsScene/zxxq.json";
    static constexpr int kAppId = 1065;
    // The comment configuration used when no news home is open.
    static constexpr int kLinkCommentApp = 1104;
    // Authors of this zone are shown by name alone and open no person page.
    static constexpr int kPlatformAuthorZone = 316859;
    enum Mode {
        kPreviewNew = 0,
        kReading = 1,
        kAudit = 2,
        kBodyOnly = 3,
        kPreviewManager = 4,
        kPreviewAudit = 5,
        kPreviewCopy = 6
    };
    // Kinds of list cells, which order the list before their positions.
    enum CellKind { kHeadCell = 1, kBodyCell = 2, kFootCell = 3, kAuditBarCell = 6 };
    // What a button of the screen asks for; the article actions answer them.
    // kAuditBar is the bar's refusal, which the article actions answer.
    enum Action {
        kSend = 1,
        kMenu,
        kRepublish,
        kCollect,
        kShare,
        kAuditBar,
        kAuditPass,
        kAuditEdit,
        kAuditDelete
    };
    // Editor modes the detail opens the editor in.
    enum EditorMode { kEditAsManager = 2, kEditAsAuditor = 3, kEditCopy = 4 };
    // What the audit bar tells the news service.
    enum Verdict { kPassed = 2, kRefused = 3 };
    static constexpr int kMenuZ = 200;
    static constexpr int kMenuPriority = -50;
    static constexpr int kMenuEntryPriority = -60;
    bool IsMenuOpen() const { return m_pMenu != nullptr; }

    static vqNewsDetailsScene* create();
    // A new scene holding a new screen as its user data; the editor's parts in preview modes.
    static cocos2d::CCScene* scene(const vqNewsChannelScreens::EditorParts& editor);
    ~vqNewsDetailsScene() override;

    bool init() override;
    void onEnter() override;
    // The back key leaves as the back button does.
    void keyBackClicked() override;

    void setNews(const vqNewsItemInfo& news, int mode, int releaseCreatorId);
    // The openers' name for it.
    void SetNewsInfo(vqNewsItemInfo info, int openMode, int creatorId) { setNews(info, openMode, creatorId); }
    void setFromUri(const CURI& params);
    void setContentRef(const std::string& newsId, int contextId, int contextSubId, int contextUserId,
                       const std::string& contextContent);

    const vqNewsItemInfo& GetNews() const { return m_news; }
    int GetMode() const { return m_nMode; }
    bool IsCollected() const { return m_bCollected; }
    bool IsPosting() const { return m_bPosting; }
    CLCBGMusic* GetMusic() const { return m_pMusic; }
    // The built-in cover a released article without one takes: "ui/NewsScene/news01.png" to "news08.png".
    static std::string RandomCover();
    // The program link of the article: its id and title each percent-encoded.
    static std::string ArticleLink(const std::string& newsId, const std::string& title);

private:
    vqNewsDetailsScene() = default;
    void FindTemplates();
    bool Post(const char* path, const char* newsId, SEL_HttpResponse handler);
    void onDetailReply(int status, vqHttpResponse* response, void* userData);
    void onCollectListReply(int status, vqHttpResponse* response, void* userData);
    void onDeletedClosed(int button, int flags, void* p1, void* p2);

    void Build();
    void BuildFetched();
    void AddTitle(bool copyable);
    CLCBase* AddHeader(bool reading);
    void AddSource();
    void AddAuditor();
    void AddAuditBar();
    void buildBody();
    void pickCovers();
    void ShowPreviewPanel();
    void HideBarButtons();
    void ShowReadingButtons();
    void setupComments(std::vector<vqJsonNode*>* actions, vqJson* config, bool manager);
    void ShowCollected();
    CLCBase* AddCell(CLCBase* cell, CellKind kind, int position);
    CLCBase* CloneTemplate(CLCBase* shape, CellKind kind, int position);
    void ShrinkList(float height);
    void Reorder();

    bool onButton(int id, void* p1, void* p2, void* userData);
    bool onTitleEvent(int id, void* p1, void* p2, void* userData);
    void onTitleTouch();
    void onHeaderTouch(cocos2d::CCNode* node, int phase);
    void onCreatorTouch(cocos2d::CCNode* node, int phase);
    void onListTouch(cocos2d::CCNode* node, int phase);
    bool onCommentEvent(int id, void* p1, void* p2, void* userData);
    void RunAction(Action action);
    void toggleCollect();
    void onCollectReply(int status, vqHttpResponse* response, void* userData);
    void ShowReadCount();
    void share();
    // The article menu of the channel's manager: edit, re-publish, delete.
    void onManagerMenuClicked();
    bool onMenuButton(int id, void* p1, void* p2, void* userData);
    void onMenuBackgroundTouch(cocos2d::CCNode* node, int phase);
    void CloseMenu();
    void onMenuEdit();
    void onResendClicked();
    void onMenuDelete();
    void onManagerDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onDeleteReply(int status, vqHttpResponse* response, void* userData);
    void OpenEditor(vqNewsItemInfo news, int mode, int creatorId);
    // Releasing the previewed article: uploads, then the post its mode asks for.
    void onSendClicked();
    void onSendConfirmed(int eventId, int buttonId, void* box, void* sender);
    bool AddUploads();
    void onUploadEvent(int code, void* userData);
    enum class Release { New, Update };
    void postNews(Release kind);
    const char* ReleasePath(Release kind) const;
    void RememberChoices();
    void onReleaseReply(int status, vqHttpResponse* response, void* userData);
    void onReleaseDone(int eventId, int buttonId, void* box, void* sender);
    bool pickRandomCover();
    // The audit bar of an article waiting for audit.
    void PostVerdict(Verdict verdict, const std::string& cause);
    void onAuditRefuseClicked();
    void onAuditReply(int status, vqHttpResponse* response, void* userData);
    void onAuditDeleteClicked();
    void onAuditDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);

    vqNewsHomeScene* m_pHome = nullptr;
    vqNewsItemInfo m_news;
    int m_nMode = kReading;
    int m_nReleaseCreator = 0;
    CMultiContentEdit* m_pContent = nullptr;
    CLCBGMusic* m_pEditorMusic = nullptr;
    vqNewsEditCovers* m_pCovers = nullptr;  // retained
    CUploadFiles* m_pUploads = nullptr;     // retained
    bool m_bPosting = false;
    // The title image is a built-in cover copied for this release.
    bool m_bBuiltInCover = false;
    std::string m_linkTitle;
    int m_nContextId = 0;
    int m_nContextSubId = 0;
    int m_nContextUserId = 0;
    std::string m_contextContent;
    float m_fSideMargin = 0;
    float m_fBodyFontSize = 0;
    bool m_bCollected = false;
    CLCListView* m_pList = nullptr;
    std::vector<CLCBase*> m_templates;
    CLCBase* m_pHeaderShape = nullptr;
    CLCBase* m_pSourceShape = nullptr;
    CLCBase* m_pAuditorShape = nullptr;
    CLCBase* m_pAuditBarShape = nullptr;
    CLCBase* m_pBottomPanel = nullptr;
    CLCBase* m_pMenuShape = nullptr;
    CLCText* m_pReadCount = nullptr;
    CLCBase* m_pComments = nullptr;
    CLCBGMusic* m_pMusic = nullptr;
    CLCBase* m_pMenu = nullptr;  // retained while open
};
