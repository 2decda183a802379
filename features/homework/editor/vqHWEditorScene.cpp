/*
 * Runs the screen where a homework is written or edited again, up to the share page or the saved
 * draft. init prepares the record first, then reads the layout and takes its rows out as
 * templates; the first onEnter clones them into a form that depends on the kind. Buttons send an
 * action number through OnControlEvent to RunAction, which checks the times, stores the form in
 * the record, checks the content, then publishes, saves or previews. The record answers through
 * OnHomeworkEvent. Helper objects for receivers, options, topics and flip items work on that same
 * record, so the order of setup and release matters.
 */
#include "features/homework/editor/vqHWEditorScene.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/CCCommon.h"
#include "engine/core/ccMacros.h"
#include "features/homework/editor/vqHWAnswerForms.h"
#include "features/homework/editor/vqHWEditorDates.h"
#include "features/homework/editor/vqHWEditorExplanation.h"
#include "features/homework/editor/vqHWEditorLesson.h"
#include "features/homework/editor/vqHWEditorOptions.h"
#include "features/homework/editor/vqHWEditorReceivers.h"
#include "features/homework/editor/vqHWEditorTopics.h"
#include "features/homework/editor/vqHWGuideScene.h"
#include "features/homework/editor/vqHWPreviewer.h"
#include "features/homework/flipclass/vqHWFlipItems.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/record/vqHomeworkStat.h"
#include "features/homework/student/vqHWLayoutCache.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqDateObject.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/scene/vqDatePicker.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqLibraryPick.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

// TakeTemplates takes each of these rows out of the layout's list and init fails when one is
// missing. A name passed to AddRow or looked up in m_templates has to stand here.
constexpr const char* kRowNames[] = {"Panel_170",      "Panel_171_0",  "Panel_171",  "Panel_172",
                                     "Panel_44_0_0_0", "Panel_14_0_0", "Panel_64_0", "Panel_14_0",
                                     "Panel_18_0_1_2", "Panel_64",     "Panel_65",   "Panel_117",
                                     "Panel_117_1",    "Panel_54",     "Panel_73"};
constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
// The behaviours are bits of the record's tagBehf: a new homework of an answered kind starts with
// 0x20 | 0x08 = 0x28, the other kinds with 0x20 alone.
constexpr int kSmsBehaviour = 0x20;
constexpr int kOnlineSubmitBehaviour = 0x08;
constexpr int kCommentBehaviour = 0x02;
constexpr int kCommentOwn = 4;
constexpr int kShareOnce = 2;
constexpr int kTextContentType = 10;
constexpr int kInsertMask = 94;
constexpr int kSizeChangedEvent = 111;
constexpr float kSpacerHeight = 20;
// Both line counts are multiplied by the edit's font size to give its height limits: a font size
// of 30 gives 150 at least and 30000 at most.
constexpr float kRequirementMinLines = 5;
constexpr float kRequirementMaxLines = 1000;
constexpr int kRequirementEditZ = 200;
// Multi-line, from the top: a requirement runs over paragraphs.
constexpr int kRequirementEditFlags = 33;

struct KindTexts {
    int kind;
    const char* placeholder;
    const char* stat;
};
constexpr KindTexts kKinds[] = {
    {vqHomework::kNotice, "@hw_ph_notice", "hwstat_main_notice"},
    {vqHomework::kWeike, "@hw_ph_weike", "hwstat_main_weike"},
    {vqHomework::kRecord, "@hw_ph_audio", "hwstat_main_record"},
    {vqHomework::kMultiMedia, "@hw_ph_subject", "hwstat_main_media"},
    {vqHomework::kOnline, "@hw_ph_online", "hwstat_main_online"},
    {vqHomework::kFlipClass, "@hw_ph_flipclass", "hwstat_main_flipclass"},
};

// These two are positions in vqHWAnswerForms::kForms, and so in the button list built from it.
// They are not the bits kept in submitType.
constexpr int kVoiceForm = 2;
constexpr int kVideoForm = 3;

// Packs a small number into the user data pointer of an event handler; AsInt unpacks it in the
// handler. The pointer refers to no memory and must not be dereferenced or freed.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

int AsInt(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// A message of the RscStrings table with the exclamation icon.
void Tell(const char* key) {
    GetDialogServices().ShowMsgBox(GetRscString(key, ""), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                   nullptr, nullptr);
}

// Removes a leading text element: the requirement edit shows it.
void DropLeadingText(vqJson* content) {
    // A missing content, an empty list, a null first node or a first element of another type
    // leaves the content as it is. One element at most is removed, so a second text element stays.
    std::vector<vqJsonNode*>* list = content ? content->getArray("list") : nullptr;
    vqJson* first = list && !list->empty() && list->front() ? list->front()->getObject() : nullptr;
    if (first && first->getInt("type", 0) == kTextContentType)
        content->removeArrayItem("list", 0);
}

// The requirement counts as empty when nothing but line breaks, spaces and tabs were typed.
bool IsBlankRequirement(const char* text) {
    std::string plain = text ? text : "";
    // Line breaks go first, wherever they stand, so that the trim at both ends meets one run of
    // blanks: "\n \n\t" becomes " \t" and then nothing, while "a b" keeps its letters and is not
    // blank.
    std::erase(plain, '\n');
    vq_trim(&plain, true, true);
    return plain.empty();
}

}  // namespace

// Whether this is a re-edit is settled by the argument, before PrepareRecord creates a record for
// a new homework. The start is the moment of opening and the deadline the default one;
// PrepareRecord may replace both with the stored dates.
vqHWEditorScene::vqHWEditorScene(int kind, vqHomework* homework, vqEditorNotifier* notifier)
    : m_nKind(kind), m_pNotifier(notifier), m_bReediting(homework != nullptr), m_pHomework(homework) {
    CC_SAFE_RETAIN(m_pHomework);
    m_pStart = vqDateObject::create();
    m_pStart->retain();
    m_pStart->setNow();
    m_pDeadline = vqDateObject::create();
    m_pDeadline->retain();
    vqHWEditorDates::SetDefaultDeadline(m_pDeadline);
}

