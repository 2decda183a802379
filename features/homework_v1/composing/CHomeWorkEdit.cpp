/*
 * Builds the screen on which a homework is written, kept as a draft and sent. The first entry
 * fills one list with the fixed rows (title, receivers, options, start time), then the item
 * editors from the stored draft or one blank notice, then the row for adding more. Sending passes
 * through stages: checks, a text message popup or a range confirmation where one applies, uploads,
 * and the form post, whose reply either closes the screen or restarts the draft saver. rangeKind
 * decides both the rows shown and the data sent, so selectionKind has to change with it.
 */
#include "features/homework_v1/composing/CHomeWorkEdit.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqHomeworkRights.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqUploadBatchRun.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/homework_v1/composing/vqHWComposeChoices.h"
#include "features/homework_v1/composing/vqHWGradeCodes.h"
#include "features/homework_v1/composing/vqHWNewHomeworkForm.h"
#include "features/homework_v1/composing/vqHWSendChecks.h"
#include "features/homework_v1/public/CHWCFill.h"
#include "features/homework_v1/public/CHWCJudge.h"
#include "features/homework_v1/public/CHWCMultiSelect.h"
#include "features/homework_v1/public/CHWCNotice.h"
#include "features/homework_v1/public/CHWCSelect.h"
#include "features/homework_v1/public/CHWCUpload.h"
#include "features/homework_v1/public/CHWCVote.h"
#include "features/homework_v1/textsms/CHWTextSmsUserSelect.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/layers/vqTouchState.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCBeginEndTime.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"
#include "ui/widgets/popups/CPopListView.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>

using namespace cocos2d;

