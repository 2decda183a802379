/*
 * Builds, edits and stores one question of a survey as a block of rows in a list handed to it.
 * Create picks the class for a kind; Init must follow, as it takes the list, finds the scene,
 * builds the rows and lays a stored record over them. Each row carries a group and a running
 * position, and sorting by these keeps the block together and in order. Choice kinds add option
 * rows to the common title, content and switches, the fill kind adds a length field. Menu picks
 * either change the options here or are passed on with Fire.
 */
#include "features/surveys/first/CRSHBase.h"

#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCSprite.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqRichMarkup.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/vqUploadBatchServices.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

using namespace cocos2d;

namespace {

constexpr ccColor3B kTitleColour = {215, 245, 215};
constexpr ccColor3B kGrey = {128, 128, 128};
constexpr ccColor3B kLinkColour = {64, 64, 255};
constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kTeal = {3, 157, 149};
constexpr ccColor3B kMenuFill = {15, 132, 126};
constexpr int kContentEditFlags = 33;
constexpr int kLineEditFlags = 65;
constexpr float kLineHeightFactor = 2.2f;
constexpr int kContentMinLines = 3;
constexpr int kContentMaxLines = 8;
constexpr int kAddOptionClicked = 2001;
constexpr int kOkButton = 1000;
// Stored question types run from 1 to 3. The kinds from kScore on share type 1 and are told apart
// by their content type.
constexpr int kStoredSingle = 1;
constexpr int kStoredFill = 3;
// A clipboard picture, which holds no text.
constexpr const char* kPicturePrefix = "copyimage:";
// Indexed by kind, so the order must follow the kind values; the empty entry at index 0 names no
// kind.
const char* const kKindNames[] = {"",
                                  "@rsh_problem_select",
                                  "@rsh_problem_mselect",
                                  "@rsh_problem_fill",
                                  "@rsh_problem_score",
                                  "@rsh_problem_sex",
                                  "@rsh_problem_age",
                                  "@rsh_problem_duty",
                                  "@rsh_problem_xueli"};

// Gives null when memory runs out. The object is autoreleased, so a caller that keeps it has to
// retain it.
template <class Question>
CRSHBase* Made() {
    auto* question = new (std::nothrow) Question();
    if (question)
        question->autorelease();
    return question;
}

// Counts from 1: a stem ending in "age_" with a count of 10 gives keys ending in age_1 to age_10.
std::vector<std::string> NumberedKeys(const char* stem, int count) {
    std::vector<std::string> keys;
    for (int i = 1; i <= count; ++i)
        keys.push_back(std::string(stem) + std::to_string(i));
    return keys;
}

// The text of a "@key", else the text itself.
std::string Looked(const char* text) {
    // Null gives an empty text, which AddOption takes as a row to be left blank.
    if (!text)
        return std::string();
    return text[0] == '@' ? GetRscString(text, "") : text;
}

// The line's bytes up to the limit, never splitting a character.
std::string CutLine(const std::string& line, size_t limit) {
    if (line.size() <= limit)
        return line;
    // A byte of the form 10xxxxxx continues a UTF-8 character. For "ab", a three-byte character
    // and more, with a limit of 4, bytes 4 and 3 are continuations, so the cut moves back to 2 and
    // "ab" remains. Reading line[end] stays in bounds because the line is longer than the limit.
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    return line.substr(0, end);
}

}  // namespace

// An unknown kind gives null, as does a failed allocation. The object has no controls until Init
// has run.
CRSHBase* CRSHBase::Create(int kind) {
    switch (kind) {
        case kSelect:
            return Made<CRSHSelect>();
        case kMultiSelect:
            return Made<CRSHMultiSelect>();
        case kFill:
            return Made<CRSHFill>();
        case kScore:
            return Made<CRSHSelectScore>();
        case kSex:
            return Made<CRSHSelectSex>();
        case kAge:
            return Made<CRSHSelectAge>();
        case kDuty:
            return Made<CRSHSelectDuty>();
        case kXueLi:
            return Made<CRSHSelectXueLi>();
        default:
            return nullptr;
    }
}

