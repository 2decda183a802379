/*
 * Lets the user tick one or several members in a paged list and, on confirm, either writes the
 * choice through the opener's pointers or has the data service save it for a department. The
 * choice lives in selection or selectedId, not in the check boxes: addRows sets each new box from
 * it, and onCheck updates both together. The opener sets the mode, the ids and the result pointers
 * before the first entry, when build reads them. Pages follow one another from requestPage to
 * OnPageReply and on through the list's show-next event, with loading allowing one request at a
 * time.
 */
#include "features/organization/members/vqNewOrganizationUserSelectScene.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/organization/records/vqNewOrganizationMemberInfo.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/vqNewOrganizationMngData.h"
#include "features/organization/vqOrgWidgets.h"
#include "features/organization/vqOrganizationTexts.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

using namespace cocos2d;
using vqOrgWidgets::IdOf;
using vqOrgWidgets::IdValue;

namespace {

// The status with which OnSaved takes a save as done.
constexpr int kSaved = 200;

// A count shown in a label through a text key with one integer.
void ShowCount(CLCText* label, const char* formatKey, int64_t count) {
    char text[128] = {};
    // The format takes an int, so the count is clamped first: a negative one shows as 0 and one
    // above INT_MAX as 2147483647.
    std::snprintf(text, sizeof text, GetRscString(formatKey, "%d"),
                  static_cast<int>(std::clamp<int64_t>(count, 0, INT_MAX)));
    label->SetText(text);
    label->setVisible(true);
}

}  // namespace

vqNewOrganizationUserSelectScene* vqNewOrganizationUserSelectScene::create() {
    auto* screen = new vqNewOrganizationUserSelectScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Releases the two rows held since TakeOut and the data service retained in init; any of them may
// be null after a failed init.
vqNewOrganizationUserSelectScene::~vqNewOrganizationUserSelectScene() {
    CC_SAFE_RELEASE(countRow);
    CC_SAFE_RELEASE(cellTemplate);
    CC_SAFE_RELEASE(dataService);
}

bool vqNewOrganizationUserSelectScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    list = FindChildAs<CLCListView>(root, "ListView_83");
    searchPanel = root->FindByName("Panel_67");
    countRow = list ? CLCBase::TakeOut(list->FindRow("Panel_62")) : nullptr;
    cellTemplate = list ? CLCBase::TakeOut(list->FindRow("Panel_28_0")) : nullptr;
    selectionCountLabel = FindChildAs<CLCText>(root, "Label_171_0");
    // Stops here when the list is missing too, as both rows are null then. What is tested is used
    // later without a check: build removes Label_171, and addRows expects CheckBox_31 in every
    // clone of the template.
    if (!searchPanel || !countRow || !cellTemplate || !selectionCountLabel || !root->FindByName("Label_171") ||
        !countRow->FindByName("Label_63") || !FindChildAs<CLCText>(countRow, "Label_63_0") ||
        !FindChildAs<CLCCheckButton>(cellTemplate, "CheckBox_31")) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    if (CLCBase* unused = CLCBase::TakeOut(list->FindRow("Panel_30")))
        unused->release();
    // create gives no lasting reference, so the screen retains the service for as long as it
    // lives.
    dataService = vqNewOrganizationMngData::create();
    dataService->retain();
    vqOrgWidgets::BindClick(root, "back", this, event_selector(vqNewOrganizationUserSelectScene::onBack), nullptr);
    vqOrgWidgets::BindClick(root, "Button_112", this, event_selector(vqNewOrganizationUserSelectScene::onConfirm),
                            nullptr);
    list->event.SetHandler(this, event_selector(vqNewOrganizationUserSelectScene::onListEvent), nullptr);
    return true;
}

// Builds and loads on the first entry only; coming back to the screen keeps the rows and the
// ticks.
void vqNewOrganizationUserSelectScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    build();
    requestPage();
}

// A closed screen lets go of its records, whose title reads hold it.
void vqNewOrganizationUserSelectScene::cleanup() {
    pages.Restart();
    CEasyScene::cleanup();
}