// Runs after a failed init as well, so members that init sets may still be null and go through the
// null-tolerant macros. The two dates come from the constructor and are released directly.
vqHWEditorScene::~vqHWEditorScene() {
    if (m_pHomework) {
        // The record can live on with other owners, so its handler is cleared before this object
        // goes; a later event would otherwise call a destroyed editor.
        m_pHomework->ClearHandler();
        // The content editor's controls lived in this list: the record gets a fresh editor.
        if (vqTopicObject* first = m_pHomework->getFirstItem())
            first->GetContentEditor(vqTopicObject::kQuestion, true);
        m_pHomework->release();
    }
    // The map owns the reference that TakeOut handed over for each template. The rows in the list
    // are clones and belong to the list.
    for (auto& [name, row] : m_templates)
        row->release();
    CC_SAFE_RELEASE(m_pSharePage);
    // An open picker can keep the receivers object alive beyond the editor. Unbinding makes it
    // forget the row widgets, which go with this scene.
    if (m_pReceivers)
        m_pReceivers->UnbindRows();
    CC_SAFE_RELEASE(m_pReceivers);
    CC_SAFE_RELEASE(m_pOptions);
    CC_SAFE_RELEASE(m_pTopics);
    CC_SAFE_RELEASE(m_pExplanation);
    CC_SAFE_RELEASE(m_pLesson);
    CC_SAFE_RELEASE(m_pFlipItems);
    CC_SAFE_RELEASE(m_pResource);
    m_pStart->release();
    m_pDeadline->release();
}

vqHWEditorScene* vqHWEditorScene::create(int kind, vqHomework* homework, vqEditorNotifier* notifier) {
    // An existing record decides the kind itself; the argument counts for a new homework alone.
    auto* editor = new vqHWEditorScene(homework ? homework->getType() : kind, homework, notifier);
    if (!editor->init()) {
        // The object still has the single reference from new, so this release destroys it along
        // with whatever init had already set up.
        editor->release();
        return nullptr;
    }
    editor->autorelease();
    return editor;
}

CCScene* vqHWEditorScene::scene(int kind, vqHomework* homework, vqEditorNotifier* notifier) {
    vqHWEditorScene* editor = create(kind, homework, notifier);
    return editor ? SceneHolding(editor) : nullptr;
}

vqHWEditorScene* vqHWEditorScene::createFromResource(CNewRscInfo* resource, vqEditorNotifier* notifier) {
    if (!resource)
        return nullptr;
    auto* editor = new vqHWEditorScene(vqHomework::kFlipClass, nullptr, notifier);
    // The resource has to be in place before init, because PrepareRecord fills the new record from
    // it. The editor keeps its own reference until the destructor.
    editor->m_pResource = resource;
    resource->retain();
    if (!editor->init()) {
        editor->release();
        return nullptr;
    }
    editor->autorelease();
    return editor;
}

CCScene* vqHWEditorScene::sceneFromResource(CNewRscInfo* resource) {
    vqHWEditorScene* editor = createFromResource(resource, nullptr);
    return editor ? SceneHolding(editor) : nullptr;
}

bool vqHWEditorScene::init() {
    // PrepareRecord comes before the receivers and the options, since both are created on the
    // finished record. A record without a first item ends the init here, and later methods use
    // that item without asking.
    if (!CEasyScene::init() || !PrepareRecord())
        return false;
    pageAppId = kAppId;
    pageSubId = 4;
    pageDesc = GetRscString("@hwstat_page_edit", "");
    m_pReceivers = vqHWEditorReceivers::create(m_pHomework);
    m_pReceivers->retain();
    // The order is fixed: BindWidgets looks its widgets up in the loaded tree, and TakeTemplates
    // needs the list that BindWidgets finds. The first failure stops the rest.
    if (!LoadLayoutTree() || !BindWidgets() || !TakeTemplates()) {
        CCLog("homework editor: %s lacks its widgets", kLayout);
        return false;
    }
    // A stored record that is to be published as new counts as fresh too. For a fresh homework the
    // allowance request must succeed or the init fails; a plain re-edit skips the request.
    const bool fresh = !m_bReediting || m_pHomework->publishAsNew;
    return !fresh || m_pOptions->RequestSmsAllowance();
}

bool vqHWEditorScene::PrepareRecord() {
    if (!m_pHomework) {
        m_pHomework = vqHomework::create(m_nKind);
        CC_SAFE_RETAIN(m_pHomework);
    }
    if (!m_pHomework || (m_pResource && !m_pHomework->initFromResource(m_pResource)) ||
        !m_pHomework->getFirstItem())
        return false;
    if (m_bReediting && !m_pHomework->publishAsNew) {
        // The copy is taken before the dates below are adjusted, so that OnDropAnswered can put
        // the record back as it came in.
        m_snapshot.reset(m_pHomework->toJson()->clone());
        if (!m_snapshot)
            return false;
        // The record writes the answer forms under the server's spelling and reads them under the other.
        m_snapshot->setInt("hw_submit_type", m_pHomework->submitType);
        if (m_pHomework->editing) {
            vqDateObject* start = m_pHomework->startDate;
            // The later of the stored start and the opening time wins, and the record gets the
            // result. Opened at 10:00, a stored start of 8:00 becomes 10:00, while one of 12:00
            // stays.
            if (start->getTime() > m_pStart->getTime())
                m_pStart->copyFrom(*start);
            start->copyFrom(*m_pStart);
            vqDateObject* deadline = m_pHomework->expireDate;
            // Compared with the start just settled, so this must follow it. A stored deadline
            // before that start gives way to the default deadline from the constructor.
            if (deadline->getTime() >= m_pStart->getTime())
                m_pDeadline->copyFrom(*deadline);
            deadline->copyFrom(*m_pDeadline);
        }
    } else {
        ApplyNewRecordDefaults();
    }
    // Stands after both branches because it looks at the tagBehf that either of them left: without
    // the comment bit, tagComment falls back to kCommentOwn whatever the record held.
    if (!(m_pHomework->tagBehf & kCommentBehaviour))
        m_pHomework->tagComment = kCommentOwn;
    m_pHomework->SetHandler(this, event_selector(vqHWEditorScene::OnHomeworkEvent), nullptr);
    return true;
}

// Also runs for a stored record that is published as new, so its dates, name, behaviours and
// sharing are replaced while its content stays.
void vqHWEditorScene::ApplyNewRecordDefaults() {
    vqHomework* record = m_pHomework;
    record->startDate->copyFrom(*m_pStart);
    record->expireDate->copyFrom(*m_pDeadline);
    record->SetName(GetDefaultTitle());
    const bool answered = m_nKind == vqHomework::kRecord || m_nKind == vqHomework::kMultiMedia ||
                          m_nKind == vqHomework::kOnline;
    record->tagBehf = kSmsBehaviour | (answered ? kOnlineSubmitBehaviour : 0);
    // submitType is a mask of the bits in kForms. These two kinds begin with one form chosen,
    // which BuildAnswerFormRow then shows as ticked; the other kinds keep the value the record
    // has.
    if (m_nKind == vqHomework::kRecord)
        record->submitType = 4;
    else if (m_nKind == vqHomework::kMultiMedia)
        record->submitType = 2;
    record->tagShare = kShareOnce;
    vqHWEditorOptions::ApplyDefaults(record);
}

std::string vqHWEditorScene::GetDefaultTitle() const {
    vqDateObject today;
    today.setNow();
    return vqHWEditorDates::DefaultTitle(today, m_nKind);
}

