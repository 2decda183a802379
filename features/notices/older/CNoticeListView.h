#pragma once

#include "app/public/vqAreaFilter.h"

#include "ui/widgets/vqRecordPageListView.h"

#include <cstdint>
#include <string>

class CAreaInfo;
class CLCBase;
class CNoticeBaseInfo;
class vqHttpResponse;
class vqJson;

// One page of the older notices app: the notices the user received (inbox) or sent, or those of a school,
// an area or a bureau, paged by publish time 15 at a time, newest first, each as three rows (sender line,
// text, spacer). A cache object mirrors the loaded notices; the inbox's is kept in a file. A tap opens the
// notice.
class CNoticeListView : public vqRecordPageListView {
public:
    static constexpr int kPageStep = 15;
    // A reply adds at most this many notices.
    static constexpr int kMaxPerReply = 30;
    // Longer texts are cut to this many characters and " ...".
    static constexpr int kMaxTextChars = 80;
    static constexpr float kScrollCheckSeconds = 0.1f;

    static CNoticeListView* create();
    ~CNoticeListView() override;

    // cache: the object mirroring the records ({"list": [...]}), not owned, may be null; cachePath: the
    // file it is saved to, empty for none.
    virtual bool InitList(const cocos2d::CCSize& viewSize, bool inbox, vqJson* cache,
                          const std::string& cachePath = std::string());
    // The page URL; start is a local time and goes back to server time.
    virtual std::string BuildPageUrl(int64_t start, int step);
    void LoadPage(bool reload) override;
    virtual void OnPageReply(int status, vqHttpResponse* response, void* reload);
    void onEnter() override;

    // Null: no area filter.
    void SetAreaFilter(CAreaInfo* area);
    void SetSchoolFilter(int id) { school = id; }
    void SetBureauFilter(int id) { bureau = id; }
    // Adds the notices of a reply ({"list": [...]}); true when anything was added or changed.
    bool AddRecords(vqJson* json);
    void SaveCache();
    // Rebuilds the rows of the record.
    void RefreshCellsOf(CNoticeBaseInfo* record);
    bool OnRowEvent(int id, void* p1, void* p2, void* userData);

    CNoticeBaseInfo* GetOpenedRecord() const;
    bool IsLoading() const { return loading; }
    // The page is asked for again at its next entry.
    void MarkForReload() { started = false; }

protected:
    cocos2d::CCObject* RecordOfRow(cocos2d::CCNode* row) override;
    void OpenRecord(cocos2d::CCObject* record) override;

private:
    CNoticeListView() = default;
    bool MergeRecords(vqJson* json, bool reload);
    void RemoveRecord(CNoticeBaseInfo* record);
    void SortByPublishTime();

    bool started = false;
    vqJson* cache = nullptr;
    std::string cachePath;
    bool loading = false;
    int validTerm = 0;
    vqAreaFilter areaFilter;
    int bureau = 0;
    int school = 0;
};

// Opens the display of the record over the running scene; false when it cannot be made.
bool OpenNoticeScene(CNoticeBaseInfo* record);
