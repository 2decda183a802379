#pragma once

#include "app/public/vqCommentServices.h"
#include "features/news/vqNewsArticle.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCArray;
class CCNode;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class CLCText;
class CMultiContentEdit;
class CUploadFiles;
class CURI;
class vqHttpResponse;
class vqJson;
class vqNewsVqzoHomeScene;

// One school-news article in full, as one list of rows ordered by (group, index): title, author, body,
// source and auditor, then by mode the hot list, statistics, advert and comments (reading), the audit bar
// with similar articles and rejection reasons (audit), or the editor's publish bar (preview).
class vqNewsVqzoDetailsScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsVqzoScene/zxxq.json";
    enum Mode { kPreviewNew = 0, kReading = 1, kAudit = 2, kPreviewEdited = 3 };
    // Row groups of the list.
    enum Group {
        kHeadGroup = 1,
        kBodyGroup = 2,
        kSourceGroup = 3,
        kAuditHeadGroup = 4,
        kHotGroup = 5,
        kSimilarGroup = 6,
        kReasonHeadGroup = 7,
        kReasonGroup = 8,
        kPagingGroup = 5000
    };
    // "showflag" bits of an app link; -1 hides every part that may be hidden.
    enum ShowFlag { kHideTitle = 1, kHideAuthor = 2, kHideHot = 8, kHideComments = 0x10, kFullHeight = 0x20 };
    static constexpr int kDraftState = 1;
    static constexpr int kPublishedState = 4;

    static vqNewsVqzoDetailsScene* create();
    // A scene holding a new screen; editor is the editor's content in its preview, else null.
    static cocos2d::CCScene* scene(cocos2d::CCObject* editor);
    ~vqNewsVqzoDetailsScene() override;

    bool init() override;
    void onEnter() override;
    void visit() override;
    // The back key leaves as "Button_back" does.
    void keyBackClicked() override;

    void SetArticle(const vqNewsArticle& article, int mode, cocos2d::CCArray* editorItems);
    // The openers' name for it: the list stays its owner's (not retained).
    void SetNewsInfo(vqNewsArticle info, int openMode, cocos2d::CCArray* list) { SetArticle(info, openMode, list); }
    // The files the user picked in the editor: of the article's covers only these go up from the disk.
    void SetOwnFiles(std::set<std::string> files);
    // "newsid", "title", "customurl" and "showflag" of an app link.
    void SetFromURI(const CURI* params);
    void SetContentRef(const std::string& informationId, int commentId, int commentSubId, int commentUserId,
                       const std::string& commentText);

    // The share sheet for the article; true once the sheet is asked for.
    static bool ShareArticle(const vqNewsArticle& article);
    // The body's controls, read-only, in body order at the end of the list (group 2); the caller sorts.
    static void FillArticleBody(const std::string& bodyJson, CLCListView* list, bool voteReadOnly,
                                float fontSize, float sideGap, float width);
    // The cover text made of the body's first pictures ("" when it has none).
    static std::string CoverFromBody(const std::string& bodyJson);
    // Sets an article without a cover its cover from the body; true when it did.
    bool BuildCoverImages(const std::string& bodyJson);
    // The news app's comment configuration on the block's settings; nothing without a configuration.
    static void ApplyCommentConfig(const vqNewsArticle* articleOrNull, vqCommentBlockSettings* settings,
                                   vqJson* config, bool manager);
    // One of the program's own default covers, each as likely.
    static std::string DefaultCoverPicture();
    // The link the title's long press copies.
    static std::string CopyLinkText(const vqNewsArticle& article);
    // "%%customurl%%" of a body replaced by the link's address, as the string content it stands in.
    static std::string InsertCustomUrl(const std::string& body, const std::string& customUrl);

    const vqNewsArticle& GetArticle() const { return m_article; }
    int GetMode() const { return m_nMode; }
    int GetShowFlags() const { return m_nShowFlags; }
    bool IsCollected() const { return m_bCollected; }
    CLCListView* GetList() const { return m_pList; }
    CLCBase* GetCommentBlock() const { return m_pCommentBlock; }
    const std::vector<vqNewsArticle>& GetHotArticles() const { return m_hot; }
    const std::vector<vqNewsArticle>& GetSimilarArticles() const { return m_similar; }
    // Requests sent and not answered yet.
    int GetRequestsOut() const { return m_nOutstanding; }

