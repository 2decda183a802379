/*
 * Builds the form on which a campaign is created or edited and sends the result to the server. One
 * CampaignData record, a private copy of the caller's, holds the state: pickers write to it at
 * once, while text fields and check boxes are read back into it when the user submits. The panels
 * are taken out of the layout's list at the start, then put in or removed as options change, and a
 * sort by layout order puts them in place. Submitting runs checks, then uploads, then the publish
 * request, each step starting once the one before it has succeeded. A good reply tells the
 * campaign manager and, once the message is closed, leaves the screen.
 */
#include "features/newcampaign/editor/vqCampaignNewActivityScene.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqUploadBatchRun.h"
#include "base/vqContentSummary.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/editor/vqCampaignPublishRequest.h"
#include "features/newcampaign/kit/vqCampaignMgr.h"
#include "features/newcampaign/records/CampaignData.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "ui/common/vqClipImageSwitch.h"
#include "runtime/vqTextTables.h"
#include "ui/common/FlashNodeFrame.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/scene/vqDatePicker.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/vqListViewCellNodeData.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <ctime>

using namespace cocos2d;

namespace {

constexpr int kOkButton = 1000;
// Panel orders are position times 10, so Panel_instructions gets 70 and Panel_start_time gets 80.
// The value 75 puts the editor's items between them, so it must change if panels are inserted
// before that point.
constexpr int kContentGroup = 75;
constexpr int kNameLimit = 36;
constexpr int kPublisherLimit = 15;
// The form's panels in their order; the content editor's items sit between the instructions and the times.
const char* const kPanels[] = {"Panel_name",        "Panel_scope",      "Panel_grade",       "Panel_participant",
                               "Panel_cover",       "Panel_picture",    "Panel_instructions", "Panel_start_time",
                               "Panel_end_time",    "Panel_submit",     "Panel_more",        "Panel_59",
                               "Panel_promulgator", "Panel_display",    "Panel_recommend",   "Panel_production",
                               "Panel_learning",    "Panel_attention",  "Panel_write",       "Panel_review",
                               "Panel_instruction", "Panel_nothing"};
// The rows behind the "more" button. Panel_review is left out because it also depends on the
// chosen scope, see ShowFurtherOptions.
const char* const kFurther[] = {"Panel_59",      "Panel_promulgator", "Panel_display", "Panel_recommend",
                                "Panel_production", "Panel_learning", "Panel_nothing"};
// The index of a box is its bit in join_role, and the same holds for kWorkTypeBoxes and
// active_works_type. Reordering either table changes the meaning of stored campaigns.
const char* const kParticipantBoxes[] = {"CheckBox_student", "CheckBox_teacher", "CheckBox_teacher_1"};
const char* const kWorkTypeBoxes[] = {"CheckBox_video_0", "CheckBox_picture", "CheckBox_audio", "CheckBox_video",
                                      "CheckBox_video_0_1"};
// Here the index is the value of is_open itself, not a bit, since one of the three is chosen.
const char* const kDisplayBoxes[] = {"CheckBox_98", "CheckBox_98_0", "CheckBox_98_1"};
// Tags of the boxes: the group times 10 plus the index.
enum BoxGroup { kParticipantGroup = 1, kWorkTypeGroup = 2, kDisplayGroup = 3, kToggleGroup = 4 };
// Passed as user data with each row's click handler and switched on in OnRowClicked.
enum Row { kScopeRow = 1, kBeginRow = 2, kEndRow = 3, kReadyCoverRow = 4, kPictureRow = 5, kMoreRow = 6, kGradeRow = 7 };

// Carries a small number in a handler's user data pointer. It goes through intptr_t so that the
// widths match on 64-bit targets; the result is no address and must be read back with AsInt.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int AsInt(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// A missing edit and a null text both give an empty string, so the checks on submit see them as
// nothing typed.
std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

// Formats seconds since the epoch in the device's time zone, such as "2024/01/31 08:05". A time
// that cannot be converted gives an empty string.
std::string TimeText(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return std::string();
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &local);
    return text;
}

// A box missing from the layout counts as not checked, so its bit or flag is written as off.
bool Checked(const CLCCheckButton* box) {
    return box && box->checked;
}

// Closes the popup that is open first, so the message does not pile up on it.
void Tell(const char* key) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBox(key, {{"@btntxt_ok", kOkButton}});
}

}  // namespace

// Counts characters, not bytes, so a UTF-8 sequence is not split. The lead byte gives the length:
// 0x41 is one byte, 0xE4 starts three. The limit is tested before a further character is taken, so
// a text of exactly kLabelCut characters stays whole and a longer one is cut there and gets "..".
std::string vqCampaignNewActivityScene::CutLabel(const std::string& text) {
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++characters) {
        if (characters == kLabelCut)
            return text.substr(0, i) + "..";
        const auto lead = static_cast<unsigned char>(text[i]);
        i += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    return text;
}