namespace {

constexpr int kHomeworkApp = 1044;
constexpr int kListZOrder = 100;
constexpr float kContentFont = 35;
constexpr float kTimingFont = 30;
constexpr int64_t kPickerWindow = 7948800;
// Any id that is neither kOk nor kCancel will do here: OnSmsTextPopup takes every other button as
// the setup button.
constexpr int kSmsSetupButton = 1003;
constexpr int kNotifyEvent = 1010;
constexpr ccColor3B kTitleBackground{245, 245, 245};
constexpr ccColor3B kCaptionGrey{128, 128, 128};
constexpr ccColor3B kAddBlue{64, 64, 255};
constexpr ccColor3B kNoteGrey{180, 180, 180};
constexpr ccColor3B kNoteBackground{240, 240, 240};
constexpr ccColor3B kMenuFill{15, 132, 126};

struct AddEntry {
    const char* label;
    int value;
};
// The values go to AddNewEditor. 1 to 6 and 9 are item types that MakeEditor knows; 500 and 501
// are menu-only values, which AddNewEditor turns into types 1 and 2 with a sub type. A new entry
// needs a case in one of the two, or choosing it adds nothing.
constexpr AddEntry kAddMenu[] = {{"@hw_notice_title", 1},       {"@hw_notice_doc_title", 500},
                                 {"@hw_upload_record_title", 501}, {"@hw_upload_title", 2},
                                 {"@hw_vote_title", 9},          {"@hw_judge_title", 3},
                                 {"@hw_select_title", 4},        {"@hw_multiselect_title", 5},
                                 {"@hw_fill_title", 6}};

struct OptionEntry {
    const char* label;
    int value;
};
// Indexed by optionRow, so the order must match the rows BuildOptions adds: 0 confirm, 1 reply, 2
// reminder. ShowOptionTexts maps the same values back to labels and has to be kept in step with
// this table.
const std::vector<OptionEntry> kOptionEntries[] = {
    {{"@hw_edit_confirm_none", 0}, {"@hw_edit_confirm_confirm", 1}},
    {{"@hw_edit_reply_none", 0}, {"@hw_edit_reply_toteacher", 3}, {"@hw_edit_reply_all", 9}},
    {{"@hw_edit_autosms_none", 0}, {"@hw_edit_autosms_prompt", 120}, {"@hw_edit_autosms_urgent", -1}},
};

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

int64_t Now() {
    return static_cast<int64_t>(std::time(nullptr));
}

// A new editor of the item type; null for a type no editor writes.
CHWCBase* MakeEditor(int itemType) {
    switch (itemType) {
        case 1:
            return CHWCNotice::create();
        case 2:
            return CHWCUpload::create();
        case 3:
            return CHWCJudge::create();
        case 4:
            return CHWCSelect::create();
        case 5:
            return CHWCMultiSelect::create();
        case 6:
            return CHWCFill::create();
        case 9:
            return CHWCVote::create();
        default:
            return nullptr;
    }
}

// Pairs each entry's value with whether it is selected, in list order. A null list gives no pairs,
// which callers rely on: the grade and class lists exist only for ranges the user is offered.
std::vector<std::pair<int, bool>> Picks(CLCSwitchs* choices) {
    std::vector<std::pair<int, bool>> picks;
    for (int i = 0; choices && i < choices->GetItemCount(); ++i)
        picks.push_back({choices->GetItemValue(i), choices->GetItem(i)->selected});
    return picks;
}

std::vector<int> Selected(CLCSwitchs* choices) {
    std::vector<int> values;
    for (const auto& [value, selected] : Picks(choices)) {
        if (selected)
            values.push_back(value);
    }
    return values;
}

void ShowMessage(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

// The new object starts with one reference. A failed init gives it back at once, which destroys
// the screen, so the destructor must cope with members that were not built yet.
CHomeWorkEdit* CHomeWorkEdit::create() {
    auto* screen = new CHomeWorkEdit();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CHomeWorkEdit::scene() {
    CHomeWorkEdit* screen = create();
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    // The screen is also the scene's user object, so code that holds only the scene can get at it
    // without searching the children.
    holder->setUserObject(screen);
    return holder;
}

// Handlers are cleared before the references are given up, because an editor or switch still held
// elsewhere would otherwise call into a destroyed screen.
CHomeWorkEdit::~CHomeWorkEdit() {
    StopDraftSaver();
    for (CHWCBase* editor : editors) {
        editor->ClearHandler();
        editor->release();
    }
    // These rows are retained when built, since ShowRangeRows takes them out of the list and puts
    // them back. Those of ranges not offered are still null, hence the safe release.
    CC_SAFE_RELEASE(areaGrades);
    CC_SAFE_RELEASE(schoolGrades);
    CC_SAFE_RELEASE(classSwitch);
    CC_SAFE_RELEASE(optionsList);
    CC_SAFE_RELEASE(timing);
    if (smsSwitch)
        smsSwitch->event.ClearHandler();
    CC_SAFE_RELEASE(smsSwitch);
    CC_SAFE_RELEASE(smsPopup);
    // Running uploads report to this object, so they are cancelled before the batch is let go.
    if (uploads) {
        uploads->CancelAll();
        uploads->release();
    }
    // RememberChoices records the last receivers and options in the user settings; they are saved
    // here, when the screen goes.
    vqApp::SaveUserSettings();
}

bool CHomeWorkEdit::init() {
    // Registered ahead of the base init, so the send button is already in the order when the
    // common scene sets itself up.
    buttonOrder.push_back(kSend);
    if (!CCommonScene::init())
        return false;
    // The flag belongs to someone else and is only pointed at. OnSendReply writes through it
    // without a check, so a screen without it is refused here and scene() returns null.
    sentFlag = static_cast<bool*>(GetGlobalParam("ForceUpdate"));
    if (!sentFlag)
        return false;
    SetTitle(GetRscString("@hw_edit_title", ""));
    container = CListView::create();
    if (!container || !container->InitWithViewSize(mainSize, CListView::kDirectionVertical, 2 * Scale()))
        return false;
    container->setPosition(mainPosition);
    addChild(container, kListZOrder);
    return true;
}

// Runs again whenever a scene pushed on top, such as the text message picker, is popped. The rows
// are built on the first entry only; building them again would double the list and lose what was
// typed.
void CHomeWorkEdit::onEnter() {
    // Asked before the base onEnter runs, so the answer does not depend on what the base does to
    // the first-entry state.
    const bool first = IsFirstEnter();
    SetGlobalParam("curlistview", container);
    CCommonScene::onEnter();
    if (!first)
        return;
    nextKey = 0;
    BuildFixedRows();
    // The fixed rows all have key 0, so editors start at 1. RemoveEditor takes out rows by key,
    // and an editor with key 0 would take the title and receivers along with it.
    nextKey = 1;
    AddStartingItems();
    AddAddRows();
    container->SortCells(CompareControlOrder);
    container->Relayout(0);
    container->ScrollToBeginning(false);
    // Started last, so the first saved draft is taken from the restored editors and not from a
    // half-built list.
    StartDraftSaver();
}

void CHomeWorkEdit::UpdateContentRect() {
    const CCPoint origin = container->convertToWorldSpace(CCPointZero);
    g_touchArea = CCRect(origin.x, origin.y, container->getViewSize().width, container->getViewSize().height);
    g_touchAreaEnabled = true;
}

// Gives the row key 0 and the next free place among the fixed rows, so the order of the calls is
// the order on screen: the title gets 0, and the range switch, if there is one, gets 1.
void CHomeWorkEdit::AddFixedRow(CLCBase* row) {
    row->SetLayoutOrder(0, fixedRows++, 0);
    row->Build();
    container->AddNode(row);
}

void CHomeWorkEdit::BuildFixedRows() {
    const float width = container->getViewSize().width;
    const float fontSize = kContentFont * Scale();
    titleEdit = CLCEdit::create();
    titleEdit->editable = true;
    titleEdit->fontSize = fontSize;
    titleEdit->layerColor = kTitleBackground;
    titleEdit->SetCaption("@hw_edit_name", false, fontSize, kCaptionGrey);
    titleEdit->InitWithContent(nullptr, width);
    AddFixedRow(titleEdit);
    std::vector<int> offered;
    FindRanges(&offered);
    BuildRangeRows(offered);
    BuildOptions();
    timing = CLCBeginEndTime::create();
    timing->fontSize = kTimingFont * Scale();
    timing->pickerSpan = kPickerWindow;
    timing->Setup(0, -1, width);
    timing->SetBeginCaption("@hw_edit_timing");
    // Held here: a range change takes the rows below the receivers out and puts them back.
    timing->retain();
    // The switch for text messages is made only if the shared settings allow it and the screen
    // starts on classes. Elsewhere smsSwitch stays null, and every use of it checks for that.
    vqJson* shared = vqApp::GetShareSettings();
    if (shared && shared->getChildInt("setting", "TextSms", 0) != 0 && rangeKind == kMyClasses) {
        smsSwitch = CLCSwitchs::create();
        smsSwitch->fontSize = fontSize;
        smsSwitch->InitSwitchs(false, width);
        smsSwitch->AddItem("@hw_edit_textsms", false, 1);
        smsSwitch->SetBackgroundImage("images/etc.png", 0, false);
        smsSwitch->event.SetHandler(this, event_selector(CHomeWorkEdit::OnSmsSwitchEvent), nullptr);
        smsSwitch->retain();
    }
    ShowRangeRows();
}

// Lists the ranges this user may send to, in the order area, school, classes. The last one found
// becomes the starting range: a user with area and class rights starts on classes. With none at
// all the range is classes without a class list, and AnyReceiver then reports no receiver.
void CHomeWorkEdit::FindRanges(std::vector<int>* offered) {
    vqSessionDataServices& session = GetSessionDataServices();
    const int powerZone = session.GetFirstPowerZone(kHomeworkApp, false);
    if (powerZone > 0 && session.GetArea(powerZone))
        offered->push_back(kMyArea);
    const int school = session.GetSchoolZoneId();
    if (school != 0 && session.HasAppPower(kHomeworkApp, -1, school))
        offered->push_back(kMySchool);
    if (vqApp::UserHasClassZones())
        offered->push_back(kMyClasses);
    // Classes win over the school and the school over the area.
    rangeKind = offered->empty() ? kMyClasses : offered->back();
}

// Returns the list with a reference of its own, which the destructor gives back. Grades chosen for
// an earlier homework come preselected from the user settings.
CLCSwitchs* CHomeWorkEdit::MakeGradeList(const std::vector<int>& codes) {
    vqHWComposeChoices choices(vqApp::GetUserSettings());
    auto* grades = CLCSwitchs::create();
    grades->fontSize = kContentFont * Scale();
    grades->InitSwitchs(false, container->getViewSize().width);
    for (int code : codes)
        grades->AddItem(GetNameServices().GetGradeName(code).c_str(), choices.IsGradeSelected(code), code);
    grades->retain();
    return grades;
}

// Builds the receiver list of each offered range, not just of the starting one, so that switching
// ranges swaps finished rows and keeps the selections made in each. The rows are placed later, by
// ShowRangeRows.
void CHomeWorkEdit::BuildRangeRows(const std::vector<int>& offered) {
    const float width = container->getViewSize().width;
    const float fontSize = kContentFont * Scale();
    vqSessionDataServices& session = GetSessionDataServices();
    CAreaInfo* area = session.GetArea(session.GetFirstPowerZone(kHomeworkApp, false));
    CGroupInfo* school = session.FindZone(session.GetSchoolZoneId());
    auto has = [&](int range) { return std::find(offered.begin(), offered.end(), range) != offered.end(); };
    // With a single range there is nothing to choose, so no switch is made and the receivers move
    // up to place 1.
    if (offered.size() >= 2) {
        rangeSwitch = CLCSwitchs::create();
        rangeSwitch->fontSize = fontSize;
        rangeSwitch->InitSwitchs(true, width);
        rangeSwitch->SetCaption("@hw_edit_range", false, fontSize, kCaptionGrey);
        if (has(kMyArea))
            rangeSwitch->AddItem(area ? area->m_strName.c_str() : "", rangeKind == kMyArea, kMyArea);
        if (has(kMySchool))
            rangeSwitch->AddItem(school ? school->GetDisplayName().c_str() : "", rangeKind == kMySchool, kMySchool);
        if (has(kMyClasses))
            rangeSwitch->AddItem("@hw_edit_myclass", rangeKind == kMyClasses, kMyClasses);
        rangeSwitch->event.SetHandler(this, event_selector(CHomeWorkEdit::OnRangeChanged), nullptr);
        AddFixedRow(rangeSwitch);
    }
    if (has(kMyArea))
        areaGrades = MakeGradeList(vqHWGradeCodes::Area());
    if (has(kMySchool))
        schoolGrades =
            MakeGradeList(vqHWGradeCodes::School(GetSessionUserServices().GetSchoolStageMask(), vqApp::GetPrimaryYears()));
    // Tells the form whether the receivers are class ids or grade codes. OnRangeChanged sets it by
    // the same rule.
    selectionKind = rangeKind == kMyClasses ? vqHWNewHomeworkForm::kClassIds : vqHWNewHomeworkForm::kGrades;
    if (!has(kMyClasses))
        return;
    vqHWComposeChoices choices(vqApp::GetUserSettings());
    std::vector<int> classIds;
    vqApp::CollectMyClassIds(&classIds);
    classSwitch = CLCSwitchs::create();
    classSwitch->fontSize = fontSize;
    classSwitch->InitSwitchs(false, width);
    classSwitch->SetCaption("@hw_edit_class", classIds.size() > 2, fontSize, kCaptionGrey);
    for (int id : classIds) {
        CGroupInfo* zone = session.FindZone(id);
        // A class whose zone is not found is listed by its number. The temporary strings behind
        // c_str() live until the AddItem call is over, so the pointer must not be stored in a
        // variable first.
        classSwitch->AddItem(zone ? zone->GetDisplayName().c_str() : std::to_string(id).c_str(),
                             choices.IsClassSelected(id), id);
    }
    classSwitch->retain();
}

// Starts from the options remembered from an earlier homework. The texts are left blank at first
// and filled by ShowOptionTexts, which needs all three items to exist.
void CHomeWorkEdit::BuildOptions() {
    vqHWComposeChoices choices(vqApp::GetUserSettings());
    confirmMode = choices.ConfirmMode();
    replyMode = choices.ReplyMode();
    autoSms = choices.AutoSms();
    optionsList = CLCClickList::create();
    optionsList->Init(kContentFont * Scale(), container->getViewSize().width);
    optionsList->AddItem(GetRscString("@hw_edit_confirm", ""), "", 1, nullptr);
    optionsList->AddItem(GetRscString("@hw_edit_reply", ""), "", 1, nullptr);
    optionsList->AddItem(GetRscString("@hw_edit_autosms", ""), "", 1, nullptr);
    optionsList->event.SetHandler(this, event_selector(CHomeWorkEdit::OnOptionTapped), nullptr);
    optionsList->retain();
    ShowOptionTexts();
}

// Values outside the menus still get a label: any reply mode but 0 and 9 reads as "to teacher",
// and any positive reminder, not just 120, as the prompt one.
void CHomeWorkEdit::ShowOptionTexts() {
    const char* confirm = confirmMode == 1 ? "@hw_edit_confirm_confirm" : "@hw_edit_confirm_none";
    const char* reply = replyMode == 0 ? "@hw_edit_reply_none" : replyMode == 9 ? "@hw_edit_reply_all"
                                                                                : "@hw_edit_reply_toteacher";
    const char* reminder = autoSms == 0  ? "@hw_edit_autosms_none"
                           : autoSms < 0 ? "@hw_edit_autosms_urgent"
                                         : "@hw_edit_autosms_prompt";
    optionsList->SetItemText(0, GetRscString(confirm, ""));
    optionsList->SetItemText(1, GetRscString(reply, ""));
    optionsList->SetItemText(2, GetRscString(reminder, ""));
}

// The receivers of the range, the options for classes, the start time and the text message, in place.
void CHomeWorkEdit::ShowRangeRows() {
    // All the rows that depend on the range come out first, so none is added twice. On the first
    // call none is in the list yet, and the index check skips them.
    for (CLCBase* row : {static_cast<CLCBase*>(areaGrades), static_cast<CLCBase*>(schoolGrades),
                         static_cast<CLCBase*>(classSwitch), static_cast<CLCBase*>(optionsList),
                         static_cast<CLCBase*>(timing), static_cast<CLCBase*>(smsSwitch)}) {
        if (row && container->GetNodeIndex(row) >= 0)
            container->RemoveNode(row);
    }
    const int firstRangeRow = fixedRows;
    CLCBase* receivers = rangeKind == kMyArea ? static_cast<CLCBase*>(areaGrades)
                         : rangeKind == kMySchool ? static_cast<CLCBase*>(schoolGrades)
                                                  : static_cast<CLCBase*>(classSwitch);
    if (receivers)
        AddFixedRow(receivers);
    if (rangeKind == kMyClasses)
        AddFixedRow(optionsList);
    AddFixedRow(timing);
    if (smsSwitch && rangeKind == kMyClasses)
        AddFixedRow(smsSwitch);
    // The rows keep their places whichever range is shown.
    fixedRows = firstRangeRow + 4;
}

// A draft that can be read takes the place of the blank notice, even if it holds no items. Items
// of a type without an editor are passed over.
void CHomeWorkEdit::AddStartingItems() {
    std::optional<std::vector<std::unique_ptr<vqJson>>> stored = draft.Read();
    if (stored) {
        for (const std::unique_ptr<vqJson>& item : *stored)
            AddEditorFromItem(item.get());
        return;
    }
    AddNewEditor(1);
}

// Both rows have keys of their own, apart from the fixed rows and the editors, so sorting puts
// them in place whatever the number of editors. The note has no handler and is just text.
void CHomeWorkEdit::AddAddRows() {
    const float width = container->getViewSize().width;
    const float fontSize = kContentFont * Scale();
    auto* add = CLCClickText::create();
    add->InitText(GetRscString("@hw_edit_add", ""), fontSize, 1, kAddBlue, width);
    add->SetLayoutOrder(kAddRowKey, 0, 0);
    add->event.SetHandler(this, event_selector(CHomeWorkEdit::OnAddTapped), nullptr);
    add->Build();
    container->AddNode(add);
    auto* note = CLCClickText::create();
    note->InitText(GetRscString("@hw_edit_adddescript", ""), fontSize, 1, kNoteGrey, width);
    note->layerColor = kNoteBackground;
    note->SetLayoutOrder(kAddNoteKey, 0, 0);
    note->Build();
    container->AddNode(note);
}

// Ties an editor to this screen: it gets the next key, reports its events here and is retained, as
// the vector holds plain pointers. RemoveEditor or the destructor gives the reference back. A null
// item means a blank editor. A failed Init still uses up its key, which does no harm, since keys
// need to be distinct but not consecutive.
CHWCBase* CHomeWorkEdit::Attach(CHWCBase* editor, vqJson* item) {
    if (!editor->Init(container, nextKey++, item))
        return nullptr;
    editor->SetHandler(this, event_selector(CHomeWorkEdit::OnEditorEvent), nullptr);
    editor->retain();
    editors.push_back(editor);
    return editor;
}

// Restores one draft item. Style, sub type and offered kinds are set before Attach, because Init
// builds the editor from them. A null item counts as type 0, for which there is no editor, so the
// result is false.
bool CHomeWorkEdit::AddEditorFromItem(vqJson* item) {
    const int type = item ? item->getInt("item_type", 0) : 0;
    const int subType = item ? item->getInt("sub_type", 0) : 0;
    CHWCBase* editor = MakeEditor(type);
    if (!editor)
        return false;
    editor->style = CHWCBase::kContentFont;
    editor->subType = subType;
    if (auto* notice = dynamic_cast<CHWCNotice*>(editor); notice && type == 1) {
        // Sub type 1 offers documents, 2 and 6 offer video, and any other sub type offers all
        // kinds.
        notice->offeredKinds = subType == 1 ? CHWCNotice::kDocuments
                               : subType == 2 || subType == 6 ? CHWCNotice::kVideo
                                                              : CHWCNotice::kAllKinds;
        if (subType == 6)
            editor->style = CHWCBase::kNoTitle;
        if (subType == 5 || subType == 7)
            editor->titleIcon = CHWCBase::kIconNone;
    }
    editor->hasExplanation = type != 9;
    if (!Attach(editor, item))
        return false;
    // Restored editors leave a gap after each key: three items get 1, 3 and 5, and the next new
    // editor gets 7.
    ++nextKey;
    return true;
}

// Adds a blank editor for a value from kAddMenu. 500 becomes a notice (type 1) limited to
// documents and 501 an upload (type 2) of recorded work; other values are item types as they are.
// The caller has to sort and lay out the list afterwards.
CHWCBase* CHomeWorkEdit::AddNewEditor(int entry) {
    const int type = entry == 500 ? 1 : entry == 501 ? 2 : entry;
    CHWCBase* editor = MakeEditor(type);
    if (!editor)
        return nullptr;
    if (entry == 500) {
        editor->subType = 1;
        static_cast<CHWCNotice*>(editor)->offeredKinds = CHWCNotice::kDocuments;
    }
    if (entry == 501)
        editor->subType = CHWCUpload::kRecordedWork;
    return Attach(editor, nullptr);
}

bool CHomeWorkEdit::OnAddTapped(int id, void*, void* p2, void*) {
    if (id != vqEvents::kClicked && id != 2001)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    for (const AddEntry& entry : kAddMenu)
        menu->AddLabel(entry.label, entry.value);
    // The menu outlives this call and answers later through OnAddChosen, with the chosen label as
    // p2.
    menu->SetHandlerRetained(this, event_selector(CHomeWorkEdit::OnAddChosen), nullptr);
    menu->Show(static_cast<CCNode*>(p2), kMenuFill, 255);
    return true;
}

bool CHomeWorkEdit::OnAddChosen(int id, void*, void* p2, void*) {
    if (id != CNodeSelect::kChosen || !p2)
        return false;
    // The entry's value travels as the label's user data, a number stored in the pointer and not
    // an address.
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData()));
    if (!AddNewEditor(value))
        return false;
    // The new rows were added behind the add row. Sorting by key moves them in front of it, and
    // scrolling to the end brings them into view.
    container->SortCells(CompareControlOrder);
    container->Relayout(0);
    container->ScrollToEnd(false);
    return true;
}

bool CHomeWorkEdit::OnEditorEvent(int id, void* p1, void*, void*) {
    if (id != CHWCBase::kEventDelete || !p1)
        return false;
    RemoveEditor(static_cast<CHWCBase*>(p1));
    return true;
}

// Takes out the editor's rows and then drops the screen's reference. An editor not in the vector
// is ignored, so a repeated delete event does not release it twice.
void CHomeWorkEdit::RemoveEditor(CHWCBase* editor) {
    auto at = std::find(editors.begin(), editors.end(), editor);
    if (at == editors.end())
        return;
    // Goes from the end to the start, because removing a cell shifts those after it; going forward
    // would skip the row that follows each removed one.
    for (int i = container->GetCellCount() - 1; i >= 0; --i) {
        CLCBase* row = CLCBase::AsControl(container->GetNodeAt(i));
        if (row && row->layoutOrder == editor->GetKey())
            container->RemoveNode(row);
    }
    container->Relayout(0);
    // Erased before the release, which may destroy the editor, so the vector does not keep a
    // pointer to it.
    editors.erase(at);
    editor->ClearHandler();
    editor->release();
}

bool CHomeWorkEdit::OnRangeChanged(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    const std::vector<int> chosen = Selected(rangeSwitch);
    // No selection at all counts as classes, as in FindRanges.
    const int range = chosen.empty() ? kMyClasses : chosen.front();
    if (range == rangeKind) {
        if (range != kMyClasses)
            ToggleGrades();
        return true;
    }
    rangeKind = range;
    selectionKind = range == kMyClasses ? vqHWNewHomeworkForm::kClassIds : vqHWNewHomeworkForm::kGrades;
    // Steps back to the first range row, undoing the four places ShowRangeRows reserved. Without
    // this each change would push the rows four places further down, away from the numbers they
    // had.
    fixedRows -= 4;
    ShowRangeRows();
    container->SortCells(CompareControlOrder);
    container->Relayout(0);
    return true;
}

// Selects every grade if none is selected and clears them otherwise: with 2 of 6 selected the
// first call leaves 0, the next one all 6.
void CHomeWorkEdit::ToggleGrades() {
    if (selectionKind != vqHWNewHomeworkForm::kGrades || !areaGrades)
        return;
    const bool none = Selected(areaGrades).empty();
    for (int i = 0; i < areaGrades->GetItemCount(); ++i)
        areaGrades->SetItemSelected(i, none);
    areaGrades->Build();
}

bool CHomeWorkEdit::OnOptionTapped(int id, void* p1, void* p2, void*) {
    if (id != 2001)
        return false;
    // Kept in a member, since the menu's answer carries the chosen value but not the row it
    // belongs to. OnOptionChosen and SetOption read it later.
    optionRow = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    // kOptionEntries has three rows, so any other index is stopped before it is used below.
    if (optionRow < 0 || optionRow > 2)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    for (const OptionEntry& entry : kOptionEntries[optionRow])
        menu->AddLabel(entry.label, entry.value);
    menu->SetHandlerRetained(this, event_selector(CHomeWorkEdit::OnOptionChosen), nullptr);
    menu->Show(p2 ? static_cast<CCNode*>(p2) : optionsList, kMenuFill, 255);
    return true;
}

bool CHomeWorkEdit::OnOptionChosen(int id, void*, void* p2, void*) {
    if (id != CNodeSelect::kChosen || !p2)
        return false;
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData()));
    // The urgent reminder (-1) takes effect only after a confirmation. Until OnUrgentAnswer gets
    // an OK nothing is stored, so on cancel the earlier reminder and its label stay.
    if (optionRow == 2 && value < 0) {
        GetDialogServices().ShowMsgBox("@hw_urgent", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(CHomeWorkEdit::OnUrgentAnswer));
        return true;
    }
    SetOption(value);
    return true;
}

