/*
 * Builds the lesson pack's form on top of CRscEdit and lets a pack take over content from another
 * resource. BuildForm lays out the common fields, then one editor per kind, all filled from the
 * record when there is one. At saving, AddSummaryFields reads the revise switch and UpdateRecord
 * later copies that value to the record. For a reference, an empty record is published in a global
 * parameter while the centre screen is open; on return, onEnter imports whatever content it was
 * given into the matching kind editors.
 */
#include "features/teaching_resources/older/lesson/CBeiKeEdit.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/CRscEditTypeBase.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/controls/CLCTitle.h"

#include <algorithm>
#include <iterator>

using namespace cocos2d;

namespace {

constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr ccColor3B kTextColour = {33, 33, 33};
constexpr ccColor3B kLinkColour = {64, 64, 255};
constexpr ccColor3B kKindGround = {236, 236, 236};
constexpr ccColor3B kMessageText = {255, 255, 255};
constexpr ccColor3B kMessageGround = {3, 157, 149};
constexpr int kDefaultKind = 32;

struct PackKind {
    int type;
    const char* label;
};
// The kinds in the order of the kind switch; kind i sits in band (i + 1) * 4096.
constexpr PackKind kKinds[] = {{16, "@rsc_type_jiaoan"},      {128, "@rsc_type_yuxi"},
                               {32, "@rsc_type_kejian"},      {64, "@rsc_type_sucai"},
                               {0x4000, "@rsc_type_suitang"}, {256, "@rsc_type_zuoye"}};
// The order in which a record's first kind is looked for.
constexpr int kFirstKindOrder[] = {16, 32, 64, 128, 256, 2048, 4096, 512, 1024};
constexpr std::pair<const char*, int> kReviseModes[] = {
    {"@beike_edit_revise_self", 1}, {"@beike_edit_revise_school", 2}, {"@beike_edit_revise_anyone", 0}};

int MyUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? static_cast<int>(user->m_nUserID) : 0;
}

// Several kinds may be set as bits, and the table's order decides between them, not the record:
// 128 | 32 gives 32. No match, as with 0 for a new pack, gives kDefaultKind.
int FirstKindOf(int types) {
    for (int type : kFirstKindOrder) {
        if (types & type)
            return type;
    }
    return kDefaultKind;
}

}  // namespace

const CRscEdit::Profile CBeiKeEdit::kPackProfile = {
    "@beike_edit_title",     "@beike_edit_name",    "@beike_edit_empty", "@beike_edit_success",
    "@beike_modify_success", "@rsc_show_beikename", CBeiKeEdit::kPack,   {255, 0, 0}};

CBeiKeEdit::CBeiKeEdit() : CRscEdit(kPackProfile) {}

CBeiKeEdit* CBeiKeEdit::create() {
    auto* screen = new CBeiKeEdit();
    if (screen->init()) {
        screen->autorelease();
        return screen;
    }
    // Not autoreleased yet at this point, so a screen whose init failed must be deleted by hand.
    delete screen;
    return nullptr;
}

CBeiKeEdit::~CBeiKeEdit() {
    DropReference();
}

bool CBeiKeEdit::ReadLimit() {
    limitTypes = kPackKinds;
    typeCount = static_cast<int>(std::size(kKinds));
    return true;
}

bool CBeiKeEdit::BuildForm() {
    // Bits outside the pack's kinds are dropped. A new pack starts with none, which later selects
    // the default kind.
    typeMask = record ? record->template_type & kPackKinds : 0;
    int row = 0;
    // AddWarning gets the row's address and so may move it on itself; the other rows are counted
    // up here.
    AddWarning(&row);
    AddKpPicker(row++);
    AddShareSwitches(row++, record ? record->tag_open : 3);
    // Another author's pack keeps its scope unless the user holds the library's power at the root.
    shareLocked = record && record->author != MyUserId() &&
                  GetSessionDataServices().GetFirstPowerZone(kAppId, false) != 0;
    AddReviseSwitch(row++);
    titleEdit = AddEdit(profile.nameCaption, 0, row++, false, record ? record->title : "");
    noteEdit = AddEdit("@rsc_edit_note", 0, row++, true, record ? record->note : "");
    // The note about the change is offered for an existing record only, as a new pack replaces
    // nothing.
    if (record)
        reviseNoteEdit = AddEdit("@rsc_edit_revise_note", 0, row++, true, "");
    AddReferenceLink(row++);
    AddKindSwitch(row);
    vqJson content;
    if (record)
        content.parse((record->content_full.empty() ? record->content : record->content_full).c_str());
    for (size_t i = 0; i < std::size(kKinds); ++i) {
        // Bands run from 4096 for the first kind to 24576 for the sixth. The form's few rows stay
        // far below 4096, so the kind editors sort after them and have room for rows of their own.
        // A new pack passes null instead of content.
        if (!CreateKind(kKinds[i].type, static_cast<int>(i + 1) * 4096, record ? &content : nullptr))
            return false;
    }
    // Visibility is settled before Relayout, so the layout and the scroll position work with the
    // kinds actually shown.
    ShowSelectedKinds(false);
    Relayout();
    listView->ScrollToBeginning(false);
    return true;
}

void CBeiKeEdit::AddReviseSwitch(int row) {
    reviseSwitch = CLCSwitchs::create();
    reviseSwitch->InitSwitchs(true, listView->getViewSize().width);
    reviseSwitch->SetCaption("@beike_edit_revise", true, captionFontSize, kCaptionColour);
    const int mode = record ? record->revise_mode : 1;
    // The item's value is the mode, not its place: the third item stands for 0. A new pack starts
    // on mode 1.
    for (const auto& [label, value] : kReviseModes)
        reviseSwitch->AddItem(label, value == mode, value);
    reviseSwitch->SetLayoutOrder(0, row, 0);
    reviseSwitch->Build();
    listView->AddNode(reviseSwitch);
}