vqCampaignNewActivityScene::vqCampaignNewActivityScene(CampaignData* campaign)
    : m_pCampaign(new CampaignData()), m_bNew(!campaign || campaign->active_id == 0) {
    // Works on a copy, so leaving the screen without publishing does not touch the caller's
    // record. An id of 0 marks a template: its fields are taken over, but the campaign counts as
    // new.
    if (campaign) {
        m_pCampaign->CopyFrom(*campaign);
        m_pCampaign->active_id = campaign->active_id;
        m_pCampaign->create_user = campaign->create_user;
    } else {
        m_pCampaign->SetDefaults();
    }
    // A new campaign, from a template too, runs for a week from now unless its times are given.
    if (m_bNew && m_pCampaign->begin_time == 0) {
        // Both times are set together: a template without a begin time gets a new end time too, so
        // the pair stays consistent.
        m_pCampaign->begin_time = vq_now();
        m_pCampaign->end_time = m_pCampaign->begin_time + kWeek;
    }
}

// The clipping setting lives outside this screen, so it is given back even if the screen goes away
// during a pick. Uploads are cancelled before their reference is dropped, because they report to
// this object.
vqCampaignNewActivityScene::~vqCampaignNewActivityScene() {
    RestoreClipping();
    if (m_pUploads) {
        m_pUploads->CancelAll();
        m_pUploads->release();
    }
    if (m_pContent)
        m_pContent->release();
    // Each panel holds a reference from TakeOut, whether it is in the list at the moment or not,
    // and this is where it is given up.
    for (CLCBase* panel : m_panels)
        panel->release();
    m_pCampaign->release();
}

CCScene* vqCampaignNewActivityScene::scene(CampaignData* campaign) {
    auto* screen = new vqCampaignNewActivityScene(campaign);
    if (!screen->initScreen()) {
        // The screen is not in the autorelease pool yet, so it is deleted directly. The destructor
        // copes with a half-built screen: uploads and content are still null and m_panels holds
        // just the rows taken so far.
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return SceneHolding(screen);
}

// Finds the form again from its scene. The user data must have been stored as a CCObject pointer
// for this cast to hold; a scene with no user data or another kind of object gives null.
vqCampaignNewActivityScene* vqCampaignNewActivityScene::screenOf(CCScene* scene) {
    return scene ? dynamic_cast<vqCampaignNewActivityScene*>(static_cast<CCObject*>(scene->getUserData()))
                 : nullptr;
}

// Loads the layout and takes each panel out of the list, leaving it for BuildForm to show those
// that are needed. A missing list, button or panel fails the whole screen, which is why later code
// uses panel() with the names in kPanels without testing for null.
bool vqCampaignNewActivityScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = dynamic_cast<CLCListView*>(FindControl("ListView_71"));
    auto* submit = dynamic_cast<CLCBase*>(FindControl("Button_submit"));
    auto* preview = dynamic_cast<CLCBase*>(FindControl("Button_preview"));
    if (!m_pList || !submit || !preview)
        return false;
    for (const char* name : kPanels) {
        CLCBase* row = m_pList->FindRow(name);
        if (!row)
            return false;
        m_panels.push_back(CLCBase::TakeOut(row));
        m_panels.back()->setVisible(true);
        // The size is read after the push, so the first panel gets 10, the second 20 and so on.
        m_panels.back()->SetLayoutOrder(static_cast<int>(m_panels.size()) * 10, 0, 0);
    }
    // These two leave the numbering of the table: Panel_instruction goes to 73, just above the
    // content items, and Panel_nothing stays last whatever is added.
    panel("Panel_instruction")->SetLayoutOrder(kContentGroup - 2, 0, 0);
    panel("Panel_nothing")->SetLayoutOrder(10000, 0, 0);
    BindPopSceneOnClick(dynamic_cast<CLCBase*>(FindControl("return")));
    if (auto* top = dynamic_cast<CLCBase*>(FindControl("Button_top_z")))
        top->setVisible(false);
    submit->event.SetHandler(this, event_selector(vqCampaignNewActivityScene::OnSubmitClicked), nullptr);
    preview->event.SetHandler(this, event_selector(vqCampaignNewActivityScene::OnPreviewClicked), nullptr);
    m_pList->listView->spacing = 0;
    return true;
}

// Searches all panels, shown or not; a name outside kPanels gives null.
CLCBase* vqCampaignNewActivityScene::panel(const char* name) const {
    for (CLCBase* row : m_panels) {
        if (row->name == name)
            return row;
    }
    return nullptr;
}

// Membership in the list is the state itself, with no flag beside it. Submit and
// WriteContentMembers use this to decide whether there is a cover to handle.
bool vqCampaignNewActivityScene::shows(const char* name) const {
    CLCBase* row = panel(name);
    return row && m_pList->listView->GetNodeIndex(row) >= 0;
}

