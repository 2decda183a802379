/*
 * Shows a paged list of works and reloads it as the range, type and grade menus change the filter.
 * Setup runs in two stages: init reads the limits, takes the cell template out of the layout and
 * wires the buttons, and the first onEnter builds the menu bar and asks for page one. Menu picks,
 * list pulls and a return after publishing all go through RequestWorks, which allows one request
 * at a time, and OnWorksReply turns the answer into cells. The filter, pageIndex and loading are
 * the state these steps share.
 */
#include "features/talentshow/home/vqNewArtShowScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/talentshow/export/CNewArtShowExport.h"
#include "features/search/public/vqSearchScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CGradeMenubar.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWaitText{255, 255, 255};
constexpr ccColor3B kWaitGround{0, 0, 0};
constexpr int kChildRelation = 201;
constexpr int kClassForm = 201;
constexpr float kSearchGap = 2;
constexpr float kGradeArrowShift = 10;

// The number is carried in the pointer value itself, so a null parameter reads as 0.
int ParamInt(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

template <class T>
T* Named(CCNode* root, const char* name) {
    CLCBase* control = CLCBase::AsControl(root);
    return control ? dynamic_cast<T*>(control->FindByName(name)) : nullptr;
}

}  // namespace

CCScene* vqNewArtShowScene::scene() {
    vqNewArtShowScene* home = create();
    return home ? CEasyScene::SceneHolding(home) : nullptr;
}

vqNewArtShowScene::~vqNewArtShowScene() {
    // The reply handler is a member of this scene, so requests still open must be cancelled before
    // it goes.
    GetApiServerServices().CancelRequestsOf(this);
    CC_SAFE_RELEASE(menuBar);
    CC_SAFE_RELEASE(templateCell);
}

bool vqNewArtShowScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // Comes before SetupButtons and SetupMenus, since both read the limit object without a null
    // check.
    ReadLimit();
    worksList = dynamic_cast<CLCListView*>(FindControl("ListView_48"));
    auto* cellTemplate = dynamic_cast<CLCLayout*>(FindControl("Panel_28"));
    if (!worksList || !worksList->listView || !cellTemplate)
        return false;
    templateCell = cellTemplate;
    // The layout's cell serves only as a pattern for OnWorksReply. It is retained before it leaves
    // its parent, which may hold the only other reference, and it is taken out before the list is
    // emptied.
    templateCell->retain();
    templateCell->removeFromParent();
    worksList->RemoveAll();
    worksList->event.SetHandler(this, event_selector(vqNewArtShowScene::OnListEvent), nullptr);
    worksList->listView->EnableShowNext(true);
    worksList->listView->EnableShowPrev(true);
    if (auto* back = dynamic_cast<CLCButton*>(FindControl("Return")))
        back->event.SetHandler(this, event_selector(vqNewArtShowScene::OnBack), nullptr);
    SetupButtons();
    return true;
}

void vqNewArtShowScene::ReadLimit() {
    limit.reset(CNewArtShowLimit::create());
    limit->school_id = ParamInt("special_school_id");
    limit->class_id = ParamInt("special_class_id");
    limit->user_id = ParamInt("special_user_id");
    limit->talent_id = ParamInt("special_item_id");
    // Requests are built from the filter, so the single work's id has to be there as well as in
    // the limit.
    filter.talentId = limit->talent_id;
}

// When the user has children in the friend list, one of them must have a class id above 0; the
// user's own zones of form 201 count only without children. Two children with class id 0 therefore
// give false even if such a zone exists.
bool vqNewArtShowScene::CanPublish() const {
    vqSessionDataServices& data = GetSessionDataServices();
    bool hasChildren = false;
    for (CFriendUserInfo* child : data.GetFriendList()) {
        if (!child || child->m_nRelMode != kChildRelation)
            continue;
        hasChildren = true;
        if (child->m_nClassId > 0)
            return true;
    }
    return !hasChildren && !data.FindZonesOfForm(kClassForm).empty();
}

void vqNewArtShowScene::SetupButtons() {
    publishButton = dynamic_cast<CLCBase*>(FindControl("Button_52"));
    auto* exportButton = dynamic_cast<CLCButton*>(FindControl("Button_34"));
    // A home limited to one work hides both the publish and the export button.
    const bool oneWork = limit->talent_id != 0;
    if (auto* publish = dynamic_cast<CLCButton*>(publishButton)) {
        const bool shown = !oneWork && CanPublish();
        publish->setVisible(shown);
        if (shown)
            publish->event.SetHandler(this, event_selector(vqNewArtShowScene::OnPublishClicked), nullptr);
    }
    if (exportButton) {
        exportButton->setVisible(!oneWork);
        exportButton->event.SetHandler(this, event_selector(vqNewArtShowScene::OnExportClicked), nullptr);
        // Search is offered only in a home without any limit.
        if (!limit->IsSet())
            SetupSearchButton(exportButton);
    }
}

