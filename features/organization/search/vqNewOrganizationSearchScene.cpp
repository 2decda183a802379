#include "features/organization/search/vqNewOrganizationSearchScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/organization/records/vqOrgUserInfo.h"
#include "features/organization/vqNewOrganizationMngData.h"
#include "features/organization/vqOrgScreens.h"
#include "features/organization/vqOrgWidgets.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr int kOk = 200;

}  // namespace

vqNewOrganizationSearchScene* vqNewOrganizationSearchScene::create() {
    auto* screen = new vqNewOrganizationSearchScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqNewOrganizationSearchScene::~vqNewOrganizationSearchScene() {
    CC_SAFE_RELEASE(rowTemplate);
    CC_SAFE_RELEASE(endTemplate);
    CC_SAFE_RELEASE(dataService);
}

bool vqNewOrganizationSearchScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* top = root->FindByName("ding");
    list = FindChildAs<CLCListView>(root, "ListView_83");
    rowTemplate = list ? CLCBase::TakeOut(list->FindRow("Panel_29")) : nullptr;
    endTemplate = list ? CLCBase::TakeOut(list->FindRow("Panel_30_9")) : nullptr;
    if (!top || !rowTemplate || !endTemplate || !FindChildAs<CLCEdit>(root, "TextField_69") ||
        !FindChildAs<CLCText>(rowTemplate, "Label_30_0")) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    for (const char* unused : {"Panel_30", "Panel_31"}) {
        if (CLCBase* row = CLCBase::TakeOut(list->FindRow(unused)))
            row->release();
    }
    dataService = vqNewOrganizationMngData::create();
    dataService->retain();
    vqOrgWidgets::BindClick(top, "back", this, event_selector(vqNewOrganizationSearchScene::onBack), nullptr);
    vqOrgWidgets::BindClick(root, "Button_70", this, event_selector(vqNewOrganizationSearchScene::onSearch),
                            nullptr);
    list->event.SetHandler(this, event_selector(vqNewOrganizationSearchScene::onListEvent), nullptr);
    return true;
}

void vqNewOrganizationSearchScene::setSearchText(const char* text) {
    searchText = text ? text : "";
    if (auto* field = FindChildAs<CLCEdit>(static_cast<CLCBase*>(rootControl), "TextField_69"))
        field->SetText(searchText.c_str());
}

void vqNewOrganizationSearchScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first) {
        list->listView->RemoveAllCells();
        if (!searchText.empty())
            search(false);
        return;
    }
    if (TakeChanged(changed)) {
        MarkChanged(openerChanged);
        search(false);
        return;
    }
    askMissingDetails();
}

// A closed screen lets go of the replies that would call it.
void vqNewOrganizationSearchScene::cleanup() {
    dataService->cancelRequests();
    for (vqOrgUserInfo* user : dataService->foundUsers)
        user->cancelRequests();
    searching = false;
    clearRows();
    CEasyScene::cleanup();
}

void vqNewOrganizationSearchScene::search(bool nextPage) {
    if (nextPage && searching)
        return;
    if (!nextPage) {
        clearRows();
        detailFailureTold = std::make_shared<bool>(false);
    }
    searching = true;
    dataService->findUsers(0, searchText, dataService->findKey, nextPage, dataService->pageSize, this,
                           (SEL_CallbackInfo)(&vqNewOrganizationSearchScene::OnSearchReply), nextPage);
}

void vqNewOrganizationSearchScene::OnSearchReply(int status, void* userData) {
    searching = false;
    const bool append = userData != nullptr;
    if (status != kOk && append) {
        // A failed next page was told; scrolling to the end asks for it again.
        list->listView->EnableShowNext(morePages);
        return;
    }
    if (!append)
        clearRows();
    const size_t before = shownHits;
    addHitRows();
    const bool shortPage = shownHits - before < static_cast<size_t>(dataService->pageSize);
    morePages = status == kOk && dataService->currentPage < dataService->pageCount && !shortPage;
    if (!morePages) {
        CLCBase* end = CLCBase::Clone(endTemplate);
        if (end) {
            end->setVisible(true);
            list->AddItem(end, -1);
        }
    } else {
        ++dataService->currentPage;
        dataService->start += dataService->pageSize;
    }
    list->listView->EnableShowNext(morePages);
    list->Relayout(0);
}