// Does nothing when the panel already is as asked, so a row cannot be added twice. A shown panel
// goes to the end of the list, so callers must run Relayout after their last change to bring it to
// its place.
void vqCampaignNewActivityScene::ShowPanel(const char* name, bool shown) {
    CLCBase* row = panel(name);
    if (!row || shows(name) == shown)
        return;
    if (shown)
        m_pList->AddItem(row, -1);
    else
        m_pList->listView->RemoveNode(row);
}

// Sorting comes first, since the positions are worked out from the order of the cells.
void vqCampaignNewActivityScene::Relayout() {
    m_pList->listView->SortCells(CompareControlOrder);
    m_pList->Relayout(0);
}

void vqCampaignNewActivityScene::onEnter() {
    // cocos2d enters the scene again when one pushed over it is popped. Building the form a second
    // time would throw away what the user has typed, so that is done on the first entry alone.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    BuildForm();
    BuildContentEditor();
    // The panels and the content items were both appended, so one sort after both are built puts
    // them in order.
    Relayout();
    if (CVQHttpClient* client = vqApp::GetApiClient())
        client->Request(kCoverPath, this, httpresponse_selector(vqCampaignNewActivityScene::OnCoverReply), nullptr);
}

void vqCampaignNewActivityScene::BuildForm() {
    for (const char* name : {"Panel_name", "Panel_scope", "Panel_participant", "Panel_cover", "Panel_instructions",
                             "Panel_start_time", "Panel_end_time", "Panel_submit"})
        ShowPanel(name, true);
    m_pName = FindChildAs<CLCEdit>(panel("Panel_name"), "TextField_13");
    m_pPublisher = FindChildAs<CLCEdit>(panel("Panel_promulgator"), "TextField_13");
    if (m_pName) {
        m_pName->SetMaxTextCount(kNameLimit);
        m_pName->SetText(m_pCampaign->active_name.c_str());
    }
    if (m_pPublisher) {
        m_pPublisher->SetMaxTextCount(kPublisherLimit);
        m_pPublisher->SetText(m_pCampaign->publish_user.c_str());
    }
    m_pScopeLabel = panel("Panel_scope")->FindByName("Label_56");
    m_pCover = FindChildAs<CLCImage>(panel("Panel_picture"), "Image_122");
    // The two caption colours are read from the layout before any box is bound, because BindBox
    // colours the captions with them.
    if (CLCBase* open = panel("Panel_participant")->FindByName("Label_open"); auto* label = dynamic_cast<CLCText*>(open))
        m_checkedColour = label->textColor;
    if (auto* off = dynamic_cast<CLCText*>(panel("Panel_participant")->FindByName("Label_off")))
        m_uncheckedColour = off->textColor;
    // Bit i of join_role checks box i: a value of 3 checks the first two. CollectFields builds the
    // value back the same way.
    for (int i = 0; i < kParticipants; ++i)
        m_participants[i] = BindBox(panel("Panel_participant"), kParticipantBoxes[i], kParticipantGroup * 10 + i,
                                    (m_pCampaign->join_role & (1 << i)) != 0);
    for (int i = 0; i < kWorkTypes; ++i)
        m_workTypes[i] = BindBox(panel("Panel_submit"), kWorkTypeBoxes[i], kWorkTypeGroup * 10 + i,
                                 (m_pCampaign->active_works_type & (1 << i)) != 0);
    for (int i = 0; i < 3; ++i)
        m_display[i] = BindBox(panel("Panel_display"), kDisplayBoxes[i], kDisplayGroup * 10 + i,
                               m_pCampaign->is_open == i);
    m_pGroupMode = BindBox(panel("Panel_recommend"), "CheckBox_98", kToggleGroup * 10, m_pCampaign->groupMode);
    m_pUnlimited = BindBox(panel("Panel_production"), "CheckBox_98", kToggleGroup * 10 + 1, m_pCampaign->worksUnlimited);
    m_pKnowledge = BindBox(panel("Panel_learning"), "CheckBox_98", kToggleGroup * 10 + 2, m_pCampaign->needKnowledgePoints);
    // The content's save options are for top-level managers only, not built here.
    if (CLCBase* options = panel("Panel_instructions")->FindByName("Panel_28"))
        options->setVisible(false);
    BindRow("Panel_scope", kScopeRow);
    BindRow("Panel_grade", kGradeRow);
    BindRow("Panel_start_time", kBeginRow);
    BindRow("Panel_end_time", kEndRow);
    if (auto* ready = panel("Panel_cover")->FindByName("Button_62"))
        ready->event.SetHandler(this, event_selector(vqCampaignNewActivityScene::OnRowClicked), AsData(kReadyCoverRow));
    if (auto* picture = panel("Panel_cover")->FindByName("Button_62_0"))
        picture->event.SetHandler(this, event_selector(vqCampaignNewActivityScene::OnRowClicked), AsData(kPictureRow));
    if (auto* more = panel("Panel_more")->FindByName("Button_more"))
        more->event.SetHandler(this, event_selector(vqCampaignNewActivityScene::OnRowClicked), AsData(kMoreRow));
    const CampaignData& record = *m_pCampaign;
    const bool hasScope = !record.limit_area.empty() || !record.limit_zone.empty();
    // Without areas or zones the label is emptied rather than left with the text of the layout.
    ShowScopeText(hasScope ? record.GetScopeText() : std::string());
    ShowPanel("Panel_grade", record.grade_code != 0 || !record.limit_area.empty() || record.school_zone > 0);
    ShowGradeText();
    ShowTimes();
    ShowCoverPicture();
    // An existing campaign opens with all options visible, so its stored values can be seen and
    // are read back on submit. For a new one they stay behind the "more" row.
    if (m_bNew)
        ShowPanel("Panel_more", true);
    else
        ShowFurtherOptions();
}

