#pragma once

#include "ui/widgets/CListView.h"

#include <functional>

namespace cocos2d {
class CCArray;
}

// A list of records paged from the server newest first, each record showing as rows of its own: the
// records held in their shown order, the record the user opened (held while its screen shows, so a reload
// cannot free it), the view set up once however often the list is filled again, and the list's events: a
// tapped row opens its record, the top reloads, the bottom asks for the next page.
class vqRecordPageListView : public CListView {
public:
    ~vqRecordPageListView() override;

    // Reloads from the top, or asks for the page after the last record.
    virtual void LoadPage(bool fromTop) = 0;
    bool RemoveAllCells() override;
    bool OnListEvent(int id, void* p1, void* p2, void* userData);

    // The records, newest first.
    cocos2d::CCArray* GetRecords() const { return records; }
    bool IsInbox() const { return inbox; }

protected:
    vqRecordPageListView();
    // Sets the view up on the first call; every call empties the list (the owner cancels its requests).
    bool StartFilling(const cocos2d::CCSize& viewSize, bool inboxList);
    // The record behind a row; null for a row of none.
    virtual cocos2d::CCObject* RecordOfRow(cocos2d::CCNode* row) = 0;
    // Opens the screen of the record just held as the opened one.
    virtual void OpenRecord(cocos2d::CCObject* record) = 0;
    // Orders the held records; `before` is a strict order, equal records keep their order.
    void SortRecords(const std::function<bool(cocos2d::CCObject*, cocos2d::CCObject*)>& before);
    cocos2d::CCObject* OpenedRecord() const { return opened; }
    void SetOpenedRecord(cocos2d::CCObject* record);

    cocos2d::CCArray* records = nullptr;  // retained
    bool inbox = true;

private:
    bool initialised = false;
    cocos2d::CCObject* opened = nullptr;  // retained
};