void CHomeWorkEdit::OnUrgentAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        SetOption(vqHWNewHomeworkForm::kUrgent);
}

// Stores the value for the row tapped last. The list is rebuilt for the new text and the container
// laid out again, as the row's height may differ.
void CHomeWorkEdit::SetOption(int value) {
    if (optionRow == 0)
        confirmMode = value;
    else if (optionRow == 1)
        replyMode = value;
    else
        autoSms = value;
    ShowOptionTexts();
    optionsList->Build();
    container->Relayout(0);
}

bool CHomeWorkEdit::OnSmsSwitchEvent(int id, void*, void*, void*) {
    if (id != kNotifyEvent)
        return false;
    if (CCScene* picker = CHWTextSmsUserSelect::scene())
        CCDirector::sharedDirector()->pushScene(picker);
    return true;
}

void CHomeWorkEdit::OnBackButton(CCObject* sender, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    // CheckItems is true for an editor with nothing in it. The test for an empty vector is needed
    // because all_of is true for no elements; a screen whose editors were all deleted therefore
    // asks before leaving.
    const bool allEmpty = !editors.empty() && std::all_of(editors.begin(), editors.end(),
                                                          [](CHWCBase* editor) { return editor->CheckItems(); });
    if (allEmpty)
        return CCommonScene::OnBackButton(sender, event);
    GetDialogServices().ShowMsgBox("@msg_aborthw", nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(CHomeWorkEdit::OnAbortAnswer));
}