void CBeiKeEdit::AddReferenceLink(int row) {
    CLCClickText* link = CLCClickText::create();
    link->InitText("@beike_edit_reffromrsc", captionFontSize, 0, kLinkColour, listView->getViewSize().width);
    link->SetCaption("@beike_edit_contenttype", true, captionFontSize, kCaptionColour);
    link->event.SetHandler(this, event_selector(CBeiKeEdit::OnReferenceEvent), nullptr);
    link->SetLayoutOrder(0, row, 0);
    link->Build();
    listView->AddNode(link);
}

void CBeiKeEdit::AddKindSwitch(int row) {
    const int chosen = FirstKindOf(typeMask);
    typeSwitches = CLCSwitchs::create();
    typeSwitches->InitSwitchs(true, listView->getViewSize().width);
    typeSwitches->showCheckImages = false;
    typeSwitches->selectedBackgroundColor = kKindGround;
    typeSwitches->selectedBackgroundOpacity = 255;
    typeSwitches->textColor = kTextColour;
    // A record whose first kind is none of the pack's six opens on the slides.
    const bool chosenHere = std::any_of(std::begin(kKinds), std::end(kKinds),
                                        [chosen](const PackKind& kind) { return kind.type == chosen; });
    for (const PackKind& kind : kKinds)
        typeSwitches->AddItem(kind.label, kind.type == (chosenHere ? chosen : kDefaultKind), kind.type);
    typeSwitches->event.SetHandler(this, event_selector(CRscEdit::OnTypeSwitch), nullptr);
    typeSwitches->SetLayoutOrder(0, row, 0);
    typeSwitches->Build();
    listView->AddNode(typeSwitches);
}

void CBeiKeEdit::AddSummaryFields(vqJson* summary) {
    // With nothing selected a negative index is raised to 0, which gives the first item's mode, 1.
    const int selected = std::max(reviseSwitch->GetSelectedIndex(), 0);
    reviseMode = reviseSwitch->GetItemValue(selected);
    // Mode 0 is not written to the summary, so its absence stands for revision by anyone.
    if (reviseMode != 0)
        summary->setInt("revise_mode", reviseMode);
}

void CBeiKeEdit::UpdateRecord() {
    // Uses the mode that AddSummaryFields stored, so that method has to run first.
    record->revise_mode = reviseMode;
}

bool CBeiKeEdit::OnReferenceEvent(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    // A reference left from an earlier click is dropped first, or its retain would be lost when
    // the pointer is overwritten.
    DropReference();
    reference = CRscInfo::create();
    reference->retain();
    SetGlobalParam("RscRef", reference);
    SetGlobalParam("RscSaveSection", &referenceSection);
    const bool opened = PushOlderRscScreen(vqOlderRscScreens::Get().centre);
    // The section's address is offered only while the screen is being opened. RscRef stays set,
    // since the record is to be filled while the user is choosing.
    RemoveGlobalParam("RscSaveSection");
    if (!opened) {
        DropReference();
        ShowTouchClearMsg("@rsc_viewer_not_ready", kMessageText, kMessageGround, nullptr, nullptr);
    }
    return true;
}

void CBeiKeEdit::onEnter() {
    // Read before the base onEnter so that the base's handling of the entry cannot change the
    // answer.
    const bool first = IsFirstEnter();
    CRscEdit::onEnter();
    if (!first)
        TakeReference();
}

void CBeiKeEdit::TakeReference() {
    if (!reference)
        return;
    CRscInfo* taken = reference;
    // The extra retain keeps the record alive through DropReference. Dropping it before loading
    // means a later entry does not import the same content again.
    taken->retain();
    DropReference();
    const bool loaded = LoadReference(taken);
    taken->release();
    if (loaded)
        ShowTouchClearMsg("@beike_ref_success", kMessageText, kMessageGround, nullptr, nullptr);
}

bool CBeiKeEdit::LoadReference(CRscInfo* from) {
    vqJson content;
    const std::string& text = from->content_full.empty() ? from->content : from->content_full;
    // Coming back without a choice leaves the content empty; this ends quietly, without the
    // success message.
    if (text.empty() || !content.parse(text.c_str()))
        return false;
    bool loaded = false;
    for (const PackKind& kind : kKinds)
        loaded = LoadKindFrom(kind.type, &content) || loaded;
    ShowSelectedKinds(true);
    return loaded;
}

bool CBeiKeEdit::LoadKindFrom(int type, vqJson* content) {
    vqJson* member = content->getObject(RscTypeName(type), false);
    auto kind = std::find_if(kinds.begin(), kinds.end(),
                             [type](CRscEditTypeBase* each) { return each->GetTypeCode() == type; });
    // The end test must come before the iterator is used. A kind absent from the content or
    // without an editor counts as not loaded.
    return member && kind != kinds.end() && (*kind)->ImportItems(member);
}

void CBeiKeEdit::DropReference() {
    // The parameter is removed only while it still names this screen's record, so one set by
    // another screen survives. The release also clears the pointer, which lets the destructor call
    // this again without a second release.
    if (GetGlobalParam("RscRef") == reference)
        RemoveGlobalParam("RscRef");
    CC_SAFE_RELEASE_NULL(reference);
}