void vqNewArtShowScene::SetupSearchButton(CLCBase* exportButton) {
    auto* panel = dynamic_cast<CLCBase*>(FindControl("Panel_24"));
    // The search button is a clone of the export button that gets its own images, place and
    // handler. If the clone or the panel is not available, the home simply has no search button.
    auto* search = dynamic_cast<CLCButton*>(CLCBase::Clone(exportButton));
    if (!panel || !search)
        return;
    search->SetStateImage(1, "ui/widgets/search/search01.png");
    search->SetStateImage(2, "ui/widgets/search/search02.png");
    // Sits left of the export button by that button's width and the gap: with export at x 600 and
    // 80 wide, search lands at 600 - 80 - 2 = 518.
    search->setPosition(exportButton->getPosition() -
                        CCPoint(exportButton->getContentSize().width + kSearchGap, 0));
    search->setVisible(true);
    search->event.SetHandler(this, event_selector(vqNewArtShowScene::OnSearchClicked), nullptr);
    panel->addChild(search);
}

void vqNewArtShowScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // The first entry builds the menus, and SetupMenus makes the first request itself, so the
    // update parameter matters only on later entries.
    if (first) {
        SetupMenus();
        return;
    }
    const bool updated = GetGlobalParam(kUpdateParam) != nullptr;
    // Removed as soon as it is read, so one published work causes one reload and not one at each
    // later return.
    RemoveGlobalParam(kUpdateParam);
    if (updated)
        RequestWorks(true);
}

void vqNewArtShowScene::SetupMenus() {
    // With a single work no bar is made: the list keeps its full height and the filter its default
    // range.
    if (limit->talent_id == 0) {
        rangeItems = vqArtShowFilters::BuildRangeItems(limit.get());
        typeItems = vqArtShowFilters::BuildTypeItems();
        gradeItems = vqArtShowFilters::BuildGradeItems(GetSessionUserServices().GetSchoolStageMask());
        const CCSize listSize = worksList->getContentSize();
        menuBar = CGradeMenubar::create(listSize.width);
    }
    if (menuBar && !rangeItems.empty()) {
        menuBar->retain();
        const float barHeight = menuBar->getContentSize().height;
        const CCSize listSize = worksList->getContentSize();
        // Puts the bar over the top strip of the list's old area. With the list at y 0, 1000 high,
        // and a bar of 80, the bar sits at y 920 and the list is cut to 920 further down.
        const CCPoint at = worksList->getPosition() + CCPoint(0, listSize.height - barHeight);
        menuBar->SetFrame(at, CCSize(listSize.width, barHeight), CCRect(0, 0, listSize.width, at.y));
        menuBar->layoutMode = CGradeMenubar::kPacked;
        // Set ahead of SetItemCount, so that a created event raised while the items are made
        // already finds its handler.
        menuBar->event.SetHandler(this, event_selector(vqNewArtShowScene::OnMenuItemLayout), nullptr);
        menuBar->SetItemCount(3);
        menuBar->ShowItemOptions(kRangeItem, vqArtShowFilters::Texts(rangeItems), 0);
        menuBar->SetItemGridOptions(kTypeItem, vqArtShowFilters::Texts(typeItems), 0);
        // The type and grade entries are read with front(), so both builders must return at least
        // one entry.
        menuBar->SetItemText(kTypeItem, typeItems.front().text.c_str());
        menuBar->SetItemGridOptions(kGradeItem, vqArtShowFilters::Texts(gradeItems), 0);
        menuBar->SetItemText(kGradeItem, gradeItems.front().text.c_str());
        menuBar->SetItemHandler(kRangeItem, this, gradechosen_selector(vqNewArtShowScene::OnRangePicked), 0);
        // Picking the range shown again reloads it; type and grade reload only on a change.
        menuBar->SetItemRepeatsPick(kRangeItem, true);
        menuBar->SetItemHandler(kTypeItem, this, gradechosen_selector(vqNewArtShowScene::OnTypePicked), 0);
        menuBar->SetItemHandler(kGradeItem, this, gradechosen_selector(vqNewArtShowScene::OnGradePicked), 0);
        addChild(menuBar, 10);
        // Option 0 is the one shown in the range menu, so the filter has to take the first entry
        // before the first request goes out.
        filter.rangeKind = rangeItems.front().kind;
        filter.rangeId = rangeItems.front().id;
        worksList->setContentSize(CCSize(listSize.width, listSize.height - barHeight));
        worksList->SetViewSize(worksList->getContentSize());
        // The list has just become lower, so its cells are laid out again for the new view size.
        worksList->listView->Relayout(0);
    } else if (menuBar) {
        // The bar has not been retained on this path, so the pointer is cleared; otherwise the
        // destructor would release a reference the scene does not own.
        menuBar = nullptr;
    }
    RequestWorks(true);
}

