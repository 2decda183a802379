// The teacher's homework view's more menu: full screen, the sender's page and lists, the school's and the
// class's lists and the class's wrong-question statistics.

#include "features/homework_v1/teacher/CHomeWorkShow.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework_v1/public/CHWWrongExtraInfo.h"
#include "features/homework_v1/records/CSHWInfo.h"
#include "features/homework_v1/scenes/CHomeWorkListScene.h"
#include "features/homework_v1/teacher/HWFullScreenSetting.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/popups/CLabelSelect.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kMenuColour = {255, 255, 255};
constexpr int kClassArea = 5;

// Global parameters that narrow the homework list. They outlive the screen that set them, so a
// leftover one would narrow the next list as well.
const char* const kFilters[] = {"special_area_id", "special_school_id", "special_class_id", "special_user_id",
                                "special_item_id"};

void ClearFilters() {
    for (const char* name : kFilters)
        RemoveGlobalParam(name);
}

// Makes the list scene with the filters set, clears them and pushes it.
void PushHomeworkList() {
    // The callers here filter by user, school or class, so an item filter left from elsewhere must
    // not reach the new list.
    RemoveGlobalParam("special_item_id");
    CCScene* list = CHomeWorkListScene::scene();
    // The filters have done their work once the scene is made, and are cleared even when that
    // failed.
    ClearFilters();
    if (list != nullptr)
        CCDirector::sharedDirector()->pushScene(list);
}

}  // namespace

// The order is part of the contract: OnMenuResult() translates a label's position back through
// this same list. A user with a power zone viewing a single class gets six entries, full screen
// first and the wrong-question statistics last.
std::vector<CHomeWorkShow::MenuEntry> CHomeWorkShow::MenuEntries() const {
    std::vector<MenuEntry> entries;
    const bool filling = GetPlatformInterface().IsViewFillingWorkArea();
    entries.push_back({kMenuFullScreen, filling ? "@g_cancel_fullscreen" : "@g_enter_fullscreen"});
    const int powerZone = GetSessionDataServices().GetFirstPowerZone(kAppId, false);
    // Below zero means that no power zone was found. Such a user gets the full screen entry alone,
    // or with it the class and teacher lists when the notice permission is exactly 3.
    if (powerZone < 0) {
        if (GetSessionDataServices().GetPermissionValue("notice_mgr", "send_notice") == 3) {
            entries.push_back({kMenuClassList, "@hw_class_hw"});
            entries.push_back({kMenuTeacherList, "@hw_teacher_list"});
        }
        return entries;
    }
    entries.push_back({kMenuSenderInfo, "@hw_show_info"});
    entries.push_back({kMenuTeacherList, "@hw_teacher_list"});
    entries.push_back({kMenuSchoolList, "@hw_school_list"});
    // Both class entries need one definite class, so a view covering several classes does not
    // offer them here.
    if (SingleClassId() != 0) {
        entries.push_back({kMenuClassList, "@hw_class_hw"});
        entries.push_back({kMenuClassWrongStat, "@hw_class_wrongstat"});
    }
    return entries;
}

void CHomeWorkShow::OnMoreButton(CCObject* sender, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    CLabelSelect* menu = CLabelSelect::create();
    if (menu == nullptr)
        return;
    for (const MenuEntry& entry : MenuEntries())
        menu->AddLabel(GetRscString(entry.text, ""), entry.id);
    menu->SetHandlerRetained(this, event_selector(CHomeWorkShow::OnMenuResult), menu);
    auto* anchor = dynamic_cast<CCNode*>(sender);
    menu->Show(anchor ? anchor : this, kMenuColour, 255);
}

// The popup reports a position, not an id. The entries are computed again and the position is
// checked against them: for a user with a power zone, position 1 is the sender's page.
bool CHomeWorkShow::OnMenuResult(int id, void* p1, void*, void*) {
    if (id != CNodeSelect::kChosen || p1 == nullptr)
        return true;
    const int index = static_cast<CLabelSelect*>(p1)->GetSelectedIndex();
    const std::vector<MenuEntry> entries = MenuEntries();
    if (index >= 0 && static_cast<size_t>(index) < entries.size())
        OnMenuSelected(entries[static_cast<size_t>(index)].id);
    return true;
}

