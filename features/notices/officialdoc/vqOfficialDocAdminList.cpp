/*
 * Shows the institutions the user manages and whether each has a document administrator. The first
 * entry reads the ids from the privilege file, asks for the groups of the first bureau if there is
 * one, and then posts all ids to get the administrators. The answer is copied into a member, and
 * both the rows and later clicks read that copy by index. Each accepted request raises the pending
 * count and the waiting display, and its reply handler lowers them. Coming back from an
 * administrator scene repeats only the last request.
 */
#include "features/notices/officialdoc/vqOfficialDocAdminList.h"

#include "app/public/vqAppFolders.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/notices/officialdoc/vqOfficialDocMainScene.h"
#include "features/notices/officialdoc/vqOfficialDocManagerScene.h"
#include "features/notices/officialdoc/vqOfficialDocSceneTools.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <cstdio>
#include <string>

using namespace cocos2d;
using namespace vqOfficialDocSceneTools;

namespace {

// These numbers go out as "type" in the administrator request, so they are part of what the server
// is sent and cannot be renumbered here alone.
enum InstitutionType { kBureau = 1, kSchool = 2, kGroup = 3 };

// Each id becomes an object of its own: type 2 with the ids 5 and 9 appends {type 2, id 5} and
// {type 2, id 9}. An empty list appends nothing.
void AppendInstitutions(vqJson* body, int type, const std::vector<int>& ids) {
    for (int id : ids) {
        auto* element = new vqJson();
        element->setInt("type", type);
        element->setInt("id", id);
        body->appendObjectToArray("", element, true);
    }
}

// The objects of the reply's "data" array, in order; other elements are skipped.
std::vector<vqJson*> DataObjects(vqJson* reply) {
    // FillRows and EntryAt both number entries by this filtered list, so the filter has to stay
    // common to them. For an array of object, number, object, the second object has index 1 in
    // both. A null reply or a "data" that is no array gives an empty list.
    std::vector<vqJson*> objects;
    const vqJsonNode* data = reply ? reply->findNode("data", false) : nullptr;
    if (!data || data->kind != vqJsonNode::kArray || !data->elements)
        return objects;
    for (const vqJsonNode* element : *data->elements)
        if (element->kind == vqJsonNode::kObject)
            objects.push_back(element->getObject());
    return objects;
}

}  // namespace

// When init fails, the release drops the only reference and runs the destructor on a partly built
// screen, which is why the destructor checks the row template for null.
vqOfficialDocAdminList* vqOfficialDocAdminList::create() {
    auto* screen = new vqOfficialDocAdminList();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqOfficialDocAdminList::~vqOfficialDocAdminList() {
    // The client has this screen as the receiver of its replies; cancelling keeps a late reply
    // from reaching a destroyed object.
    if (CVQHttpClient* client = ApiClient())
        client->CancelRequestsOf(this);
    if (rowTemplate)
        rowTemplate->release();
}

bool vqOfficialDocAdminList::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    list = dynamic_cast<CLCListView*>(FindControl("ListView_24"));
    // The row of the layout is taken out to serve as the pattern that FillRows clones. It is
    // stored before the check below, so the destructor also releases it when another control is
    // missing.
    rowTemplate = CLCBase::TakeOut(CLCBase::AsControl(FindControl("Button_61")));
    if (!back || !list || !list->listView || !rowTemplate)
        return false;
    back->event.SetHandler(this, event_selector(vqOfficialDocAdminList::OnBackButton), nullptr);
    // The title is optional, unlike the controls checked above: a layout without it still loads.
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_2")))
        title->SetText(GetRscString("@officialdoc_admin_title", ""));
    for (const char* unused : {"Button_32", "Panel_12"})
        if (CCNode* node = FindControl(unused))
            node->removeFromParent();
    return true;
}

// Later entries reuse the bureau, school and group ids collected on the first one, so only the
// administrator state is refreshed.
void vqOfficialDocAdminList::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Back from an administrator scene only the administrators are asked again.
    if (first)
        LoadAll();
    else
        RequestAdmins();
}

// The groups have to come first because the administrator request lists their ids. Without a
// bureau there is nothing to ask groups for, and that step is skipped.
void vqOfficialDocAdminList::LoadAll() {
    ReadPrivileges();
    if (bureauIds.empty())
        RequestAdmins();
    else
        RequestGroups();
}

// The lists are emptied before anything can fail, so an absent file or section leaves no old ids
// behind. Group ids are not in this file; OnGroupsReply fills them.
void vqOfficialDocAdminList::ReadPrivileges() {
    bureauIds.clear();
    schoolIds.clear();
    groupIds.clear();
    const std::string folder = vqApp::GetUserShareDir();
    vqJson privileges;
    if (folder.empty() ||
        !privileges.loadFromFile((folder + "/" + vqOfficialDocMainScene::kPrivilegeFile).c_str()))
        return;
    vqJson* admins = privileges.getObjectPath("data", "admins", false);
    if (!admins)
        return;
    admins->getIntVector("bureaus", &bureauIds);
    admins->getIntVector("schools", &schoolIds);
}