bool vqHWEditorScene::LoadLayoutTree() {
    // A reference into the cache, so the assignment below fills the slot for later editors too.
    // The extra retain keeps the widget tree alive between editors, and a failed load leaves null,
    // so the next editor tries again.
    ui::Widget*& cached = GetCachedLayoutWidget(kHWEditorLayout);
    if (!cached) {
        cached = LoadLayoutWidget(kLayout);
        CC_SAFE_RETAIN(cached);
    }
    return cached && LoadLayoutTreeAsControls(cached);
}

bool vqHWEditorScene::BindButton(const char* name, int action) {
    auto* button = CLCBase::AsControl(FindControl(name));
    if (!button)
        return false;
    // The action number travels as user data and comes back in OnControlEvent, so one handler
    // serves the whole bar.
    button->event.SetHandler(this, event_selector(vqHWEditorScene::OnControlEvent), AsData(action));
    return true;
}

bool vqHWEditorScene::BindWidgets() {
    auto* back = CLCBase::AsControl(FindControl("Button_3"));
    m_pOptionsButton = CLCBase::AsControl(FindControl("Button_45"));
    auto* title = dynamic_cast<CLCText*>(FindControl("Label_4"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_22"));
    m_pBottomBar = CLCBase::AsControl(FindControl("Panel_81"));
    auto* share = dynamic_cast<CLCLayout*>(FindControl("Panel_20"));
    auto* options = dynamic_cast<CLCLayout*>(FindControl("Panel_130"));
    // Everything is looked up before the share page and the options panel are taken out of the
    // tree; a missing widget fails the init while both are still in place.
    if (!back || !m_pOptionsButton || !title || !m_pList || !m_pBottomBar || !share || !options ||
        !BindButton("Button_69_0_1", kDraft) || !BindButton("Button_82", kPublish) ||
        !BindButton("Button_69_0_1_2", kPreview))
        return false;
    back->event.SetHandler(this, event_selector(vqHWEditorScene::OnControlEvent), AsData(kShareClose));
    // Action 0 is not passed to RunAction: OnControlEvent opens the options for it.
    m_pOptionsButton->event.SetHandler(this, event_selector(vqHWEditorScene::OnControlEvent), AsData(0));
    title->SetText(GetHomeworkKindName(m_nKind).c_str());
    // TakeOut leaves a reference with the caller. The share page's stays in m_pSharePage until the
    // destructor, since the page is shown after publishing; the options panel's is given up below,
    // once the options object has been created with it.
    m_pSharePage = dynamic_cast<CLCLayout*>(CLCBase::TakeOut(share));
    m_pOptions =
        vqHWEditorOptions::create(this, dynamic_cast<CLCLayout*>(CLCBase::TakeOut(options)), m_pHomework);
    options->release();
    if (!m_pOptions)
        return false;
    m_pOptions->retain();
    m_pList->listView->spacing = 0;
    return true;
}

bool vqHWEditorScene::TakeTemplates() {
    for (const char* name : kRowNames) {
        // Taking the rows out leaves the list free for the clones that AddRow puts in. When a
        // later name is missing, the rows already in the map are released by the destructor.
        auto* row = dynamic_cast<CLCLayout*>(CLCBase::TakeOut(m_pList->FindByName(name)));
        if (!row)
            return false;
        m_templates[name] = row;
    }
    return true;
}

void vqHWEditorScene::onEnter() {
    // Asked before the base class's onEnter, so the answer cannot depend on what that call
    // changes.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // A later enter means a scene pushed on top, such as the preview or the library, has gone. The
    // rows are still there and must not be built a second time; what is left to do is collect the
    // library's answer.
    if (!first) {
        m_pPreviewScene = nullptr;
        TakeChosenResource();
        return;
    }
    BuildRows();
    // BuildRows sets m_pTopics for the online kind alone. A stored exercise loads its topics,
    // while a new one goes straight to the library, and the flag makes the next onEnter fetch the
    // choice.
    if (m_pTopics && m_bReediting)
        m_pTopics->LoadStored();
    else if (m_pTopics)
        m_bWaitingForResource = m_pTopics->OpenLibrary();
    OfferGuide();
    // Comes after BuildRows, so the receiver rows are bound by the time the reply arrives.
    if (vqHWEditorReceivers::OffersSchoolRange())
        m_pReceivers->RequestGrades();
}

// Back from the library: a new exercise left without any choice closes too.
void vqHWEditorScene::TakeChosenResource() {
    if (!m_bWaitingForResource || !m_pTopics)
        return;
    // Cleared first, so one visit to the library is answered once and a return from the preview
    // adds nothing.
    m_bWaitingForResource = false;
    vqSelectedRsc* chosen = nullptr;
    vqLibraryPick::TakeAnswer(&chosen);
    if (chosen) {
        m_pTopics->AddResource(*chosen);
        m_bResourceReceived = true;
        // TakeAnswer hands over a reference with the choice, and it is given back here after the
        // topics have used it.
        chosen->release();
    } else if (!m_bResourceReceived && !m_bReediting) {
        Close();
    }
}

// Pupils and parents never see the guide; staff see it once per kind.
void vqHWEditorScene::OfferGuide() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // A negative index means that the kind has no guide. With nobody signed in none is offered
    // either.
    const int index = vqHWGuideScene::IndexOfKind(m_nKind);
    if (user && user->m_nUserRole != kPupilRole && user->m_nUserRole != kParentRole && index >= 0)
        vqHWGuideScene::offer(index);
}

// Gives null for an unknown name or a failed clone, which callers pass on to FindChildAs or test.
// The row goes to the end of the list; its real place comes from the order number when
// SortAndLayout runs.
CLCLayout* vqHWEditorScene::AddRow(const char* name, int order) {
    const auto found = m_templates.find(name);
    auto* row =
        found == m_templates.end() ? nullptr : dynamic_cast<CLCLayout*>(CLCBase::Clone(found->second));
    if (!row)
        return nullptr;
    row->SetLayoutOrder(order, 0, 0);
    m_pList->AddItem(row, -1);
    return row;
}

CLCBase* vqHWEditorScene::FindRow(const char* name) const {
    return m_pList ? m_pList->FindByName(name) : nullptr;
}

bool vqHWEditorScene::BuildRows() {
    const bool range = vqHWEditorReceivers::OffersSchoolRange();
    // The receiver row's order, from which the later ones are counted. With the range row: title
    // 1, range 2, receivers 3, deadline 4, answer forms 6, requirement 8 and 9, content from 10.
    // Without it, what follows the title moves up by one.
    const int c = range ? 3 : 2;
    // The chain stops at the first failure, and its order matters: the topics need the title edit,
    // and BindContentEditor drops the leading text that BuildRequirementRows has to show first.
    const bool built = BuildTitleRow() && BuildReceiverRows(range, c) && BuildDeadlineRow(c + 1) &&
                       AddRow("Panel_44_0_0_0", c + 2) && BuildAnswerFormRow(c + 3) &&
                       AddRow("Panel_64_0", c + 4) && BuildRequirementRows(c + 5) &&
                       BuildContentRows(c + 7) && BindContentEditor() && BuildExplanationRows();
    // Done after a failure as well, so the rows that were built are still sorted. The requirement
    // row is then fitted to the text it was given.
    SortAndLayout();
    SyncRequirementRows();
    return built;
}

bool vqHWEditorScene::BuildReceiverRows(bool range, int order) {
    CLCLayout* rangeRow = range ? AddRow("Panel_171_0", 2) : nullptr;
    CLCLayout* receiverRow = AddRow("Panel_171", order);
    // BindRows accepts a null range row, but solely when the range is not offered; a range row
    // that could not be built counts as a failure.
    return (!range || rangeRow) && receiverRow && m_pReceivers->BindRows(rangeRow, receiverRow);
}

bool vqHWEditorScene::BuildTitleRow() {
    m_pTitleEdit = FindChildAs<CLCEdit>(AddRow("Panel_170", 1), "TextField_73");
    if (!m_pTitleEdit)
        return false;
    // The default title is a hint and not text, so it vanishes when typing begins. StoreForm puts
    // the default into the record when the field is left blank.
    m_pTitleEdit->SetHint(GetDefaultTitle().c_str());
    if (m_bReediting)
        m_pTitleEdit->SetText(m_pHomework->getName().c_str());
    return true;
}

bool vqHWEditorScene::BuildDeadlineRow(int order) {
    CLCLayout* row = AddRow("Panel_172", order);
    m_pDeadlineLabel = FindChildAs<CLCText>(row, "Label_19_0_0_0");
    auto* touch = FindChildAs<CLCLayout>(row, "Panel_134");
    if (!m_pDeadlineLabel || !touch)
        return false;
    m_pDeadlineLabel->setUserData(AsData(kDeadlineLabel));
    touch->AddTouchNode(touch, this, touchnode_selector(vqHWEditorScene::OnDeadlineTouched), false);
    ShowDate(kDeadlineLabel);
    // Label and record start from the same date; afterwards OnDatePicked keeps them in step.
    m_pHomework->expireDate->copyFrom(*m_pDeadline);
    return true;
}

bool vqHWEditorScene::BuildAnswerFormRow(int order) {
    // Other kinds have no such row, which is no failure. Their m_answerForms stays empty.
    if (m_nKind != vqHomework::kRecord && m_nKind != vqHomework::kMultiMedia)
        return true;
    CLCLayout* row = AddRow("Panel_14_0_0", order);
    std::vector<CLCCheckButton*> buttons;
    // Collected in the order of kForms, so a button's index is its form's id. The handler receives
    // that index and uses it to find the bit.
    for (const vqHWAnswerForms::Form& form : vqHWAnswerForms::kForms) {
        auto* button = FindChildAs<CLCCheckButton>(row, form.button);
        if (!button)
            return false;
        buttons.push_back(button);
    }
    if (m_nKind == vqHomework::kRecord) {
        // Reading aloud takes voice and video only, in the first two places.
        const CCPoint first = buttons[0]->getPosition();
        const CCPoint second = buttons[1]->getPosition();
        for (int id : {0, 1, 4})
            buttons[static_cast<size_t>(id)]->setVisible(false);
        // An x of 0.1 or less is not taken for a real place, and the button then stays where the
        // layout put it. Both places were read above, before anything moves.
        if (first.x > 0.1f)
            buttons[kVoiceForm]->setPosition(first);
        if (second.x > 0.1f)
            buttons[kVideoForm]->setPosition(second);
    }
    for (size_t id = 0; id < buttons.size(); ++id) {
        CLCCheckButton* button = buttons[id];
        if (!button->isVisible())
            continue;
        button->manualCheck = true;
        // The mask decides the ticks: with a submitType of 6, the forms whose bits are 2 and 4 are
        // ticked. Hidden buttons are skipped, so they get no handler and no place in
        // m_answerForms.
        button->SetChecked((m_pHomework->submitType & vqHWAnswerForms::kForms[id].bit) != 0);
        button->event.SetHandler(this, event_selector(vqHWEditorScene::OnAnswerFormEvent),
                                 AsData(static_cast<intptr_t>(id)));
        m_answerForms.push_back(button);
    }
    RefreshAnswerFormLabels();
    return true;
}

void vqHWEditorScene::RefreshAnswerFormLabels() {
    vqHWAnswerForms::Recolour(m_answerForms);
}

bool vqHWEditorScene::OnAnswerFormEvent(int id, void* p1, void*, void* userData) {
    // The void pointer is read as a CCObject first and then cast with a check, so a sender of
    // another class gives null and the event is refused.
    auto* button = dynamic_cast<CLCCheckButton*>(static_cast<CCObject*>(p1));
    const int form = AsInt(userData);
    if (id != vqEvents::kClicked || !button || form < 0 ||
        form >= static_cast<int>(std::size(vqHWAnswerForms::kForms)))
        return false;
    // Toggle works out the new mask from the old one, and the record takes it at once; StoreForm
    // has nothing to collect for the answer forms.
    m_pHomework->submitType = vqHWAnswerForms::Toggle(button, form, m_pHomework->submitType);
    RefreshAnswerFormLabels();
    return true;
}

bool vqHWEditorScene::BuildRequirementRows(int order) {
    auto* header = FindChildAs<CLCText>(AddRow("Panel_14_0", order), "Label_15");
    CLCLayout* row = AddRow("Panel_18_0_1_2", order + 1);
    m_pRequirementEdit = row ? ReplaceRequirementField(row) : nullptr;
    if (!header || !m_pRequirementEdit)
        return false;
    header->SetText(GetRscString(
        m_nKind == vqHomework::kNotice ? "@hw_txt_section_notice" : "@hw_txt_section_homework", ""));
    // SyncRequirementRows finds the row in the list by this tag. A row without the framing panel
    // stays untagged and keeps its height.
    if (row->FindByName("Panel_17"))
        row->setTag(kRequirementRowTag);
    m_pRequirementEdit->setTag(kRequirementEditTag);
    for (const KindTexts& kind : kKinds) {
        if (kind.kind == m_nKind)
            m_pRequirementEdit->SetHint(GetRscString(kind.placeholder, ""));
    }
    m_pRequirementEdit->SetMaxTextCount(kMaxRequirementChars);
    m_pRequirementEdit->event.SetHandler(this, event_selector(vqHWEditorScene::OnRequirementEvent), nullptr);
    // Read from the record while its content still has the leading text. A new homework shows the
    // hint instead, even if its record already holds some text.
    const std::string requirement = m_pHomework->getFirstItem()->GetQuestionText();
    if (m_bReediting && !requirement.empty())
        m_pRequirementEdit->SetContent(requirement.c_str());
    return true;
}

// The layout's text field keeps its size; a built edit in its place grows with what is written, so the
// whole requirement stays in view.
CLCEdit* vqHWEditorScene::ReplaceRequirementField(CLCLayout* row) {
    auto* field = FindChildAs<CLCEdit>(row, "TextField_67");
    CLCEdit* edit = field ? CLCEdit::create() : nullptr;
    if (!edit)
        return nullptr;
    // The new edit takes over the field's name, so a lookup by name finds it in the old one's
    // place.
    edit->name = field->name;
    edit->fontSize = field->fontSize;
    edit->gap = edit->lrBorderGap = edit->tbBorderGap = 0;
    edit->frameMargin = 0;
    edit->editFlags = kRequirementEditFlags;
    edit->editable = edit->inputEnabled = true;
    edit->SetTouchPriority(CLCEdit::kWidgetTouchPriority);
    // The box keeps the look of the panel it lies on, as the layout's field did.
    if (auto* panel = FindChildAs<CLCLayout>(row, "Panel_17"))
        edit->frameColor = edit->frameBorderColor = panel->layerColor;
    // The sizes and flags are set before Build, which creates the edit from them. It begins at the
    // minimum height and can grow up to the maximum.
    edit->height = edit->minHeight = kRequirementMinLines * edit->fontSize;
    edit->maxHeight = kRequirementMaxLines * edit->fontSize;
    edit->SetLayoutWidth(field->getContentSize().width);
    if (!edit->Build())
        return nullptr;
    // The position is copied before the field is removed, as removal can destroy the field. If
    // Build fails the method has already returned, with the field still in the row.
    edit->setPosition(field->getPosition());
    row->removeChild(field, true);
    row->addChild(edit, kRequirementEditZ);
    return edit;
}

bool vqHWEditorScene::OnRequirementEvent(int id, void*, void*, void*) {
    if (id != kSizeChangedEvent)
        return false;
    SyncRequirementRows();
    return true;
}

void vqHWEditorScene::SyncRequirementRows() {
    if (!m_pRequirementEdit)
        return;
    // The list's cells hold the row and do not follow the edit, so each growth of the text has to
    // be carried over to the row, its frame and the list.
    const float height = m_pRequirementEdit->getContentSize().height;
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(m_pList->GetItemAt(i));
        if (!row || row->getTag() != kRequirementRowTag)
            continue;
        // The edit's y is its margin below and is assumed to be the same above: an edit 200 high
        // at y 15 makes a row of 230, and a frame at y 5 in it becomes 230 - 10 = 220 high.
        const float rowHeight = height + m_pRequirementEdit->getPositionY() * 2;
        row->setContentSize(CCSize(row->getContentSize().width, rowHeight));
        if (CLCBase* frame = row->FindByName("Panel_17"))
            frame->setContentSize(
                CCSize(frame->getContentSize().width, rowHeight - frame->getPositionY() * 2));
    }
    m_pList->Relayout(0);
}