void CHomeWorkEdit::OnAbortAnswer(int, int buttonId, void*, void*) {
    // Leaves the stored draft alone, so the items last saved come back when the screen is next
    // opened.
    if (buttonId == vqAnswers::kOk)
        CCDirector::sharedDirector()->popScene();
}

// Looks only at the list of the current range; selections left in the other lists do not count. A
// list that was not built means no receiver.
bool CHomeWorkEdit::AnyReceiver() const {
    CLCSwitchs* receivers = rangeKind == kMyClasses ? classSwitch : rangeKind == kMySchool ? schoolGrades : areaGrades;
    return receivers && !Selected(receivers).empty();
}

// Checks first, then takes one of three ways: classes with text message go to the popup, classes
// without it go straight to the uploads, and a school or area has to be confirmed first. Presses
// while a post is awaiting its reply are ignored.
void CHomeWorkEdit::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED || sending)
        return;
    // Ends the editing in progress before the editors are checked, so that they are judged by what
    // the user has typed.
    vqDetachActiveEditor();
    std::vector<vqHWSendChecks::Item> items;
    for (CHWCBase* editor : editors)
        items.push_back({editor->CheckItems(), editor->IsValid()});
    if (const char* problem = vqHWSendChecks::Problem(AnyReceiver(), items))
        return ShowMessage(problem);
    if (rangeKind == kMyClasses) {
        if (smsSwitch && !Selected(smsSwitch).empty())
            return ShowSmsTextPopup();
        UploadAndSend();
        return;
    }
    std::string text;
    if (rangeKind == kMySchool) {
        text = GetRscString("@hw_edit_prompt_range_school", "");
    } else {
        vqSessionDataServices& session = GetSessionDataServices();
        CAreaInfo* area = session.GetArea(session.GetFirstPowerZone(kHomeworkApp, false));
        if (area)
            FormatRscString(&text, "@hw_edit_prompt_range_area", area->m_strName.c_str());
    }
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                   msgbox_selector(CHomeWorkEdit::OnRangeConfirmed));
}

