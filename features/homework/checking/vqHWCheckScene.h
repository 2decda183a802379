#pragma once

#include "features/homework/checking/vqHWCheckStatus.h"
#include "features/homework/common/vqResolveChangedNotifier.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCButton;
class CLCLayout;
class CLCComment;
class CLCListView;
class vqEditorNotifier;
class vqFlipClassItem;
class vqHWCheckItem;
class vqHWDetailEntry;
class vqHWItem;
class vqHomework;
class vqHttpResponse;
class vqJson;
class vqTopicObject;

// A teacher checks one published homework in one class: a header with its title, class and time span over
// one list of who read and submitted it, correctness or progress bands, the questions' correct rates, the
// homework's content or a flip class's sections, and the comments. From it the teacher opens a student's
// answer, all works, a section's own check and the per-question statistics, and sends SMS reminders and red
// flowers. A class row of the teacher's list, a shared link or a flip-class section opens it.
class vqHWCheckScene : public CEasyScene, public vqListViewCellDelegate, public vqResolveChangedNotifier {
public:
    static constexpr const char* kLayout = "ui/NewHomeWork/zy_xiangqing.json";
    static constexpr const char* kInfoPath = "/hw3/rest/teacher/GetHwInfo";
    static constexpr const char* kSmsPath = "/hw3/rest/hw/list_hw_sms_notify";
    static constexpr const char* kGiftPath = "/gift/gift.ashx";
    static constexpr int kAppId = 1146;
    static constexpr int kLayoutKey = 101;
    static constexpr int kMenuPriority = -200;

    enum RowKind {
        kSpacer = 0,
        kSectionTitle = 1,
        kRewardBar = 2,
        kReaders = 3,
        kSmsRow = 4,
        kFlipTitle = 5,
        kNoticeText = 6,
        kSectionSubtitle = 7,
        kDetailBar = 8,
        kGroupHeader = 9,
        kStudentRow = 10,
        kTopicRow = 11,
        kContent = 12,
        kComments = 14,
        kSection = 15,
        kBottom = 16,
        kSeparator = 17
    };
    // Groups of students (a header's, a bar's and a student row's subKind).
    enum Group {
        kNotReadGroup = 1,
        kReadGroup = 2,
        kReadNotSubmitGroup = 3,
        kSubmittedGroup = 4,
        kCorrectGroup = 5,
        kProgressGroup = 6
    };
    // Subkinds of section titles.
    enum Title {
        kProgressTitle = 6,
        kTopGap = 7,
        kContentTitle = 8,
        kCommentTitle = 9,
        kStudentCorrectTitle = 10,
        kTopicCorrectTitle = 11
    };
    // Sections of a flip class (a section row's subKind).
    enum SectionRow { kOnlineSection = 13, kWeikeSection = 14, kContentRun = 15, kSubjectiveSection = 16 };
    enum StudentBit { kRewarded = 1, kLate = 2 };
    enum Order { kSeparatorOrder = 2000, kContentOrder = 2001, kCommentOrder = 3000, kBottomOrder = 9999 };
    // What a button of the scene does (its handler's user data).
    enum Action {
        kActionBack = 1,
        kActionMenu,
        kActionAnswersBar,
        kActionStudent,
        kActionReward,
        kActionRemind,
        kActionSectionCheck,
        kActionSectionAnswers,
        kActionDetail,
        kActionResolve
    };

    // Null without a class row, its homework's JSON or its class id, or when the layout lacks a widget.
    static cocos2d::CCScene* scene(vqHWItem* classRow, int schoolId, int teacherId);
    static vqHWCheckScene* create(vqHWItem* classRow, int schoolId, int teacherId);
    // A shared link's homework in the class; linkExtra and linkValue are kept, not used.
    static cocos2d::CCScene* sceneWithHomeworkId(const std::string& hwId, int linkExtra, int classId,
                                                 int linkValue);
    static vqHWCheckScene* createWithHomeworkId(const std::string& hwId, int linkExtra, int classId,
                                                int linkValue);
    // A flip-class section's own check, without header; the opener sets the class id.
    static cocos2d::CCScene* sceneForSubItem(vqHomework* homework, vqFlipClassItem* subItem);
    static vqHWCheckScene* createForSubItem(vqHomework* homework, vqFlipClassItem* subItem);

    ~vqHWCheckScene() override;
    bool init() override;
    void onEnter() override;