// Three shapes come out of this: the online kind gets a header with a count, a spacer and an add
// bar; kWeike gets an add bar and its lesson without a header; the other kinds get the header and
// return before the bar.
bool vqHWEditorScene::BuildContentRows(int order) {
    if (!AddRow("Panel_64", order))
        return false;
    if (m_nKind != vqHomework::kWeike) {
        CLCLayout* header = AddRow("Panel_65", order + 1);
        auto* note = FindChildAs<CLCText>(header, "Label_66");
        m_pTopicCountLabel = FindChildAs<CLCText>(header, "Label_19_0_0_0_0");
        if (!note || !m_pTopicCountLabel)
            return false;
        if (m_nKind == vqHomework::kOnline)
            note->SetText(GetRscString("@hw_txt_content", ""));
        else if (m_nKind != vqHomework::kNotice)
            note->SetText(GetRscString("@hw_txt_rsc_note", ""));
        m_pTopicCountLabel->setVisible(m_nKind == vqHomework::kOnline);
        std::string count;
        FormatRscString(&count, "@hw_txt_topiccount_alt", 0);
        m_pTopicCountLabel->SetText(count.c_str());
    }
    if (m_nKind == vqHomework::kOnline) {
        // The topics object works on the list, the count label and the title edit, so it can be
        // created no earlier than this.
        m_pTopics = vqHWEditorTopics::create(m_pHomework, m_pList, m_pTopicCountLabel, m_pTitleEdit);
        if (!m_pTopics)
            return false;
        m_pTopics->retain();
    }
    const char* bar = m_nKind == vqHomework::kOnline  ? "Panel_117"
                      : m_nKind == vqHomework::kWeike ? "Panel_117_1"
                                                      : nullptr;
    if (!bar)
        return true;
    if (m_nKind == vqHomework::kOnline) {
        auto* spacer = CLCLayout::create();
        spacer->setContentSize(CCSize(m_pList->getContentSize().width, kSpacerHeight * designScaleY));
        // Lies between the header at order + 1 and the add bar at kContentFirstOrder. The height
        // follows the design scale: a scale of 1.5 makes it 30.
        spacer->SetLayoutOrder(order + 2, 0, 0);
        m_pList->AddItem(spacer, -1);
    }
    auto* add = FindChildAs<CLCButton>(AddRow(bar, kContentFirstOrder), "Button_119");
    if (!add)
        return false;
    // One action serves both kinds: RunAction offers the click to the topics and then to the
    // lesson, whichever exists.
    add->event.SetHandler(this, event_selector(vqHWEditorScene::OnControlEvent), AsData(kAdd));
    add->SetText(GetRscString(m_nKind == vqHomework::kOnline ? "@hw_txt_addtopic" : "@hw_txt_addweike", ""));
    if (m_nKind == vqHomework::kWeike) {
        m_pLesson = vqHWEditorLesson::create(m_pList, m_pHomework->getFirstItem(), add, m_bReediting);
        CC_SAFE_RETAIN(m_pLesson);
        return m_pLesson != nullptr;
    }
    return true;
}

