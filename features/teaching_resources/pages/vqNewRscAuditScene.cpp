/*
 * Leads a reviewer to the list of waiting or rejected resources, or to a single resource by its
 * number. Each entry carries its list number as handler data, with 0 for the find entry, and
 * OnEntry goes by that. For a find, the box's text goes through Find to the server, and
 * OnFindReply turns the first element of the answer into a resource, keeps it and fetches its
 * content. A global parameter marks that resource as found this way until the screen is entered
 * again.
 */
#include "features/teaching_resources/pages/vqNewRscAuditScene.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/ccMacros.h"
#include "features/teaching_resources/pages/vqRscListOpener.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CPopEdit.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kWaitingList = 5;
constexpr int kRejectedList = 6;
constexpr int kFindBoxWidthPercent = 80;

// A missing root or name is passed over, so a layout without one of these labels still works.
void Hide(CLCBase* root, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (CLCBase* control = root ? root->FindByName(name) : nullptr)
            control->setVisible(false);
    }
}

// Packs a small number into the pointer that handlers and global parameters carry. It is read back
// through intptr_t and must never be followed.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

vqNewRscAuditScene* vqNewRscAuditScene::create() {
    auto* screen = new vqNewRscAuditScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqNewRscAuditScene::~vqNewRscAuditScene() {
    // Gives back the reference OnFindReply took; it is null if nothing was found.
    CC_SAFE_RELEASE(m_pFound);
}

bool vqNewRscAuditScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* scroll = root->FindByName("ScrollView_10_0");
    auto* waiting = FindChildAs<CLCButton>(root, "Button_61");
    auto* rejected = FindChildAs<CLCButton>(root, "Button_61_0");
    // The screen is of no use without these three, so init fails. The back button and the find
    // entry may be missing.
    if (!scroll || !waiting || !rejected)
        return false;
    if (auto* back = FindChildAs<CLCButton>(root, "Button_back"))
        back->event.SetHandler(this, event_selector(vqNewRscAuditScene::OnReturn), nullptr);
    waiting->event.SetHandler(this, event_selector(vqNewRscAuditScene::OnEntry), AsData(kWaitingList));
    rejected->event.SetHandler(this, event_selector(vqNewRscAuditScene::OnEntry), AsData(kRejectedList));
    Hide(waiting, {"Label_38", "Image_92", "Label_93"});
    Hide(rejected, {"Label_38", "Label_93"});
    // The find entry is a copy of the last list entry one row spacing below it.
    m_pFindEntry = CLCBase::Clone(rejected);
    if (m_pFindEntry) {
        // With the waiting entry at 500 and the rejected one at 400 the spacing is 100, which puts
        // the find entry at 300.
        const float spacing = waiting->getPositionY() - rejected->getPositionY();
        m_pFindEntry->setPositionY(rejected->getPositionY() - spacing);
        Hide(m_pFindEntry, {"Label_38", "Label_93"});
        if (auto* label = FindChildAs<CLCText>(m_pFindEntry, "Label_85"))
            label->SetText(GetRscString("@rsh_problem_find", ""));
        // The copy needs its own data: with the rejected entry's 6 it would open that list instead
        // of the find box.
        m_pFindEntry->event.SetHandler(this, event_selector(vqNewRscAuditScene::OnEntry), AsData(0));
        scroll->addChild(m_pFindEntry);
    }
    // Read once, so the opener has to set the parameter before it makes this screen.
    m_nLimitType = static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("RscLimitType")));
    return true;
}

void vqNewRscAuditScene::onEnter() {
    // Back from a found resource: the next editor made from the lists is no correction.
    RemoveGlobalParam("RscIsFindError");
    CEasyScene::onEnter();
}

bool vqNewRscAuditScene::OnReturn(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqNewRscAuditScene::OnEntry(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // 5 or 6 is passed on as the list to open, together with the limit type.
    const int which = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (which == 0)
        ShowFindBox();
    else
        OpenRscList(m_nLimitType, which);
    return true;
}

void vqNewRscAuditScene::ShowFindBox() {
    CPopEdit* box = CPopEdit::create();
    box->InitInputBox(GetRscString("@rsh_problem_error_num", ""), "", nullptr, kFindBoxWidthPercent, 1);
    box->event.SetHandler(this, event_selector(vqNewRscAuditScene::OnFindEntered), nullptr);
    // The limit is put on the edit after Show has succeeded; a box without an edit gets none.
    if (box->Show() && box->edit)
        box->edit->SetMaxTextCount(kMaxFindChars);
}

// An empty number keeps the box open.
bool vqNewRscAuditScene::OnFindEntered(int id, void* button, void* p2, void*) {
    // The pointer is first taken as a CCObject, so that the dynamic cast can check the type;
    // anything but an edit box gives null and is left unhandled.
    auto* box = dynamic_cast<CPopEdit*>(static_cast<CCObject*>(p2));
    if (id != CPopNode::kButtonEvent || !box)
        return false;
    // Every button other than OK just closes the box.
    if (reinterpret_cast<intptr_t>(button) != CPopNode::kButtonOk) {
        box->Close();
        return true;
    }
    // The box also stays open when there is no client or the post is refused, so the number need
    // not be typed again. Once the request is out it closes without waiting for the reply.
    if (!Find(box->edit ? box->edit->GetText() : box->text))
        return true;
    box->Close();
    return true;
}

// The number goes as typed, without the blanks around it; the server decides whether it names a resource.
bool vqNewRscAuditScene::Find(std::string typed) {
    // Trimmed before the test for empty, so that blanks alone are refused too: " 123 " is sent as
    // "123".
    vq_trim(&typed, true, true);
    vqApiSvr* api = vqApp::GetApiSvr();
    CVQHttpClient* client = api ? api->GetApiSocket() : nullptr;
    if (!client || typed.empty())
        return false;
    // Set before the post, so it holds the last number tried even if the request does not go out.
    m_strTyped = typed;
    vqHttpParams form;
    form.add("template_id", typed.c_str());
    if (!client->PostForm("/rest/hwtemplate/findbyres.ashx", this,
                          httpresponse_selector(vqNewRscAuditScene::OnFindReply), nullptr, true, &form))
        return false;
    // Shown only for an accepted request, as OnFindReply is what hides it.
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    return true;
}

void vqNewRscAuditScene::OnFindReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    // Each step allows for the one before having failed: no valid reply, no data array, an empty
    // one, a null first entry or one that is no object all end in null. Further elements are
    // ignored.
    vqJson* element = data && !data->empty() && (*data)[0] ? (*data)[0]->getObject() : nullptr;
    if (!element)
        return;
    CNewRscInfo* found = CNewRscInfo::create();
    // An element that does not read as a resource opens nothing.
    if (!found->ReadJson(*element, true) || found->template_id <= 0)
        return;
    // Retained before the former result is released, so the member passes from one valid object to
    // the next when a second number is looked up.
    found->retain();
    CC_SAFE_RELEASE(m_pFound);
    m_pFound = found;
    m_pFound->requested_kind = 0;
    m_pFound->select_requested = false;
    // Has to be set before FetchContent, so that it is already there for whatever the fetch opens.
    // If the fetch does not start it is taken back at once; otherwise it stays until onEnter
    // removes it.
    SetGlobalParam("RscIsFindError", AsData(1));
    if (!m_pFound->FetchContent())
        RemoveGlobalParam("RscIsFindError");
}