    void SetEditorNotifier(vqEditorNotifier* notifier) { editorNotifier = notifier; }
    void SetClassId(int id) { classId = id; }
    void OnResolveChanged(int openerValue) override;

    // Cell delegate.
    float GetCellWidth(vqListViewCellNodeData* data) override;
    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    float MeasureCell(vqListViewCellNodeData* data, cocos2d::CCNode* node) override;

    // Loading.
    void RequestHomeworkInfo(const std::string& id);
    void OnHomeworkInfoReply(int status, vqHttpResponse* response, void* userData);
    void OnSubItemStatusReply(int status, vqHttpResponse* response, void* userData);

    // Menu.
    void OnMenuClicked();
    void OnMenuTouched(cocos2d::CCNode* node, int phase);
    void OnHeaderTouched(cocos2d::CCNode* node, int phase);
    void OnReaderTouched(cocos2d::CCNode* node, int phase);
    void OnTopicTouched(cocos2d::CCNode* node, int phase);
    // The menu's entry by its button index (0 publish again to 5 the class's wrong-question book).
    void OpenMenuEntry(int index);

    // Taps of the list.
    void OnGroupFoldTapped(vqHWCheckItem* header);
    void OnReaderTapped(int uid);
    void OnStudentClicked(int uid, vqHWCheckItem* row);
    void OnAnswersClicked(vqFlipClassItem* section);
    void OnSectionCheckClicked(vqFlipClassItem* section);
    void OnTopicTapped(int index);
    void OnDetailClicked(vqHWDetailEntry* entry);
    void OnResolveClicked();

    // Reminders and red flowers.
    void OnSmsRemindClicked();
    void OnSmsRemindConfirmed(int eventId, int buttonId, void* box, void* sender);
    void SendSmsReminder(int toClass);
    void OnSmsReminderReply(int status, vqHttpResponse* response, void* userData);
    void OnRedFlowerClicked(vqHWCheckItem* bar);
    void OnRedFlowerConfirmed(int eventId, int buttonId, void* box, void* sender);
    void OnSendGiftsReply(int status, vqHttpResponse* response, void* userData);
    void QueryStudentGifts(vqHWCheckItem* header);
    void OnQueryGiftsReply(int status, vqHttpResponse* response, void* userData);
    bool OnCommentEvent(int code, void* sender, void* p2, void* userData);

    // What tests and the teacher's list read.
    CLCListView* GetList() const { return listView; }
    // Null for a section's own check.
    CLCBase* GetHeader() const { return headerPanel; }
    CLCBase* GetMenuOverlay() const { return menuOverlay; }
    CLCBase* GetMenuImage() const { return menuImage; }
    CLCBase* GetMenuButton() const { return menuButton; }
    vqHomework* GetHomework() const { return homework; }
    const std::vector<vqTopicObject*>& GetTopics() const { return topics; }
    const vqHWCheckStatus& GetStatus() const { return status; }
    int GetSlotsPerRow() const { return slotsPerRow; }
    int GetTopicsPerRow() const { return topicsPerRow; }
    int GetClassId() const { return classId; }
    const std::string& GetHomeworkId() const { return hwId; }
    // The list's rows in list order, hidden ones too.
    std::vector<vqHWCheckItem*> GetRows() const;

private:
    vqHWCheckScene();
    bool TakeLayout();
    bool BindWidgets();
    bool TakeTemplates();
    void InitMenu();
    void FillHeader(vqJson* hwmain);
    bool CorrectClassRow(vqJson* hwstu);
    bool MakeHomework(vqJson* data);

    // Rows (vqHWCheckSceneList.cpp).
    void BuildList();
    void BuildSubItemList();
    vqHWCheckItem* AddRow(int kind, int subKind, int order, int group, bool visible);
    void AddStudentRows(int kind, int subKind, const std::vector<int>& ids, int order, int firstGroup,
                        bool visible);
    void AddTopicRows(int order);
    bool AddStatisticsSection(vqJson* data, int hwType, int* order);
    void AddStatusGroup(int subKind, const std::vector<int>& ids, int order, bool expanded, bool rewardable);
    void AddFlipClassSections(int* order);
    void CloseContentRun(std::vector<vqFlipClassItem*>* run, int* order, int* subtitle, int* number);
    void FitListAboveBar();
    void SortAndReload();
    // The rows of a block (the order) below the given group.
    std::vector<vqHWCheckItem*> RowsOfBlock(int order, int aboveGroup, int kind) const;