// Reverses the mapping SaveToJson writes. Type 1 with content type 3 gives kScore + 2; type 1 with
// content type 9 is out of range and falls through to kind 1. Types outside 1 to 3 give 0.
int CRSHBase::KindOfRecord(vqJson* record) {
    if (!record)
        return 0;
    const int type = record->getInt("question_type", 0);
    const int contentType = record->getInt("content_type", 0);
    if (type == kStoredSingle && contentType >= 1 && contentType <= 5)
        return kScore + contentType - 1;
    if (type >= kStoredSingle && type <= kStoredFill)
        return type;
    return 0;
}

// Follows the same mapping as KindOfRecord, so the two must change together. The result is the
// table's key, not the looked-up text, and empty for an unknown type.
std::string GetQuestionKindName(int questionType, int contentType) {
    if (questionType == kStoredSingle && contentType >= 1 && contentType <= 5)
        return kKindNames[CRSHBase::kScore + contentType - 1];
    if (questionType >= kStoredSingle && questionType <= kStoredFill)
        return kKindNames[questionType];
    return std::string();
}

// Counts from 1 at kScore; 0 means the kind has no content type, and the field is then left out of
// the record.
int CRSHBase::GetContentType() const {
    return kind >= kScore && kind <= kXueLi ? kind - kScore + 1 : 0;
}

// A kind outside the table leaves the text empty, and BuildControls then makes no title row.
void CRSHBase::GetTitle(std::string* out) const {
    out->clear();
    if (kind < kSelect || kind > kXueLi)
        return;
    *out = std::to_string(number) + ". " + GetRscString(kKindNames[kind], "");
}

// The order is fixed: building needs the list and the font size, and a record can be loaded only
// into controls that exist. Sorting comes last, once for all rows. A missing scene or list, or a
// failed build, gives false.
bool CRSHBase::Init(int questionNumber, CListView* target, int questionGroup, vqJson* record) {
    scene = static_cast<CCObject*>(GetGlobalParam("curscene"));
    if (!scene)
        scene = CEasyScene::GetCurrentScene();
    if (!scene || !target)
        return false;
    number = questionNumber;
    list = target;
    group = questionGroup;
    nextPosition = 0;
    // At a design scale of 2 this is 70; the content field then ranges from 210 to 560 in height,
    // and a one-line field is 154 high.
    fontSize = 35 * GetScreenStateServices().GetDesignScale();
    if (!BuildControls())
        return false;
    if (record)
        LoadFromJson(record);
    SortList();
    return true;
}

// Positions are handed out in call order, so the sequence of calls becomes the sequence on screen,
// but only after SortList.
void CRSHBase::AddRow(CLCBase* control) {
    control->SetLayoutOrder(group, nextPosition++, 0);
    control->SetLayoutWidth(list->getViewSize().width);
    rows.push_back(control);
    list->AddNode(control);
}

void CRSHBase::SortList() {
    list->SortCells(CompareControlOrder);
    list->Relayout(0);
}

bool CRSHBase::BuildControls() {
    std::string title;
    GetTitle(&title);
    if (!title.empty()) {
        titleControl = CLCTitle::create();
        titleControl->SetTitle(title.c_str(), list->getViewSize().width);
        titleControl->layerColor = kTitleColour;
        titleControl->SetBackgroundImage("images/etc.png", 0, false);
        titleControl->event.SetHandler(this, event_selector(CRSHBase::OnTitleEvent), nullptr);
        AddRow(titleControl);
    }
    contentEdit = CLCEdit::create();
    contentEdit->SetCaption("@rsh_problem_content", true, fontSize, kGrey);
    contentEdit->editable = true;
    contentEdit->fontSize = fontSize;
    contentEdit->minHeight = kContentMinLines * fontSize;
    contentEdit->maxHeight = kContentMaxLines * fontSize;
    contentEdit->editFlags = kContentEditFlags;
    contentEdit->SetTagText("@labeltxt_common_addobject");
    if (!defaultContent.empty())
        contentEdit->SetPlainText(defaultContent);
    contentEdit->event.SetHandler(this, event_selector(CRSHBase::OnContentEvent), nullptr);
    AddRow(contentEdit);
    // controls holds the fields that count for emptiness and uploads, rows everything that is
    // regrouped or removed. Title and switches go into rows alone, so they have no say in
    // IsIncomplete.
    controls.push_back(contentEdit);

    switches = CLCSwitchs::create();
    switches->InitSwitchs(false, list->getViewSize().width);
    switches->SetCaption((std::string(GetRscString("@common_option", "")) + ":").c_str(), false, fontSize,
                         kGrey);
    switches->fontSize = fontSize;
    AddOptionSwitches();
    AddRow(switches);
    return true;
}