bool vqHWEditorScene::BindContentEditor() {
    // The contents of these two kinds are handled by the lesson and the topics objects.
    if (m_nKind == vqHomework::kWeike || m_nKind == vqHomework::kOnline)
        return true;
    vqTopicObject* content = m_pHomework->getFirstItem();
    CMultiContentEdit* editor = content->GetContentEditor(vqTopicObject::kQuestion, false);
    vqJson* json = content->GetContentJson(vqTopicObject::kQuestion);
    // An editor left from earlier use may hold newer content than the JSON. It is saved there
    // before the call below replaces that editor with a fresh one.
    if (editor && !editor->IsEmpty() && json) {
        json->clear(true);
        editor->SaveToJson(json, false);
    }
    DropLeadingText(json);
    editor = content->GetContentEditor(vqTopicObject::kQuestion, true);
    if (!editor)
        return false;
    // The scope object lives until the method returns, so it covers Init and, for the flip class,
    // LoadStored as well.
    CLCContentOriginScope origin(content->OriginOf(vqTopicObject::kQuestion));
    if (m_nKind != vqHomework::kFlipClass)
        return editor->Init(kAppId, m_pList->listView, kContentFirstOrder, json, kInsertMask);
    // The flip items are attached before Init and loaded after it. Init gets no JSON here, because
    // LoadStored brings the items in.
    if (!BindFlipItems(editor) ||
        !editor->Init(kAppId, m_pList->listView, kContentFirstOrder, nullptr, vqHWFlipItems::kInsertMask))
        return false;
    m_pFlipItems->LoadStored();
    return true;
}

