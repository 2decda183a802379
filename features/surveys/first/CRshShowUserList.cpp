/*
 * Shows which members of a zone or class have submitted a survey and which have not. The first
 * entry posts one list request; its reply becomes retained member records, drawn as up to two
 * clickable name lists, submitted members first. The sign of a row's value carries its group from
 * drawing to tapping: a positive value opens the respondent browser on that user, a negative one
 * asks for the person page. The browser gets its input through global parameters that are set just
 * before its scene is built and removed right after.
 */
#include "features/surveys/first/CRshShowUserList.h"

#include "app/public/vqAppEntry.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/first/CResearchBaseInfo.h"
#include "features/surveys/first/CRshCond.h"
#include "features/surveys/first/CRshShowUser.h"
#include "features/surveys/first/CRshStatistics.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <cstdint>
#include <new>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kGrey = {128, 128, 128};

}  // namespace

// The object comes back autoreleased, so whoever keeps it past the current pool has to retain it,
// as OnMembersReply does.
CRshZoneUserInfo* CRshZoneUserInfo::create() {
    auto* info = new (std::nothrow) CRshZoneUserInfo();
    if (info)
        info->autorelease();
    return info;
}

CRshShowUserList* CRshShowUserList::create() {
    auto* screen = new (std::nothrow) CRshShowUserList();
    // Until autorelease is called nobody else owns the screen, so a failed init can delete it
    // directly.
    if (!screen || !screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CRshShowUserList::scene() {
    return SceneHolding(create());
}

// Balances the one retain per record in OnMembersReply and the one on the array in init. The array
// is still null when init failed early, hence the null-tolerant macro.
CRshShowUserList::~CRshShowUserList() {
    for (CRshZoneUserInfo* member : members)
        member->release();
    CC_SAFE_RELEASE(respondents);
}

bool CRshShowUserList::init() {
    if (!TakeParams() || !CCommonScene::init())
        return false;
    respondents = CCArray::create();
    respondents->retain();
    SetTitle(GetRscString("@labeltxt_research_title", ""));
    return InitList(true);
}

void CRshShowUserList::OnFirstEnter() {
    CVQHttpClient* client = Client();
    // With neither a zone nor a class there is no group to list, and the screen stays without a
    // request.
    if (!client || (condition->zoneId == 0 && condition->classId == 0))
        return;
    vqHttpParams form;
    form.add("survey_id", record->surveyId.c_str());
    condition->AddRequestFields(&form, "select_cond");
    form.addInt("page_size", kPageSize);
    form.addInt("sn_no", condition->snNo);
    form.addInt("submit_tag", -1);
    ShowWaiting();
    // When the post is refused, the reply handler that normally hides the waiting box has no reply
    // to handle, so it is hidden here.
    if (!client->PostForm(CRshShowUser::kListPath, this,
                          httpresponse_selector(CRshShowUserList::OnMembersReply), nullptr, true, &form))
        GetDialogServices().HideWaitingBox();
}

void CRshShowUserList::OnMembersReply(int status, vqHttpResponse* response, void*) {
    // A 200 without a JSON body is treated like a "no data" reply. Both are caught before
    // CheckHttpResult so that they end in this screen's own message.
    if ((status == 200 && (!response || !response->getJson())) || IsNoData(status, response)) {
        GetDialogServices().HideWaitingBox();
        ShowMessage("@msg_research_view_nonext");
        return;
    }
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    GetDialogServices().HideWaitingBox();
    if (!reply)
        return;
    int submitted = 0;
    for (vqJson* entry : CRshStatistics::Objects(reply, "users")) {
        const int user = entry->getInt("user_id", 0);
        // Entries without a user id are dropped. Id 0 could not carry a group in its sign later
        // on.
        if (user == 0)
            continue;
        CRshZoneUserInfo* member = CRshZoneUserInfo::create();
        member->retain();
        member->userId = user;
        // The time itself is not kept: any submit time other than 0 means submitted. Entries with
        // times 0, 5 and 9 give two submitted members and leave one for the second list.
        member->submitted = entry->getInt64("submit_time", 0) != 0;
        submitted += member->submitted ? 1 : 0;
        members.push_back(member);
    }
    if (members.empty()) {
        ShowMessage("@msg_research_view_nonext");
        return;
    }
    ShowMembers(submitted);
}

void CRshShowUserList::ShowMembers(int submittedCount) {
    ClearList();
    // The zone wins over the class. Zone 0 with class 12 gives the title code "#(G12)".
    const int zone = condition->zoneId != 0 ? condition->zoneId : condition->classId;
    CLCTitle* title = CLCTitle::create();
    title->SetTitle("", list->getViewSize().width);
    title->SetNameCodedText(("#(G" + std::to_string(zone) + ")").c_str());
    Append(title);
    // Works only because submittedCount was counted over the same entries that went into
    // `members`: 30 members with 18 submitted leave 12 others.
    const int others = static_cast<int>(members.size()) - submittedCount;
    if (submittedCount > 0)
        AddMemberList(true, submittedCount);
    if (others > 0) {
        // The spacer separates two lists, so it is left out when the second list is the only one.
        if (submittedCount > 0)
            AppendSpacer(kWhite);
        AddMemberList(false, others);
    }
    FinishList(true);
}

// Walks through all members and keeps those of the wanted group. The count is used for the caption
// alone, so it has to match what the loop will add.
void CRshShowUserList::AddMemberList(bool submitted, int count) {
    CLCClickList* names = CLCClickList::create();
    names->Init(TextSize(), list->getViewSize().width);
    std::string caption;
    FormatMsgString(&caption, "%s: %d", GetRscString(submitted ? "@hw_stu_submit" : "@hw_stu_unsubmit", ""),
                    count);
    names->SetCaption(caption.c_str(), false, TextSize(), kGrey);
    auto& nameServices = GetNameServices();
    for (CRshZoneUserInfo* member : members) {
        if (member->submitted != submitted)
            continue;
        // The id is stored in the pointer value itself, with nothing allocated: user 57 becomes 57
        // when submitted and -57 when not. OnMemberTapped relies on this sign, and so on ids being
        // positive.
        const intptr_t value = submitted ? member->userId : -member->userId;
        names->AddItem("", nameServices.GetDisplayName(member->userId, false, true, nullptr).c_str(), 1,
                       reinterpret_cast<void*>(value));
    }
    // The list passes itself as user data, which tells the shared handler which of the two lists
    // was tapped.
    names->event.SetHandler(this, event_selector(CRshShowUserList::OnMemberTapped), names);
    Append(names);
}

bool CRshShowUserList::OnMemberTapped(int id, void* p1, void*, void* userData) {
    auto* names = static_cast<CLCClickList*>(userData);
    if (id != CLCClickList::kEventRowTapped || !names)
        return false;
    // The row index arrives packed in p1, and the row's value is unpacked the same way. Going
    // through intptr_t keeps the casts valid where pointers are wider than int.
    const auto value = static_cast<int>(
        reinterpret_cast<intptr_t>(names->GetItemData(static_cast<int>(reinterpret_cast<intptr_t>(p1)))));
    if (value < 0) {
        if (!GetPersonInfoServices().OpenPersonInfo(-value))
            vqAppEntryFactories::TellNotInThisVersion(GetRscString("@labeltxt_research_title", ""));
        return true;
    }
    if (value == 0)
        return true;
    // The array is handed to each browser opened from here, so it is emptied first; otherwise the
    // respondents of an earlier visit would still be in it.
    respondents->removeAllObjects();
    // The browser gets its own copy, so the changes below leave this screen's condition as it was.
    CRshCond* local = CRshCond::create();
    local->CopyFrom(condition);
    local->snNo = 0;
    local->users = respondents;
    local->index = 0;
    local->seekUser = value;
    SetGlobalParam("ResearchInfo", record);
    SetGlobalParam("RshCond", local);
    CCScene* next = CRshShowUser::scene();
    RemoveGlobalParam("RshCond");
    RemoveGlobalParam("ResearchInfo");
    // A scene that could not be built is null; the user then stays on this list.
    if (next)
        CCDirector::sharedDirector()->pushScene(next);
    return true;
}
