#pragma once

#include "ui/widgets/content/CLCListView.h"

namespace cocos2d {
class CCArray;
}
class CLCSelectKPBase;
class CLCSwitchs;
class CRscInfo;
class vqHttpParams;
class vqHttpResponse;
class vqJson;

// One page of the resource list screen: templates of one resource family from "gettemplate.ashx", 15 a
// page, each shown once with the record's own rows. Search pages carry a header (textbook picker, the
// school range of micro-lectures, the search button) above the records.
class CRscListView : public CLCListView {
public:
    enum Mode { kSearch = 1, kUploads = 2, kFavourites = 4, kInAudit = 5, kRejected = 6, kPrivate = 7 };
    static constexpr int kPageSize = 15;
    static constexpr int kHeaderGroup = -2147483647;  // the smallest int and one: above every record
    static constexpr int kFirstRowGroup = -1073741824;

    static CRscListView* create();
    CRscListView();
    ~CRscListView() override;

    // The page's list kind and pseudo course from its page type; false when the list cannot be set up.
    bool Configure(const cocos2d::CCSize& size, int resourceType, int pageType, bool reviewer);
    // The first page again (refresh) or the next; a refresh drops the reply of a load still on its way.
    bool Load(bool refresh);
    void onEnter() override;
    // A record a detail screen changed: its info line follows, and it leaves the page when deleted, or when
    // un-favourited on the favourites page.
    void UpdateRecord(CRscInfo* changed);
    // The same for the page's own records, which the detail screens change in place.
    void UpdateShownRecords();
    bool OnSearchClicked(int id, void* p1, void* p2, void* userData);
    bool OnPageEvent(int id, void* p1, void* p2, void* userData);

    CRscInfo* FindRecord(int templateId) const;
    int RecordCount() const;
    CLCSelectKPBase* GetPicker() const { return kpPicker; }
    CLCSwitchs* GetRange() const { return rangeSwitches; }

    int resourceType = 0;
    bool reviewer = false;
    bool selectMode = false;
    int mode = kSearch;
    int specialCourse = -1;
    bool loaded = false;
    bool loading = false;
    bool searchMode = false;
    bool recommend = false;
    int schoolId = 0;

private:
    void Clear() override;
    void AddHeader();
    void AddHeaderRow(cocos2d::CCNode* row);
    void AddRangeSwitches();
    bool HasHeader() const;
    void FillFields(vqHttpParams* form);
    void OnListReply(int status, vqHttpResponse* response, void* serial);
    bool AddRecords(vqJson* reply);
    void RemoveRows(CRscInfo* record);
    void Forget(CRscInfo* record);

    cocos2d::CCArray* records;  // CRscInfo, retained
    CLCSelectKPBase* kpPicker = nullptr;
    CLCSwitchs* rangeSwitches = nullptr;
    int pagesLoaded = 0;
    int rowsAdded = 0;
    int headerPosition = 0;
    int loadSerial = 0;
};
