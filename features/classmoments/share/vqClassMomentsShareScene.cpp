/*
 * Shows one class moments post on a screen of its own, found by two ids left in the global
 * parameters. init reads the ids, loads the layout and takes the panel templates out of the list;
 * the first onEnter then sends the request. onContentReply passes the post to showPost, which
 * turns it into an item owned by the screen, sets the title and adds one cell whose body comes
 * from pickTemplate. The back button, the answer to the missing-post message and the deletion of
 * the post all end in keyBackClicked, which pops the scene.
 */
#include "features/classmoments/share/vqClassMomentsShareScene.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmoments/vqClassFeedItems.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// init fails unless the list holds all seven. showPost and pickTemplate look the panels up by
// these exact names, so a renamed panel has to change in the layout, here and there together.
constexpr const char* kTemplates[] = {"Panel_two",  "Panel_four", "Panel_time", "Panel_zan",
                                      "Panel_zan2", "Panel_51",   "Panel_85"};
constexpr const char* kNameParam = "_UserNickName_Widget_UserID";
constexpr const char* kImageParam = "_userImage_Widget_UserID";
constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};

// Global parameters are pointer-sized slots, and here the number itself is stored in the pointer.
// A null slot therefore reads as 0, which init refuses as an id.
int NamedValue(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

}  // namespace

// create() runs init, so a missing id, layout or template comes back as null here instead of as an
// empty screen.
CCScene* vqClassMomentsShareScene::scene() {
    vqClassMomentsShareScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

vqClassMomentsShareScene::~vqClassMomentsShareScene() {
    // A reply arriving later would call onContentReply on a destroyed screen, so pending requests
    // are dropped first.
    GetApiServerServices().CancelRequestsOf(this);
    for (auto& [name, panel] : m_templates)
        panel->release();
}

bool vqClassMomentsShareScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_nClassId = NamedValue("ClassMomentsClassID");
    m_nPostId = NamedValue("ClassMomentsContentID");
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_24"));
    // The ids come from links: one that is missing or not a positive number names no post.
    if (m_nClassId <= 0 || m_nPostId <= 0 || m_pList == nullptr || m_pList->listView == nullptr)
        return false;
    if (CLCBase* back = CLCBase::AsControl(FindControl("return")))
        back->event.SetHandler(this, event_selector(vqClassMomentsShareScene::OnBack), nullptr);
    // The title depends on the post's category, so the label stays hidden until showPost knows it.
    if (CCNode* title = FindControl("Label_121"))
        title->setVisible(false);
    for (const char* name : kTemplates) {
        // The templates leave the list so that it holds nothing but the post's cell. The map keeps
        // a reference to each, which the destructor releases, also when init fails halfway.
        if (CLCBase* panel = CLCBase::TakeOut(m_pList->FindByName(name))) {
            panel->setVisible(true);
            m_templates[name] = panel;
        }
    }
    // With every name present, the map lookups by operator[] in showPost find a panel and never
    // insert a null one.
    return m_templates.size() == std::size(kTemplates);
}

void vqClassMomentsShareScene::onEnter() {
    // Read before the base onEnter runs, so nothing done there can alter the answer. Coming back
    // from a scene pushed on top must not fetch the post again and add a second cell.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        requestContent();
}

void vqClassMomentsShareScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqClassMomentsShareScene::OnBack(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

std::string vqClassMomentsShareScene::TitleFor(int category) {
    const char* name = nullptr;
    // Codes above 200 are photo kinds and 101 to 199 growth kinds: 205 gives the photo title, 105
    // the growth title, while 0, 100 and 200 give none.
    if (category == 1 || category > 200)
        name = "@classspace_share_title_photo";
    else if (category == 2)
        name = "@classspace_share_title_video";
    else if (category == 3)
        name = "@classspace_share_title_honor";
    else if (category >= 101 && category <= 199)
        name = "@classspace_share_title_growup";
    // The kind's name alone: "classspace_share_title" already titles the class space's share screen.
    return name ? GetRscString(name, "") : std::string();
}

bool vqClassMomentsShareScene::requestContent() {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (client == nullptr)
        return false;
    vqJson params;
    params.setInt("v1", m_nClassId);
    params.setInt("v2", m_nPostId);
    // The box goes up before the call, and onContentReply takes it down. When the call is refused
    // no reply will come, so the failure path below has to hide it itself.
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    if (client->CallRpc(kSpacePath, "get_content_by_id", &params, this,
                        httpresponse_selector(vqClassMomentsShareScene::onContentReply), nullptr))
        return true;
    GetDialogServices().HideWaitingBox();
    return false;
}

void vqClassMomentsShareScene::onContentReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0);
    // A reply that fails the check leaves the screen open without a post; only a valid reply
    // lacking "v" counts as a post that is gone.
    if (reply == nullptr)
        return;
    vqJson* post = reply->getObject("v", false);
    if (post == nullptr) {
        GetDialogServices().ShowMsgBox(GetMsgString("@msg_classspace_no_exist", ""), nullptr, kMsgBoxOk, this,
                                       msgbox_selector(vqClassMomentsShareScene::OnGoneAnswer));
        return;
    }
    showPost(post);
}

