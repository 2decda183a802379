#pragma once

#include "app/public/vqAreaFilter.h"
#include "ui/widgets/vqRecordPageListView.h"

#include <cstdint>
#include <string>

class CAreaInfo;
class CResearchBaseInfo;
class vqHttpResponse;
class vqJson;

// One tab of the first-design surveys app: the surveys received (inbox) or published (outbox, also of an
// area), paged newest first 15 at a time and mirrored in a cache document that is written to its file
// after every change. The cache's records show at once; the first entry reloads from the top.
class CResearchListView : public vqRecordPageListView {
public:
    static constexpr int kPageStep = 15;
    static constexpr int kMaxPerReply = 30;
    // The first page starts this far ahead of now.
    static constexpr int64_t kFirstStartAhead = 8640000;

    static CResearchListView* create();
    ~CResearchListView() override;

    // cache and detailCache are not owned and may be null; cachePath is where the cache is written.
    virtual bool Init(const cocos2d::CCSize& viewSize, bool inbox, vqJson* cache, vqJson* detailCache,
                      const std::string& cachePath);
    virtual std::string BuildListUrl(int64_t start, int step) const;
    void LoadPage(bool fromTop) override;
    virtual void OnListReply(int status, vqHttpResponse* response, void* fromTop);
    void onEnter() override;

    void SetAreaFilter(CAreaInfo* area);
    // Adds the records of a reply ({"survey_info": [...]}); true when anything was added or changed.
    bool AddRecords(vqJson* reply);
    void SaveCache();
    bool OnRowEvent(int id, void* p1, void* p2, void* userData);
    void MarkForReload() { loaded = false; }

    CResearchBaseInfo* GetOpened() const;
    bool IsPending() const { return pending; }

protected:
    cocos2d::CCObject* RecordOfRow(cocos2d::CCNode* row) override;
    void OpenRecord(cocos2d::CCObject* record) override;

private:
    CResearchListView() = default;
    CResearchBaseInfo* FindHeld(const CResearchBaseInfo* record) const;
    void RebuildRows(CResearchBaseInfo* record);
    void RemoveRecord(CResearchBaseInfo* record);
    void SortByPublishTime();

    bool loaded = false;
    bool pending = false;
    bool waiting = false;
    vqJson* cache = nullptr;
    vqJson* detailCache = nullptr;
    std::string cachePath;
    vqAreaFilter areaFilter;
};

// Opens the screen of a record: the detail of a received survey, the result screen of a published one.
bool OpenResearchRecord(CResearchBaseInfo* record);