    // Cells (vqHWCheckSceneCells.cpp).
    cocos2d::CCNode* MakeSpacer(vqHWCheckItem* row);
    cocos2d::CCNode* MakeSectionTitle(vqHWCheckItem* row);
    cocos2d::CCNode* MakeRewardBar(vqHWCheckItem* row);
    cocos2d::CCNode* MakeReadersStrip(vqHWCheckItem* row);
    cocos2d::CCNode* MakeReminderRow(vqHWCheckItem* row);
    cocos2d::CCNode* MakeGroupHeader(vqHWCheckItem* row);
    cocos2d::CCNode* MakeStudentRow(vqHWCheckItem* row);
    cocos2d::CCNode* MakeQuestionRow(vqHWCheckItem* row);
    cocos2d::CCNode* MakeContentCell(vqHWCheckItem* row);
    std::vector<cocos2d::CCNode*> ContentParts(vqTopicObject* first, float width);
    cocos2d::CCNode* MakeSectionSubtitle(vqHWCheckItem* row);
    cocos2d::CCNode* MakeSectionCell(vqHWCheckItem* row);
    cocos2d::CCNode* MakeNoticeText();
    cocos2d::CCNode* MakeClone(const char* templateName);
    void ApplyStudentMarks(vqHWCheckItem* row, cocos2d::CCNode* node);
    bool OnButtonEvent(int id, void* sender, void* p2, void* userData);

    // Flip-class sections (vqHWCheckSceneSections.cpp).
    vqHWDetailEntry* EntryOf(vqHWCheckItem* row, int kind, vqFlipClassItem* section);
    void WireButton(CLCButton* button, cocos2d::CCObject* object, int action);
    void ClearThumbnails(CLCBase* thumbs);
    void AddSectionContent(vqFlipClassItem* section, std::vector<cocos2d::CCNode*>* parts);
    CLCLayout* Stacked(const std::vector<cocos2d::CCNode*>& parts);

    // Rewards (vqHWCheckSceneRewards.cpp).
    // Students of the rows below the block's row (and the readers strip for the read group).
    std::vector<vqHWCheckItem*> RewardedRows(vqHWCheckItem* blockRow) const;
    std::vector<int> UnrewardedIds(vqHWCheckItem* blockRow) const;
    // Every student of the block but those left gets the flower mark.
    void MarkRewarded(vqHWCheckItem* blockRow, const std::unordered_set<int>& left);
    // The given students of the block get the flower mark.
    void MarkGiven(vqHWCheckItem* blockRow, const std::unordered_set<int>& given);
    void RefreshRows(const std::vector<vqHWCheckItem*>& rows);
    vqHWCheckItem* ListedRow(void* userData) const;
    void SetUpComments();

    CLCBase* root = nullptr;
    CLCBase* headerPanel = nullptr;
    CLCListView* listView = nullptr;
    std::map<std::string, CLCBase*> templates;  // retained
    CLCBase* bottomBar = nullptr;
    CLCBase* menuButton = nullptr;
    CLCBase* menuOverlay = nullptr;  // retained
    CLCBase* menuImage = nullptr;    // in the overlay
    bool fullMenu = false;
    int slotsPerRow = 0;
    int topicsPerRow = 0;
    vqEditorNotifier* editorNotifier = nullptr;
    vqHWItem* classRow = nullptr;  // retained
    std::unique_ptr<vqJson> info;
    vqHomework* homework = nullptr;      // retained
    std::vector<vqTopicObject*> topics;  // the homework's
    vqFlipClassItem* subItem = nullptr;  // retained
    std::string hwId;
    int classId = 0;
    int ownerUser = 0;
    int linkValue = 0;
    int linkExtra = 0;
    int hwType = 0;
    int teacherId = 0;
    int schoolId = 0;
    float labelIndent = 20;
    vqHWCheckStatus status;
    std::vector<std::vector<vqFlipClassItem*>> docRuns;  // the homework's sections
    // One entry per section row, made with the row and reused when its cell is made again.
    std::map<vqHWCheckItem*, vqHWDetailEntry*> detailEntries;  // retained
    std::map<vqHWCheckItem*, vqFlipClassItem*> sections;       // the homework's
    cocos2d::CCNode* commentNode = nullptr;                    // retained
    CLCBase* separator = nullptr;                              // retained
    std::vector<int> giftIds;
    vqHWCheckItem* rewardRow = nullptr;  // retained
    cocos2d::CCSize barSize;
    cocos2d::CCSize viewSize;
    cocos2d::CCSize contentSize;
    bool built = false;
};