void vqNewOrganizationUserSelectScene::build() {
    // The list takes the search panel's place.
    CCSize size = list->GetViewSize();
    // The panel's height has to be read before the panel is removed. A list 800 high and a panel
    // 90 high give a list of 890.
    size.height += searchPanel->getContentSize().height;
    list->SetViewSize(size);
    searchPanel->removeFromParent();
    CLCBase* label = countRow->FindByName("Label_63");
    CLCBase* shown = countRow->FindByName("Label_63_0");
    shown->setPositionX(label->getPositionX());
    shown->setVisible(false);
    label->removeFromParent();
    // The starting choice is copied, so the opener's values stay as they were until confirm writes
    // them back.
    if (multiSelect) {
        if (resultIds)
            selection = *resultIds;
        showSelectionCount();
    } else {
        static_cast<CLCBase*>(rootControl)->FindByName("Label_171")->removeFromParent();
        selectionCountLabel->removeFromParent();
        // The label is gone from the layout, and the null pointer turns showSelectionCount into a
        // no-op for a single choice.
        selectionCountLabel = nullptr;
        if (resultId)
            selectedId = *resultId;
    }
    list->listView->RemoveAllCells();
    countRow->setVisible(true);
    list->AddItem(countRow, -1);
    list->Relayout(0);
}

// The whole organisation and a single department have different addresses; both replies are
// handled by OnPageReply.
void vqNewOrganizationUserSelectScene::requestPage() {
    if (loading)
        return;
    const std::string school = std::to_string(vqOrgPlatform::CurrentSchoolId());
    const std::string path =
        departId == kWholeOrganisation
            ? "/platform/school/getorganmemberlist?school_id=" + school
            : "/platform/school/getdepartmemberlist?school_id=" + school + "&depart_id=" + std::to_string(departId);
    // loading follows the result of Request, so a request that could not be started does not block
    // the next one.
    loading = pages.Request(path, this, httpresponse_selector(vqNewOrganizationUserSelectScene::OnPageReply));
}

void vqNewOrganizationUserSelectScene::OnPageReply(int status, vqHttpResponse* response, void* userData) {
    // Read before Take adds the page's records, as only the first page sets the total and the
    // count row.
    const bool first = pages.LoadedCount() == 0;
    const vqOrgMemberPager::Page page = pages.Take(status, response, userData);
    // A reply that is no longer current must not clear loading, which may belong to a newer
    // request.
    if (!page.current)
        return;
    // A failed page was told; the next "ShowNext" asks again.
    loading = false;
    if (!page.ok)
        return;
    if (first) {
        total = static_cast<int>(std::clamp<int64_t>(page.data->getInt64("total", 0), 0, INT_MAX));
        ShowCount(FindChildAs<CLCText>(countRow, "Label_63_0"), "@recommend_count", total);
    }
    addRows(page.firstNew);
    // Both tests are needed. With 20 a page and a total of 40, the second page is full, yet 40 <
    // 40 is false and paging stops without asking for an empty third page.
    list->listView->EnableShowNext(page.full && pages.LoadedCount() < total);
    list->Relayout(0);
}

// Makes rows for the records from index "from" on. A missing record or a failed clone is skipped
// and gets no check box entry, so checkBoxes matches the rows made, not the records.
void vqNewOrganizationUserSelectScene::addRows(size_t from) {
    const std::vector<vqNewOrganizationMemberInfo*>& records = pages.Records();
    for (size_t i = from; i < records.size(); ++i) {
        vqNewOrganizationMemberInfo* member = records[i];
        CLCBase* row = member ? CLCBase::Clone(cellTemplate) : nullptr;
        if (!row)
            continue;
        row->setVisible(true);
        row->setUserData(member);
        if (auto* avatar = FindChildAs<CLCImage>(row, "Image_29"))
            avatar->SetUserLogo(member->userId, false);
        if (auto* name = FindChildAs<CLCText>(row, "Label_30"))
            name->SetNickName(member->userId, false, "%s");
        if (auto* title = FindChildAs<CLCText>(row, "Label_30_0"))
            vqShowTitleName(title, member->title);
        auto* box = FindChildAs<CLCCheckButton>(row, "CheckBox_31");
        // onCheck reads the box's old state and flips it itself, so the box must not do so on its
        // own.
        box->manualCheck = true;
        // Taken from the kept choice, so a member chosen beforehand appears ticked when a later
        // page brings the row. If the user has meanwhile picked 12 instead of 7, the row of 7
        // comes up unticked.
        box->checked = multiSelect ? std::find(selection.begin(), selection.end(), member->userId) != selection.end()
                                   : member->userId == selectedId;
        box->UpdateState();
        box->event.SetHandler(this, event_selector(vqNewOrganizationUserSelectScene::onCheck), IdValue(member->userId));
        checkBoxes.push_back(box);
        list->AddItem(row, -1);
    }
}