void CHomeWorkEdit::OnRangeConfirmed(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        UploadAndSend();
}

// Proposes the texts of all notices, in editor order, as the message. It is put together anew each
// time, so changes made in an earlier popup are not kept.
void CHomeWorkEdit::ShowSmsTextPopup() {
    smsText.clear();
    for (CHWCBase* editor : editors) {
        auto* notice = editor->GetItemType() == 1 ? dynamic_cast<CHWCNotice*>(editor) : nullptr;
        auto* edit = notice ? dynamic_cast<CLCEdit*>(notice->ControlOf(CHWCNotice::kText)) : nullptr;
        if (!edit)
            continue;
        // The break goes in front of a text once something has been gathered. "A" and "B" give two
        // lines and an empty first text adds no blank line, but an empty text after "A" leaves a
        // break at the end.
        if (!smsText.empty())
            smsText += "\n";
        smsText += edit->GetText();
    }
    CloseSmsPopup();
    const float fontSize = kContentFont * Scale();
    smsPopup = CPopListView::create();
    // Held by this screen until CloseSmsPopup, which is also what makes the null check in
    // OnSmsTextPopup meaningful.
    smsPopup->retain();
    smsPopup->InitList(0, 90);
    smsPopup->AddButton("@btntxt_ok", vqAnswers::kOk);
    smsPopup->AddButton("@btntxt_cancel", vqAnswers::kCancel);
    smsPopup->AddButton("@hw_edit_textsms_setup", kSmsSetupButton);
    smsEdit = CLCEdit::create();
    smsEdit->editable = true;
    smsEdit->editFlags = 32;
    smsEdit->fontSize = fontSize;
    smsEdit->layerColor = kTitleBackground;
    smsEdit->SetCaption("@hw_edit_textsms_name", true, fontSize, kCaptionGrey);
    smsEdit->SetLayoutWidth(smsPopup->listWidth);
    smsEdit->SetPlainText(smsText);
    smsEdit->Build();
    smsPopup->AddItem(smsEdit);
    smsPopup->event.SetHandler(this, event_selector(CHomeWorkEdit::OnSmsTextPopup), nullptr);
    smsPopup->Show();
    smsEdit->Focus();
}