void vqClassMomentsShareScene::OnGoneAnswer(int eventId, int, void*, void*) {
    if (eventId == vqEvents::kClicked)
        keyBackClicked();
}

void vqClassMomentsShareScene::showPost(vqJson* post) {
    m_strInTime = post->getString("in_time", "");
    // The screen keeps ownership of the item and the cell gets a raw pointer to it, so m_item must
    // not be replaced while the cell is in use.
    m_item = vqClassFeed::MakePostItem(post);
    if (!m_item)
        return;
    const int category = m_item->getInt("category", 0);
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Label_121"))) {
        title->SetText(TitleFor(category).c_str());
        title->setVisible(true);
    }
    int type = 0;
    int objectCategory = 0;
    CLCBase* content = pickTemplate(m_item.get(), &type, &objectCategory);
    // A post without an object of a supported type gets its title but no cell.
    if (content == nullptr)
        return;
    vqClassMomentsCellArgs args;
    args.item = m_item.get();
    args.content = content;
    args.templates.toolbar = m_templates["Panel_time"];
    args.templates.comments = m_templates["Panel_51"];
    args.templates.likes = m_templates["Panel_zan"];
    args.templates.more = m_templates["Panel_85"];
    args.list = m_pList->listView;
    args.owner = this;
    args.category = category;
    // The screen is the cell's feed host, which is how a deletion made in the cell reaches
    // OnPostDeleted.
    args.feed = this;
    args.ownPage = true;
    m_pCell = vqClassMomentsCell::create(args);
    if (m_pCell == nullptr)
        return;
    m_pList->listView->AddNode(m_pCell);
    m_pList->listView->Relayout(0);
}

// Picks the body panel by the types of the post's objects and returns a fresh copy, leaving the
// template untouched. The last object of a known type decides: types 1 then 6 give "Panel_four".
// Null when no object has type 1, 2 or 6.
CLCBase* vqClassMomentsShareScene::pickTemplate(vqJson* item, int* type, int* category) const {
    const char* chosen = nullptr;
    std::vector<vqJsonNode*>* objects = item->getArray("object");
    for (vqJsonNode* node : objects ? *objects : std::vector<vqJsonNode*>()) {
        vqJson* object = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        if (object == nullptr)
            continue;
        *type = object->getInt("type", 0);
        *category = object->getInt("category", item->getInt("category", 0));
        if (*type == 1 || *type == 2)
            chosen = "Panel_two";
        else if (*type == 6)
            chosen = "Panel_four";
    }
    auto found = chosen ? m_templates.find(chosen) : m_templates.end();
    if (found == m_templates.end())
        return nullptr;
    const int author = item->getInt("user_id", 0);
    // The author's id is published under both names only while the panel is cloned, and removed
    // right after so that controls created later don't pick it up.
    SetGlobalParam(kNameParam, GlobalParamInt(author));
    SetGlobalParam(kImageParam, GlobalParamInt(author));
    CLCBase* copy = CLCBase::Clone(found->second);
    RemoveGlobalParam(kNameParam);
    RemoveGlobalParam(kImageParam);
    return copy;
}

// The deleted post was the only content, so the screen closes.
void vqClassMomentsShareScene::OnPostDeleted(CCNode*, int) {
    keyBackClicked();
}