bool vqNewArtShowScene::OnMenuItemLayout(int id, void* indexData, void* controlData, void*) {
    auto* item = CLCBase::AsControl(static_cast<CCObject*>(controlData));
    if (id != CGradeMenubar::kEventItemCreated || !item || !menuBar)
        return false;
    // The range takes half of the bar, type and grade a quarter each; labels and arrows follow the width.
    const int index = static_cast<int>(reinterpret_cast<intptr_t>(indexData));
    // A bar 640 wide gives 320 to the range and 160 each to type and grade. For a grade item
    // created 200 wide, narrower is 40: the label loses 40 and the arrows move left by 40 + 10. A
    // range item of that width gives -120, so its label grows and its arrows move right.
    const float width = menuBar->getContentSize().width / (index == kRangeItem ? 2 : 4);
    const float narrower = item->getContentSize().width - width;
    item->setContentSize(CCSize(width, item->getContentSize().height));
    if (CLCBase* label = item->FindByName("Label_14"))
        label->setContentSize(CCSize(std::max(0.0f, label->getContentSize().width - narrower),
                                     label->getContentSize().height));
    for (const char* arrow : {"Image_34", "Image_33"}) {
        if (CLCBase* image = item->FindByName(arrow))
            image->setPositionX(image->getPositionX() - narrower - (index == kGradeItem ? kGradeArrowShift : 0));
    }
    return true;
}

bool vqNewArtShowScene::OnRangePicked(int option, int) {
    // The option is an index into the same list whose texts were given to the menu, so the two
    // must keep the same order. An index outside the list changes nothing.
    if (option < 0 || static_cast<size_t>(option) >= rangeItems.size())
        return false;
    filter.rangeKind = rangeItems[static_cast<size_t>(option)].kind;
    filter.rangeId = rangeItems[static_cast<size_t>(option)].id;
    RequestWorks(true);
    return true;
}

bool vqNewArtShowScene::OnTypePicked(int option, int) {
    if (option < 0 || static_cast<size_t>(option) >= typeItems.size())
        return false;
    const int chosen = typeItems[static_cast<size_t>(option)].kind;
    // The filter holds the last chosen code, so comparing with it is enough to tell a real change
    // from a repeated pick.
    if (chosen != filter.typeFilter) {
        filter.typeFilter = chosen;
        RequestWorks(true);
    }
    return true;
}

bool vqNewArtShowScene::OnGradePicked(int option, int) {
    if (option < 0 || static_cast<size_t>(option) >= gradeItems.size())
        return false;
    const int chosen = gradeItems[static_cast<size_t>(option)].kind;
    if (chosen != filter.gradeRange) {
        filter.gradeRange = chosen;
        RequestWorks(true);
    }
    return true;
}

void vqNewArtShowScene::UpdateRangeTitle() {
    auto* label = dynamic_cast<CLCText*>(FindControl("Label_34"));
    if (!label)
        return;
    switch (filter.rangeKind) {
        case vqArtShowFilter::kAll:
            label->SetText(GetRscString("@labeltxt_artshow_name"));
            break;
        case vqArtShowFilter::kAwarded:
            label->SetText(GetRscString("@labeltxt_artshow_range_award"));
            break;
        case vqArtShowFilter::kUser:
        case vqArtShowFilter::kClass:
        case vqArtShowFilter::kSchool:
            // An id of 0 names nobody in particular, so the general title is used. Otherwise the
            // label is given the id, a flag that is true for classes and schools and false for
            // users, and the text to put the name into.
            if (filter.rangeId == 0)
                label->SetText(GetRscString("@labeltxt_artshow_name"));
            else
                label->SetNickName(filter.rangeId, filter.rangeKind != vqArtShowFilter::kUser,
                                   GetRscString("@labeltxt_artshow_range_special"));
            break;
        default:
            break;
    }
}

