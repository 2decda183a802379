/*
 * Composes an editable sentence about chosen students and an event kind, and stores the student
 * list and a reading limit with it. A tap opens a sheet that either sets the kind or leads,
 * through a class choice if needed, to a student picker; both ways end in WriteSentence, which
 * replaces the editor's text. Names that are missing or stale are fetched, and their arrival
 * rewrites the sentence as long as nobody has edited it. Content loaded from JSON is read-only and
 * shows a notice in place of the text when the reader is not allowed to see it.
 */
#include "ui/widgets/content/CLCSelectEventStudent.h"

#include "base/vqJson.h"
#include "engine/core/CCLayer.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/widgets/CSwitchNode.h"
#include "ui/widgets/base/vqClassToolServices.h"
#include "ui/widgets/content/vqEditMenu.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/popups/CButtonSelectView.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr ccColor3B kTextColour{33, 33, 33};
constexpr ccColor3B kNameColour{255, 0, 0};
constexpr float kClassSheetDelay = 0.1f;
// Sheet entries are told apart by their buttons' tags; the kinds use their own codes.
constexpr int kChooseStudentsTag = 100;
// Class ids are positive.
constexpr int kClassCancelTag = -1;

struct Kind {
    const char* entry;
    const char* message;
};
// The order is binding: FindKind takes row kind - kFirstKind, so each row must stand at its code's
// place. The assertion below checks only the number of rows, not their order.
constexpr Kind kKinds[] = {
    {"@lc_selecteventstudent_good", "@lc_selecteventstudent_msg_good"},
    {"@lc_selecteventstudent_absenteeism", "@lc_selecteventstudent_msg_absenteeism"},
    {"@lc_selecteventstudent_later", "@lc_selecteventstudent_msg_later"},
    {"@lc_selecteventstudent_leaveearly", "@lc_selecteventstudent_msg_leaveearly"},
    {"@lc_selecteventstudent_schooluniform", "@lc_selecteventstudent_msg_schooluniform"},
    {"@lc_selecteventstudent_book", "@lc_selecteventstudent_msg_book"},
    {"@lc_selecteventstudent_schoolbadge", "@lc_selecteventstudent_msg_schoolbadge"},
    {"@lc_selecteventstudent_homework", "@lc_selecteventstudent_msg_homework"},
};
static_assert(std::size(kKinds) == CLCSelectEventStudent::kLastKind - CLCSelectEventStudent::kFirstKind + 1);

// Null for a code outside the table, which callers also use to tell kinds from other menu ids and
// to leave out the message when no kind is set.
const Kind* FindKind(int kind) {
    const int index = kind - CLCSelectEventStudent::kFirstKind;
    return index >= 0 && index < static_cast<int>(std::size(kKinds)) ? &kKinds[index] : nullptr;
}

// A message text may itself name another text of the table.
std::string KindMessage(const Kind& kind) {
    const char* message = GetRscString(kind.message);
    return message[0] == '@' ? GetRscString(message) : message;
}

}  // namespace

CLCSelectEventStudent::CLCSelectEventStudent() {
    typeCode = kTypeCode;
}

void CLCSelectEventStudent::SetLayoutWidth(float width) {
    editable = true;
    SetTagText("@btntxt_common_select");
    text.clear();
    pendingText = true;
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
}

bool CLCSelectEventStudent::InitFromJson(vqJson* item, float width) {
    if (!CLCEdit::InitFromJson(item, width))
        return false;
    // Loaded content offers no choice: SetLayoutWidth gave it the composing tag.
    editable = false;
    // The base initialisation has to come first, since the tag text and the editable flag set on
    // the composing path are undone after it.
    tagText.clear();
    students.clear();
    item->getIntVector("userlist", &students);
    limitToStudents = item->getInt("userlimit", 0) != 0;
    mayRead = true;
    if (limitToStudents) {
        vqSessionUserServices& user = GetSessionUserServices();
        const int reader = user.GetUserId();
        // One match is enough: the reader is listed, or IsFriendRelMode201 holds for a listed id.
        // A limit with an empty list lets nobody read.
        mayRead = std::any_of(students.begin(), students.end(),
                              [&](int id) { return id == reader || user.IsFriendRelMode201(id); });
    }
    return true;
}