// The order of adding fixes the indexes: item 0 is must-answer and item 1 anonymous, as
// IsMustAnswer, IsAnonymous and LoadFromJson expect.
bool CRSHBase::AddOptionSwitches() {
    return switches->AddItem("@rsh_problem_option_mustdo", mustAnswer, kMustAnswerBit) &&
           switches->AddItem("@rsh_problem_option_cryptonym", anonymous, kAnonymousBit);
}

// False as long as there are no switches, such as after RemoveControls.
bool CRSHBase::IsMustAnswer() const {
    return switches && switches->GetItem(0) && switches->GetItem(0)->selected;
}

bool CRSHBase::IsAnonymous() const {
    return switches && switches->GetItem(1) && switches->GetItem(1)->selected;
}

bool CRSHBase::SaveToJson(vqJson* record) {
    if (!record)
        return false;
    record->setInt("question_id", number);
    record->setString("content", contentEdit && contentEdit->GetContent() ? contentEdit->GetContent() : "");
    // A sex question is written as question_type 1 with content_type 2, a fill question as
    // question_type 3 without a content_type.
    record->setInt("question_type", kind >= kScore ? kStoredSingle : kind);
    if (GetContentType() != 0)
        record->setInt("content_type", GetContentType());
    // Written only when a switch is on; LoadFromJson reads a missing tag as 0, which is both off.
    const int tag = (IsMustAnswer() ? kMustAnswerBit : 0) + (IsAnonymous() ? kAnonymousBit : 0);
    if (tag != 0)
        record->setInt("tag", tag);
    return true;
}

// The stored tag sets both switches exactly: a question saved optional comes back optional.
bool CRSHBase::LoadFromJson(vqJson* record) {
    if (!record)
        return false;
    const char* content = record->getString("content", "");
    // An empty stored content leaves the default text from BuildControls in place.
    if (content[0] && contentEdit)
        contentEdit->SetContent(content);
    // AddUploads later consults refusedFiles, so fromOutside has to be set before the record is
    // loaded.
    for (const std::string& name : vqRichAttachmentNames(content)) {
        if (fromOutside && vqNamesLocalFile(name))
            refusedFiles.push_back(name);
    }
    const int tag = record->getInt("tag", 0);
    if (switches) {
        switches->SetItemSelected(0, (tag & kMustAnswerBit) != 0);
        switches->SetItemSelected(1, (tag & kAnonymousBit) != 0);
    }
    // Loading also writes to the caller's record, bringing its type fields into line with this
    // object's kind.
    record->setInt("question_type", kind >= kScore ? kStoredSingle : kind);
    if (GetContentType() != 0)
        record->setInt("content_type", GetContentType());
    return true;
}

// One filled field is enough for false. With no controls at all the answer is true.
bool CRSHBase::IsIncomplete() {
    for (CLCBase* control : controls) {
        if (!control->IsEmpty())
            return false;
    }
    return true;
}

bool CRSHBase::AddUploads(CCObject* batch) {
    bool queued = true;
    if (refusedFiles.empty()) {
        // The call stands to the left of && so that one failure does not keep later controls from
        // queuing their files; the result still reports it.
        for (CLCBase* control : controls)
            queued = control->AddUploadFiles(batch) && queued;
        return queued;
    }
    // The user's own pictures go; the local paths the outside record named stay where they are.
    for (const std::string& name : vqRichAttachmentNames(contentEdit->GetContent())) {
        if (std::find(refusedFiles.begin(), refusedFiles.end(), name) == refusedFiles.end())
            queued = GetUploadBatchServices().AddFile(batch, name, 0, 0, 0, 0) && queued;
    }
    return queued;
}

// Changes the title text, for example from "3. " to "2. ", and moves nothing: the place in the
// list comes from the group.
void CRSHBase::SetNumber(int value) {
    number = value;
    if (!titleControl)
        return;
    std::string title;
    GetTitle(&title);
    titleControl->SetTitle(title.c_str(), list->getViewSize().width);
    titleControl->needsRebuild = true;
}