// Content that is empty or cannot be parsed starts the editor with an empty list. The editor puts
// its items straight into the form's list view, as rows of their own beside the panels.
void vqCampaignNewActivityScene::BuildContentEditor() {
    vqJson document;
    if (m_pCampaign->active_content.empty() || !document.parse(m_pCampaign->active_content.c_str()))
        document.setEmptyArray("list");
    m_pContent = CMultiContentEdit::create();
    // The editor is kept across frames, so it needs this reference; the destructor releases it.
    m_pContent->retain();
    m_pContent->Init(CampaignData::kAppId, m_pList->listView, kContentGroup, &document, CMultiContentEdit::kAllKinds);
}

void vqCampaignNewActivityScene::BindRow(const char* name, int which) {
    if (CLCBase* button = panel(name)->FindByName("Button_row"))
        button->event.SetHandler(this, event_selector(vqCampaignNewActivityScene::OnRowClicked), AsData(which));
}

// Sets the state before the handler is attached, so filling the form does not run OnBoxClicked. A
// box missing from the layout gives null, which the readers of the boxes allow for.
CLCCheckButton* vqCampaignNewActivityScene::BindBox(CLCBase* parent, const char* name, int tag, bool checked) {
    auto* box = parent ? FindChildAs<CLCCheckButton>(parent, name) : nullptr;
    if (!box)
        return nullptr;
    box->setTag(tag);
    // The box leaves its state to the handler, which can then treat the display boxes as a group
    // of one choice.
    box->manualCheck = true;
    box->SetChecked(checked);
    box->UpdateState();
    box->event.SetHandler(this, event_selector(vqCampaignNewActivityScene::OnBoxClicked), nullptr);
    ColourBox(box);
    return box;
}

void vqCampaignNewActivityScene::ColourBox(CLCCheckButton* box) {
    auto* caption = dynamic_cast<CLCText*>(box->FindByName("Label_open"));
    if (!caption)
        caption = dynamic_cast<CLCText*>(box->FindByName("Label_off"));
    if (caption)
        caption->SetTextColor(box->checked ? m_checkedColour : m_uncheckedColour);
}

// The tag tells how to act: 31 / 10 is 3, the display group, where the clicked box is checked and
// the others are cleared, so clicking the checked one again keeps it. Boxes of the other groups
// simply flip. The record is not touched until CollectFields.
bool vqCampaignNewActivityScene::OnBoxClicked(int event, void* sender, void*, void*) {
    if (event != CLCCheckButton::kEventClicked || !sender)
        return false;
    auto* box = static_cast<CLCCheckButton*>(sender);
    if (box->getTag() / 10 == kDisplayGroup) {
        for (CLCCheckButton* other : m_display) {
            if (!other)
                continue;
            other->SetChecked(other == box);
            other->UpdateState();
        }
    } else {
        box->SetChecked(!box->checked);
        box->UpdateState();
    }
    ColourBox(box);
    return true;
}

bool vqCampaignNewActivityScene::OnRowClicked(int event, void*, void*, void* userData) {
    if (event != vqEvents::kClicked)
        return false;
    switch (AsInt(userData)) {
        case kScopeRow:
            OpenScopeSelector();
            break;
        case kBeginRow:
        case kEndRow:
            OpenTimePicker(AsInt(userData) == kBeginRow);
            break;
        case kReadyCoverRow:
            OpenCoverPicker();
            break;
        case kPictureRow:
            PickCoverPicture();
            break;
        case kMoreRow:
            ShowFurtherOptions();
            break;
        case kGradeRow:
            // The grade picker is not in this version.
            vqAppEntryFactories::TellNotInThisVersion(GetRscString("@campaign_edit_grade"));
            break;
        default:
            return false;
    }
    return true;
}

// The record keeps schools and zones in one list, schools first, with school_zone as the number of
// schools. With three ids in limit_zone and school_zone 2, the first two go to the selector as
// schools and the third as a zone. The minimum keeps the split inside the list when the count is
// larger than it.
void vqCampaignNewActivityScene::OpenScopeSelector() {
    GroupSelectorRange current;
    current.areaIds = m_pCampaign->limit_area;
    current.schoolIds.assign(m_pCampaign->limit_zone.begin(),
                             m_pCampaign->limit_zone.begin() +
                                 std::min<size_t>(m_pCampaign->school_zone, m_pCampaign->limit_zone.size()));
    current.zoneIds.assign(current.schoolIds.size() + m_pCampaign->limit_zone.begin(), m_pCampaign->limit_zone.end());
    if (!GetClassToolServices().ShowRangeSelector(current, 0, false, this,
                                                  (SEL_vqRangeChosen)(&vqCampaignNewActivityScene::OnScopeSelected),
                                                  CampaignData::kAppId))
        Tell("@campaign_edit_noselector");
}