private:
    vqNewsVqzoDetailsScene() = default;
    using Handler = void (vqNewsVqzoDetailsScene::*)(int, vqHttpResponse*, void*);
    enum Related : intptr_t { kOwnArticle = 0, kHotRow = 1, kSimilarRow = 2 };

    bool Post(const class vqNewsRequest& request, Handler handler, void* userData, bool waiting);
    void FindTemplates();
    // Builds.
    void ListBuild();
    void LoadedBuild();
    void AddTitleRow(bool standardFont, bool copyable);
    void AddAuthorRow(int authorId, bool showDate, bool showReadCount);
    void AddSourceRow();
    void AddBody();
    void AddAuditorRow();
    void AddAuditBar();
    void AddPreviewBar();
    void ShowActionButton(bool shown);
    void AddRow(CLCBase* row, int group, int index);
    CLCBase* CloneRow(CLCBase* shape, int group, int index);
    void Reorder();
    void ShrinkListBy(float height);
    void ShowReadCount();
    // Requests.
    void RequestHotList();
    void RequestSimilarList();
    void RequestStatistics(const std::string& id, intptr_t hotIndex);
    void AddReasons();
    void AddAdvertRow();
    void AddComments(vqJson* config, bool manager);
    void RequestCollectState();
    void RequestAuthorZone(int authorId);
    // Replies.
    void OnArticleInfo(int status, vqHttpResponse* response, void* userData);
    void OnArticleText(int status, vqHttpResponse* response, void* userData);
    void OnRelatedText(int status, vqHttpResponse* response, void* userData);
    void OnStatistics(int status, vqHttpResponse* response, void* userData);
    void OnHotList(int status, vqHttpResponse* response, void* userData);
    void OnSimilarList(int status, vqHttpResponse* response, void* userData);
    void OnCollectState(int status, vqHttpResponse* response, void* userData);
    void OnAuthorZone(int status, vqHttpResponse* response, void* userData);
    void OnCollect(int status, vqHttpResponse* response, void* userData);
    void OnRecommend(int status, vqHttpResponse* response, void* userData);
    void OnDelete(int status, vqHttpResponse* response, void* userData);
    void OnAudit(int status, vqHttpResponse* response, void* userData);
    CLCBase* AddRelatedRow(std::vector<vqNewsArticle>* records, std::vector<CLCBase*>* rows, CLCBase* shape,
                           int group, const vqNewsArticle& article);
    void RequestRelated(const std::string& id, intptr_t related);
    void AddHotRow(const vqNewsArticle& article);
    void AddSimilarRow(const vqNewsArticle& article);
    // Actions.
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnCommentEvent(int id, void* p1, void* p2, void* userData);
    void OnNodeTouched(cocos2d::CCNode* node, int phase);
    void OpenRelated(const vqNewsArticle& article, intptr_t related);
    // The home's row of the article shows its counts again once the user is back.
    void CountsChanged();
    void OpenActionMenu();
    void CloseActionMenu();
    void CopyLink();
    void Collect(bool on);
    void Recommend(bool add);
    void Delete();
    void AuditPass();
    void Edit();
    void ShowCollected();
    void OnPopAfterBox(int eventId, int buttonId, void* box, void* sender);
    void OnAuditBoxClosed(int eventId, int buttonId, void* box, void* sender);
    void OnDeleteAnswer(int eventId, int buttonId, void* box, void* sender);
    // Publishing from the preview (vqNewsVqzoDetailsPublish.cpp).
    CMultiContentEdit* ContentEditor() const;
    void Publish();
    void OnPublishAnswer(int eventId, int buttonId, void* box, void* sender);
    void SaveDraft();
    void UploadAndSave(bool randomCover);
    void OnRandomCover(int status, vqHttpResponse* response, void* userData);
    void OnUploadEvent(int code, void* userData);
    void SendSave();
    void OnCreateReply(int status, vqHttpResponse* response, void* userData);
    void OnModifyReply(int status, vqHttpResponse* response, void* userData);
    void AfterSave(bool modified);
    void OnPublishReply(int status, vqHttpResponse* response, void* userData);
    void OnClosePreviewBox(int eventId, int buttonId, void* box, void* sender);

    vqNewsVqzoHomeScene* m_pHome = nullptr;
    CLCListView* m_pList = nullptr;
    vqNewsArticle m_article;
    std::vector<vqNewsArticle> m_similar;
    std::vector<std::pair<std::string, int>> m_similarRates;
    std::vector<vqNewsArticle> m_hot;
    int m_nMode = kReading;
    float m_fBodyFontSize = 35;
    float m_fTitleLeft = 0;
    int m_nCommentId = 0;
    int m_nCommentSubId = 0;
    int m_nCommentUserId = 0;
    std::string m_commentText;
    bool m_bManager = false;
    int m_nShowFlags = 0;
    bool m_bCollected = false;
    bool m_bBuilt = false;
    int m_nOutstanding = 0;
    std::string m_uriTitle;
    std::string m_customUrl;
    cocos2d::CCObject* m_pContentEditor = nullptr;  // not owned
    cocos2d::CCArray* m_pEditorItems = nullptr;     // not owned
    bool m_bPublishAfterSave = false;
    CUploadFiles* m_pUploads = nullptr;  // retained
    std::set<std::string> m_ownFiles;
    // Templates taken out of the layout, retained.
    std::vector<CLCBase*> m_templates;
    CLCBase* m_pTitleShape = nullptr;
    CLCBase* m_pAuthorShape = nullptr;
    CLCBase* m_pSourceShape = nullptr;
    CLCBase* m_pAuditorShape = nullptr;
    CLCBase* m_pAuditHeadShape = nullptr;
    CLCBase* m_pHotHeadShape = nullptr;
    CLCBase* m_pHotShape = nullptr;
    CLCBase* m_pSectionShape = nullptr;
    CLCBase* m_pReasonShape = nullptr;
    CLCBase* m_pSimilarShape = nullptr;
    CLCBase* m_pAdvertSize = nullptr;
    // Fixed widgets of the screen.
    CLCBase* m_pActionButton = nullptr;
    CLCBase* m_pAuditBarShape = nullptr;
    CLCBase* m_pMenuShape = nullptr;
    CLCBase* m_pPreviewBar = nullptr;
    CLCBase* m_pAuditBar = nullptr;
    CLCBase* m_pActionMenu = nullptr;
    CLCBase* m_pCommentBlock = nullptr;  // retained
    CLCText* m_pReadCount = nullptr;
    CLCText* m_pNickname = nullptr;
    CLCText* m_pZone = nullptr;
    std::vector<CLCBase*> m_hotRows;
    std::vector<CLCBase*> m_similarRows;
};
