#pragma once

#include "features/homework/checking/vqHWQuestionSet.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class CLCBase;
class CLCCheckButton;
class CLCListView;
class vqHWTopicItem;
class vqHomework;
class vqHttpResponse;
class vqJson;
class vqTopicObject;

// A teacher's results of one homework in one class question by question: numbered tabs choose the
// question; the list shows it with its explanation and then, for an objective question, who answered right
// and who answered what wrong, or every student's submitted answer of a subjective one. From it the teacher
// gives the correct students red flowers, opens a student's answers, edits the explanation and switches to
// class mode.
class vqHWCheckTopicScene : public CEasyScene, public vqListViewCellDelegate {
public:
    static constexpr const char* kLayout = "ui/NewHomeWork/zy_zhengquelv.json";
    static constexpr const char* kStatisticsPath = "/hw3/rest/hw/list_view_hw_item_stu";
    static constexpr const char* kAnswersPath = "/hw3/rest/hw/get_stu_submithwdeitail";
    static constexpr const char* kInfoPath = "/hw3/rest/teacher/GetHwInfo";
    static constexpr int kAppId = 1146;

    enum Kind {
        kDivider = 0,
        kQuestion = 1,
        kGroupHeader = 2,
        kAnswerLine = 3,
        kExplanationHeader = 4,
        kExplanationBody = 5,
        kStudentRow = 6,
        kSpacer = 7,
        kSubmission = 8
    };
    enum Group { kCorrectGroup = 6, kWrongGroup = 8 };
    // Button values: 0 next, 1 previous, 2 + i the tab of question i.
    enum Navigation { kNext = 0, kPrevious = 1, kFirstTab = 2 };

    // Null without a homework or questions, for an index out of range or when the layout lacks a widget.
    static cocos2d::CCScene* scene(vqHomework* homework, const std::vector<vqTopicObject*>& questions,
                                   int index);
    static vqHWCheckTopicScene* create(vqHomework* homework, const std::vector<vqTopicObject*>& questions,
                                       int index);
    ~vqHWCheckTopicScene() override;

    bool init() override;
    void onEnter() override;
    void SetClassId(int id) { classId = id; }
    void SetHomeworkId(const std::string& id) { hwId = id; }

    void ShowQuestion(int index);
    void Navigate(int value);

    // Cell delegate.
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    float MeasureCell(vqListViewCellNodeData* data, cocos2d::CCNode* node) override;

    // Replies; each carries the item id of the question it was sent for.
    void OnStatisticsReply(int status, vqHttpResponse* response, void* userData);
    void OnClassInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnAnswersReply(int status, vqHttpResponse* response, void* userData);
    void OnQueryGiftsReply(int status, vqHttpResponse* response, void* userData);
    void OnSendGiftsReply(int status, vqHttpResponse* response, void* userData);
    void OnRewardConfirmed(int eventId, int buttonId, void* box, void* sender);

    // What tests read.
    int GetCurrent() const { return current; }
    bool ScrollsTabs() const { return scrollTabs; }
    float GetTabGap() const { return tabGap; }
    CLCListView* GetTabList() const { return tabList; }
    CLCListView* GetContentList() const { return contentList; }
    int GetSlotsPerRow() const { return slotsPerRow; }
    // The content list's rows in list order, hidden ones too.
    std::vector<vqHWTopicItem*> GetRows() const;

private:
    vqHWCheckTopicScene() = default;
    bool BindButtons();
    bool TakeTemplates();
    void MakeTabs();
    void MarkTab(int index, bool shown);
    void ScrollTabIntoView(int index);
    int ItemIdOf(int index) const;
    bool IsSubjective(int index) const;
    void RequestStatistics(int itemId);
    void RequestAnswers(int itemId);
    void RequestClassInfo(int itemId);
    bool IsShown(int itemId) const { return ItemIdOf(current) == itemId; }

    // Content (vqHWCheckTopicSceneContent.cpp).
    void BuildContent();
    void AddObjectiveGroups(vqJson* data);
    vqHWTopicItem* AddItem(int kind, int group, int order);
    int AddStudentRows(const std::vector<int>& uids, int group, int order);
    void OnHeaderTapped(vqHWTopicItem* header);
    std::vector<vqHWTopicItem*> CorrectRows() const;
    std::vector<int> UnrewardedCorrect() const;
    void MarkCorrect(const std::unordered_set<int>& uids, bool exceptThese);
    void QueryGifts();
    void OnRewardClicked();
    void OpenStudentAnswers(int uid);
    void OpenExplanationEditor();

    // Cells (vqHWCheckTopicSceneCells.cpp).
    cocos2d::CCNode* MakeClone(const char* templateName) const;
    cocos2d::CCNode* MakeQuestionCell(vqHWTopicItem* item);
    cocos2d::CCNode* MakeHeaderCell(vqHWTopicItem* item);
    cocos2d::CCNode* MakeAnswerLine(vqHWTopicItem* item);
    cocos2d::CCNode* MakeExplanationHeader(vqHWTopicItem* item);
    cocos2d::CCNode* MakeExplanationBody(vqHWTopicItem* item);
    cocos2d::CCNode* MakeStudentRow(vqHWTopicItem* item);
    cocos2d::CCNode* MakeSubmission(vqHWTopicItem* item);
    cocos2d::CCNode* MakeSpacer() const;
    bool OnButtonEvent(int id, void* sender, void* p2, void* userData);
    // The list's buttons (negative values): a student, the reward, the explanation editor.
    enum ContentAction { kActionStudent = -3, kActionReward = -4, kActionResolve = -5 };
    bool OnContentButton(int value, cocos2d::CCNode* sender);
    void OnHeaderTouched(cocos2d::CCNode* node, int phase);

    vqHWQuestionSet set;
    int current = 0;
    int classId = 0;
    std::string hwId;
    CLCBase* root = nullptr;
    CLCListView* tabList = nullptr;
    CLCListView* contentList = nullptr;
    CLCBase* tabTemplate = nullptr;  // retained
    std::vector<CLCCheckButton*> tabChecks;
    float tabGap = 20;
    float tabWidth = 0;
    bool scrollTabs = true;
    bool entered = false;
    std::map<std::string, CLCBase*> templates;  // retained
    int slotsPerRow = 0;
    // The reply data of each question by item id.
    std::map<int, std::unique_ptr<vqJson>> replies;
    std::unordered_set<int> lateSubmitters;
    std::vector<int> rewardIds;
};