bool vqNewArtShowScene::RequestWorks(bool reset) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    // While a reply is awaited a new request is refused, which keeps pageIndex in step with the
    // page that is on its way.
    if (loading || !client)
        return false;
    if (reset) {
        pageIndex = 0;
        UpdateRangeTitle();
    }
    vqHttpParams params;
    vqArtShowFilters::AddFilterParams(filter, &params);
    params.addInt("page_size", kPageSize);
    // pageIndex counts the pages already received, while the service is asked from 1: the first
    // request sends 1, and after its reply the next one sends 2.
    params.addInt("page_index", pageIndex + 1);
    if (!client->PostForm(kWorksPath, this, httpresponse_selector(vqNewArtShowScene::OnWorksReply), nullptr,
                          true, &params))
        return false;
    // Set only after the client has accepted the request; a refused one brings no reply that would
    // clear the flag again.
    loading = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitText, kWaitGround);
    return true;
}

bool vqNewArtShowScene::HasWork(int talentId) const {
    for (CNewArtShowInfo* work : works) {
        if (work->talent_id == talentId)
            return true;
    }
    return false;
}

void vqNewArtShowScene::OnWorksReply(int status, vqHttpResponse* response, void*) {
    loading = false;
    CListView* list = worksList->listView;
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    GetDialogServices().HideWaitingBox();
    if (!data) {
        // A failed reply keeps the works and pageIndex as they are and only stops the loading of
        // further pages. A later good reply turns it on again.
        list->EnableShowNext(false);
        return;
    }
    const bool firstPage = pageIndex == 0;
    // The old works stay on show until the first page has really arrived, and are dropped only
    // here.
    if (firstPage) {
        worksList->RemoveAll();
        works.clear();
    }
    std::vector<vqJsonNode*>* entries = data->getArray("ut");
    size_t added = 0;
    for (vqJsonNode* node : entries ? *entries : std::vector<vqJsonNode*>()) {
        if (!node || node->kind != vqJsonNode::kObject || !node->value.object)
            continue;
        CNewArtShowInfo* work = CNewArtShowInfo::create();
        // Pages can overlap when works are added between two requests, so a work that is already
        // listed is skipped by its id.
        if (!work->ParseJson(*node->value.object) || HasWork(work->talent_id))
            continue;
        work->limit = limit.get();
        // A work is kept only if its view could be built, so works holds no entry without a cell.
        if (work->BuildView(worksList, templateCell)) {
            works.append(work);
            ++added;
        }
    }
    if (added > 0) {
        if (firstPage) {
            list->Relayout(0);
            list->ScrollToBeginning(false);
        } else {
            // Further pages keep the scroll position, while a first page starts at the top.
            list->ReloadKeepPosition();
        }
    }
    // Counts the page even if all its entries were skipped, so the next request moves on instead
    // of asking for the same page again.
    ++pageIndex;
    // Paging ends at a page without entries, not at a short one: after a page of 7 one more
    // request is still possible. A home with a single work has no next page.
    list->EnableShowNext(entries && !entries->empty() && limit->talent_id == 0);
    list->EnableShowPrev(true);
}

bool vqNewArtShowScene::OnListEvent(int id, void*, void*, void*) {
    // A pull at the start of the list reloads from page one, since the list always begins there.
    if (id == CListView::kShowPrev)
        RequestWorks(true);
    else if (id == CListView::kShowNext)
        RequestWorks(false);
    else
        return false;
    return true;
}

bool vqNewArtShowScene::OnBack(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    CCDirector::sharedDirector()->popScene();
    return true;
}

void vqNewArtShowScene::keyBackClicked() {
    // An open publish menu takes the key first; the scene is left only when there was no menu to
    // close.
    if (publishFlow && publishFlow->CloseMenu())
        return;
    CCDirector::sharedDirector()->popScene();
}

bool vqNewArtShowScene::OnExportClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    CNewArtShowExport::create()->Start(filter);
    return true;
}

bool vqNewArtShowScene::OnSearchClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    vqSearch::OpenSearch(vqSearch::kTalentApp);
    return true;
}

bool vqNewArtShowScene::OnPublishClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    // The flow is made at the first publish and then reused, so keyBackClicked must allow for it
    // being null.
    if (!publishFlow)
        publishFlow.reset(vqArtShowPublishFlow::create());
    publishFlow->Start();
    return true;
}