// The handler goes first, so closing cannot call back into OnSmsTextPopup. smsEdit is not retained
// here and lives with the popup, so its pointer is cleared too. Calling this with no popup open
// does nothing.
void CHomeWorkEdit::CloseSmsPopup() {
    if (!smsPopup)
        return;
    smsPopup->event.ClearHandler();
    smsPopup->Close();
    CC_SAFE_RELEASE_NULL(smsPopup);
    smsEdit = nullptr;
}

bool CHomeWorkEdit::OnSmsTextPopup(int id, void* buttonId, void*, void*) {
    if (id != CPopNode::kButtonEvent || !smsPopup)
        return false;
    const int button = static_cast<int>(reinterpret_cast<intptr_t>(buttonId));
    if (button == vqAnswers::kCancel) {
        CloseSmsPopup();
        return true;
    }
    // The setup button opens the picker and gives up this send; the user presses send again after
    // coming back.
    if (button != vqAnswers::kOk) {
        CloseSmsPopup();
        if (CCScene* picker = CHWTextSmsUserSelect::scene())
            CCDirector::sharedDirector()->pushScene(picker);
        return true;
    }
    // Read before CloseSmsPopup, which clears smsEdit.
    smsText = smsEdit->GetText();
    // The popup stays open on a problem, so the text can be corrected. The check returns the
    // resource name without its "@", which is put in front here.
    if (const char* problem = vqHWSendChecks::SmsTextProblem(smsText)) {
        GetDialogServices().ShowMsgBox((std::string("@") + problem).c_str(), nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return true;
    }
    CloseSmsPopup();
    UploadAndSend();
    return true;
}

// Starts the uploads the editors need. A started batch returns true and goes on in
// OnUploadBoxEvent; with nothing to upload the homework is posted at once.
bool CHomeWorkEdit::UploadAndSend() {
    uploads = vqUploadBatchRun::RenewBatch(uploads);
    bool collected = true;
    for (CHWCBase* editor : editors)
        collected = collected && editor->AddUploads(uploads);
    // A file that cannot go up is told (by its control or here) and nothing is sent.
    const vqUploadBatchRun::Start start = vqUploadBatchRun::StartBatch(
        uploads, collected, this, uploadbox_selector(CHomeWorkEdit::OnUploadBoxEvent));
    if (start == vqUploadBatchRun::Start::Refused)
        return false;
    if (start == vqUploadBatchRun::Start::Nothing)
        return SendHomework();
    return true;
}

// Other codes of the upload box are ignored, so the post waits until the whole batch is done.
void CHomeWorkEdit::OnUploadBoxEvent(int code, void*) {
    if (vqUploadBatchRun::UploadsDone(uploads, code))
        SendHomework();
}

// Hands over the unselected entries as well, so that a receiver the user has deselected can be
// remembered as such.
void CHomeWorkEdit::RememberChoices() {
    vqHWComposeChoices choices(vqApp::GetUserSettings());
    if (rangeKind == kMyClasses)
        choices.RememberClasses(Picks(classSwitch), confirmMode, replyMode, autoSms);
    else
        choices.RememberGrades(Picks(rangeKind == kMyArea ? areaGrades : schoolGrades));
}

// Collects the form, posts it and returns whether the post was started; the outcome comes to
// OnSendReply. Files must be uploaded by now, because the editors write their items here.
bool CHomeWorkEdit::SendHomework() {
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return false;
    RememberChoices();
    vqSessionDataServices& session = GetSessionDataServices();
    vqHWNewHomeworkForm form;
    form.title = titleEdit->GetText();
    form.rangeKind = rangeKind;
    form.selectionKind = selectionKind;
    form.replyMode = replyMode;
    form.confirmMode = confirmMode;
    form.autoSms = autoSms;
    form.smsChosen = smsSwitch && !Selected(smsSwitch).empty();
    form.smsText = smsText;
    form.placeId = rangeKind == kMySchool ? session.GetSchoolZoneId() : session.GetFirstPowerZone(kHomeworkApp, false);
    // Lists that do not exist give empty vectors, so the fields of the other ranges can be filled
    // without a check; rangeKind and selectionKind say which ones count.
    form.grades = Selected(rangeKind == kMyArea ? areaGrades : schoolGrades);
    form.classIds = Selected(classSwitch);
    form.startTime = timing->begin;
    form.now = Now();
    // Owns the items, while the form holds plain pointers to them, so it has to live until
    // form.Write is done. An editor that has nothing to save adds no item.
    std::vector<std::unique_ptr<vqJson>> sent;
    for (CHWCBase* editor : editors) {
        form.anyQuestion = form.anyQuestion || editor->IsQuestion();
        auto item = std::make_unique<vqJson>();
        if (editor->SaveToJson(item.get(), false))
            sent.push_back(std::move(item));
    }
    for (const std::unique_ptr<vqJson>& item : sent)
        form.items.push_back(item.get());
    vqHttpParams params;
    // Still ahead of StopDraftSaver, so a form that cannot be written leaves the saver running.
    if (!form.Write(&params))
        return false;
    // Nothing is written to the draft once the homework is on its way.
    StopDraftSaver();
    GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
    if (!client->PostForm("/hw2/new.ashx", this, httpresponse_selector(CHomeWorkEdit::OnSendReply), nullptr, true,
                          &params)) {
        GetDialogServices().HideWaitingBox();
        // The post did not start and no reply will come, so the saver is started again here and
        // not in OnSendReply.
        StartDraftSaver();
        return false;
    }
    sending = true;
    return true;
}

// On failure the screen stays as it was, with the saver running again, so the user can retry. On
// success the saver stays stopped; otherwise its next run would write back the draft removed here.
void CHomeWorkEdit::OnSendReply(int status, vqHttpResponse* response, void*) {
    sending = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0)) {
        StartDraftSaver();
        return;
    }
    *sentFlag = true;
    SetGlobalParam("usetest", GlobalParamInt(1));
    draft.Remove();
    GetDialogServices().ShowMsgBox("@msg_hwsendsuccessed", nullptr, kMsgBoxOk, this,
                                   msgbox_selector(CHomeWorkEdit::OnSuccessClosed));
}