bool CLCSelectEventStudent::SaveToJson(vqJson* json, const char* key) {
    // With a key the data goes into that child object, made if absent; the base then gets a null
    // key because target is already the right level.
    vqJson* target = json && key ? json->getObject(key, true) : json;
    if (!target || !CLCEdit::SaveToJson(target, nullptr))
        return false;
    target->addIntVector("userlist", &students);
    // While the switch exists it holds the current choice; limitToStudents catches up only in
    // Clear.
    const bool limit = limitSwitch ? limitSwitch->IsChecked() : limitToStudents;
    target->setInt("userlimit", limit ? 1 : 0);
    return true;
}

// Has to run before BuildContent, which overwrites content and text while mayRead is false.
void CLCSelectEventStudent::ShowToEveryone() {
    limitToStudents = false;
    mayRead = true;
}

// The notice must replace the text before the base builds from it. The switch is made only for an
// editable control, so elsewhere limitSwitch stays null and is tested before use.
bool CLCSelectEventStudent::BuildContent() {
    if (!mayRead) {
        content.clear();
        text = GetRscString("@lc_selecteventstudent_limit_edit");
        pendingText = true;
    }
    if (!CLCEdit::BuildContent())
        return false;
    if (!editable)
        return true;
    // Later builds show what the editor held, typed words included.
    if (!sentenceWritten)
        WriteSentence(true);
    else
        ColourNames();
    limitSwitch = CSwitchNode::create();
    limitSwitch->InitWithText(GetRscString("@lc_selecteventstudent_limit"), static_cast<int>(fontSize), kTextColour,
                              false, 0);
    limitSwitch->SetChecked(limitToStudents);
    limitSwitch->setAnchorPoint(CCPointZero);
    addChild(limitSwitch);
    return true;
}

void CLCSelectEventStudent::OnAfterDecorations(CCPoint& cursor) {
    if (!limitSwitch)
        return;
    // From cursor y 100 with gap 10 and a switch 20 high, the switch goes to (10, 80) and the
    // cursor is left at 70.
    cursor = ccp(gap, cursor.y - limitSwitch->getContentSize().height);
    limitSwitch->setPosition(cursor);
    cursor.y -= gap;
}

void CLCSelectEventStudent::Clear() {
    // The state is read before the base clears the content, so the next build can restore it.
    if (limitSwitch)
        limitToStudents = limitSwitch->IsChecked();
    limitSwitch = nullptr;
    CLCEdit::Clear();
}

void CLCSelectEventStudent::OnDefaultClick() {
    if (!editable)
        return;
    vqDetachActiveEditor();
    // All entries share one range of ids, and OnSheetEntry goes by the id alone; a new entry needs
    // an id that differs from the kinds, the student choice, the delete event and the screen
    // actions.
    std::vector<vqEditMenuEntry> entries{{"@lc_selecteventstudent_select", kChooseStudentsTag}};
    for (int kind = kFirstKind; kind <= kLastKind; ++kind)
        entries.push_back({FindKind(kind)->entry, kind});
    if (canDelete)
        entries.push_back({"@lc_delete_self", kEvent1001});
    entries.push_back({"@cancel", static_cast<int>(vqInsertTargetScene::Action::DelegateAction), 0});
    MakeEditMenu(entries, this, toucheventselector(CLCSelectEventStudent::OnSheetEntry), this)->ShowOnScene();
}

void CLCSelectEventStudent::OnSheetEntry(CCObject* sender, int type) {
    int id = 0;
    // Screen actions such as cancel are used up here; an id that is neither the student choice nor
    // a kind, such as delete, goes on to RunControlMenuEntry.
    if (!GetTappedMenuEntry(sender, type, &id) || RunScreenMenuAction(this, id, sender))
        return;
    if (id == kChooseStudentsTag) {
        ChooseStudents();
    } else if (FindKind(id)) {
        eventKind = id;
        WriteSentence(true);
    } else {
        RunControlMenuEntry(this, id);
    }
}

// Without a class nothing opens, and a single class skips the choice. The class sheet comes a
// moment later by schedule, not from inside the first sheet's tap handler.
void CLCSelectEventStudent::ChooseStudents() {
    const std::vector<vqSessionUserServices::ClassZone> classes = GetSessionUserServices().GetClassZones();
    if (classes.size() == 1)
        OpenPicker(classes.front().id);
    else if (classes.size() > 1)
        scheduleOnce(schedule_selector(CLCSelectEventStudent::ShowClassSheet), kClassSheetDelay);
}

void CLCSelectEventStudent::ShowClassSheet(float) {
    std::vector<vqSessionUserServices::ClassZone> classes = GetSessionUserServices().GetClassZones();
    std::vector<vqEditMenuEntry> entries;
    // Bound by reference so that the c_str() pointers belong to classes, which lives until the
    // menu has been made; a copy per turn would take its text with it.
    for (const vqSessionUserServices::ClassZone& zone : classes)
        entries.push_back({zone.name.c_str(), zone.id});
    entries.push_back({"@cancel", kClassCancelTag, 0});
    MakeEditMenu(entries, this, toucheventselector(CLCSelectEventStudent::OnClassEntry), this)->ShowOnScene();
}