void CHomeWorkShow::OnMenuSelected(int id) {
    switch (id) {
        case kMenuSenderInfo:
            GetPersonInfoServices().OpenPersonInfo(record->owner);
            break;
        case kMenuTeacherList:
            ClearFilters();
            // Without a valid owner no user filter is set, and the list opens unfiltered.
            if (record->owner > 0)
                SetGlobalParam("special_user_id", GlobalParamInt(record->owner));
            PushHomeworkList();
            break;
        case kMenuSchoolList: {
            const std::string url = "/rest/userinfo/query_user_area_prop.ashx?uid=" + std::to_string(record->owner);
            // The record offers no school here, so the owner's area is asked for first. The flag
            // tells OnUserAreaReply() to open the list, and it stays false when the request could
            // not be sent.
            schoolListAsked = Send(url, httpresponse_selector(CHomeWorkShow::OnUserAreaReply), nullptr);
            break;
        }
        case kMenuFullScreen:
            ToggleFullScreen();
            break;
        case kMenuClassWrongStat:
            OpenWrongStats();
            break;
        case kMenuClassList:
            // Asked again at the time of the tap, because the entry can be present without a
            // single class; then nothing opens.
            if (const int single = SingleClassId(); single != 0) {
                ClearFilters();
                SetGlobalParam("special_class_id", GlobalParamInt(single));
                PushHomeworkList();
            }
            break;
        default:
            // A negative id stands for a user: -305 opens the homework list of user 305. The
            // menu's own entries are all positive, so the two cannot collide.
            if (id < 0) {
                ClearFilters();
                SetGlobalParam("special_user_id", GlobalParamInt(-id));
                PushHomeworkList();
            }
            break;
    }
}

void CHomeWorkShow::OpenWrongStats() {
    const int single = SingleClassId();
    if (single == 0)
        return;
    bool stale = false;
    // The context lives on the stack and is published by address, so the parameter must be removed
    // before this method returns. It is valid only while the scene is being made.
    CHWWrongExtraInfo context(single, kClassArea, GetNameServices().GetDisplayName(single, true, true, &stale), false,
                              record->owner);
    SetGlobalParam("HWExtraInfo", &context);
    CCScene* books = CHomeWorkListScene::scene();
    RemoveGlobalParam("HWExtraInfo");
    if (books != nullptr)
        CCDirector::sharedDirector()->pushScene(books);
}

// Stores the opposite of the present state, then makes the view anew from the same record and puts
// it in place of this one. If that fails, the old view stays, but the setting has already changed.
void CHomeWorkShow::ToggleFullScreen() {
    HWFullScreenSetting::Store(!GetPlatformInterface().IsViewFillingWorkArea());
    SetGlobalParam("HomeWorkInfo", record);
    CCScene* again = CHomeWorkShow::scene();
    RemoveGlobalParam("HomeWorkInfo");
    if (again != nullptr)
        CCDirector::sharedDirector()->replaceScene(again);
}

void CHomeWorkShow::OnUserAreaReply(int status, vqHttpResponse* response, void*) {
    // Taken and cleared before the reply is checked, so that a failed request cannot make a later
    // reply open the school list.
    const bool schoolList = schoolListAsked;
    schoolListAsked = false;
    vqJson* reply = CheckHttpResult(status, response, 0, this, nullptr, true, 0);
    if (reply == nullptr)
        return;
    GetDialogServices().HideWaitingBox();
    vqJson* area = reply->getObject("area_prop", false);
    if (area == nullptr)
        return;
    const int school = area->getInt("school_id", 0);
    // Without a school id a school list request also falls through to the text below, and the
    // owner's area is shown instead.
    if (schoolList && school > 0) {
        ClearFilters();
        SetGlobalParam("special_school_id", GlobalParamInt(school));
        PushHomeworkList();
        return;
    }
    std::string text;
    // Areas that are not known are skipped, and the space is added only between names. With the
    // city unknown the text is the province, one space and the county.
    for (const char* key : {"province_id", "city_id", "county_id"})
        if (CAreaInfo* known = GetSessionDataServices().GetArea(area->getInt(key, 0))) {
            if (!text.empty())
                text += " ";
            text += known->m_strName;
        }
    if (school > 0) {
        bool stale = false;
        const std::string name = GetNameServices().GetDisplayName(school, true, false, &stale);
        // The name at hand is used for this message. The fetch has no callback, so it can only
        // help a later lookup.
        if (stale)
            GetNameServices().FetchIdInfo(school, true, nullptr, nullptr, nullptr);
        if (!name.empty())
            text += (text.empty() ? "" : " ") + name;
    }
    if (text.empty())
        return;
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, 0x4000, nullptr, nullptr);
}