// Rows keep their position within the block. The list is not sorted here, so the new group shows
// only after a later SortList.
void CRSHBase::SetGroup(int value) {
    group = value;
    for (CLCBase* control : rows)
        control->SetLayoutOrder(group, control->layoutSubOrder, 0);
}

// Clearing the pointers lets the null tests in SetNumber, IsMustAnswer and the Insert methods take
// effect afterwards.
void CRSHBase::RemoveControls() {
    for (CLCBase* control : rows)
        list->RemoveNode(control);
    rows.clear();
    controls.clear();
    titleControl = nullptr;
    contentEdit = nullptr;
    switches = nullptr;
}

// OnMenuPicked calls this again to turn an index back into an item, so kind and deletable must not
// change while the menu is open. For a fill question index 1 is move up if it is deletable and
// move down if it is not.
std::vector<int> CRSHBase::MenuItems() const {
    std::vector<int> items;
    if (deletable)
        items.push_back(kDelete);
    items.push_back(kMoveUp);
    items.push_back(kMoveDown);
    if (kind >= kSelect && kind <= kScore)
        items.push_back(kCopy);
    if (kind == kSelect || kind == kMultiSelect || kind >= kAge) {
        items.push_back(kMenuClearAll);
        items.push_back(kMenuImport);
    }
    return items;
}

bool CRSHBase::OnTitleEvent(int id, void*, void*, void*) {
    if (id != CLCBase::kEventNotify)
        return false;
    static const char* const kLabels[] = {"@rsh_edit_delete", "@rsh_edit_moveup", "@rsh_edit_movedown",
                                          "@rsh_edit_copy",   "@rsh_edit_import", "@rsh_edit_clearall"};
    CLabelSelect* menu = CLabelSelect::create();
    // Labels are found by their distance from kDelete, so the item ids must run without gaps in
    // the order of kLabels.
    for (int item : MenuItems())
        menu->AddLabel(kLabels[item - kDelete], item);
    menu->SetHandlerRetained(this, event_selector(CRSHBase::OnMenuPicked), nullptr);
    menu->Show(titleControl, kMenuFill, 255);
    return true;
}

// Turns the chosen index into an item id and hands it to OnMenuEvent in p1. Without a menu the
// index is -1, and the event is swallowed like any other index out of range.
bool CRSHBase::OnMenuPicked(int id, void* p1, void* p2, void* userData) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    const std::vector<int> items = MenuItems();
    const int index = menu ? menu->GetSelectedIndex() : -1;
    if (id != CNodeSelect::kChosen || index < 0 || index >= static_cast<int>(items.size()))
        return true;
    return OnMenuEvent(id, reinterpret_cast<void*>(static_cast<intptr_t>(items[index])), p2, userData);
}

// p1 carries the picked item's id.
bool CRSHBase::OnMenuEvent(int id, void* p1, void*, void*) {
    if (id != CNodeSelect::kChosen)
        return false;
    const int item = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    // The items up to kCopy are passed on, since this object cannot carry them out alone; clear
    // and import are handled in CRSHSelect::OnMenuEvent.
    if (item >= kDelete && item <= kCopy)
        Fire(item, this, nullptr);
    return true;
}

bool CRSHBase::OnContentEvent(int id, void*, void*, void*) {
    // Pictures and recordings the screen hands over go into the text being written.
    if (id == CLCEdit::kEventFocus) {
        if (auto* screen = dynamic_cast<CEasyScene*>(scene))
            screen->SetInsertDelegate(this);
        return true;
    }
    return false;
}

// Reached through the insert delegate that OnContentEvent sets; without a content field the
// picture is dropped.
void CRSHBase::InsertImage(const char* path, int width, int height) {
    if (contentEdit)
        contentEdit->InsertImage(path, width, height);
}

void CRSHBase::InsertVoice(float seconds, const char* path) {
    if (contentEdit)
        contentEdit->InsertVoice(seconds, path);
}

void CRSHBase::InsertDocument(const char* path, const char* name) {
    if (contentEdit)
        contentEdit->InsertDocument(path, name);
}

