#pragma once

#include "engine/core/CCArray.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/CHideNodeTool.h"

#include <string>
#include <vector>

class CLCBase;
class CLCReplyTo;
class CLCTable;
class CLCText;
class CListView;
class CNoticeBaseInfo;
class vqHttpResponse;
class vqJson;

// One notice of the older design, made with its record. A receiver's first visit
// marks it read; its answer buttons send one of up to three choices. The sender sees read and answer
// counts per receiving zone (a tap on a zone lists its readers) and may delete the notice. Both see the
// sender, the receivers, the SMS copy, the body with its topics and a reply thread. Changes the lists must
// see mark them for reloading.
class CShowNoticeScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NoticeScene/ShowNoticeScene.json";
    static constexpr int kAppId = 1005;
    static constexpr int kStatRowsPerPage = 10;
    // The receivers row names at most this many.
    static constexpr int kMaxReceiverNames = 10;
    // Content rows: (order key, sub-key).
    static constexpr int kHeaderKey = 1;
    static constexpr int kStatKey = 10000;
    static constexpr int kBodyKey = 20000;
    static constexpr int kTopicKeyStep = 100;
    static constexpr int kReplyKey = 30000;
    static constexpr int kEndKey = 40000;

    // Null without a record or when the screen cannot be built; the record is retained.
    static CShowNoticeScene* create(CNoticeBaseInfo* record);
    ~CShowNoticeScene() override;

    bool init() override;
    void onEnter() override;
    // Touches reach the notice's rows only where its list shows them.
    void UpdateContentRect() override;

    std::string GetSenderText();
    std::string GetReceiversText();
    void AddBodyText(const std::string& markup, int orderKey, int subKey);
    void AddTopic(int number, vqJson* topic);
    void AddUploadArea(vqJson* topic, int orderKey);

    void RequestStat();
    void OnStatReply(int status, vqHttpResponse* response, void* userData);
    void BuildStatTable();
    void FillStatPage(int page);
    bool OnStatTableEvent(int id, void* p1, void* p2, void* userData);

    void RequestReplies();
    void OnRepliesReply(int status, vqHttpResponse* response, void* userData);
    void BuildReplies(bool refreshBox);
    void BuildReplyBox();
    bool OnReplyBoxEvent(int id, void* p1, void* p2, void* userData);
    void SendReply();
    void OnSendReplyDone(int status, vqHttpResponse* response, void* userData);

    void SendAnswer(int value);
    void OnAnswerReply(int status, vqHttpResponse* response, void* value);
    void OnReadReply(int status, vqHttpResponse* response, void* userData);
    void OnDeleteClicked(cocos2d::CCObject* sender, int type);
    void OnDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    void OnDeletedAnswered(int eventId, int buttonId, void* box, void* sender);

    CNoticeBaseInfo* GetRecord() const { return record; }
    CListView* GetList() const { return list; }
    CLCTable* GetStatTable() const { return statTable; }
    CLCText* GetStatWaitText() const { return statWaitText; }
    CLCReplyTo* GetReplyBox() const { return replyBox; }
    cocos2d::CCArray* GetReplyControls() const { return replyControls; }
    cocos2d::CCArray* GetUploadAreas() const { return uploadAreas; }
    // 0 to 2: "ack1" to "ack3".
    cocos2d::ui::Widget* GetAnswerButton(int index) const;
    cocos2d::ui::Widget* GetBottomBar() const { return bottomBar; }
    cocos2d::ui::Widget* GetMainPanel() const { return mainPanel; }

private:
    explicit CShowNoticeScene(CNoticeBaseInfo* given);
    bool BindButtons();
    void ShowAnswerButtons();
    void SpreadAnswerButtons();
    void GreyAnswerButtons();
    void CreateList();
    void AddHeaderRow(const char* caption, const std::string& text, int subKey);
    void AddBody();
    void Append(CLCBase* control, int orderKey, int subKey);
    void RemoveRow(CLCBase* control);
    void Relayout();
    vqJson* NoticeStats();
    vqJson* NoticeReplies();
    std::string ZoneName(int id, bool person);
    std::string ReplyHeader(vqJson* reply, bool showPartners);
    // The top bar's back and the back key close the screen.
    void OnBackClicked(cocos2d::CCObject* sender, int type) override;
    void OnAnswerTouched(cocos2d::CCObject* sender, int type);
    void OnIgnoredTouch(cocos2d::CCObject* sender, int type);

    CNoticeBaseInfo* record = nullptr;  // retained
    float scale = 1;
    float unit20 = 20;
    float fontSize = 35;
    CHideNodeTool deleteTool;
    CHideNodeTool answerTools[3];
    CHideNodeTool issueTool;
    CHideNodeTool rejectTool;
    cocos2d::ui::Widget* bottomBar = nullptr;
    cocos2d::ui::Widget* mainPanel = nullptr;
    CLCText* statWaitText = nullptr;
    CLCTable* statTable = nullptr;
    vqJson* statCache = nullptr;
    CLCReplyTo* replyBox = nullptr;
    vqJson* replyCache = nullptr;
    cocos2d::CCArray* replyControls = nullptr;  // retained
    cocos2d::CCArray* uploadAreas = nullptr;    // retained: CKeyValuesInfo
    CLCText* replyWaitText = nullptr;
    CListView* list = nullptr;
    // Statistics members in order: key and numbers.
    std::vector<std::pair<std::string, std::vector<int>>> statRows;
};