// The flip class's items are the content editor's controls; the item editors take their rows from here.
bool vqHWEditorScene::BindFlipItems(CMultiContentEdit* editor) {
    // The names are in kRowNames, so a finished TakeTemplates guarantees the entries and the
    // lookups add no null ones. The editor passes itself as well, to hear of changes through
    // OnEditorChanged.
    m_pFlipItems = vqHWFlipItems::create(m_pHomework, editor, m_pRequirementEdit, m_templates["Panel_54"],
                                         m_templates["Panel_73"], this);
    if (!m_pFlipItems)
        return false;
    m_pFlipItems->retain();
    vqHWMediaTemplates rows;
    rows.answerForms = m_templates["Panel_14_0_0"];
    rows.title = m_templates["Panel_18_0_1_2"];
    rows.toolbar = m_pBottomBar;
    rows.sectionHeader = m_templates["Panel_14_0"];
    rows.contentHeader = m_templates["Panel_65"];
    m_pFlipItems->SetMediaTemplates(rows);
    // The captions of the items line up with the note in the content header.
    if (CLCBase* note = FindChildAs<CLCBase>(m_templates["Panel_65"], "Label_66"))
        m_pFlipItems->SetCaptionX(note->getPositionX());
    return true;
}

bool vqHWEditorScene::BuildExplanationRows() {
    if (m_nKind != vqHomework::kMultiMedia)
        return true;
    m_pExplanation = vqHWEditorExplanation::create(m_pList, m_pHomework->getFirstItem(), m_bReediting);
    CC_SAFE_RETAIN(m_pExplanation);
    return m_pExplanation != nullptr;
}

void vqHWEditorScene::SortAndLayout() {
    // Rows are appended as they are made, so the list is sorted by layout order before it is laid
    // out. OnEditorChanged needs the same after the flip items have changed.
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

void vqHWEditorScene::ShowDate(int which) {
    if (which == kDeadlineLabel && m_pDeadlineLabel)
        m_pDeadlineLabel->SetText(vqHWEditorDates::DateText(*m_pDeadline).c_str());
    else if (which == kStartLabel)
        m_pOptions->ShowStartTime();
}

void vqHWEditorScene::OnDeadlineTouched(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        OpenDatePicker(kDeadlineLabel);
}

void vqHWEditorScene::OpenDatePicker(int which) {
    RecordHomeworkStat("hwstat_edit_deadline");
    vqDatePicker* picker = vqDatePicker::create();
    if (!picker)
        return;
    // The date being picked travels as user data, so OnDatePicked knows which of the two to
    // change.
    picker->event.SetHandler(this, event_selector(vqHWEditorScene::OnDatePicked), AsData(which));
    picker->show();
}

bool vqHWEditorScene::OnDatePicked(int id, void* p1, void*, void* userData) {
    if (id != vqDatePicker::kEventConfirmed || !p1)
        return false;
    // Copied out at once, so nothing here relies on the picker's pointer after the call. A time of
    // 0 counts as handled but changes no date.
    const int64_t time = *static_cast<int64_t*>(p1);
    const int which = AsInt(userData);
    if (time == 0 || (which != kStartLabel && which != kDeadlineLabel))
        return true;
    vqDateObject* date = which == kStartLabel ? m_pStart : m_pDeadline;
    // The editor's date and the record's are changed together: CheckTimes reads the editor's,
    // while the record's is what gets published.
    date->setTime(time);
    (which == kStartLabel ? m_pHomework->startDate : m_pHomework->expireDate)->copyFrom(*date);
    ShowDate(which);
    return true;
}

bool vqHWEditorScene::OnControlEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int action = AsInt(userData);
    if (action == 0)
        m_pOptions->Open();
    else
        RunAction(action);
    return true;
}

void vqHWEditorScene::OnBackClicked(CCObject*, int) {
    Close();
}

bool vqHWEditorScene::CheckTimes() {
    vqDateObject now;
    now.setNow();
    // The default start is the moment the editor opened, so it has passed by the time of sending.
    // The slack lets it through: opened at 10:00 and sent at 10:05, it passes as long as the slack
    // is 300 seconds or more.
    if (m_pStart->getTime() < now.getTime() - kStartTimeSlackSeconds) {
        Tell("@hw_starttime_expire");
        return false;
    }
    // A start time picked in the options can pass the deadline too.
    if (m_pDeadline->getTime() <= now.getTime() || m_pDeadline->getTime() <= m_pStart->getTime()) {
        Tell("@hw_endtime_expire");
        return false;
    }
    return true;
}

void vqHWEditorScene::RunAction(int action) {
    if (!m_pHomework) {
        Tell("@hw_msg_publish_fail");
        return;
    }
    switch (action) {
        case kShareHidden:
        case kShareHidden2:
            return;
        case kShareClose:
            Close();
            return;
        case kAdd:
            // A successful opening sets the flag that makes the next onEnter collect the choice.
            // If neither the topics nor the lesson can add, the user is told so.
            if (m_pTopics && m_pTopics->OpenLibrary()) {
                m_bWaitingForResource = true;
                return;
            }
            if (m_pLesson && m_pLesson->Add())
                return;
            vqAppEntryFactories::TellNotInThisVersion(
                GetRscString(m_nKind == vqHomework::kOnline ? "@hw_txt_addtopic" : "@hw_txt_addweike", ""));
            return;
        default:
            break;
    }
    // The range test comes first, because kStats is indexed with action - kDraft; draft, publish
    // and preview must therefore keep consecutive numbers in that order. Wrong times stop the
    // action before anything is written into the record.
    if (action < kDraft || action > kPreview || !CheckTimes() || !StoreForm())
        return;
    static constexpr const char* kStats[] = {"hwstat_edit_draft", "hwstat_edit_publish",
                                             "hwstat_edit_preview"};
    RecordHomeworkStat(kStats[action - kDraft]);
    if (!CheckRequirement())
        return;
    if (action == kDraft) {
        m_pHomework->publish(vqHomework::kDraftState);
    } else if (action == kPublish) {
        vqDateObject now;
        now.setNow();
        // The state depends on the chosen start: at 15:00 a start of 18:00 is published with 0,
        // while a start that has just passed, as the default one has, goes out with kPublishState.
        // The outcome arrives in OnHomeworkEvent.
        m_pHomework->publish(m_pStart->getTime() >= now.getTime() ? 0 : vqHomework::kPublishState);
    } else {
        OpenPreview();
    }
}