// Presets go in before the link exists, so AddOption has no link to move yet. With canAddOptions
// off, as for score and sex, no link is made.
bool CRSHSelect::BuildControls() {
    if (!CRSHBase::BuildControls())
        return false;
    if (addPresets && !AddPresetOptions())
        return false;
    if (!canAddOptions)
        return true;
    addOptionLink = CLCClickText::create();
    addOptionLink->InitText(GetRscString("@rsh_select_more", ""), fontSize, 0, kLinkColour,
                            list->getViewSize().width);
    addOptionLink->event.SetHandler(this, event_selector(CRSHSelect::OnAddOptionClicked), nullptr);
    AddRow(addOptionLink);
    return true;
}

// Adds without sorting, as Init sorts once after the build, and stops at the first failure.
bool CRSHSelect::AddPresets(const std::vector<std::string>& keys, bool editable) {
    for (const std::string& key : keys) {
        if (!AddOption(editable, key.c_str(), false))
            return false;
    }
    return true;
}

// Appends a row and keeps the add link below it. If the next position is 5, the row takes 5, the
// link moves to 6 and 7 is left for the next row. With relayout false the caller has to sort,
// which saves a sort per row in a batch.
bool CRSHSelect::AddOption(bool editable, const char* text, bool relayout) {
    CLCEdit* row = CLCEdit::create();
    // Letters wrap after Z: the 27th option has index 26, and 26 % 26 gives "A." again.
    const std::string caption = std::string(1, static_cast<char>('A' + options.size() % 26)) + ".";
    row->SetCaption(caption.c_str(), false, fontSize, kGrey);
    row->editable = editable;
    row->fontSize = fontSize;
    row->height = kLineHeightFactor * fontSize;
    row->minHeight = 0;
    row->editFlags = kLineEditFlags;
    const std::string shown = Looked(text);
    if (!shown.empty())
        row->SetPlainText(shown);
    if (editable) {
        if (CCSprite* icon = CCSprite::create("images/graydel.png")) {
            const float side = icon->getContentSize().height;
            // Scales the icon to twice the font size: a font size of 35 and an icon 28 high give
            // 70 / 28 = 2.5. A height of 0 keeps scale 1 instead of dividing by zero.
            icon->setScale(side > 0 ? 2 * fontSize / side : 1);
            row->SetBackgroundSprite(icon, false, false);
        }
    }
    // The row is its own user data, which tells OnOptionEvent what to remove.
    row->event.SetHandler(this, event_selector(CRSHSelect::OnOptionEvent), row);
    row->SetLayoutOrder(group, nextPosition++, 0);
    row->SetLayoutWidth(list->getViewSize().width);
    rows.push_back(row);
    options.push_back(row);
    list->AddNode(row);
    if (addOptionLink)
        addOptionLink->SetLayoutOrder(group, nextPosition++, 0);
    if (relayout) {
        SortList();
        list->EnsureNodeVisible(row);
    }
    return true;
}

bool CRSHSelect::OnOptionEvent(int id, void*, void*, void* row) {
    if (id != CLCBase::kEventNotify || !row)
        return false;
    RemoveOption(static_cast<CLCEdit*>(row));
    return true;
}

// The row leaves both vectors before the list lets go of it, so neither keeps a pointer to a
// removed control. A row that is no longer an option is ignored. The gap left in the positions
// does no harm to the order, so a relayout without a sort is enough.
void CRSHSelect::RemoveOption(CLCEdit* row) {
    auto found = std::find(options.begin(), options.end(), row);
    if (found == options.end())
        return;
    options.erase(found);
    rows.erase(std::find(rows.begin(), rows.end(), static_cast<CLCBase*>(row)));
    list->RemoveNode(row);
    Recaption();
    list->Relayout(0);
}

// After B is removed from A, B and C, the former C becomes B.
void CRSHSelect::Recaption() {
    for (size_t i = 0; i < options.size(); ++i) {
        const std::string caption = std::string(1, static_cast<char>('A' + i % 26)) + ".";
        options[i]->SetCaption(caption.c_str(), false, fontSize, kGrey);
        options[i]->needsRebuild = true;
    }
}