// Two shapes are accepted: areas alone, or schools and zones without areas. A choice with single
// users, a mix with areas or an empty choice clears the scope, so the check on submit will ask for
// one again.
void vqCampaignNewActivityScene::OnScopeSelected(const GroupSelectorRange& range, void*) {
    const bool noUsers = range.userIds.empty();
    const bool areasOnly = noUsers && !range.areaIds.empty() && range.schoolIds.empty() && range.zoneIds.empty();
    const bool zonesOnly =
        noUsers && range.areaIds.empty() && (!range.schoolIds.empty() || !range.zoneIds.empty());
    m_pCampaign->limit_area.clear();
    m_pCampaign->limit_zone.clear();
    m_pCampaign->school_zone = 0;
    if (areasOnly) {
        m_pCampaign->limit_area = range.areaIds;
    } else if (zonesOnly) {
        // Schools must go in before zones, because school_zone counts from the front of the list.
        m_pCampaign->limit_zone = range.schoolIds;
        m_pCampaign->limit_zone.insert(m_pCampaign->limit_zone.end(), range.zoneIds.begin(), range.zoneIds.end());
        m_pCampaign->school_zone = static_cast<int>(range.schoolIds.size());
    }
    // Grades apply when the scope has an area or a whole school; a scope of zones alone sets the
    // code to 0. Each new choice of a wide scope starts again from kAllGrades, whatever grades
    // were set before.
    const bool wide = !m_pCampaign->limit_area.empty() || m_pCampaign->school_zone > 0;
    m_pCampaign->grade_code = wide ? kAllGrades : 0;
    // A refused shape is not sent, so the label must not show it either.
    const bool kept = areasOnly || zonesOnly;
    ShowScopeText(kept ? GetClassToolServices().DescribeRangeSelection(range, ",") : std::string());
    ShowPanel("Panel_grade", wide);
    // The review row also waits for the further options, so choosing a scope does not bring it up
    // early.
    ShowPanel("Panel_review", wide && m_bFurtherShown);
    ShowGradeText();
    Relayout();
}

void vqCampaignNewActivityScene::ShowScopeText(const std::string& text) {
    std::string shown = text;
    // Commas at the end are dropped before cutting, as they would count towards the limit.
    while (!shown.empty() && shown.back() == ',')
        shown.pop_back();
    if (auto* label = dynamic_cast<CLCText*>(m_pScopeLabel))
        label->SetText(CutLabel(shown).c_str());
}

// Bit 0 is grade 1 and bit 11 is grade 12, so 0x5 lists grades 1 and 3. Bits 12 to 15 share one
// preschool entry, however many are set, and 0 shows the text for all grades.
void vqCampaignNewActivityScene::ShowGradeText() {
    std::string text;
    const int bits = m_pCampaign->grade_code;
    for (int grade = 1; grade <= 12; ++grade) {
        if (bits & (1 << (grade - 1)))
            text += (text.empty() ? "" : ",") + std::string(GetRscString(("@btntxt_common_grade" + std::to_string(grade)).c_str()));
    }
    if (bits & 0xF000)
        text += (text.empty() ? "" : ",") + std::string(GetRscString("@btntxt_common_preschool"));
    if (bits == 0)
        text = GetRscString("@hw_full_grade");
    SetChildText(panel("Panel_grade"), "Label_56", CutLabel(text).c_str());
}

void vqCampaignNewActivityScene::OpenTimePicker(bool begin) {
    vqDatePicker* picker = vqDatePicker::create();
    if (!picker)
        return;
    // Quick choices are offered for the end time and count from now, not from the chosen begin
    // time.
    if (!begin) {
        const int64_t now = vq_now();
        picker->setQuickTimes(now + kWeek, "@lc_vote_edit_week", now + 2 * kWeek, "@lc_vote_edit_2week",
                              now + 30 * 86400, "@lc_vote_edit_month");
    }
    picker->event.SetHandler(this, event_selector(vqCampaignNewActivityScene::OnDatePicked), AsData(begin ? 1 : 0));
    picker->show();
}

bool vqCampaignNewActivityScene::OnDatePicked(int event, void* p1, void*, void* userData) {
    if (event != vqDatePicker::kEventConfirmed || !p1)
        return false;
    // The picker passes a pointer to the time; the value is copied here, during the event.
    OnTimePicked(AsInt(userData) == 1, *static_cast<int64_t*>(p1));
    return true;
}

