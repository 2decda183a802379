#pragma once

#include "ui/widgets/CListView.h"

#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CBeiKeInfo;
class CLCClickList;
class CLCSelectKPBase;
class CLCText;
class vqHttpParams;
class vqHttpResponse;
class vqJson;

// One page of the resource centre: the centre's shared header (filters, node picker, count) over pages of
// resources from the server, or a fixed set of resources by id. Each record builds its own row.
class CRscCenterView : public CListView {
public:
    enum FilterRow { kTypeRow = 0, kSortRow = 1, kScopeRow = 2, kListKindRow = 3 };
    // Every kind the centre lists when nothing limits it: 16 to 4096 and packs.
    static constexpr int kAllKinds = 0x21FF0;
    static constexpr int kHeaderGroup = static_cast<int>(0x80000001u);
    static constexpr int kFirstRowGroup = static_cast<int>(0xC0000000u);

    static CRscCenterView* create();
    CRscCenterView();
    ~CRscCenterView() override;

    // The header controls are the screen's, lent to the page shown; pages are the screen's pages.
    bool Setup(const cocos2d::CCSize& size, bool reviewer, CLCClickList* filters, CLCSelectKPBase* node,
               CLCText* count, std::vector<CRscCenterView*>* screenPages);
    // Asks for the first page (reset) or the next one; a reset drops the reply of a load still on its way.
    bool Load(bool reset);
    CBeiKeInfo* FindRecord(int templateId) const;
    // Takes the record and its row out; the record now in its place, or the new last one; null for none.
    CBeiKeInfo* RemoveRecord(int templateId);
    CBeiKeInfo* NextRecord(int templateId) const;
    int RecordCount() const;

    void onEnter() override;
    bool RemoveAllCells() override;
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    // A level of the node picker changed: every page of the screen loads again.
    bool OnNodeEvent(int id, void* p1, void* p2, void* userData);
    // A tap on a filter row opens its pop-up at the row.
    bool OnFilterBarEvent(int id, void* rowIndex, void* rowNode, void* userData);
    bool OnFilterMenu(int id, void* menu, void* p2, void* row);
    // A new value shows on its row and the first page loads with it; the type is remembered without a limit.
    void OnFilterChosen(int row, int value);

    CLCClickList* filterBar = nullptr;              // not owned
    CLCSelectKPBase* nodePicker = nullptr;          // not owned
    CLCText* countLabel = nullptr;                  // not owned
    std::vector<CRscCenterView*>* pages = nullptr;  // not owned
    std::vector<int> idList;
    bool isReviewer = false;
    bool auditMode = false;
    bool loaded = false;
    bool loading = false;
    int page = 0;
    int specialSchoolId = 0;
    int specialUserId = 0;
    int limitType = 0;
    bool selectMode = false;
    bool useMode = false;
    bool showVideo = false;

private:
    void OnLoadReply(int status, vqHttpResponse* response, void* userData);
    void KeepRetryable();
    // True when the reply added a record not shown before.
    bool AddItems(vqJson* reply);
    void FillPageFields(vqHttpParams* params);
    int FilterValue(int row, int fallback) const;
    std::vector<std::pair<std::string, int>> FilterEntries(int row) const;
    void AttachHeaders();
    // The headers on this page, the rows in their order.
    void ShowHeaders();
    void AttachHeader(cocos2d::CCNode* header, int position);
    void AddHeaderGap(int position, float height);
    void AddEmptyNotice();

    cocos2d::CCArray* records;  // CBeiKeInfo, retained
    int rowsAdded = 0;
    int loadSerial = 0;
};