// Lays out once at the end instead of per row. The question counts as incomplete until it has two
// options again.
void CRSHSelect::RemoveAllOptions() {
    for (CLCEdit* row : options) {
        rows.erase(std::find(rows.begin(), rows.end(), static_cast<CLCBase*>(row)));
        list->RemoveNode(row);
    }
    options.clear();
    list->Relayout(0);
}

bool CRSHSelect::OnAddOptionClicked(int id, void*, void*, void*) {
    if (id != kAddOptionClicked)
        return false;
    if (options.size() < kMaxOptions)
        return AddOption(true, nullptr, true);
    std::string text;
    FormatMsgString(&text, "@rsh_toomany_item", std::to_string(kMaxOptions).c_str());
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, MsgBoxFlag::StopIcon, nullptr, nullptr);
    return true;
}

// Clearing takes effect at once, while importing first asks the user. Other items go to the base.
bool CRSHSelect::OnMenuEvent(int id, void* p1, void* p2, void* userData) {
    const int item = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    if (id == CNodeSelect::kChosen && item == kMenuImport) {
        ShowTouchClearMsgBox(GetRscString("@rsh_import_option", ""),
                             CTouchClearMsg::kOk | CTouchClearMsg::kCancel, this,
                             event_selector(CRSHSelect::OnImportConfirmed), kWhite, kTeal);
        return true;
    }
    if (id == CNodeSelect::kChosen && item == kMenuClearAll) {
        RemoveAllOptions();
        return true;
    }
    return CRSHBase::OnMenuEvent(id, p1, p2, userData);
}

bool CRSHSelect::OnImportConfirmed(int id, void*, void*, void*) {
    if (id != kOkButton)
        return true;
    // The clipboard is read after the confirmation, so its content at that moment counts.
    ImportLines(GetPlatformInterface().PasteFromClipboard());
    return true;
}

// Adds one editable option per line and returns how many were added. In "Red\r\nBlue\n\nGreen" the
// \n after \r and the blank line yield empty pieces, which are skipped, so three options result.
// Skipped pieces do not count towards kMaxImportLines.
int CRSHSelect::ImportLines(const std::string& text) {
    if (text.compare(0, std::char_traits<char>::length(kPicturePrefix), kPicturePrefix) == 0)
        return 0;
    int added = 0;
    size_t start = 0;
    while (start < text.size() && added < kMaxImportLines) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start &&
            AddOption(true, CutLine(text.substr(start, end - start), kMaxImportLineBytes).c_str(), false))
            ++added;
        start = end + 1;
    }
    if (added > 0)
        SortList();
    return added;
}

bool CRSHSelect::SaveToJson(vqJson* record) {
    if (!CRSHBase::SaveToJson(record))
        return false;
    // Set before the loop so that a question without options still has the array.
    record->setEmptyArray("options_body");
    for (size_t i = 0; i < options.size(); ++i) {
        auto* option = new vqJson();
        // Ids are positions counted from 1, so removing an option shifts the ids of those after
        // it.
        option->setInt("option_id", static_cast<int>(i) + 1);
        option->setString("option_text", options[i]->GetText() ? options[i]->GetText() : "");
        record->appendObjectToArray("options_body", option, true);
    }
    return true;
}

// Stored rows of the score and sex kinds stay fixed, as a new question has them.
bool CRSHSelect::LoadFromJson(vqJson* record) {
    if (!CRSHBase::LoadFromJson(record))
        return false;
    // Stored options go behind those already there, so loading with addPresets on would show the
    // presets as well.
    std::vector<vqJsonNode*>* stored = record->getArray("options_body");
    const bool editable = canAddOptions;
    for (size_t i = 0; stored && i < stored->size(); ++i) {
        vqJson* option = (*stored)[i] ? (*stored)[i]->getObject() : nullptr;
        const char* text = option ? option->getString("option_text", "") : "";
        // Options without text are dropped: "Yes", an empty one and "No" come back as two rows,
        // which the next save numbers 1 and 2.
        if (!text[0])
            continue;
        // Shown as stored: a text beginning with "@" is the user's own, not a key.
        if (!AddOption(editable, nullptr, false))
            return false;
        options.back()->SetPlainText(text);
    }
    return true;
}