// A time of 0 is ignored. The two times are not compared here, so the user can change them in
// either order; RefusedByChecks compares them on submit.
void vqCampaignNewActivityScene::OnTimePicked(bool begin, int64_t time) {
    if (time == 0)
        return;
    (begin ? m_pCampaign->begin_time : m_pCampaign->end_time) = time;
    ShowTimes();
}

void vqCampaignNewActivityScene::ShowTimes() {
    SetChildText(panel("Panel_start_time"), "Label_64", TimeText(m_pCampaign->begin_time).c_str());
    SetChildText(panel("Panel_end_time"), "Label_64", TimeText(m_pCampaign->end_time).c_str());
}

void vqCampaignNewActivityScene::OnCoverReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, false, 0);
    // The list is cleared before the reply is looked at, so a failed request leaves no covers and
    // OpenCoverPicker tells the user so.
    m_covers.clear();
    if (reply)
        vqCoverCategory::ReadAll(*reply, &m_covers);
}

void vqCampaignNewActivityScene::OpenCoverPicker() {
    // The ready-made covers' picker is not in this version: the first cover of the first category is taken.
    if (m_covers.empty() || m_covers.front().covers.empty()) {
        Tell("@campaign_edit_nocovers");
        return;
    }
    SetCover(m_covers.front().covers.front());
}

void vqCampaignNewActivityScene::SetCover(const std::string& reference) {
    m_pCampaign->posterImage = reference;
    ShowCoverPicture();
    Relayout();
}

// Does nothing for an empty cover, so the picture row stays out of the list until there is
// something to show. It does not sort the list; SetCover and onEnter do that afterwards.
void vqCampaignNewActivityScene::ShowCoverPicture() {
    const std::string& cover = m_pCampaign->posterImage;
    if (cover.empty() || !m_pCover)
        return;
    // A picked cover is a path on this device until it is uploaded, while a ready-made or stored
    // one is loaded by URL.
    if (vqNamesLocalFile(cover))
        m_pCover->SetImageFile(cover.c_str());
    else
        m_pCover->SetImageURL(cover.c_str());
    ShowPanel("Panel_picture", true);
}

// The platform's picker clips the picture to the cover's shape while the setting is on.
void vqCampaignNewActivityScene::PickCoverPicture() {
    // Must come before the pick is started, so that the setting is in force when the picker opens.
    m_clip.TurnOn();
    OnPickFileStorageClicked(nullptr, 2);
}

// Every end of a pick gives the user's setting back, a cancelled one too.
void vqCampaignNewActivityScene::RestoreClipping() {
    // One pick can end through more than one of the callbacks, and the destructor calls this as
    // well, so restoring has to do no harm when nothing is changed.
    m_clip.Restore();
}

// The clip follows the size of the cover control, so the picked picture fits it; without the
// control the size is 0 by 0.
void vqCampaignNewActivityScene::GetClipSize(CCSize* out) {
    *out = m_pCover ? m_pCover->getContentSize() : CCSize(0, 0);
}

bool vqCampaignNewActivityScene::SaveReturnedImage(int result, void* image, void* p2, void* asPng) {
    RestoreClipping();
    return CEasyScene::SaveReturnedImage(result, image, p2, asPng);
}

void vqCampaignNewActivityScene::OnPickFinished() {
    RestoreClipping();
    CEasyScene::OnPickFinished();
}

void vqCampaignNewActivityScene::OnReturnFile(const char* path, int, int) {
    RestoreClipping();
    // An empty path is a failed pick: the user is told and the earlier cover stays.
    if (!path || !*path) {
        Tell("@msg_mysetup_upload_toppic_false");
        return;
    }
    SetCover(path);
}

// Works one way: once shown, the options stay. The flag also tells CollectFields that these
// controls now hold the user's values.
void vqCampaignNewActivityScene::ShowFurtherOptions() {
    if (m_bFurtherShown)
        return;
    m_bFurtherShown = true;
    ShowPanel("Panel_more", false);
    for (const char* name : kFurther)
        ShowPanel(name, true);
    ShowPanel("Panel_review", !m_pCampaign->limit_area.empty() || m_pCampaign->school_zone > 0);
    Relayout();
}

// The content's text items are the edits that are rows of the list themselves; the form's edits sit in panels.
std::string vqCampaignNewActivityScene::BuildSummary() {
    std::string joined;
    // The texts are joined in row order with nothing between them, so the list must be sorted for
    // the summary to follow the content.
    for (int i = 0; i < m_pList->GetCellCount(); ++i) {
        vqListViewCellNodeData* cell = m_pList->GetCellAt(i);
        if (auto* edit = cell ? dynamic_cast<CLCEdit*>(cell->GetNode()) : nullptr)
            joined += TextOf(edit);
    }
    return vq_content_summary(joined);
}