void vqNewOrganizationSearchScene::clearRows() {
    list->listView->RemoveAllCells();
    list->Relayout(0);
    shownHits = 0;
    morePages = false;
}

void vqNewOrganizationSearchScene::addHitRows() {
    const std::vector<vqOrgUserInfo*>& users = dataService->foundUsers;
    for (; shownHits < users.size(); ++shownHits) {
        vqOrgUserInfo* user = users[shownHits];
        CLCBase* row = user->userId > 0 ? CLCBase::Clone(rowTemplate) : nullptr;
        if (!row)
            continue;
        row->setVisible(true);
        row->setUserData(user);
        user->rowIndex = list->GetCellCount();
        user->failureTold = detailFailureTold;
        if (auto* avatar = FindChildAs<CLCImage>(row, "Image_29"))
            avatar->SetUserLogo(user->userId, false);
        if (auto* name = FindChildAs<CLCText>(row, "Label_30"))
            name->SetNickName(user->userId, false, "%s");
        vqOrgWidgets::BindClick(row, "Button_21", this, event_selector(vqNewOrganizationSearchScene::onHit),
                                vqOrgWidgets::IdValue(user->userId));
        list->AddItem(row, -1);
        showMatch(row, user);
    }
}

void vqNewOrganizationSearchScene::showMatch(CLCBase* row, vqOrgUserInfo* user) {
    std::string text;
    if (user->detailLoaded)
        user->getFindReasonText(&text);
    else
        user->loadFoundDetail(this, (SEL_CallbackInfo)(&vqNewOrganizationSearchScene::OnDetailLoaded), user);
    FindChildAs<CLCText>(row, "Label_30_0")->SetText(text.c_str());
}

void vqNewOrganizationSearchScene::OnDetailLoaded(int status, void* userData) {
    if (status != kOk)
        return;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
        if (row && row->getUserData() == userData) {
            showMatch(row, static_cast<vqOrgUserInfo*>(userData));
            return;
        }
    }
}

// Rows are kept, not recycled: the details that failed are asked again when the screen shows again.
void vqNewOrganizationSearchScene::askMissingDetails() {
    for (int i = 0; i < list->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(list->GetItemAt(i));
        auto* user = row ? static_cast<vqOrgUserInfo*>(row->getUserData()) : nullptr;
        if (user && !user->detailLoaded && !user->detailLoading)
            showMatch(row, user);
    }
}

size_t vqNewOrganizationSearchScene::DetailsOnTheirWay() const {
    size_t loading = 0;
    for (const vqOrgUserInfo* user : dataService->foundUsers)
        loading += user->detailLoading ? 1 : 0;
    return loading;
}

bool vqNewOrganizationSearchScene::onSearch(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    auto* field = FindChildAs<CLCEdit>(static_cast<CLCBase*>(rootControl), "TextField_69");
    const std::string text = vqOrgWidgets::Trimmed(field->GetText() ? field->GetText() : "");
    if (text.empty()) {
        vqOrgWidgets::ShowKeywordEmpty();
        return true;
    }
    if (text == searchText)
        return true;
    searchText = text;
    search(false);
    return true;
}

bool vqNewOrganizationSearchScene::onHit(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        vqOrgScreens::OpenMemberDetail(vqOrgWidgets::IdOf(userData), changed);
    return true;
}

bool vqNewOrganizationSearchScene::onListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    if (morePages)
        search(true);
    return true;
}

bool vqNewOrganizationSearchScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