// Stricter than the base: missing content, fewer than two options or a single empty option row is
// enough for true.
bool CRSHSelect::IsIncomplete() {
    if (CRSHBase::IsIncomplete() || options.size() < 2)
        return true;
    for (CLCEdit* row : options) {
        if (row->IsEmpty())
            return true;
    }
    return false;
}

// Both values are set here because the build started by Init already reads them.
CRSHSelectScore::CRSHSelectScore() {
    kind = kScore;
    canAddOptions = false;
}

bool CRSHSelectScore::AddPresetOptions() {
    return AddPresets({"@rsh_problem_score_2", "@rsh_problem_score_4", "@rsh_problem_score_6",
                       "@rsh_problem_score_8", "@rsh_problem_score_10"},
                      false);
}

CRSHSelectSex::CRSHSelectSex() {
    kind = kSex;
    canAddOptions = false;
    // Looked up in the constructor so that BuildControls finds it and puts it into the content
    // field.
    defaultContent = GetRscString("@rsh_problem_sex_note", "");
}

bool CRSHSelectSex::AddPresetOptions() {
    // Not editable, so AddOption gives these rows no delete icon.
    return AddPresets({"@male", "@female"}, false);
}

CRSHSelectAge::CRSHSelectAge() {
    kind = kAge;
    defaultContent = GetRscString("@rsh_problem_age_note", "");
}

bool CRSHSelectAge::AddPresetOptions() {
    // Unlike the score and sex rows, these can be edited and carry a delete icon.
    return AddPresets(NumberedKeys("@rsh_problem_age_", 10), true);
}

CRSHSelectDuty::CRSHSelectDuty() {
    kind = kDuty;
    defaultContent = GetRscString("@rsh_problem_duty_note", "");
}

bool CRSHSelectDuty::AddPresetOptions() {
    return AddPresets(NumberedKeys("@rsh_problem_duty_", 15), true);
}

CRSHSelectXueLi::CRSHSelectXueLi() {
    kind = kXueLi;
    defaultContent = GetRscString("@rsh_problem_xueli_note", "");
}

bool CRSHSelectXueLi::AddPresetOptions() {
    return AddPresets(NumberedKeys("@rsh_problem_xueli_", 8), true);
}

// The field goes into rows but not into controls, so its initial "0" does not make a question
// without content look filled in.
bool CRSHFill::BuildControls() {
    if (!CRSHBase::BuildControls())
        return false;
    minLengthEdit = CLCEdit::create();
    minLengthEdit->SetCaption("@rsh_fill_minlength", false, fontSize, kGrey);
    minLengthEdit->editable = true;
    minLengthEdit->fontSize = fontSize;
    minLengthEdit->height = kLineHeightFactor * fontSize;
    minLengthEdit->editFlags = kLineEditFlags;
    minLengthEdit->SetPlainText("0");
    AddRow(minLengthEdit);
    return true;
}

bool CRSHFill::SaveToJson(vqJson* record) {
    if (!CRSHBase::SaveToJson(record))
        return false;
    // The single option has no text of its own; it is there to carry answer_len.
    auto* option = new vqJson();
    option->setInt("option_id", 1);
    option->setString("option_text", "");
    const char* typed = minLengthEdit && minLengthEdit->GetText() ? minLengthEdit->GetText() : "";
    // atoi reads leading digits: "12 words" gives 12, while an empty or non-numeric text gives 0,
    // and answer_len is then left out.
    const int least = std::atoi(typed);
    if (least > 0)
        option->setInt("answer_len", least);
    record->setEmptyArray("options_body");
    record->appendObjectToArray("options_body", option, true);
    return true;
}

// A stored least length comes back into its field, so copies and reloaded drafts keep it.
bool CRSHFill::LoadFromJson(vqJson* record) {
    if (!CRSHBase::LoadFromJson(record))
        return false;
    std::vector<vqJsonNode*>* stored = record->getArray("options_body");
    vqJson* option = stored && !stored->empty() && (*stored)[0] ? (*stored)[0]->getObject() : nullptr;
    // Without a positive stored length the field keeps the "0" from BuildControls.
    const int least = option ? option->getInt("answer_len", 0) : 0;
    if (least > 0 && minLengthEdit)
        minLengthEdit->SetPlainText(std::to_string(least));
    return true;
}
