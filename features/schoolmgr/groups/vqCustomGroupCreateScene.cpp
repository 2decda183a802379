/*
 * Runs a group-making flow in which every step is a new page of the same class, built from one
 * layout whose unused panels are taken away. Control goes from a button to onNext, which checks
 * the field and sends a request through mgrInfo, then to the reply callback, which pushes the page
 * of the next step. The pages share one mgrInfo, so the replies one page receives, such as the new
 * group's id or the member results, are there for the page after it. scene() hands over mgrInfo
 * after init() has run, so nothing in init() may use it.
 */
#include "features/schoolmgr/groups/vqCustomGroupCreateScene.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/groups/vqCustomGroupDetailScene.h"
#include "features/schoolmgr/helpers/vqPopToPage.h"
#include "features/schoolmgr/public/vqCustomGroupMngScene.h"
#include "features/schoolmgr/public/vqDepMgrInfo.h"
#include "features/schoolmgr/public/vqDepMgrTeacherPicker.h"
#include "features/schoolmgr/public/vqMemberResult.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/scene/vqPickerScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

// Indexed by Step: kNameStep (0) is "di1", kMembersStep (1) "di2" and kResultStep (2) "di3".
// Changing the order here or in the enum shows the wrong panel.
constexpr const char* kPanels[] = {"di1", "di2", "di3"};
// Any result other than 0 makes showResults count the entry as refused, which is what this value
// is for.
constexpr int kNotSent = -1;

