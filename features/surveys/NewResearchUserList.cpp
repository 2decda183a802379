/*
 * Lists the people a survey reached in two groups, those who submitted and those who have not, as
 * rows of user cells. Setup copies the statistics, the first entry takes sample panels out of the
 * layout, and the build sorts user ids into the groups and lays out their cells. Each cell carries
 * its user id and each group remembers its rows, which is how a tap reported by the list is traced
 * back to a person and a group. A submitted user leads to the answers screen, a pending one to the
 * personal info; an anonymous survey refuses both.
 */
#include "features/surveys/NewResearchUserList.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchBlankView.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchShowUserResult.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kOkButton = 1000;

// A member name that is a user id, or 0.
int UserIdOf(const char* name) {
    if (!name || !*name)
        return 0;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise reject a good id.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(name, &end, 10);
    // The whole name must be a positive number that fits an int: "1024" gives 1024, while "12a",
    // "-5", "0" and "2147483648" give 0.
    return errno == 0 && *end == '\0' && value > 0 && value <= INT32_MAX ? static_cast<int>(value) : 0;
}

bool IsNumber(const vqJsonNode& node) {
    return node.kind == vqJsonNode::kInt || node.kind == vqJsonNode::kInt64 || node.kind == vqJsonNode::kFloat ||
           node.kind == vqJsonNode::kDouble;
}

// The values pass straight through to the formatter, so callers hand over C strings and plain ints
// that match the format, hence the c_str() and the casts from size_t.
std::string Printed(const char* format, auto... values) {
    std::string text;
    FormatRscString(&text, format, values...);
    return text;
}

}  // namespace

CCScene* NewResearchUserList::scene() {
    return SceneHolding(create());
}

NewResearchUserList::~NewResearchUserList() {
    for (CLCBase* panel : {titlePanel, submittedHeader, rowTemplate, pendingHeader, cellTemplate})
        if (panel)
            panel->release();
    delete statData;
    if (info)
        info->release();
}

bool NewResearchUserList::init() {
    info = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    auto* data = static_cast<vqJson*>(GetGlobalParam("NewResearchStatistData"));
    if (!info || !data || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    info->retain();
    // The page is built later, in onEnter, so the screen keeps its own copy, which the destructor
    // deletes.
    statData = data->clone();
    // The area name is optional. The flag, not the text, records that one was given, so an empty
    // name still selects the title with a place for it.
    if (const auto* name = static_cast<const char*>(GetGlobalParam("NewResearchAreaName"))) {
        areaName = name;
        hasAreaName = true;
    }
    if (CLCBase* left = CLCBase::AsControl(FindControl("left")))
        left->event.SetHandler(this, event_selector(NewResearchUserList::OnCloseClicked), nullptr);
    return true;
}

void NewResearchUserList::onEnter() {
    // Coming back from the answers screen enters this one again; the build must not run twice, as
    // it would append the panels and rows once more.
    if (IsFirstEnter() && LoadTemplates())
        BuildPage();
    CEasyScene::onEnter();
}

void NewResearchUserList::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool NewResearchUserList::OnCloseClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool NewResearchUserList::LoadTemplates() {
    list = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_114")));
    if (!list || !list->listView)
        return false;
    titlePanel = CLCBase::TakeOut(list->FindByName("Panel_32"));
    submittedHeader = CLCBase::TakeOut(list->FindByName("tijiao"));
    rowTemplate = CLCBase::TakeOut(list->FindByName("renshu"));
    pendingHeader = CLCBase::TakeOut(list->FindByName("weitijiao"));
    // The cell is taken out of the row sample, so clones of the row start without it and AddCells
    // puts in as many as fit.
    cellTemplate = rowTemplate ? CLCBase::TakeOut(rowTemplate->FindByName("tox")) : nullptr;
    list->event.SetHandler(this, event_selector(NewResearchUserList::OnListEvent), nullptr);
    return titlePanel && submittedHeader && rowTemplate && pendingHeader && cellTemplate;
}

void NewResearchUserList::Append(CLCBase* row) {
    row->setVisible(true);
    row->setPosition(CCPointZero);
    row->SetLayoutOrder(++nextOrder, 0, 0);
    row->Build();
    list->listView->AddNode(row);
}

void NewResearchUserList::BuildPage() {
    SetChildText(titlePanel, "top",
              hasAreaName ? Printed("@research_userlist_title", areaName.c_str())
                          : GetRscString("@research_userlist_title_def", ""));
    Append(titlePanel);
    submittedIds.clear();
    pendingIds.clear();
    vqJson* respondents = statData->getObjectPath("scopestat", "128", false);
    // Each member maps a user id to a number: nonzero means submitted, zero means pending. With
    // "7": 1 and "9": 0, user 7 joins the first group and user 9 the second. Members whose key is
    // no id or whose value is no number are skipped, and a missing object leaves both groups
    // empty.
    for (int i = 0; vqJsonNode* member = respondents ? respondents->getNodeAt(i) : nullptr; ++i) {
        const int user = UserIdOf(member->key);
        if (user != 0 && IsNumber(*member))
            (member->getNumberAsInt64() != 0 ? submittedIds : pendingIds).push_back(user);
    }
    // An empty group shows neither its header nor rows.
    if (!submittedIds.empty()) {
        SetChildText(submittedHeader, "Label_48",
                  Printed("@research_new_userlist_submited", static_cast<int>(submittedIds.size())));
        Append(submittedHeader);
        AddCells(submittedIds, &submittedRows);
    }
    if (!pendingIds.empty()) {
        SetChildText(pendingHeader, "Label_48",
                  Printed("@research_new_userlist_notsubmited", static_cast<int>(pendingIds.size())));
        Append(pendingHeader);
        AddCells(pendingIds, &pendingRows);
    }
    list->Relayout(0);
    list->listView->ScrollToBeginning(false);
}

// As many cells a row as fit between the margins; the rest continue on the next rows.
void NewResearchUserList::AddCells(const std::vector<int>& ids, std::vector<CCNode*>* rows) {
    const float x0 = cellTemplate->getPositionX();
    const float width = cellTemplate->getContentSize().width;
    size_t next = 0;
    while (next < ids.size()) {
        CLCBase* row = CLCBase::Clone(rowTemplate);
        if (!row)
            return;
        float x = x0;
        // The left inset of the sample cell serves as the margin on both sides. A row 640 wide
        // with an inset of 20 and cells of 150 has 600 free and takes four cells, at 20, 170, 320
        // and 470.
        float free = row->getContentSize().width - 2 * x0;
        // The width is tested after a cell is placed, so a row too narrow for one cell still gets
        // one.
        do {
            CLCBase* cell = CLCBase::Clone(cellTemplate);
            if (!cell)
                break;
            const int user = ids[next++];
            cell->setPositionX(x);
            // The id itself is stored in the pointer, not an address; the tap handlers cast it
            // back the same way, and nothing has to be freed.
            cell->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(user)));
            row->addChild(cell);
            if (auto* name = FindChildAs<CLCText>(cell, "_UserNickName")) {
                name->SetOverflowEllipsis(true, "..");
                name->SetNickName(user, false, "%s");
            }
            NewResearchBlankView::ShowUserLogo(FindChildAs<CLCImage>(cell, "_userImage"), user);
            x += width;
            free -= width;
        } while (free >= width && next < ids.size());
        Append(row);
        rows->push_back(row);
    }
}