// Copies the controls into the record. It can run again after a refused or failed submit, as each
// bit set is rebuilt from 0.
void vqCampaignNewActivityScene::CollectFields() {
    CampaignData& record = *m_pCampaign;
    if (record.publishScope.area_id == 0)
        record.publishScope.SetDefault();
    record.client_ver = kClientVersion;
    record.active_name = TextOf(m_pName);
    record.join_role = 0;
    for (int i = 0; i < kParticipants; ++i)
        record.join_role |= Checked(m_participants[i]) ? 1 << i : 0;
    record.summary = BuildSummary();
    record.active_works_type = 0;
    for (int i = 0; i < kWorkTypes; ++i)
        record.active_works_type |= Checked(m_workTypes[i]) ? 1 << i : 0;
    // With the further options still hidden, the record keeps its values from the template or the
    // defaults, since the user has not seen those controls.
    if (!m_bFurtherShown)
        return;
    record.publish_user = TextOf(m_pPublisher);
    record.groupMode = Checked(m_pGroupMode);
    record.worksUnlimited = Checked(m_pUnlimited);
    record.needKnowledgePoints = Checked(m_pKnowledge);
    // The first checked box wins; with none checked the value stays 0.
    record.is_open = 0;
    for (int i = 0; i < 3; ++i) {
        if (Checked(m_display[i])) {
            record.is_open = i;
            break;
        }
    }
}

bool vqCampaignNewActivityScene::SaveContent(vqJson* out) {
    return m_pContent->SaveToJson(out, false);
}

// Shows the message, scrolls to the row at fault and flashes it, or the given control inside it.
// The result is true in every case, so that a check can return it directly. A panel that is not in
// the list gets the message alone.
bool vqCampaignNewActivityScene::Refuse(const char* text, const char* panelName, CLCBase* framed) {
    Tell(text);
    CLCBase* row = panel(panelName);
    for (int i = 0; row && i < m_pList->GetCellCount(); ++i) {
        vqListViewCellNodeData* cell = m_pList->GetCellAt(i);
        if (cell && cell->GetNode() == row) {
            m_pList->ScrollToCell(cell);
            // The scroll has to take effect before the flash, which is drawn around the row.
            m_pList->Relayout(0);
            FlashNodeFrame(framed ? framed : row);
            break;
        }
    }
    return true;
}

// Stops at the first fault, so the user sees one message at a time. Content and times are tested
// before CollectFields because they do not depend on it; name, participants and work types do and
// must come after it. The reference is to the record that CollectFields writes, so the later tests
// see the new values.
bool vqCampaignNewActivityScene::RefusedByChecks() {
    const CampaignData& record = *m_pCampaign;
    if (m_pContent->IsEmpty())
        return Refuse("@campaign_edit_emptycontent", "Panel_instructions", nullptr);
    // An end exactly kMinimumRun after the begin is accepted.
    if (record.end_time < record.begin_time + kMinimumRun)
        return Refuse("@campaign_edit_invalidtime", "Panel_end_time", panel("Panel_end_time")->FindByName("Label_64"));
    CollectFields();
    // Trimming is done on a copy, to tell a name of spaces from an empty one; the published name
    // keeps its spaces.
    std::string trimmed = record.active_name;
    vq_trim(&trimmed, true, true);
    if (record.active_name.empty())
        return Refuse("@campaign_edit_emptyname", "Panel_name", m_pName);
    if (trimmed.empty())
        return Refuse("@campaign_edit_spacename", "Panel_name", m_pName);
    if (record.posterImage.empty())
        return Refuse("@campaign_edit_emptypostmp3", "Panel_cover", nullptr);
    if (record.limit_area.empty() && record.limit_zone.empty())
        return Refuse("@campaign_edit_emptyrange", "Panel_scope", m_pScopeLabel);
    if (record.join_role == 0)
        return Refuse("@campaign_edit_emptyjoinfilter", "Panel_participant", nullptr);
    if (record.active_works_type == 0)
        return Refuse("@campaign_edit_emptycompositetype", "Panel_submit", nullptr);
    return false;
}

bool vqCampaignNewActivityScene::OnPreviewClicked(int event, void*, void*, void*) {
    if (event != vqEvents::kClicked)
        return false;
    // The preview screen is not in this version.
    vqAppEntryFactories::TellNotInThisVersion(GetRscString("@cam_n_m_preview"));
    return true;
}

bool vqCampaignNewActivityScene::OnSubmitClicked(int event, void*, void*, void*) {
    if (event != vqEvents::kClicked)
        return false;
    Submit();
    return true;
}

