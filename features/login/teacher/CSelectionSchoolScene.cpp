/*
 * Asks the server for the schools of the invitation's province, city and county, optionally
 * narrowed by a name, and shows them in a selection list. A reply fills m_schools, which is copied
 * into the list before the list is rebuilt. Choosing a school writes its id into this screen's own
 * copy of the invitation and opens the class choice with it, while skipping hands that copy to the
 * road's end as it stands. Subclasses can change the widgets through GetFamily and the actions
 * through OnNext and OnSkip.
 */
#include "features/login/teacher/CSelectionSchoolScene.h"

#include "app/public/vqApiSvr.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "features/login/teacher/CSelectionClassScene.h"
#include "features/login/teacher/CSelectionScene.h"
#include "features/login/vqSideScene.h"
#include "features/login/teacher/vqTeacherRoad.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

namespace {

constexpr const char* kSchoolsPath = "/rest/zone/getSchZoneRegister.ashx";
constexpr int kButtonPriority = -100;
constexpr int kAllSchools = 99999;
}  // namespace

// The table is built on the first call and shared by all instances. init asks for it through the
// virtual call, so an override decides which layout, list place and buttons are used.
const CSelectionSchoolScene::Family& CSelectionSchoolScene::GetFamily() const {
    static const Family family{
        kLayout,
        "ListView_14",
        {{"return2", kBack}, {"Button_Next", kNext}, {"Button_47", kSearch}, {"Button_Skip_Login", kSkip}}};
    return family;
}

void CSelectionSchoolScene::Open(const CTeacherInviteInfo* invite) {
    OpenStep<CSelectionSchoolScene>(invite);
}

bool CSelectionSchoolScene::init() {
    const Family& family = GetFamily();
    if (!CEasyScene::init() || !LoadLayoutAsControls(family.layout))
        return false;
    if (!vqTeacherRoad::BindButtons(this, family.layout, family.buttons,
                                    event_selector(CSelectionSchoolScene::OnButton)))
        return false;
    // The buttons over the list take their taps first.
    for (const vqTeacherRoad::Button& button : family.buttons)
        if (button.kind == kNext || button.kind == kSearch)
            CLCBase::AsControl(FindControl(button.name))->EnsureTouchPriority(kButtonPriority);
    // The search edit is optional: without it the screen still opens, and SearchSchools sends an
    // empty name.
    if (auto* search = dynamic_cast<CLCEdit*>(FindControl("TextField_shuru")))
        search->event.SetHandler(this, event_selector(CSelectionSchoolScene::OnSearchEdit), nullptr);
    if (!(m_pLayout = PlaceSelectionLayout(this, family.listWidget, this))) {
        CCLog("teacher registration: %s lacks its list", family.layout);
        return false;
    }
    return true;
}

void CSelectionSchoolScene::SearchSchools() {
    auto* edit = dynamic_cast<CLCEdit*>(FindControl("TextField_shuru"));
    vqHttpParams form;
    form.addInt("pid", m_invite.province);
    form.addInt("cid", m_invite.city);
    form.addInt("aid", m_invite.county);
    form.add("sname", edit && edit->GetText() ? edit->GetText() : "");
    // One page of up to 99999 rows asks for the whole list at once; no further page is ever
    // requested.
    form.addInt("pidx", 1);
    form.addInt("psize", kAllSchools);
    CVQHttpClient* client = GetRunningApiClient();
    if (client &&
        client->PostForm(kSchoolsPath, this, httpresponse_selector(CSelectionSchoolScene::OnSchoolsReply),
                         nullptr, true, &form))
        vqTeacherRoad::ShowWaiting();
}

void CSelectionSchoolScene::OnSchoolsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // A failed reply, or one without the array, leaves the displayed rows as they are.
    if (!data)
        return;
    // Rows are appended, which is why OnSearch empties m_schools before it asks again. Elements
    // that are not objects are skipped.
    for (vqJsonNode* element : *data) {
        vqJson* school = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        if (school)
            m_schools.push_back({school->getInt("zone_id", 0), school->getString("zone_name", ""), ""});
    }
    m_pLayout->Items() = m_schools;
    m_pLayout->Rebuild();
}

void CSelectionSchoolScene::OnSearch() {
    m_schools.clear();
    SearchSchools();
}

bool CSelectionSchoolScene::OnSearchEdit(int id, void*, void*, void*) {
    if (id != CRichEdit::kEventEnter)
        return false;
    OnSearch();
    return true;
}

void CSelectionSchoolScene::OnItemSelected(int id, const std::string*, CCNode*) {
    // The id stays in m_invite, so after a return from the class choice OnNext can go on without
    // another tap.
    m_invite.school = id;
    CSelectionClassScene::Open(&m_invite);
}

void CSelectionSchoolScene::OnNext() {
    // 0 means no school. Another id may come from a tap in the list or from the invitation the
    // screen was opened with.
    if (m_invite.school != 0)
        CSelectionClassScene::Open(&m_invite);
    else
        vqTeacherRoad::ShowBox("@msg_reg_teacher_select_school");
}

bool CSelectionSchoolScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    switch (vqTeacherRoad::KindOf(userData)) {
        case kBack:
            vqSideScene::Pop(this);
            break;
        case kNext:
            OnNext();
            break;
        case kSearch:
            OnSearch();
            break;
        case kSkip:
            OnSkip();
            break;
    }
    return true;
}

void CSelectionSchoolScene::OnSkip() {
    vqTeacherRoad::Finish(&m_invite);
}

void CSelectionSchoolScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