void CLCSelectEventStudent::OnClassEntry(CCObject* sender, int type) {
    int id = 0;
    if (GetTappedMenuEntry(sender, type, &id) && id > 0)
        OpenPicker(id);
}

// The parameters are addresses, one of them of a local vector, so they are set only around the
// picker's creation and removed before this returns.
void CLCSelectEventStudent::OpenPicker(int zoneId) {
    classId = zoneId;
    std::vector<int> classes{zoneId};
    SetGlobalParam("grouplist", &classes);
    SetGlobalParam("userlist", &students);
    CCLayer* picker = GetClassToolServices().CreateSelectZoneUser();
    RemoveGlobalParam("grouplist");
    RemoveGlobalParam("userlist");
    // Set only when the picker's scene was really pushed, so that onEnter can tell the return from
    // it from any other entry.
    if (PushSelectorScene(picker))
        pickerOpen = true;
}

void CLCSelectEventStudent::onEnter() {
    CLCEdit::onEnter();
    if (!pickerOpen)
        return;
    pickerOpen = false;
    // The parameter signals a changed list and is removed once seen, so it cannot trigger a later
    // rewrite. Without it the text stays as it was, typed words included.
    if (GetGlobalParam("FlushUserList")) {
        RemoveGlobalParam("FlushUserList");
        WriteSentence(true);
    }
}

// Needs runs empty on entry, because every run in it is shifted at the end. Missing names are left
// out of the sentence; with fetch set, they and stale ones are requested.
std::string CLCSelectEventStudent::MakeSentence(bool fetch, std::vector<NameRun>* runs) {
    std::string names;
    for (int id : students) {
        bool stale = false;
        const std::string name = GetNameServices().GetDisplayName(id, false, true, &stale);
        if (fetch && (stale || name.empty()))
            GetNameServices().FetchIdInfo(id, false, this,
                                          namefetched_selector(CLCSelectEventStudent::OnNameFetched), nullptr);
        if (name.empty())
            continue;
        if (!names.empty())
            names += GetRscString("@btntxt_common_caesura");
        // Offsets are in bytes and count from the start of names until the prefix is known. Two
        // names of 3 bytes with a 3-byte separator start at 0 and 6; a 6-byte prefix moves them to
        // 6 and 12.
        runs->push_back({names.size(), name.size()});
        names += name;
    }
    std::string sentence = GetRscString("@lc_selecteventstudent_prev");
    for (NameRun& run : *runs)
        run.start += sentence.size();
    // The placeholder has no run, so it is not coloured as a name.
    sentence += names.empty() ? "xxx" : names;
    sentence += GetRscString("@lc_selecteventstudent_more");
    if (const Kind* kind = FindKind(eventKind))
        sentence += KindMessage(*kind);
    return sentence;
}

// Replaces everything in the editor. sentenceWritten is set only once an editor was there to take
// the text, so a later build still tries if this one could not.
void CLCSelectEventStudent::WriteSentence(bool fetch) {
    CRichEdit* editor = GetEditor();
    if (!editor)
        return;
    nameRuns.clear();
    writtenSentence = MakeSentence(fetch, &nameRuns);
    sentenceWritten = true;
    editor->SetTextColor(kTextColour);
    editor->SetText(writtenSentence.c_str());
    ColourNames();
    editor->Fire(CRichEdit::kEventChanged, nullptr, editor);
}

void CLCSelectEventStudent::ColourNames() {
    CRichEdit* editor = GetEditor();
    // The runs fit only while the text still begins with the written sentence; words added after
    // it do no harm, a change inside it stops the colouring.
    if (!editor || editor->GetPlainText().compare(0, writtenSentence.size(), writtenSentence) != 0)
        return;
    for (const NameRun& run : nameRuns)
        editor->SetTextColorOfRange(run.start, run.length, kNameColour);
}

// Names that are still missing are not asked for again; words the author typed stay.
void CLCSelectEventStudent::OnNameFetched(int, CCObject*) {
    CRichEdit* editor = GetEditor();
    // Stricter than the test in ColourNames: rewriting replaces the whole text, so even words
    // added at the end must prevent it.
    if (editor && editor->GetPlainText() == writtenSentence)
        WriteSentence(false);
}