void CHomeWorkEdit::OnSuccessClosed(int, int, void*, void*) {
    OnCloseCallback(0, nullptr, nullptr, nullptr);
}

// Writes the editors that have content as {"item_array": [...]}, the array being there even if it
// is empty. Title, receivers and options are not part of the draft.
std::string CHomeWorkEdit::DraftText() {
    vqJson object;
    object.setEmptyArray("item_array");
    int priority = 0;
    for (CHWCBase* editor : editors) {
        if (editor->CheckItems())
            continue;
        auto* item = new vqJson();
        if (!editor->SaveToJson(item, true)) {
            delete item;
            continue;
        }
        // Counts written items, not editors: with the second of three editors empty, the other two
        // get 0 and 1.
        item->setInt("priority", priority++);
        object.appendObjectToArray("item_array", item, true);
    }
    std::string text;
    object.toString(&text);
    return text;
}

// Called by the scheduler every kDraftSeconds. The whole text is made each time, but storage is
// touched only when it differs.
void CHomeWorkEdit::SaveDraft(float) {
    draft.WriteIfChanged(DraftText());
}

// The flag makes repeated calls harmless: both failure paths of a send call this, and the handler
// is scheduled once.
void CHomeWorkEdit::StartDraftSaver() {
    if (draftSaving)
        return;
    draftSaving = true;
    schedule(schedule_selector(CHomeWorkEdit::SaveDraft), kDraftSeconds);
}

void CHomeWorkEdit::StopDraftSaver() {
    if (!draftSaving)
        return;
    draftSaving = false;
    unschedule(schedule_selector(CHomeWorkEdit::SaveDraft));
}