// The list reports a tap on a row with its place; the cell there is the respondent tapped.
bool NewResearchUserList::OnListEvent(int id, void* p1, void* p2, void*) {
    auto* row = static_cast<CCNode*>(p1);
    if (id != CListView::kRowTapped || !row || !p2)
        return false;
    // Rows are matched by address against those AddCells recorded. A tap on a header or the title
    // is in neither group and is reported as not handled.
    const bool submitted = std::find(submittedRows.begin(), submittedRows.end(), row) != submittedRows.end();
    const bool pending = std::find(pendingRows.begin(), pendingRows.end(), row) != pendingRows.end();
    if (!submitted && !pending)
        return false;
    // A cell's bounding box is in the coordinates of its parent, the row, so the point is
    // converted to the row's space before the test.
    const CCPoint at = row->convertToNodeSpace(*static_cast<CCPoint*>(p2));
    CCArray* children = row->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        auto* cell = dynamic_cast<CLCBase*>(children->objectAtIndex(i));
        if (!cell || cell->name != "tox" || !cell->boundingBox().containsPoint(at))
            continue;
        void* user = cell->getUserData();
        return submitted ? OnSubmittedUserClicked(vqEvents::kClicked, cell, nullptr, user)
                         : OnPendingUserClicked(vqEvents::kClicked, cell, nullptr, user);
    }
    // A tap between cells or past the last one does nothing but still counts as handled.
    return true;
}

// Returns true when the survey is anonymous, after telling the user so. Callers test the event id
// first, so the message appears only on a click.
bool NewResearchUserList::RefusedAsAnonymous() const {
    if (!info->anonymous)
        return false;
    GetDialogServices().ShowMessageBox(GetMsgString("@msg_research_anonymous", ""), {{"@btntxt_ok", kOkButton}});
    return true;
}

bool NewResearchUserList::OnSubmittedUserClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || RefusedAsAnonymous())
        return true;
    int user = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    SetGlobalParam("NewResearchInfo", info);
    SetGlobalParam("NewResearchSubmitUser", &user);
    // Two of these parameters point at a local and at a member of this screen, so they are set
    // only while the answers screen is being created and removed before it is pushed.
    SetGlobalParam("NewResearchUserList", &submittedIds);
    CCScene* answers = NewResearchShowUserResult::scene();
    for (const char* name : {"NewResearchInfo", "NewResearchSubmitUser", "NewResearchUserList"})
        RemoveGlobalParam(name);
    if (answers)
        CCDirector::sharedDirector()->pushScene(answers);
    return true;
}

bool NewResearchUserList::OnPendingUserClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || RefusedAsAnonymous())
        return true;
    GetPersonInfoServices().OpenPersonInfo(static_cast<int>(reinterpret_cast<intptr_t>(userData)));
    return true;
}