void vqNewOrganizationUserSelectScene::showSelectionCount() {
    if (selectionCountLabel)
        ShowCount(selectionCountLabel, "@class_mgr_label_count", static_cast<int64_t>(selection.size()));
}

// box->checked is still the state before the tap here. The member id comes from the handler's
// userData, not from the row.
bool vqNewOrganizationUserSelectScene::onCheck(int id, void* sender, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const int userId = IdOf(userData);
    auto* box = static_cast<CLCCheckButton*>(static_cast<CLCBase*>(sender));
    if (!multiSelect) {
        // A single choice works like radio buttons: tapping the ticked box keeps it, so a choice
        // can be changed but not taken back.
        if (box->checked)
            return true;
        for (CLCCheckButton* other : checkBoxes) {
            other->checked = false;
            other->UpdateState();
        }
        box->checked = true;
        box->UpdateState();
        selectedId = userId;
        return true;
    }
    // The lookup keeps selection free of duplicates and in the order of ticking. With {3, 5}, a
    // tap on the ticked 5 leaves {3} and the count shows 1; a second tap appends 5 again.
    const auto known = std::find(selection.begin(), selection.end(), userId);
    if (box->checked && known != selection.end())
        selection.erase(known);
    else if (!box->checked && known == selection.end())
        selection.push_back(userId);
    box->checked = !box->checked;
    box->UpdateState();
    showSelectionCount();
    return true;
}

// The two saving actions leave the screen open until OnSaved hears of success, while handing back
// closes it at once.
bool vqNewOrganizationUserSelectScene::onConfirm(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    switch (action) {
    case kSaveMembers:
        // Saves selection, which only a multiSelect screen fills.
        dataService->setDepartmentMembers(targetDepartId, selection, this,
                                          (SEL_CallbackInfo)(&vqNewOrganizationUserSelectScene::OnSaved));
        break;
    case kSaveAdministrator:
        // Saves selectedId, which only a single-choice screen sets.
        dataService->setDepartmentAdmin(targetDepartId, selectedId, this,
                                        (SEL_CallbackInfo)(&vqNewOrganizationUserSelectScene::OnSaved));
        break;
    default:
        // The pointers must still be valid at this point; a null one just closes the screen
        // without a result.
        if (multiSelect && resultIds)
            *resultIds = selection;
        else if (!multiSelect && resultId)
            *resultId = selectedId;
        CCDirector::sharedDirector()->popScene();
        break;
    }
    return true;
}

void vqNewOrganizationUserSelectScene::OnSaved(int status, void*) {
    // A refusal was shown by the data service; the choice stays for another try.
    if (status != kSaved)
        return;
    // Marked before the pop, so the flag is already set when the screen below comes back.
    MarkChanged(changedFlag);
    CCDirector::sharedDirector()->popScene();
}

bool vqNewOrganizationUserSelectScene::onListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    // Once the total is loaded, the event is taken without a request; requestPage itself ignores
    // it while a page is under way.
    if (pages.LoadedCount() < total)
        requestPage();
    return true;
}

// Leaves without writing to resultIds or resultId, so the opener's choice stays unchanged.
bool vqNewOrganizationUserSelectScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}
