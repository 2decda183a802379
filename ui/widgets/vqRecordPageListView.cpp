#include "ui/widgets/vqRecordPageListView.h"

#include "engine/core/CCArray.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>
#include <vector>

using namespace cocos2d;

vqRecordPageListView::vqRecordPageListView() : records(CCArray::create()) {
    records->retain();
}

vqRecordPageListView::~vqRecordPageListView() {
    SetOpenedRecord(nullptr);
    records->release();
}

bool vqRecordPageListView::StartFilling(const CCSize& viewSize, bool inboxList) {
    if (!initialised) {
        const float scale = GetScreenStateServices().GetDesignScale();
        if (!InitWithViewSize(viewSize, kDirectionVertical, std::max(2.0f, 4 * scale)))
            return false;
        initialised = true;
    }
    RemoveAllCells();
    inbox = inboxList;
    SetHandler(this, event_selector(vqRecordPageListView::OnListEvent), nullptr);
    EnableShowPrev(true);
    EnableShowNext(true);
    return true;
}

bool vqRecordPageListView::RemoveAllCells() {
    records->removeAllObjects();
    return CListView::RemoveAllCells();
}

bool vqRecordPageListView::OnListEvent(int id, void* p1, void*, void*) {
    switch (id) {
        case kRowTapped:
            if (CCObject* record = RecordOfRow(static_cast<CCNode*>(p1))) {
                SetOpenedRecord(record);
                OpenRecord(record);
            }
            return true;
        case kShowPrev:
            LoadPage(true);
            return true;
        case kShowNext:
            LoadPage(false);
            return true;
        default:
            return false;
    }
}

void vqRecordPageListView::SortRecords(const std::function<bool(CCObject*, CCObject*)>& before) {
    std::vector<CCObject*> sorted;
    for (unsigned i = 0; i < records->count(); ++i)
        sorted.push_back(records->objectAtIndex(i));
    std::stable_sort(sorted.begin(), sorted.end(), before);
    CCArray* ordered = CCArray::create();
    for (CCObject* record : sorted)
        ordered->addObject(record);
    records->removeAllObjects();
    records->addObjectsFromArray(ordered);
}

void vqRecordPageListView::SetOpenedRecord(CCObject* record) {
    if (record)
        record->retain();
    if (opened)
        opened->release();
    opened = record;
}
