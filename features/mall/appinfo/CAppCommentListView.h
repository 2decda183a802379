#pragma once

#include "engine/core/CCRetained.h"
#include "features/mall/appinfo/CAppDetailInfo.h"
#include "ui/widgets/CListView.h"

#include <string>
#include <vector>

class CEditScoreBox;
class vqHttpResponse;
class vqJson;

// The app page's assessment tab: the rating summary, the users' assessments twenty a page as the list
// scrolls, and the user's own assessment, written or changed in the score box. Every load of the first page
// gets a number: a page of an earlier load that arrives late is dropped.
class CAppCommentListView : public CListView {
public:
    static constexpr int kPageSize = 20;
    // A page adds at most this many assessments, and a text at most this many bytes.
    static constexpr int kMaxPerPage = 100;
    static constexpr size_t kMaxTextBytes = 4000;
    // The servers' times are the wall clock of UTC+8 counted as seconds.
    static constexpr int64_t kServerTimeOffset = 28800;
    static constexpr int kBoxPriority = -202;
    static constexpr const char* kPagePath = "/rest/appassess/replylist.ashx?app_id=%d&p=%d&size=20";
    static constexpr const char* kOwnPath = "/rest/appassess/myreply.ashx?app_id=%d&app_version=%d";
    static constexpr const char* kAssessPath = "/rest/appassess/assess.ashx";

    struct Assessment {
        int stars = 0;
        std::string title;
        std::string comment;
    };

    CREATE_FUNC(CAppCommentListView);
    ~CAppCommentListView() override;

    bool InitComments(CAppDetailInfo* info, cocos2d::CCSize size);
    // Page 1 again (a new load), or the next page unless one is on its way.
    void LoadPage(bool first);
    void OpenOwnAssessment();
    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void OnOwnReply(int status, vqHttpResponse* response, void* userData);
    void OnAssessReply(int status, vqHttpResponse* response, void* userData);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnHeaderEvent(int id, void* p1, void* p2, void* userData);
    bool OnScoreBoxEvent(int id, void* p1, void* p2, void* userData);
    void OnFailureClosed(int eventId, int buttonId, void* box, void* sender);

    int GetPageCounter() const { return pageCounter; }
    int GetShownTotal() const { return shownTotal; }
    const std::vector<cocos2d::CCNode*>& GetAssessmentNodes() const { return assessmentNodes; }
    CEditScoreBox* GetScoreBox() const { return scoreBox.get(); }
    const Assessment& GetPrevious() const { return previous; }

private:
    CAppCommentListView();
    void AddHeader();
    cocos2d::CCNode* CreateSummary(float width);
    void RemoveAssessments();
    void AddAssessment(vqJson* item);
    cocos2d::CCNode* CreateAuthorLine(vqJson* item, float width);
    void Track(cocos2d::CCNode* node);
    void Refuse(const char* key, bool aboveBox);
    void CloseScoreBox();
    void Send(const Assessment& mine);

    cocos2d::CCRetained<CAppDetailInfo> info;
    cocos2d::CCRetained<CEditScoreBox> scoreBox;
    std::vector<cocos2d::CCNode*> assessmentNodes;  // in the list
    Assessment previous;
    int pageCounter = 0;
    int shownTotal = 0;
    int loadNumber = 0;
    bool pageOnItsWay = false;
    bool ownOnItsWay = false;
    bool assessOnItsWay = false;
};
