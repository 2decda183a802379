#pragma once

#include "features/notices/current/CMyEasyScene.h"
#include "features/notices/current/CNoticeStat.h"
#include "runtime/CVQHttpClient.h"

#include <memory>
#include <string>
#include <vector>

class CLCButton;
class CLCListView;
class CLCTable;
class CLCText;
class CListView;
class vqHttpResponse;
class vqJson;
struct vqCommentBlockSettings;

namespace bean_notice {
class CNoticeInfo;
class RequestBuilder;
}  // namespace bean_notice

// One notice: title, receivers, author and time, its content, the receiver range, read statistics for
// notices the user published or manages, the comment block, and confirm, edit as new, delete and share.
// Opened with a notice of a list (the message centre's list asks for the reduced view) or with a record
// holding only a shared notice's id, loaded first.
class CNoticeDetail : public CMyEasyScene {
public:
    static constexpr const char* kLayout = "ui/NoticeScene2/sms_details.json";
    static constexpr int kAppId = 1005;
    static constexpr int kStatRowsPerPage = 10;
    // The range is built once more this much later when a name in it was not known.
    static constexpr float kRangeRetrySeconds = 1;
    // Share summaries stop at this width (a character of more than one byte counts 2).
    static constexpr int kSummaryWidth = 80;

    // Null when the screen cannot be built; the record is retained.
    static CNoticeDetail* create(bean_notice::CNoticeInfo* notice, bool messageCentre = false);
    static CNoticeDetail* createForShared(bean_notice::CNoticeInfo* shared);
    static cocos2d::CCScene* scene(bean_notice::CNoticeInfo* notice, bool messageCentre = false);
    static cocos2d::CCScene* sceneForShared(bean_notice::CNoticeInfo* shared);
    ~CNoticeDetail() override;

    bool init() override;
    void onEnter() override;

    // The share summary of a text: line breaks and leading spaces dropped, cut with "..." at the width.
    static std::string MakeSummary(const std::string& text);

    // What tests and the share sheet read.
    bean_notice::CNoticeInfo* GetNotice() const { return notice; }
    CLCListView* GetList() const { return list; }
    CLCText* GetTitleLabel() const { return titleLabel; }
    CLCText* GetCreatorLabel() const { return creatorLabel; }
    CLCText* GetRangeLabel() const { return rangeLabel; }
    CLCBase* GetBottomBar() const { return bottomBar; }
    CLCButton* GetConfirmButton() const { return confirmButton; }
    CLCButton* GetEditButton() const { return editButton; }
    CLCBase* GetDeleteButton() const { return deleteButton; }
    CLCBase* GetShareButton() const { return shareButton; }
    CLCTable* GetStatTable() const { return statTable; }
    CLCBase* GetStatBackRow() const { return statBackRow; }
    CLCBase* GetCommentBar() const { return commentBar; }
    bean_notice::CNoticeStat* GetCurrentNode() const { return currentNode; }
    bean_notice::CNoticeStat& GetRoot() { return root; }
    int GetContentOrderKey() const { return contentOrderKey; }
    bool IsMessageCentre() const { return messageCentre; }

    // Handlers.
    void OnNoticeInfoReply(int status, vqHttpResponse* response, void* builder);
    void OnContentReply(int status, vqHttpResponse* response, void* builder);
    void OnScopeReply(int status, vqHttpResponse* response, void* builder);
    void OnScopeStatReply(int status, vqHttpResponse* response, void* builder);
    void OnConfirmReply(int status, vqHttpResponse* response, void* builder);
    void OnDeleteReply(int status, vqHttpResponse* response, void* builder);
    void OnDeletedNoticeAnswered(int eventId, int buttonId, void* box, void* sender);
    void OnDeleteAnswered(int eventId, int buttonId, void* box, void* sender);
    bool OnStatTableEvent(int id, void* p1, void* p2, void* userData);
    void OnStatBackTouched(cocos2d::CCNode* node, int phase);
    void ShareNotice();
    void DeleteNotice();
    void OpenStatNode(bean_notice::CNoticeStat* node);

private:
    CNoticeDetail(bean_notice::CNoticeInfo* given, bool shared, bool messageCentre);
    CNoticeDetail() = default;
    bool BuildFullView();
    bool BuildSimpleView();
    bool MakeList(const cocos2d::CCPoint& position, const cocos2d::CCSize& size);
    CLCBase* TakeCell(const char* name, int orderKey);
    int NextKey() { return orderCounter++; }
    void PlaceBottomButtons();
    void ShowConfirmed();
    void ShowTitle();
    void SetTitleText();
    void ShowContent(const std::string& text);
    void ShowTopicContent(const std::string& text);
    void AddTopic(int number, vqJson* topic);
    void AddContentText(const std::string& text, int orderKey, int subKey);
    void AppendRow(CLCBase* row);
    void RelayoutList();
    std::string BuildRangeText();
    void ShowRange();
    void RefreshReceiverRange(float dt);
    void AddCommentBar();
    void ApplyCommentConfig(vqCommentBlockSettings* settings);
    bool OnCommentEvent(int id, void* p1, void* p2, void* userData);
    bool OnButtonEvent(int id, void* p1, void* p2, void* userData);
    void AskDelete();
    void EditAsNew();
    void RequestConfirm();
    bean_notice::RequestBuilder* NoticeRequest(const char* path, SEL_HttpResponse reply);

    // Statistics.
    void RequestScopeStat(bean_notice::CNoticeStat* node, bean_notice::RequestBuilder* chainAfter);
    void CreateStatTable();
    void FillStatPage(int page, bool rebuild);
    void OpenReaders(bean_notice::CNoticeStat* node);
    bool IsReaderScope(bean_notice::CNoticeStat* node);

    bean_notice::CNoticeInfo* notice = nullptr;  // retained
    bool messageCentre = false;
    // Only the id is known: the notice is asked for first.
    bool sharedOnly = false;
    CLCListView* list = nullptr;
    CLCText* titleLabel = nullptr;
    CLCBase* headCell = nullptr;
    CLCText* creatorLabel = nullptr;
    CLCText* rangeLabel = nullptr;
    CLCBase* bottomBar = nullptr;
    CLCButton* confirmButton = nullptr;
    CLCButton* editButton = nullptr;
    CLCBase* deleteButton = nullptr;
    CLCBase* shareButton = nullptr;
    CLCBase* statBackRow = nullptr;  // retained
    CLCTable* statTable = nullptr;
    int statOrderKey = 0;
    int contentOrderKey = 0;
    std::unique_ptr<vqJson> contentDoc;
    bean_notice::CNoticeStat root;
    bean_notice::CNoticeStat* currentNode = nullptr;
    bean_notice::CNoticeStat* othersNode = nullptr;
    CLCBase* commentBar = nullptr;  // retained
    cocos2d::CCSize listSize;
    bool topPower = false;
    int orderCounter = 1;
    // The scope entries of the range, in reply order: type, id, role.
    struct Scope {
        int type;
        int id;
        int role;
    };
    std::vector<Scope> scopes;
};