// Carries a small number in the event's userData pointer. The pointer is never dereferenced;
// onButton casts it back.
void* ButtonValue(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// Two lookups in a row: the text GetRscString finds for the key is itself the key given to
// GetMsgString.
void Warn(const char* key) {
    GetDialogServices().ShowMsgBox(GetMsgString(GetRscString(key, ""), ""), nullptr,
                                   kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
}

// Tab is not in this list, so it counts as a control character instead: "a\tb" is not split but
// set aside as a whole.
bool IsSeparator(char c) {
    return c == ',' || c == ';' || c == '\r' || c == '\n' || c == ' ';
}

// The cast matters where char is signed: the bytes of UTF-8 text from 0x80 up would be negative
// there, pass the "< 0x20" test and make every non-ASCII name look like it holds a control
// character.
bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// U+FF01 to U+FF5E as the ASCII characters they stand for, U+3000 as a space.
std::string HalfWidth(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // Bytes past the end read as 0, which matches neither pattern below, so a sequence cut off
        // at the end is copied byte by byte.
        const auto b1 = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const auto b2 = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        // Decodes the three-byte UTF-8 form by hand. The full-width comma is EF BC 8C: 0xf000 |
        // 0x3c << 6 | 0x0c gives 0xff0c, which the next branch turns into 0x2c, the plain ",".
        const unsigned code = b0 == 0xef && (b1 == 0xbc || b1 == 0xbd) && (b2 & 0xc0) == 0x80
                                  ? 0xf000u | ((b1 & 0x3fu) << 6) | (b2 & 0x3fu)
                                  : 0;
        if (code >= 0xff01 && code <= 0xff5e) {
            out += static_cast<char>(code - 0xff01 + 0x21);
            // Two bytes are skipped here and the third by the loop's own step.
            i += 2;
        } else if (b0 == 0xe3 && b1 == 0x80 && b2 == 0x80) {
            out += ' ';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A name the platform never saw, shown without its control characters.
std::string Printable(const std::string& name) {
    std::string out = name;
    // Replaces byte for byte, so the length stays the same: "ab" followed by 0x01 becomes "ab?".
    std::replace_if(
        out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; },
        '?');
    return out;
}

// std::unique removes equal neighbours only, so the sort has to come first. The typed order is
// lost: "b,a,b" ends as a, b.
void SortUnique(std::vector<std::string>* names) {
    std::sort(names->begin(), names->end());
    names->erase(std::unique(names->begin(), names->end()), names->end());
}

}  // namespace

std::vector<std::string> vqCustomGroupCreateScene::ParseLoginNames(const std::string& text,
                                                                   std::vector<std::string>* dropped) {
    // Full-width forms are converted before splitting, so a full-width comma, semicolon or space
    // separates names like its ASCII counterpart.
    const std::string plain = HalfWidth(text);
    std::vector<std::string> names;
    size_t start = 0;
    // Runs one step past the last character, so the end of the text closes the last part just as a
    // separator does.
    for (size_t i = 0; i <= plain.size(); ++i) {
        if (i < plain.size() && !IsSeparator(plain[i]))
            continue;
        std::string part = plain.substr(start, i - start);
        // Moves on before the empty check, so that "a,,b" skips the empty part and still starts
        // "b" at the right place.
        start = i + 1;
        if (part.empty())
            continue;
        if (!HasControlCharacter(part))
            names.push_back(std::move(part));
        else if (dropped)
            dropped->push_back(std::move(part));
    }
    return names;
}

vqCustomGroupCreateScene::vqCustomGroupCreateScene(int kind, int mode, int groupId)
    : groupId(groupId), kind(kind), mode(mode) {
    // Holds the name typed in the first step while the request is on its way. The page keeps its
    // own reference until the destructor.
    newGroup = vqDepMgrInfo::create();
    newGroup->retain();
}

vqCustomGroupCreateScene::~vqCustomGroupCreateScene() {
    // The list calls its delegate through a plain pointer, so it must forget this page before the
    // page is gone.
    if (resultList && resultList->listView)
        resultList->listView->SetDelegate(nullptr);
    // The picker's scene holds a reference too, so the picker can outlive this page and must no
    // longer call it.
    if (picker)
        picker->ClearHandler();
    CC_SAFE_RELEASE(picker);
    CC_SAFE_RELEASE(failedRowTemplate);
    CC_SAFE_RELEASE(newGroup);
    CC_SAFE_RELEASE(mgrInfo);
}

vqCustomGroupCreateScene* vqCustomGroupCreateScene::create(int kind, int mode, int groupId) {
    // mode indexes kPanels and the local panel array, so a value outside 0 to 2 is turned away
    // before the page exists.
    if (mode < kNameStep || mode > kResultStep)
        return nullptr;
    auto* page = new vqCustomGroupCreateScene(kind, mode, groupId);
    if (!page->init()) {
        // The page is not yet in the autorelease pool here, so a plain delete is the one release
        // it gets.
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqCustomGroupCreateScene::scene(int kind, int mode, vqSchoolMgrInfo* mgrInfo, int orgId,
                                         int groupId) {
    if (!mgrInfo)
        return nullptr;
    vqCustomGroupCreateScene* page = create(kind, mode, groupId);
    if (!page)
        return nullptr;
    // Retained so that the request object lasts as long as this page, whichever page opened it.
    // Setting it after create() is in time for onEnter, its first user.
    mgrInfo->retain();
    page->mgrInfo = mgrInfo;
    page->orgId = orgId;
    return CEasyScene::SceneHolding(page);
}

bool vqCustomGroupCreateScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    // The widgets must be found while all three panels are still in the tree, since ShowStep
    // removes two of them.
    if (!FindStepWidgets(root)) {
        CCLog("school management: %s lacks its widgets", kLayout);
        return false;
    }
    ShowStep(root);
    BindStepButtons(root);
    return true;
}

// Looks up the widgets of all three steps whatever the mode, so a broken layout fails on the first
// page and not halfway through the flow. Lookups start at a panel because names repeat: both text
// fields are "TextField_19" and both counters "rens".
bool vqCustomGroupCreateScene::FindStepWidgets(CLCBase* root) {
    CLCBase* panels[3] = {};
    for (int i = 0; i < 3; ++i)
        panels[i] = root->FindByName(kPanels[i]);
    if (!panels[0] || !panels[1] || !panels[2] || !root->FindByName("back") || !root->FindByName("wen"))
        return false;
    nameField = FindChildAs<CLCEdit>(panels[0], "TextField_19");
    membersField = FindChildAs<CLCEdit>(panels[1], "TextField_19");
    resultList = FindChildAs<CLCListView>(panels[2], "ListView_63");
    importedLabel = FindChildAs<CLCText>(panels[2], "rens");
    CLCBase* refused = panels[2]->FindByName("shib");
    refusedLabel = refused ? FindChildAs<CLCText>(refused, "rens") : nullptr;
    // The sample row leaves the list and is kept as the pattern that CreateCellNode clones.
    failedRowTemplate = resultList ? CLCBase::TakeOut(resultList->FindRow("ren")) : nullptr;
    if (!nameField || !membersField || !resultList || !resultList->listView || !importedLabel ||
        !refusedLabel || !failedRowTemplate || !failedRowTemplate->FindByName("hao") ||
        !failedRowTemplate->FindByName("yuan"))
        return false;
    // BindStepButtons and showResults look these names up again and use them without a null check,
    // so a missing one has to fail here.
    for (CLCBase* panel : panels) {
        if (!panel->FindByName("tiaoz"))
            return false;
    }
    return panels[1]->FindByName("haoy") && panels[1]->FindByName("tongs") && panels[2]->FindByName("ming");
}

// The other steps' panels leave the page: hidden, their fields would still take the touches over this one.
void vqCustomGroupCreateScene::ShowStep(CLCBase* root) {
    for (int i = 0; i < 3; ++i) {
        if (i != mode)
            root->FindByName(kPanels[i])->removeFromParent();
    }
    // Removing a panel can destroy its widgets, so the pointers into it are cleared.
    // failedRowTemplate stays, because the page holds its own reference to it.
    if (mode != kNameStep)
        nameField = nullptr;
    if (mode != kMembersStep)
        membersField = nullptr;
    if (mode != kResultStep) {
        resultList = nullptr;
        importedLabel = refusedLabel = nullptr;
    } else {
        resultList->listView->SetDelegate(this);
    }
    // The name step has no branch and keeps the title written in the layout.
    if (mode == kMembersStep)
        SetChildText(root, "wen", GetRscString("@groupcreat_title", ""));
    else if (mode == kResultStep)
        SetChildText(root, "wen", GetRscString("@group_create", ""));
    if (nameField)
        nameField->SetMaxLength(kNameCharacters);
}

void vqCustomGroupCreateScene::BindStepButtons(CLCBase* root) {
    BindPopSceneOnClick(FindChildAs<CLCButton>(root, "back"));
    CLCBase* panel = root->FindByName(kPanels[mode]);
    auto* next = FindChildAs<CLCButton>(panel, "tiaoz");
    // The last step has nothing to send, so the button that elsewhere leads on to the next step
    // closes the flow here.
    if (mode == kResultStep) {
        next->event.SetHandler(this, event_selector(vqCustomGroupCreateScene::onButton), ButtonValue(kClose));
        return;
    }
    next->event.SetHandler(this, event_selector(vqCustomGroupCreateScene::onNext), nullptr);
    if (mode != kMembersStep)
        return;
    FindChildAs<CLCButton>(panel, "haoy")
        ->event.SetHandler(this, event_selector(vqCustomGroupCreateScene::onButton),
                           ButtonValue(kPickFriends));
    FindChildAs<CLCButton>(panel, "tongs")
        ->event.SetHandler(this, event_selector(vqCustomGroupCreateScene::onButton),
                           ButtonValue(kPickColleagues));
}

void vqCustomGroupCreateScene::onEnter() {
    // mgrInfo is set by now, so the results can be read. resultList is non-null in this mode, as
    // ShowStep keeps it.
    CEasyScene::onEnter();
    if (mode == kResultStep)
        showResults();
}

bool vqCustomGroupCreateScene::onButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const auto which = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // kPickFriends is 0 and so arrives as a null userData: null is a valid button here, not a
    // missing value.
    if (which == kPickFriends || which == kPickColleagues) {
        pickPeople(which);
        return true;
    }
    // Back to the group's page or the group list, whichever opened the flow.
    PopToPageWhere([](CCObject* page) {
        return dynamic_cast<vqCustomGroupMngScene*>(page) || dynamic_cast<vqCustomGroupDetailScene*>(page);
    });
    return true;
}

bool vqCustomGroupCreateScene::onNext(int id, void*, void*, void*) {
    // A tap while a request is under way is swallowed, so the same group or import is not sent
    // twice.
    if (id != vqEvents::kClicked || m_sending)
        return true;
    if (mode == kNameStep) {
        const char* typed = nameField->GetText();
        const std::string name = typed ? typed : "";
        // Refuses an empty name and one of spaces and tabs. Any other name is sent as typed, with
        // the spaces around it.
        if (name.find_first_not_of(" \t") == std::string::npos) {
            Warn("@schoolMgr_groupname_isempty");
            return true;
        }
        newGroup->name = name;
        // For this request the id field carries the organisation the group is made in, not the id
        // of a group.
        newGroup->id = orgId;
        // Takes the call's return value: if it is false the flag stays clear and the button keeps
        // working. If true, onGroupCreated clears it.
        m_sending = mgrInfo->createDepartment(kind, newGroup, this,
                                              (SEL_CallbackInfo)(&vqCustomGroupCreateScene::onGroupCreated),
                                              newGroup, vqSchoolMgrInfo::kCustomGroupMode);
        return true;
    }
    const char* typed = membersField ? membersField->GetText() : nullptr;
    // Emptied for each attempt, so names set aside in an earlier try don't turn up in the results
    // of this one.
    m_dropped.clear();
    std::vector<std::string> names = ParseLoginNames(typed ? typed : "", &m_dropped);
    SortUnique(&names);
    SortUnique(&m_dropped);
    // Also reached when every name was set aside: without a name to send there is no import and no
    // results page.
    if (names.empty()) {
        Warn("@schoolMgr_groupuserlist_isempty");
        return true;
    }
    m_sending = mgrInfo->importGroupMembers(kind, groupId, names, this,
                                            (SEL_CallbackInfo)(&vqCustomGroupCreateScene::onMembersImported));
    return true;
}

void vqCustomGroupCreateScene::readLoginNames(std::vector<std::string>* out) {
    const char* text = membersField ? membersField->GetText() : nullptr;
    *out = ParseLoginNames(text ? text : "");
}

void vqCustomGroupCreateScene::pickPeople(int which) {
    CCScene* holder = vqPickerScene::scene();
    auto* scene = holder ? static_cast<vqPickerScene*>(holder->getUserData()) : nullptr;
    // Both objects are made before anything changes, so if either fails the page keeps the picker
    // it had.
    vqDepMgrTeacherPicker* source = vqDepMgrTeacherPicker::create(
        kind, vqDepMgrTeacherPicker::kColleaguesOrFriends, which == kPickFriends);
    if (!scene || !source)
        return;
    // The earlier picker may still be held elsewhere, so its link to this page is cut before the
    // reference is given up.
    if (picker)
        picker->ClearHandler();
    CC_SAFE_RELEASE(picker);
    picker = source;
    picker->retain();
    pickerFilter.clear();
    picker->filterIds = pickerFilter;
    picker->load();
    scene->setUserObject(picker);
    scene->SetDelegate(picker);
    picker->SetHandler(this, event_selector(vqCustomGroupCreateScene::onPeoplePicked), nullptr);
    CCDirector::sharedDirector()->pushScene(holder);
}

bool vqCustomGroupCreateScene::onPeoplePicked(int id, void* p1, void*, void*) {
    const auto* ids = static_cast<const std::vector<int>*>(p1);
    // Nothing picked leaves the field as it is.
    if (id != 0 || !ids || ids->empty() || !picker || !membersField)
        return false;
    std::vector<std::string> names;
    // What is already typed stays in front and the picked names follow, without repeats. With
    // "a;b" in the field and b and c picked, the field becomes "a,b,c".
    readLoginNames(&names);
    for (int userId : *ids) {
        const auto found = picker->loginNames.find(userId);
        const std::string name = found != picker->loginNames.end() ? found->second : "";
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ",") + name;
    membersField->SetText(joined.c_str());
    return true;
}

void vqCustomGroupCreateScene::onGroupCreated(int code, void*) {
    m_sending = false;
    if (code != vqSchoolMgrInfo::kStatusOk || mgrInfo->departments.empty())
        return;
    // Takes the first entry of departments as the group just made. Its id must be stored before
    // PushStep, which passes it to the next page.
    groupId = mgrInfo->departments[0]->id;
    groupName = newGroup->name;
    SetChanged();
    mgrInfo->departmentsLoaded = false;
    PushStep(kMembersStep);
}

void vqCustomGroupCreateScene::onMembersImported(int code, void*) {
    m_sending = false;
    if (code != vqSchoolMgrInfo::kStatusOk)
        return;
    SetChanged();
    // Must come before PushStep, as the results page reads memberResults when it is entered.
    AddDroppedResults();
    PushStep(kResultStep);
}

// Names that never reached the platform are refused with the others.
void vqCustomGroupCreateScene::AddDroppedResults() {
    for (const std::string& name : m_dropped) {
        vqJson fields;
        fields.setString("phone", Printable(name).c_str());
        // Nonzero, so showResults puts the entry among the refused rows with the message set
        // below.
        fields.setInt("result", kNotSent);
        fields.setString("msg", GetRscString("@schoolMgr_groupuser_unreadable", ""));
        if (vqMemberResult* result = vqMemberResult::create(&fields))
            mgrInfo->memberResults.push_back(result);
    }
}

void vqCustomGroupCreateScene::SetChanged() {
    if (changedFlag)
        *changedFlag = true;
}

void vqCustomGroupCreateScene::PushStep(int step) {
    CCScene* next = scene(kind, step, mgrInfo, orgId, groupId);
    // The new page gets no changedFlag: both callers have raised it through SetChanged before they
    // come here.
    if (auto* page = next ? dynamic_cast<vqCustomGroupCreateScene*>(next->getUserObject()) : nullptr) {
        page->groupName = groupName;
        CCDirector::sharedDirector()->pushScene(next);
    }
}

void vqCustomGroupCreateScene::showResults() {
    CListView* list = resultList->listView;
    // Starts from nothing, so entering the page again doesn't add the rows a second time.
    list->RemoveAllCells();
    m_refusedRows.clear();
    std::vector<int> added;
    const auto& results = mgrInfo->memberResults;
    for (size_t i = 0; i < results.size(); ++i) {
        // A row that names nobody added nobody, whatever its result says.
        if (results[i]->result != 0 || results[i]->userId <= 0) {
            // A cell's id is its position in m_refusedRows, taken before the push. If results 1
            // and 3 of five are refused, cells 0 and 1 stand for them, m_refusedRows is {1, 3} and
            // the labels show 3 added and 2 refused.
            list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(m_refusedRows.size())));
            m_refusedRows.push_back(static_cast<int>(i));
        } else {
            added.push_back(results[i]->userId);
        }
    }
    mgrInfo->notifyGroupChangedFor(groupId, added);
    std::string text;
    importedLabel->SetText(FormatRscString(&text, "@choolMgr_member_count",
                                           static_cast<int>(results.size() - m_refusedRows.size())));
    refusedLabel->SetText(
        FormatRscString(&text, "@choolMgr_member_count", static_cast<int>(m_refusedRows.size())));
    auto* name = FindChildAs<CLCText>(static_cast<CLCBase*>(rootControl)->FindByName("di3"), "ming");
    // The members step opened from a group's page may carry no name; the label then finds it by
    // the group's id.
    if (!groupName.empty())
        name->SetText(groupName.c_str());
    else
        name->SetNickName(groupId, true, "%s");
    list->Reload();
}

float vqCustomGroupCreateScene::GetCellHeight(vqListViewCellNodeData*) {
    return failedRowTemplate->getContentSize().height;
}

CCNode* vqCustomGroupCreateScene::CreateCellNode(vqListViewCellNodeData* data) {
    const int64_t index = data ? data->GetId() : -1;
    if (index < 0 || index >= static_cast<int64_t>(m_refusedRows.size()))
        return nullptr;
    const auto& results = mgrInfo->memberResults;
    // From cell id to position in memberResults. The second check is needed because mgrInfo is
    // shared, so its list can be shorter than when showResults stored the positions.
    const auto at = static_cast<size_t>(m_refusedRows[static_cast<size_t>(index)]);
    if (at >= results.size())
        return nullptr;
    CLCBase* row = CLCBase::Clone(failedRowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    SetChildText(row, "hao", results[at]->phone);
    SetChildText(row, "yuan", results[at]->message);
    return row;
}

int vqCustomGroupCreateScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}