// Starts the publish. Each try gets a renewed batch, so files from an earlier one are not mixed
// in.
void vqCampaignNewActivityScene::Submit() {
    if (RefusedByChecks())
        return;
    m_pUploads = vqUploadBatchRun::RenewBatch(m_pUploads);
    // Every file is looked at, and one that cannot go up stops the whole publish.
    bool collected = m_pContent->CollectUploadFiles(m_pUploads);
    // The picture control takes any file, so a picked cover that can no longer be read is refused here.
    const std::string& cover = m_pCampaign->posterImage;
    // The result so far stands last in the condition, so the cover is still looked at when the
    // content has already failed. A cover that is a URL has nothing to upload and is skipped.
    if (shows("Panel_picture") && m_pCover && vqNamesLocalFile(cover))
        collected = CCFileUtils::sharedFileUtils()->isFileExist(cover) && m_pCover->AddUploadFiles(m_pUploads) &&
                    collected;
    const vqUploadBatchRun::Start start = vqUploadBatchRun::StartBatch(
        m_pUploads, collected, this, uploadbox_selector(vqCampaignNewActivityScene::OnUploadEvent));
    // With no file to send there is no upload event to wait for, so publishing goes on at once.
    // Otherwise OnUploadEvent takes over.
    if (start == vqUploadBatchRun::Start::Nothing)
        PublishCampaign();
}

void vqCampaignNewActivityScene::OnUploadEvent(int code, void*) {
    if (vqUploadBatchRun::UploadsDone(m_pUploads, code))
        PublishCampaign();
}

void vqCampaignNewActivityScene::WriteContentMembers(vqJson* content) {
    const CampaignData& record = *m_pCampaign;
    if (record.needKnowledgePoints)
        content->setInt("need_kp", 1);
    content->setStdString("summary", record.summary);
    // The poster is written when its row is shown, with the size of the picture itself rather than
    // of the control. PublishCampaign must have replaced a local path first, as posterImage is
    // written as it stands.
    if (shows("Panel_picture") && m_pCover) {
        const CCSize size = m_pCover->GetImageSize();
        vqJson poster;
        poster.setStdString("image", record.posterImage);
        poster.setInt("w", static_cast<int>(size.width));
        poster.setInt("h", static_cast<int>(size.height));
        // A clone is handed over, because the local object ends with this block.
        content->setObject("poster", poster.clone(), true);
    }
    vqJson scope;
    scope.setInt("area_id", record.publishScope.area_id);
    scope.setInt("school_id", record.publishScope.school_id);
    scope.setInt("class_id", record.publishScope.class_id);
    content->setObject("publich_asc", scope.clone(), true);
    if (record.school_zone > 0)
        content->setInt("school_zone", record.school_zone);
}

// Runs after the uploads, so that the content and the cover can name stored files. If the content
// cannot be saved, nothing is sent.
void vqCampaignNewActivityScene::PublishCampaign() {
    vqJson content;
    if (!SaveContent(&content))
        return;
    // An uploaded cover is named by its stored object, never by this machine's path.
    if (m_pCover && vqNamesLocalFile(m_pCampaign->posterImage) && !vqNamesLocalFile(m_pCover->GetTypeText()))
        m_pCampaign->posterImage = m_pCover->GetTypeText();
    // Has to come after the content is saved and the cover renamed, and before the text is made,
    // so that the extra members are part of active_content.
    WriteContentMembers(&content);
    std::string text;
    content.toString(&text);
    m_pCampaign->active_content = text;
    std::string json;
    int unknownArea = 0;
    // A trial build, so that a scope that cannot be written leads back to its row instead of to a
    // request. Post is given the record again, not this text.
    if (!vqCampaignPublishRequest::BuildData(*m_pCampaign, {}, &json, &unknownArea)) {
        Refuse("@campaign_edit_emptyrange", "Panel_scope", m_pScopeLabel);
        return;
    }
    // The waiting box is shown if the request was started; otherwise no reply would come.
    if (vqCampaignPublishRequest::Post(*m_pCampaign, {}, this,
                                       httpresponse_selector(vqCampaignNewActivityScene::OnPublishReply)))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", ccWHITE, ccBLACK);
}

void vqCampaignNewActivityScene::OnPublishReply(int status, vqHttpResponse* response, void*) {
    // On failure the screen stays open with the form as it is, so the user can submit again.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    vqCampaignMgr* manager = vqCampaignMgr::getInstance();
    if (m_bNew) {
        // The new campaign's id is not read from the reply, so listeners are asked to load their
        // lists again.
        manager->notifyCampaignEvent(vqCampaignMgr::CampaignEventReload, 0, nullptr);
    } else {
        // This event carries the screen's own record, which is released with the screen, so a
        // listener that needs it longer must copy or retain it. The second event gives the id
        // alone.
        manager->notifyCampaignEvent(vqCampaignMgr::CampaignEventEdited, m_pCampaign->active_id, m_pCampaign);
        manager->notifyCampaignEvent(vqCampaignMgr::CampaignEventChanged, m_pCampaign->active_id, nullptr);
    }
    GetDialogServices().ShowMessageBoxFor(m_bNew ? "@campaign_new_successed" : "@campaign_edit_successed",
                                          {{"@btntxt_ok", kOkButton}}, this,
                                          msgbox_selector(vqCampaignNewActivityScene::OnSuccessClosed));
}

void vqCampaignNewActivityScene::OnSuccessClosed(int, int, void*, void*) {
    // The screen closes when the message does, whichever way it was closed, so the user has seen
    // the result before it goes.
    CCDirector::sharedDirector()->popScene();
}