void vqHWEditorScene::OpenPreview() {
    vqHWPreviewer* previewer = vqHWPreviewer::create(m_pHomework);
    CCScene* holder = SceneHolding(previewer);
    if (!holder) {
        Tell("@hw_msg_publish_fail");
        return;
    }
    previewer->event.SetHandler(this, event_selector(vqHWEditorScene::OnPreviewEvent), nullptr);
    // The director's stack holds the preview scene, and this pointer takes no reference. It is
    // cleared when the editor is entered again or the homework has been published.
    m_pPreviewScene = holder;
    CCDirector::sharedDirector()->pushScene(holder);
}

// Sending from the preview is publishing from the bar: the teacher may have stayed there past a time.
bool vqHWEditorScene::OnPreviewEvent(int id, void*, void*, void*) {
    if (id != vqHWPreviewer::kEventSend)
        return false;
    RunAction(kPublish);
    return true;
}

void vqHWEditorScene::WriteBackRequirement() {
    const std::string markup = m_pRequirementEdit ? m_pRequirementEdit->GetContent() : "";
    m_pHomework->getFirstItem()->SetQuestionText(markup);
}

bool vqHWEditorScene::StoreForm() {
    const std::string title = m_pTitleEdit ? m_pTitleEdit->GetText() : "";
    // The trimmed copy serves the test alone: "  " gives the default title, while " Essay " is
    // stored with its blanks.
    std::string trimmed = title;
    vq_trim(&trimmed, true, true);
    m_pHomework->SetName(trimmed.empty() ? GetDefaultTitle() : title);
    WriteBackRequirement();
    if (m_pExplanation)
        m_pExplanation->WriteBack();
    // A failed collection has said why; the action's own message takes its place.
    if (m_pFlipItems && !m_pFlipItems->Collect()) {
        Tell("@hw_msg_publish_fail");
        return false;
    }
    if (m_nKind == vqHomework::kOnline && (!m_pTopics || m_pTopics->GetCount() == 0)) {
        Tell("@hw_msg_topics_empty");
        return false;
    }
    return true;
}

