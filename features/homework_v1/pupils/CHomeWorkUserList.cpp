/*
 * Builds the scene that lists one class's pupils for a homework. init takes the record and its
 * selected class from the global parameter and registers the pages by kind; the views themselves
 * are made in CreatePage, once the first onEnter asks for them. If init fails, create gives null
 * and so does scene.
 */
#include "features/homework_v1/pupils/CHomeWorkUserList.h"

#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/public/CHWStatInfo.h"
#include "features/homework_v1/pupils/CHWUserListView.h"
#include "features/homework_v1/records/CHWInfo.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"

using namespace cocos2d;

CCScene* CHomeWorkUserList::scene() {
    CHomeWorkUserList* list = create();
    return list ? SceneHolding(list) : nullptr;
}

CHomeWorkUserList::~CHomeWorkUserList() {
    CC_SAFE_RELEASE(hwRecord);
}

CHWClassStatInfo* CHomeWorkUserList::FindClassStat(CHWInfo* record, int classId) {
    CCArray* rows = record != nullptr ? record->ClassStatsOf(1) : nullptr;
    if (rows == nullptr)
        return nullptr;
    for (CCObject* object : *rows)
        if (static_cast<CHWClassStatInfo*>(object)->class_id == classId)
            return static_cast<CHWClassStatInfo*>(object);
    return nullptr;
}

bool CHomeWorkUserList::init() {
    auto* record = static_cast<CHWInfo*>(GetGlobalParam("HomeWorkInfo"));
    if (record == nullptr)
        return false;
    classId = record->selectedClass;
    classStat = FindClassStat(record, classId);
    if (classStat == nullptr)
        return false;
    // From here the destructor owes one release, also when the base init below fails; the earlier
    // returns leave hwRecord null, which the release macro skips.
    hwRecord = record;
    hwRecord->retain();
    if (!CMultiViewScene::init())
        return false;
    bool stale = false;
    SetTitle(GetNameServices().GetDisplayName(classId, true, true, &stale).c_str());
    AddPage("@hw_userlistview_submit", CHWUserListView::kByState, nullptr);
    // A tag_behf of 9 has bit 8 set, so the rate page then depends only on an item having a
    // correct answer.
    if ((hwRecord->tag_behf & 8) && hwRecord->HasAnyCorrectAnswer())
        AddPage("@hw_userlistview_rate", CHWUserListView::kByRate, nullptr);
    return true;
}

void CHomeWorkUserList::onEnter() {
    // Asked before the base class handles the entry, so nothing it changes there can alter the
    // answer.
    const bool first = IsFirstEnter();
    CMultiViewScene::onEnter();
    if (first)
        CreatePages(-1);
}

CCNode* CHomeWorkUserList::CreatePage(int, int kind, vqJson*) {
    CHWUserListView* page = CHWUserListView::create();
    if (page == nullptr || !page->InitPage(mainSize, hwRecord, kind))
        return nullptr;
    page->setPosition(mainPosition);
    return page;
}