// Needs at least one bureau id, as front() on an empty vector is undefined; LoadAll checks this.
void vqOfficialDocAdminList::RequestGroups() {
    CVQHttpClient* client = ApiClient();
    // The path has 60 fixed characters and a 32-bit id takes at most 11, so the result fits with
    // room to spare.
    char path[128];
    std::snprintf(path, sizeof path, kGroupsPath, bureauIds.front());
    if (!client ||
        !client->Request(path, this, httpresponse_selector(vqOfficialDocAdminList::OnGroupsReply), nullptr))
        return;
    // Raised only after the client has accepted the request, so that each increment is matched by
    // one reply.
    ++pending;
    ShowWaiting();
}

void vqOfficialDocAdminList::OnGroupsReply(int status, vqHttpResponse* response, void*) {
    --pending;
    HideWaiting();
    vqJson* answer = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = answer ? answer->getObject("data", false) : nullptr;
    // A reply without "data" ends the loading here, while one that merely lacks "group_infos" goes
    // on to the administrators with no groups.
    if (!data)
        return;
    const vqJsonNode* groups = data->findNode("group_infos", false);
    if (groups && groups->kind == vqJsonNode::kArray && groups->elements)
        for (const vqJsonNode* element : *groups->elements)
            if (vqJson* group = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr)
                if (const int id = group->getInt("group_id", 0); id > 0)
                    groupIds.push_back(id);
    RequestAdmins();
}

// Runs after the groups reply, directly when there is no bureau, and on each return to the screen.
// With no ids at all it still posts an empty array.
void vqOfficialDocAdminList::RequestAdmins() {
    CVQHttpClient* client = ApiClient();
    vqJson body;
    body.setEmptyArray("");
    AppendInstitutions(&body, kBureau, bureauIds);
    AppendInstitutions(&body, kGroup, groupIds);
    AppendInstitutions(&body, kSchool, schoolIds);
    if (!client || !client->RequestJsonBody(kAdminsPath, this,
                                            httpresponse_selector(vqOfficialDocAdminList::OnAdminsReply),
                                            nullptr, true, &body))
        return;
    ++pending;
    ShowWaiting();
}

void vqOfficialDocAdminList::OnAdminsReply(int status, vqHttpResponse* response, void*) {
    --pending;
    HideWaiting();
    vqJson* answer = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!answer)
        return;
    // The copy is kept because row clicks read it long after this callback has ended. A failed
    // reply returns before this point, so the old rows and the old copy stay together.
    reply.reset(answer->clone());
    FillRows();
}

void vqOfficialDocAdminList::FillRows() {
    CListView* rows = list->listView;
    rows->RemoveAllCells();
    const std::vector<vqJson*> entries = DataObjects(reply.get());
    for (size_t i = 0; i < entries.size(); ++i) {
        CLCBase* row = CLCBase::Clone(rowTemplate);
        if (!row)
            continue;
        if (auto* name = dynamic_cast<CLCText*>(row->FindByName("Label_85")))
            name->SetNickName(entries[i]->getInt("id", 0), true, "%s");
        // An administrator counts as set from user id 1 upward; a missing "user_id" reads as 0 and
        // shows the not-set text.
        if (auto* state = dynamic_cast<CLCText*>(row->FindByName("Label_27_1")))
            state->SetText(GetRscString(
                entries[i]->getInt("user_id", 0) >= 1 ? "@officialdoc_admin_set" : "@officialdoc_admin_noset",
                ""));
        // The row carries the index of its entry, not its position in the list. If the clone for
        // entry 1 of three fails, the second visible row still carries 2 and opens the right
        // institution.
        row->event.SetHandler(this, event_selector(vqOfficialDocAdminList::OnRowClicked),
                              AsData(static_cast<int>(i)));
        rows->AddNode(row);
    }
    rows->EnableShowNext(false);
    rows->EnableShowPrev(false);
    rows->Reload();
    rows->ScrollToBeginning(false);
}

// Valid indexes run from 0 to the entry count less one: with three entries, 3 and -1 both give
// null.
vqJson* vqOfficialDocAdminList::EntryAt(int index) const {
    const std::vector<vqJson*> entries = DataObjects(reply.get());
    return index >= 0 && index < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(index)]
                                                                  : nullptr;
}

// The pushed scene covers this one; when it is popped, onEnter asks for the administrators again,
// so a change made there shows up in the rows.
bool vqOfficialDocAdminList::OpenRow(int index) {
    vqJson* entry = EntryAt(index);
    CCScene* manager = entry ? vqOfficialDocManagerScene::scene(entry) : nullptr;
    if (!manager)
        return false;
    CCDirector::sharedDirector()->pushScene(manager);
    return true;
}

bool vqOfficialDocAdminList::OnRowClicked(int id, void*, void*, void* index) {
    if (id != vqEvents::kClicked)
        return false;
    // The result is ignored: the click counts as handled even when no scene could be opened.
    OpenRow(AsInt(index));
    return true;
}

void vqOfficialDocAdminList::keyBackClicked() {
    OnBackButton(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

// Requests may still be pending when the scene is popped; the destructor cancels them.
bool vqOfficialDocAdminList::OnBackButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CCDirector::sharedDirector()->popScene();
    return true;
}
