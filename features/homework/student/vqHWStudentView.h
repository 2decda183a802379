#pragma once

#include "features/homework/common/vqHomeworkNotifiers.h"
#include "features/homework/student/vqHWEarlierHomework.h"
#include "features/homework/student/vqHWHomePanel.h"
#include "ui/widgets/vqListViewCellDelegate.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>

namespace cocos2d {
class CCArray;
namespace extension {
class CCScrollView;
}
}  // namespace cocos2d
class CLCListView;
class vqHWItem;
class vqHomework;
class vqHttpResponse;
class vqStudentInfo;

// The homework of a pupil, or of a parent's child: a chooser of the children (two or more), then two
// pages behind a tab bar: the child's homework page by page, led by the entry to the earlier homework
// list, and the child's wrong-question statistics with a trend line each. A tap on a homework fetches it
// whole and opens its homework page; a tap on a statistics entry opens the wrong-question book.
//
// Each request carries the child, the page and the view's load number (raised by a pull to refresh and a
// change of child): a reply for another child or an earlier load is dropped, and a page reply fills the
// page it was asked for.
class vqHWStudentView : public vqHWHomePanel, public vqHomeworkStateNotifier, public vqListViewCellDelegate {
public:
    enum Page { kHomeworkPage = 0, kWrongPage = 1 };
    static constexpr int kPageCount = 2;
    // Rows of the two page lists besides the homework rows.
    enum Row { kStatisticsRow = 100, kEarlierRow = 101 };
    static constexpr int kPageSize = 10;
    static constexpr const char* kChildrenLayout = "ui/NewHomeWork/baby.json";
    static constexpr const char* kWrongLayout = "ui/NewHomeWork/home_wrong.json";
    static constexpr int kEarlierAppId = kHWEarlierAppId;
    static constexpr const char* kEarlierEntry = kHWEarlierEntry;
    static constexpr const char* kEarlierParam = kHWEarlierParam;

    // children: vqStudentInfo records, not owned (the home holds them). Null without a root or a widget.
    static vqHWStudentView* create(CLCBase* root, cocos2d::CCArray* children);
    ~vqHWStudentView() override;
    void onEnter() override;

    void OnStudentInfoChanged(vqStudentInfo* info) override;
    void OnHomeworkStateChanged(vqHomework* homework) override;

    float GetCellWidth(vqListViewCellNodeData* data) override;
    float GetCellHeight(vqListViewCellNodeData* data) override;
    cocos2d::CCNode* CreateCellNode(vqListViewCellNodeData* data) override;
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override;
    // Re-texts a loaded homework row; its height, or -1 for another row.
    float RefreshCellNode(vqListViewCellNodeData* data, cocos2d::CCNode* node);

    void ShowPage(int index);
    void RequestHomeworkPage();
    void RequestWrongStatistics();
    void OnHomeworkPageReply(int status, vqHttpResponse* response, void* ticket);
    void OnHomeworkDetailReply(int status, vqHttpResponse* response, void* homework);
    void OnWrongStatisticsReply(int status, vqHttpResponse* response, void* ticket);
    void OpenChild(vqStudentInfo* child);
    void OpenHomework(vqHomework* homework);
    void OpenEarlierHomework();
    void OpenWrongBook();
    bool OnBackClicked(int id, void* p1, void* p2, void* userData);

    vqStudentInfo* GetCurrentChild() const { return currentChild; }
    int GetCurrentPage() const { return currentPage; }
    int GetPageNumber() const { return pageNumber; }
    CLCListView* GetChooser() const { return chooser; }
    CLCLayout* GetMainPanel() const { return mainPanel; }
    CLCListView* GetTabList() const { return tabList; }
    CLCListView* GetPageList(int index) const {
        return index >= 0 && index < kPageCount ? pages[index] : nullptr;
    }
    cocos2d::CCArray* GetHomeworkRecords() const { return records; }
    cocos2d::CCArray* GetStatistics() const { return statistics; }
    CLCBase* GetChildCell(int uid) const;

private:
    vqHWStudentView(CLCBase* root, cocos2d::CCArray* children);
    bool init() override;
    bool BindTitleBar();
    bool MakeChooser();
    bool MakeMainPanel();
    bool MakeTabs();
    bool MakePages();
    void SetTabColor(int index, bool selected);
    void ResetChildPages();
    void StartHomeworkList(int page);
    bool AddHomework(vqJson* element);
    void AddEarlierEntry();
    void ClearRecords();
    vqHWItem* ItemOf(vqListViewCellNodeData* data) const;
    // The reply's ticket, when it belongs to the child and load shown now.
    bool IsCurrent(void* ticket) const;
    void* Ticket(int page) const;
    bool OnChooserEvent(int id, void* p1, void* p2, void* userData);
    bool OnTabClicked(int id, void* p1, void* p2, void* userData);
    bool OnHomeworkListEvent(int id, void* p1, void* p2, void* userData);
    bool OnWrongListEvent(int id, void* p1, void* p2, void* userData);
    void OnEarlierHomeworkTouched(cocos2d::CCNode* node, int phase);

    cocos2d::CCArray* children = nullptr;   // the home's
    vqStudentInfo* currentChild = nullptr;  // one of children
    CLCBase* root = nullptr;
    cocos2d::extension::CCScrollView* pagesView = nullptr;
    CLCListView* tabList = nullptr;
    CLCBase* tabs[kPageCount] = {};
    CLCListView* chooser = nullptr;
    CLCLayout* mainPanel = nullptr;
    CLCListView* homeworkListTemplate = nullptr;  // retained
    CLCBase* homeworkCellTemplate = nullptr;      // retained
    CLCBase* statisticsCellTemplate = nullptr;    // retained
    CLCBase* earlierCell = nullptr;               // retained
    CLCListView* pages[kPageCount] = {};
    std::map<int, CLCBase*> childCells;
    float topOffset = 0;
    float pageWidth = 0;
    int currentPage = -1;
    cocos2d::CCArray* records = nullptr;     // retained, of vqHomework
    std::unordered_set<std::string> listedIds;  // of records
    cocos2d::CCArray* statistics = nullptr;  // retained, of vqStudentObject
    int pageNumber = 1;
    int itemCounter = 0;
    int loadNumber = 0;
    bool entered = false;
};
