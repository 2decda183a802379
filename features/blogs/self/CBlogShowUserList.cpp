/*
 * Shows the people a user follows or is followed by as a paged list on a screen of its own. Open
 * hands the user id over through a global parameter, which init reads back while the screen is
 * being created; the first onEnter then asks for page one. Each good reply goes through
 * OnPageReply to AddUsers, which turns the items into cells, and scrolling to the end asks for the
 * next page until a reply brings no people. A single loading flag keeps one page request out at a
 * time, and pages moves on only after a good reply.
 */
#include "features/blogs/self/CBlogShowUserList.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/blogs/self/CBlogUserInfo.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr const char* kFollowsParam = "InterestUserID";
constexpr const char* kFansParam = "FansUserID";
constexpr const char* kCurListView = "curlistview";

// The parameter's pointer value is the number itself and is never dereferenced; an unset name is
// expected to read as 0.
int IntParam(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

int OwnUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

}  // namespace

CBlogShowUserList* CBlogShowUserList::create() {
    auto* screen = new (std::nothrow) CBlogShowUserList();
    if (!screen)
        return nullptr;
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool CBlogShowUserList::Open(int userId, bool follows) {
    const char* name = follows ? kFollowsParam : kFansParam;
    SetGlobalParam(name, reinterpret_cast<void*>(static_cast<intptr_t>(userId)));
    CBlogShowUserList* screen = create();
    // Both names go as soon as init has read them, also when creation failed: a follows id left
    // behind would win over the fans id of the next call.
    RemoveGlobalParam(kFollowsParam);
    RemoveGlobalParam(kFansParam);
    CCScene* scene = screen ? CCScene::create() : nullptr;
    if (!scene)
        return false;
    scene->addChild(screen);
    scene->setUserObject(screen);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

CBlogShowUserList::~CBlogShowUserList() {
    vqApp::CancelRequestsOf(this);
    // Another screen of this kind may have put its own list there since, so the entry is removed
    // only while it still names this one.
    if (GetGlobalParam(kCurListView) == list)
        RemoveGlobalParam(kCurListView);
}

bool CBlogShowUserList::init() {
    follows_user = IntParam(kFollowsParam);
    // Follows win when both parameters are set, so at most one of the two ids is non-zero and the
    // rest of the class can test follows_user alone.
    fans_user = follows_user != 0 ? 0 : IntParam(kFansParam);
    if (GetListedUserId() == 0 || !CCommonScene::init())
        return false;
    SetTitle(follows_user != 0 ? "@blog_u_title_interest" : "@blog_u_title_fans");
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(ccc3(255, 255, 255));
        root->setBackGroundColorOpacity(255);
    }
    list = CListView::create();
    if (!list || !list->InitWithViewSize(mainSize, CListView::kDirectionVertical, 0))
        return false;
    list->setPosition(mainPosition);
    list->SetHandler(this, event_selector(CBlogShowUserList::OnListEvent), nullptr);
    list->EnableShowPrev(false);
    addChild(list, kListZOrder);
    return true;
}

void CBlogShowUserList::onEnter() {
    // Set on every entry, not just the first, so that coming back from a screen above names this
    // list again.
    SetGlobalParam(kCurListView, list);
    CCommonScene::onEnter();
    if (!entered) {
        entered = true;
        LoadPage(true);
    }
}

void CBlogShowUserList::LoadPage(bool reset) {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (loading || !client)
        return;
    list->StopBounce();
    if (reset)
        pages = 0;
    vqHttpParams form;
    form.addInt("user_id", GetListedUserId());
    // Pages count from 1 on the wire: with two pages loaded the request asks for page 3, after a
    // reset for page 1.
    form.addInt("page_index", pages + 1);
    form.addInt("page_size", kPageSize);
    // The reset flag travels as the request's user data. A request the client refuses leaves
    // loading false, so the next scroll can try again.
    loading = client->PostForm(follows_user != 0 ? kFollowsPath : kFansPath, this,
                               httpresponse_selector(CBlogShowUserList::OnPageReply),
                               reinterpret_cast<void*>(static_cast<intptr_t>(reset)), true, &form);
    if (loading)
        GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccWHITE, ccBLACK);
}

void CBlogShowUserList::OnPageReply(int status, vqHttpResponse* response, void* userData) {
    loading = false;
    GetDialogServices().HideWaitingBox();
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    // A failed reply leaves pages and the cells as they were, so the next attempt asks for the
    // same page.
    if (!reply)
        return;
    // Old cells are dropped only now that a good first page is here, and the header with the total
    // is added ahead of the people.
    if (userData) {
        list->RemoveAllCells();
        cells.clear();
        AddHeader(std::max(0, reply->getInt("total", 0)));
    }
    const bool any = AddUsers(reply);
    // The page counts even if all its people were already listed; only an empty or absent "data"
    // array stops further loading.
    ++pages;
    list->EnableShowNext(any);
}

void CBlogShowUserList::AddHeader(int total) {
    const float s = GetScreenStateServices().GetDesignScale();
    std::string text;
    FormatRscString(&text, follows_user != 0 ? "@blog_u_interest_cnt" : "@blog_u_fans_cnt", total);
    CLCText* header = CLCText::create();
    if (header) {
        header->InitText(text.c_str(), 35 * s, 0, ccc3(33, 33, 33), list->getContentSize().width);
        header->Build();
        list->AddNode(header);
    }
    if (CLCEmpty* band = CLCEmpty::CreateSeparator(20 * s, ccc3(240, 240, 240))) {
        band->Build();
        list->AddNode(band);
    }
}

bool CBlogShowUserList::AddUsers(vqJson* reply) {
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data || data->empty())
        return false;
    const bool wasEmpty = cells.empty();
    const bool own = GetListedUserId() == OwnUserId();
    const float width = list->getContentSize().width;
    for (size_t i = 0; i < std::min(data->size(), kMaxPerReply); ++i) {
        vqJsonNode* node = (*data)[i];
        CBlogUserInfo* cell = node && node->kind == vqJsonNode::kObject ? CBlogUserInfo::create() : nullptr;
        if (!cell)
            continue;
        // These must be set before ParseJson, which derives the follow state from follows_list,
        // and before Build, which needs the width and own_list.
        cell->own_list = own;
        cell->follows_list = follows_user != 0;
        cell->layoutWidth = width;
        if (!cell->ParseJson(node->value.object))
            continue;
        // The server's list can shift between two page requests and repeat a person; the check
        // also catches a repeat within one reply, as cells grows inside the loop.
        const bool listed = std::any_of(cells.begin(), cells.end(),
                                        [&](CBlogUserInfo* other) { return other->opp_user_id == cell->opp_user_id; });
        if (listed)
            continue;
        cell->Build();
        list->AddNode(cell);
        cells.append(cell);
    }
    if (wasEmpty)
        list->ScrollToBeginning(false);
    list->Relayout(0);
    return true;
}

bool CBlogShowUserList::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id == CListView::kShowNext) {
        LoadPage(false);
        return true;
    }
    if (id != CListView::kRowTapped)
        return false;
    auto* cell = dynamic_cast<CBlogUserInfo*>(static_cast<CCNode*>(p1));
    const auto* location = static_cast<const CCPoint*>(p2);
    // The list reports one tap for the whole row, so the point decides between following and
    // opening the person's page.
    if (cell && location && cell->HitsFollowIcon(*location))
        cell->OnFollowIconTouched(cell, kTouchNodeTapped);
    else if (cell)
        cell->OnItemTouch(cell, kTouchNodeTapped);
    return true;
}
