/*
 * Shows one timetable as an editable grid and sends the edited lessons to the server. SceneFor
 * hands the parameters to init through a named global, onEnter builds the grid from them, and Save
 * turns the grid's lessons into JSON and posts them. OnSaveReply then either colours the clashing
 * cells or writes the lessons to the cache file and shows a notice, whose closing leaves the
 * screen. Editing and saving both wait until the grid holds the server's copy.
 */
#include "features/classtools/public/CScheduleEdit.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classtools/schedule/CScheduleRemoteCalls.h"
#include "features/classtools/public/CScheduleView.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"

#include <memory>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kNoticeGround = {3, 157, 149};
constexpr int kEditDays = 5;
constexpr int kEditSections = 7;
constexpr float kToastSeconds = 4;

}  // namespace

CScheduleEdit* CScheduleEdit::create() {
    auto* screen = new CScheduleEdit();
    // The object is not in the autorelease pool yet, so a failed init deletes it directly; doing
    // both would release it twice.
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The global points at the caller's own object, so it is set just for the length of create() and
// removed even when that fails. init reads the object and copies its fields, which is why the
// const_cast changes nothing and the caller's parameter may be a local.
CCScene* CScheduleEdit::SceneFor(const CScheduleParamInfo& param) {
    SetGlobalParam(CScheduleParamInfo::kParamName, const_cast<CScheduleParamInfo*>(&param));
    CScheduleEdit* screen = create();
    RemoveGlobalParam(CScheduleParamInfo::kParamName);
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    holder->setUserData(screen);
    return holder;
}

bool CScheduleEdit::init() {
    // Added before the base init, so that the list already holds the button when the base class
    // sets itself up.
    buttonOrder.push_back(kOk);
    if (!CCommonScene::init())
        return false;
    const auto* given = static_cast<const CScheduleParamInfo*>(GetGlobalParam(CScheduleParamInfo::kParamName));
    if (!given)
        return false;
    param.classId = given->classId;
    param.teacherId = given->teacherId;
    param.showClassName = given->showClassName;
    param.showTeacherName = given->showTeacherName;
    bool stale = false;
    // The class id decides the kind: class 12 with teacher 0 looks up a group's name, class 0 with
    // teacher 34 a person's.
    const bool ofClass = param.classId != 0;
    const int id = ofClass ? param.classId : param.teacherId;
    std::string title = GetNameServices().GetDisplayName(id, ofClass, true, &stale);
    // The name known so far becomes the title at once. The fetch has no callback, so a name that
    // arrives later does not change this title.
    if (stale || title.empty())
        GetNameServices().FetchIdInfo(id, ofClass, nullptr, nullptr, nullptr);
    SetTitle(title.c_str());
    return true;
}

void CScheduleEdit::onEnter() {
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    // Later entries keep the grid as the teacher left it: in edit mode, with its unsaved edits.
    if (!first)
        return;
    view = CScheduleView::create();
    view->setContentSize(mainSize);
    view->setPosition(mainPosition);
    // Keeps Build from resetting days and rows to the view's defaults. It is set together with the
    // counts before LoadFromParam, which may build the grid at once from the cache.
    view->fixedLayout = true;
    view->dayCount = kEditDays;
    view->sectionCount = kEditSections;
    view->hasMorningRow = view->hasEveningRow = false;
    view->editMode = true;
    // The grid asks this on a tap in edit mode, before it opens the cell's menu.
    view->editAllowed = [this] { return MayEditFromTouch(); };
    addChild(view);
    view->LoadFromParam(param);
    GetDialogServices().ShowAutoClearToast(GetMsgString("@schedule_save_prompt", ""), 2, kToastSeconds, kWhite,
                                           kBlack);
}

// Only the server's copy is edited and saved.
bool CScheduleEdit::MayEdit() {
    if (view && view->HasServerCopy())
        return true;
    ShowNotice(view && view->LoadFailed() ? "@schedule_edit_loadfail" : "@schedule_edit_loading");
    return false;
}

// A box opened while the grid still handles its touch would leave the grid without touches: it opens on
// the next frame.
bool CScheduleEdit::MayEditFromTouch() {
    if (view && view->HasServerCopy())
        return true;
    // The touch is refused now, and MayEdit runs again on the next frame to choose the notice. If
    // the server's copy has arrived by then, no notice appears.
    scheduleOnce(schedule_selector(CScheduleEdit::TellWhyNotLater), 0);
    return false;
}

void CScheduleEdit::TellWhyNotLater(float) {
    MayEdit();
}

void CScheduleEdit::ShowNotice(const char* key) {
    ShowTouchClearMsg(key, kWhite, kNoticeGround, nullptr, nullptr);
}

void CScheduleEdit::OnOkButton(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        Save();
}

bool CScheduleEdit::Save() {
    if (!view || !MayEdit())
        return false;
    // Empty slots have placeholder lessons that do not count, so an untouched blank grid stops
    // here and is not sent.
    if (view->CountLessons() == 0) {
        ShowNotice("@schedule_save_prompt");
        return false;
    }
    vqJson params;
    // The course names are left out for the server; StoreSaved writes them for the cache.
    if (!view->SaveLessons(params, false)) {
        ShowNotice("@schedule_save_fail");
        return false;
    }
    // Without a school record the save goes out with school id 0.
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    if (!CScheduleRemoteCalls::SaveTimetable(params, school ? school->m_nZoneId : 0, param.classId, param.teacherId,
                                             this, httpresponse_selector(CScheduleEdit::OnSaveReply)))
        return false;
    GetDialogServices().ShowWaitingBoxOnRunningScene("", kWhite, kBlack);
    return true;
}

void CScheduleEdit::OnSaveReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    vqJson* v = reply ? reply->getObject("v", false) : nullptr;
    if (!v) {
        ShowNotice("@schedule_save_fail");
        return;
    }
    // A refused save can list the lessons that clash. Their cells are coloured and the grid stays
    // open with its edits, so the teacher can change them and save again.
    if (!v->getBool("is_success", false)) {
        std::vector<vqJsonNode*>* clashes = v->getArray("error_item");
        for (size_t i = 0; clashes && i < clashes->size(); ++i) {
            vqJson* item = (*clashes)[i] ? (*clashes)[i]->getObject() : nullptr;
            CScheduleLessonInfo lesson;
            // ParseJson turns the entry's weekday and section into the grid's own numbering, so
            // the result addresses the cell directly; entries it rejects colour nothing.
            if (item && lesson.ParseJson(*item))
                view->SetCellColor(lesson.day, lesson.section, kClashColour);
        }
        ShowNotice("@schedule_save_fail");
        return;
    }
    StoreSaved();
    ShowSaved();
}

// The server holds the new timetable: a cache that cannot take it is marked stale rather than the save
// reported as failed, so the next load draws the server's copy.
bool CScheduleEdit::StoreSaved() {
    vqJson saved;
    // The names are written this time because a grid drawn from the cache has no other source for
    // them.
    if (view->SaveLessons(saved, true) && CScheduleRemoteCalls::StoreLessons(param.classId, param.teacherId, saved))
        return true;
    CCLog("CScheduleEdit the saved timetable %d_%d could not be cached; the next load asks the server",
          param.classId, param.teacherId);
    CScheduleRemoteCalls::MarkStale(param.classId, param.teacherId);
    return false;
}

void CScheduleEdit::ShowSaved() {
    ShowTouchClearMsg("@schedule_save_success", kWhite, kNoticeGround, this,
                      event_selector(CScheduleEdit::OnSavedClosed));
}

bool CScheduleEdit::OnSavedClosed(int, void*, void*, void*) {
    // Closing the notice acts like a released back button, so leaving after a save takes the same
    // path as leaving by hand.
    OnBackButton(this, ui::TOUCH_EVENT_ENDED);
    return true;
}