bool vqHWEditorScene::CheckRequirement() {
    vqTopicObject* content = m_pHomework->getFirstItem();
    CMultiContentEdit* editor = content->GetContentEditor(vqTopicObject::kQuestion, false);
    vqJson saved;
    // With no editor or an empty one, saved stays empty and replaces the old content, so items
    // removed in the form disappear from the record too.
    if (editor && !editor->IsEmpty())
        editor->SaveToJson(&saved, false);
    content->SetContentJson(vqTopicObject::kQuestion, &saved);
    std::vector<vqJsonNode*>* items = saved.getArray("list");
    // Flip items are counted separately, so the content is missing when both the saved list and
    // the flip items are empty.
    const bool noItem = (!items || items->empty()) && (!m_pFlipItems || m_pFlipItems->CountItems() == 0);
    const bool blank = IsBlankRequirement(m_pRequirementEdit ? m_pRequirementEdit->GetText() : "");
    // What is required depends on the kind. kWeike needs an item, whatever the text; the online
    // kind had its topics checked in StoreForm; the others need a text or an item, so a notice
    // with text and no attachment passes.
    if (m_nKind == vqHomework::kWeike && noItem) {
        GetDialogServices().ShowMsgBox("@hw_txt_homework_body", nullptr, kMsgBoxOk | kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return false;
    }
    if (m_nKind != vqHomework::kWeike && m_nKind != vqHomework::kOnline && blank && noItem) {
        GetDialogServices().ShowMsgBox("@hw_txt_homework_require_body", nullptr,
                                       kMsgBoxOk | kMsgBoxExclamationIcon, nullptr, nullptr);
        return false;
    }
    // The default text goes into the record alone; the edit on the screen stays blank.
    if (blank)
        content->SetQuestionText(GetRscString("@hw_txt_default_title", ""));
    return true;
}

bool vqHWEditorScene::OnHomeworkEvent(int id, void* p1, void*, void*) {
    // A p1 of 1 leads on to the follow-up. With another value the two known events count as
    // handled and the form stays open as it is.
    if (AsInt(p1) != 1)
        return id == vqHomework::kEventPublished || id == vqHomework::kEventDraftSaved;
    if (id == vqHomework::kEventPublished)
        OnPublished();
    else if (id == vqHomework::kEventDraftSaved)
        OnDraftSaved();
    else
        return false;
    return true;
}

void vqHWEditorScene::OnPublished() {
    m_bConfirmOnLeave = false;
    CCDirector* director = CCDirector::sharedDirector();
    // popScene removes whatever is on top, so it is called just when the top scene is the preview.
    if (m_pPreviewScene && director->getSceneStackTopScene() == m_pPreviewScene)
        director->popScene();
    m_pPreviewScene = nullptr;
    if (!ShowSharePage())
        CCLog("homework editor: the share page cannot be shown");
    m_pOptionsButton->setVisible(false);
    m_pBottomBar->setVisible(false);
    m_pHomework->editing = false;
    if (m_pNotifier)
        m_pNotifier->OnEditorChanged(2, nullptr);
}

bool vqHWEditorScene::ShowSharePage() {
    CLCLayout* page = m_pSharePage;
    auto* hidden1 = FindChildAs<CLCBase>(page, "Button_46_0");
    auto* hidden2 = FindChildAs<CLCBase>(page, "Button_46");
    auto* close = FindChildAs<CLCBase>(page, "Button_82_0_1");
    auto* note = FindChildAs<CLCBase>(page, "Panel_26_0");
    auto* noteLabel = FindChildAs<CLCText>(note, "Label_21");
    auto* done = FindChildAs<CLCBase>(page, "Panel_26_0_1");
    auto* doneLabel = FindChildAs<CLCBase>(done, "Label_21_0_1");
    // The lookups are finished before anything changes, so a missing widget leaves the form whole.
    if (!hidden1 || !hidden2 || !close || !noteLabel || !doneLabel)
        return false;
    hidden1->setVisible(false);
    hidden2->setVisible(false);
    close->event.SetHandler(this, event_selector(vqHWEditorScene::OnControlEvent), AsData(kShareClose));
    // The hidden buttons' space goes: the note shrinks and moves up, the closing text's panel grows.
    const float gap = hidden1->getPositionY() + hidden1->getContentSize().height;
    const CCSize noteSize = note->getContentSize();
    // The note's top edge stays put. With a gap of 100, a note 300 high at y 400 becomes 200 high
    // at y 500: its top is at 700 before and after. The closing panel below takes up the freed
    // 100.
    note->setContentSize(CCSize(noteSize.width, noteSize.height - gap));
    note->setPositionY(note->getPositionY() + gap);
    noteLabel->SetText(GetRscString("@hw_txt_share_note", ""));
    noteLabel->setAnchorPoint(CCPoint(0, 0.5f));
    noteLabel->setPositionY((noteSize.height - gap) / 2);
    done->setContentSize(CCSize(done->getContentSize().width, done->getContentSize().height + gap));
    doneLabel->setPositionY(doneLabel->getPositionY() + gap);
    // The form's rows go with the list's cells: nothing may reach them any more.
    m_pReceivers->UnbindRows();
    // The helpers work with widgets inside the cells, so they and the plain pointers go before
    // RemoveAllCells. The null values also tell later calls, such as SyncRequirementRows and
    // Close, that the form is gone.
    CC_SAFE_RELEASE_NULL(m_pTopics);
    CC_SAFE_RELEASE_NULL(m_pExplanation);
    CC_SAFE_RELEASE_NULL(m_pLesson);
    CC_SAFE_RELEASE_NULL(m_pFlipItems);
    m_pTitleEdit = m_pRequirementEdit = nullptr;
    m_pDeadlineLabel = m_pTopicCountLabel = nullptr;
    m_answerForms.clear();
    m_pList->listView->RemoveAllCells();
    const CCSize listSize = m_pList->getContentSize();
    // The list takes over the height of the bottom bar, which OnPublished hides: 800 and a bar of
    // 100 give 900, from the bottom of its parent.
    m_pList->setContentSize(CCSize(listSize.width, listSize.height + m_pBottomBar->getContentSize().height));
    m_pList->setPosition(CCPointZero);
    page->SetLayoutOrder(1, 0, 0);
    m_pList->AddItem(page, -1);
    m_pList->Relayout(0);
    m_bSharePage = true;
    return true;
}

void vqHWEditorScene::OnDraftSaved() {
    m_bConfirmOnLeave = false;
    for (vqTopicObject* item : m_pHomework->items) {
        CMultiContentEdit* editor = item->GetContentEditor(vqTopicObject::kQuestion, false);
        vqJson* json = item->GetContentJson(vqTopicObject::kQuestion);
        if (editor && json && !editor->IsEmpty()) {
            // Emptied first, so that the JSON holds the editor's present content and nothing of
            // the earlier one.
            json->clear(true);
            editor->SaveToJson(json, false);
        }
        DropLeadingText(json);
    }
    // A homework that was being edited closes at once; a new draft plays the flight first.
    if (m_pHomework->editing)
        PopEditor();
    else
        FlyAway();
}

// The new draft flies into the top-right corner, where the drafts are kept.
void vqHWEditorScene::FlyAway() {
    CCNode* root = rootControl;
    const CCSize size = getContentSize();
    const CCSize button = m_pOptionsButton->getContentSize();
    // The anchor moves to the middle, so the screen shrinks towards its own centre, and the
    // position moves with it so that nothing jumps.
    root->setAnchorPoint(CCPoint(0.5f, 0.5f));
    root->setPosition(CCPoint(size.width / 2, size.height / 2));
    // The centre of the options button's place in the corner: on a screen of 640 by 960, a button
    // of 80 by 60 gives (600, 930).
    const CCPoint corner(size.width - button.width / 2, size.height - button.height / 2);
    // The steps run one after the other, 0.5 and then 0.4 seconds, and closing comes last. The
    // null pointer ends the argument list and must stay.
    root->runAction(CCSequence::create(
        CCScaleTo::create(0.5f, 0.2f),
        CCSpawn::createWithTwoActions(CCScaleTo::create(0.4f, 0), CCMoveTo::create(0.4f, corner)),
        CCCallFunc::create(this, callfunc_selector(vqHWEditorScene::FinishFlight)), nullptr));
}

void vqHWEditorScene::FinishFlight() {
    // OnDraftSaved has already cleared m_bConfirmOnLeave, so this closes without a question.
    Close();
}

void vqHWEditorScene::Close() {
    // isEmpty below looks at the record, so freshly typed text has to be written there first. On
    // the share page the edit is null, and writing back would replace the published requirement
    // with an empty one.
    if (m_pHomework && !m_pHomework->editing && m_pRequirementEdit)
        WriteBackRequirement();
    const bool holdsItems = m_pFlipItems && m_pFlipItems->CountItems() > 0;
    // A homework being edited asks even when nothing was changed; a new one asks when it has flip
    // items or its record is not empty. After publishing or saving, the flag is off and the editor
    // closes directly.
    if (m_bConfirmOnLeave && m_pHomework && (m_pHomework->editing || holdsItems || !m_pHomework->isEmpty())) {
        GetDialogServices().ShowMsgBox(GetRscString("@hw_msg_new_drop", ""), nullptr,
                                       kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(vqHWEditorScene::OnDropAnswered));
        // The editor stays open behind the box; OnDropAnswered finishes the closing if the answer
        // is OK.
        return;
    }
    PopEditor();
}

void vqHWEditorScene::OnDropAnswered(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    // A new homework and one published as new have no snapshot and are simply left. Otherwise the
    // content editor is renewed before the record is read back, so it does not keep the dropped
    // content.
    if (m_bReediting && m_snapshot && m_snapshot->getNodeAt(0)) {
        vqTopicObject* content = m_pHomework->getFirstItem();
        if (content)
            content->GetContentEditor(vqTopicObject::kQuestion, true);
        m_pHomework->fromJson(m_snapshot.get());
    }
    PopEditor();
}

// By the stack, not the running scene: a box may be closing in this same frame.
void vqHWEditorScene::PopEditor() {
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only if the editor's own scene is on top and another lies below it. A second call in
    // the same frame finds a different scene on top and does nothing.
    if (getParent() && director->getSceneStackCount() > 1 && director->getSceneStackTopScene() == getParent())
        director->popScene();
}

bool vqHWEditorScene::OnEditorChanged(int code, vqFlipClassItem* item) {
    // Without flip items, or when they do not take the change, the rows stay as they are and the
    // caller gets false.
    if (!m_pFlipItems || !m_pFlipItems->OnEditorChanged(code, item))
        return false;
    SortAndLayout();
    return true;
}
