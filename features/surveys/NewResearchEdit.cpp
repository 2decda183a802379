/*
 * Runs the form in which a survey is written, on a survey object of its own filled from the global
 * parameters. init reads those parameters and takes the layout's panels out of their list; the
 * first onEnter fills the form, and later ones refresh what pendingAction names after a child
 * screen. Numbers drawn from nextOrder settle the place of each panel, so a panel can leave the
 * list and come back. Child screens get the survey through global parameters set around the
 * creation of their scene.
 */
#include "features/surveys/NewResearchEdit.h"

#include "app/public/CUploadFiles.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqSurveyServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "features/surveys/NewResearchImport.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchInfoExScene.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/NewResearchScopes.h"
#include "features/surveys/NewResearchScreens.h"
#include "features/surveys/vqResearchSelectCover.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqClipImageSwitch.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/scene/vqDatePicker.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

using namespace cocos2d;

namespace {

constexpr const char* kCoverListPath = "/questionnaire/common/getcoverimagelist";
constexpr int kOk = 1000;
constexpr int kCancel = 1001;
constexpr int kDraftsTab = 3;
constexpr int kMenuPriority = -203;
constexpr int kKindMenuClose = 0;
constexpr size_t kMaxCovers = 1000;
// The form's panels, in the order of their names here.
enum Panel {
    kTitle,
    kAudience,
    kParticipants,
    kUnused,
    kCoverButtons,
    kPicture,
    kInstructions,
    kStart,
    kEnd,
    kVisibility,
    kOptions,
    kQuestionButtons,
    kQuestionRow,
    kActionBar,
    kPanelCount
};
// Has to keep the order of Panel. InitControls fails when one of these names is missing from the
// layout, so the entry for kUnused must exist there as well.
const char* const kPanels[kPanelCount] = {
    "Panel_50",      "Panel_51",           "Panel_53",         "Panel_54",       "Panel_cover",
    "Panel_picture", "Panel_instructions", "Panel_start_time", "Panel_end_time", "Panel_59",
    "Panel_60",      "Panel_61",           "Panel_62",         "Panel_13"};
// The same index joins a box name here to its value in kParticipantValues; index 3 is the staff
// box, which may be hidden.
const char* const kParticipantNames[] = {"CheckBox_3", "CheckBox_2", "CheckBox_1", "CheckBox_4"};
const int kParticipantValues[] = {NewResearchEdit::kPupils, NewResearchEdit::kTeachers,
                                  NewResearchEdit::kParents, NewResearchEdit::kStaff};
// The position plus one becomes the button's tag, and so the action that RunQuestionAction
// receives.
const char* const kActionNames[] = {"Panel_75", "Panel_75_0", "Panel_75_1", "Panel_75_2", "Panel_75_3"};
// Indexed by kind minus one, for the kinds 1 to 8 of the menu. kKindWords below has words for 1 to
// 3 alone, so a type is checked before it is looked up there.
const char* const kKindIcons[] = {"ui/NewResearch/danxuanti.png",  "ui/NewResearch/duoxuanti.png",
                                  "ui/NewResearch/tiankongti.png", "ui/NewResearch/pingfenti.png",
                                  "ui/NewResearch/xingbie.png",    "ui/NewResearch/zzhiye.png",
                                  "ui/NewResearch/xueduan.png",    "ui/NewResearch/xueli.png"};
const char* const kKindWords[] = {"@research_problem_type_single", "@research_problem_type_multi",
                                  "@research_problem_type_blank"};

// Carries a small number inside the pointer given to an event handler, and AsInt takes it out
// again. Nothing is allocated, so the pointer must not be dereferenced or freed.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int AsInt(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

int64_t Now() {
    return static_cast<int64_t>(std::time(nullptr));
}

// Gives local time, such as "2024/03/05 14:30", which is 16 characters and fits the buffer. A time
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

bool IsWebAddress(const std::string& source) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test; it is case-sensitive.
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

// Cover addresses the server gives are shown only when they are web addresses or server references.
bool IsServerPicture(const std::string& source) {
    return IsWebAddress(source) || !vqNamesLocalFile(source);
}

}  // namespace

CCScene* NewResearchEdit::scene() {
    return SceneHolding(create());
}

NewResearchEdit::~NewResearchEdit() {
    // A reply still on its way would otherwise call into a destroyed screen.
    if (auto* client = vqApp::GetApiClient())
        client->CancelRequestsOf(this);
    RestoreClipping();
    // Another editor may have put its own uploads there since, and those have to stay.
    if (GetGlobalParam("NewResearchProblemUploadTask") == uploads)
        RemoveGlobalParam("NewResearchProblemUploadTask");
    CloseKindMenu();
    for (CLCBase* row : questionRows)
        row->release();
    // Entries are null from the first panel that InitControls could not find; the vector is empty
    // if init never came that far.
    for (CLCBase* panel : panels) {
        if (panel)
            panel->release();
    }
    if (uploads) {
        uploads->CancelAll();
        uploads->release();
    }
    CC_SAFE_RELEASE_NULL(description);
    if (survey)
        survey->release();
}

bool NewResearchEdit::init() {
    if (!ReadParameters() || !CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    if (!InitControls())
        return false;
    // The names double as user data for the handler. They are string literals, which live as long
    // as the program, so the stored pointers stay valid.
    for (const char* name : {"left", "putout", "save", "preview"}) {
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(NewResearchEdit::OnTopButton),
                                     const_cast<char*>(name));
    }
    // Made last, so it is still null after a failed init; the destructor checks for that.
    uploads = new CUploadFiles();
    return true;
}

// Takes what the opening screen left in the global parameters; without "ForceUpdate" the screen is
// not created. The two update flags are kept as pointers to the caller's variables, while the
// quote mode and the view type are read by value.
bool NewResearchEdit::ReadParameters() {
    forceUpdate = static_cast<unsigned char*>(GetGlobalParam("ForceUpdate"));
    if (!forceUpdate)
        return false;
    draftUpdate = static_cast<unsigned char*>(GetGlobalParam("NewResearchUpdateDraft"));
    if (auto* value = static_cast<int*>(GetGlobalParam("NewResearchQuote")))
        quote = *value;
    if (auto* view = static_cast<int*>(GetGlobalParam("NewResearchViewType")))
        fromDraft = *view == kDraftsTab;
    survey = new NewResearchInfo();
    auto* source = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    if (source)
        survey->CopyFrom(source);
    // A draft keeps its own id; anything else gets one when it is first saved.
    if (quote == 1)
        templateId = survey->questid;
    // The template's id had to be read before this clears it.
    if (!fromDraft)
        survey->questid.clear();
    if (source && quote == 1) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        survey->creatorName = user ? user->m_strUserName : std::string();
    }
    // A draft can name a picture file the user picked, so a cover that is no web address counts as
    // local. A survey from elsewhere must not point at a file on this device: such a cover is
    // dropped, and the attachments that came with it are noted as outside ones.
    if (fromDraft) {
        coverIsLocal = !survey->cover.empty() && !IsWebAddress(survey->cover);
    } else {
        if (!survey->cover.empty() && !IsServerPicture(survey->cover))
            survey->cover.clear();
        for (const auto& question : survey->questions)
            outsideAttachments.insert(question->attachment);
    }
    return true;
}

// Takes the form's panels out of the layout's list and looks up the controls used later. A missing
// panel, box, picture or sample label makes init fail, which is why the rest of the code uses
// these pointers without checking them.
bool NewResearchEdit::InitControls() {
    list = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_19")));
    if (!list || !list->listView)
        return false;
    panels.assign(kPanelCount, nullptr);
    for (int i = 0; i < kPanelCount; ++i) {
        panels[i] = CLCBase::TakeOut(list->FindByName(kPanels[i]));
        if (!panels[i]) {
            CCLog("surveys: the editor's layout lacks %s", kPanels[i]);
            return false;
        }
    }
    for (int i = 0; i < 4; ++i)
        participantBoxes[i] = FindChildAs<CLCCheckButton>(panels[kParticipants], kParticipantNames[i]);
    visibilityBoxes[0] = FindChildAs<CLCCheckButton>(panels[kVisibility], "CheckBox_122");
    visibilityBoxes[1] = FindChildAs<CLCCheckButton>(panels[kVisibility], "CheckBox_123");
    coverPicture = FindChildAs<CLCImage>(panels[kPicture], "Image_122");
    // The layout supplies the two label colours through box 0, taken as its checked sample, and
    // box 2, taken as its unchecked one. They have to be read before SetBox recolours a label.
    auto* checkedLabel = FindChildAs<CLCText>(participantBoxes[0], "Label_49");
    auto* uncheckedLabel = FindChildAs<CLCText>(participantBoxes[2], "Label_49");
    if (std::find(std::begin(participantBoxes), std::end(participantBoxes), nullptr) !=
            std::end(participantBoxes) ||
        !visibilityBoxes[0] || !visibilityBoxes[1] || !coverPicture || !checkedLabel || !uncheckedLabel)
        return false;
    checkedColour = checkedLabel->textColor;
    uncheckedColour = uncheckedLabel->textColor;
    if (auto* label = FindChildAs<CLCText>(panels[kAudience], "Label_2"))
        audienceDefault = label->GetDisplayText();
    list->event.SetHandler(this, event_selector(NewResearchEdit::OnListEvent), nullptr);
    return true;
}

// The first entry asks for the server's covers and builds the form. Coming back from a child
// screen redoes just the part that screen could have changed, which was noted in pendingAction
// before it opened; clearing the note keeps a later entry from doing the work again.
void NewResearchEdit::onEnter() {
    SetGlobalParam("NewResearchProblemUploadTask", uploads);
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first) {
        if (CVQHttpClient* client = vqApp::GetApiClient())
            client->Request(kCoverListPath, this, httpresponse_selector(NewResearchEdit::OnCoverListReply),
                            nullptr);
        BuildForm();
        return;
    }
    if (pendingAction == kPrizeText)
        UpdatePrizeText();
    else if (pendingAction == kQuestionRows)
        BuildQuestionRows();
    pendingAction = kNoAction;
}

// The menu's handler points at this screen, so the menu goes when the screen leaves.
void NewResearchEdit::onExit() {
    CloseKindMenu();
    CEasyScene::onExit();
}

void NewResearchEdit::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

CLCBase* NewResearchEdit::GetPanel(const char* name) const {
    for (int i = 0; i < kPanelCount; ++i) {
        // Wrapping one side in a string compares the text and not the addresses. An unknown name
        // ends in null.
        if (std::string(kPanels[i]) == name)
            return panels[i];
    }
    return nullptr;
}

// A null panel counts as not in the list, so RemovePanel accepts one too.
bool NewResearchEdit::InList(const CLCBase* panel) const {
    return panel && list->listView->GetNodeIndex(panel) >= 0;
}

// Sets the order even when the panel is already listed, so a repeated call moves it at the next
// SortAndLayout and does not add it twice. A panel that comes in keeps its x position and is built
// before the list takes it.
void NewResearchEdit::AddPanel(CLCBase* panel, int order, int subOrder, int keep) {
    panel->SetLayoutOrder(order, subOrder, keep);
    if (InList(panel))
        return;
    panel->setPosition(CCPoint(panel->getPositionX(), 0));
    panel->Build();
    list->listView->AddNode(panel);
}

void NewResearchEdit::RemovePanel(CLCBase* panel) {
    if (InList(panel))
        list->listView->RemoveNode(panel);
}

// A panel can be added late and still belong near the top. Sorting by layout order comes first, so
// that Relayout places the panels in their final sequence.
void NewResearchEdit::SortAndLayout() {
    list->listView->SortCells(CompareControlOrder);
    list->Relayout(0);
}

// Fills the form from top to bottom, drawing a number from nextOrder for each part. The sequence
// of the calls is therefore the sequence on the screen, and a new part has to draw its number at
// the place where it should appear.
void NewResearchEdit::BuildForm() {
    if (auto* title = FindChildAs<CLCEdit>(panels[kTitle], "TextField_22"))
        title->SetPlainText(survey->name);
    AddPanel(panels[kTitle], nextOrder++);
    AddPanel(panels[kAudience], nextOrder++);
    if (!survey->areaIds.empty() || !survey->zoneIds.empty() || !survey->eduProvinceCodes.empty() ||
        !survey->eduCityCodes.empty() || !survey->eduCountyCodes.empty()) {
        SelectorRange range;
        range.lists[0] = survey->areaIds;
        range.lists[1] = survey->zoneIds;
        // The three levels of codes share slot 4 of the selector's lists; SortCodes divides a new
        // choice among them again in OnAudienceChosen.
        for (const std::vector<int>* codes :
             {&survey->eduProvinceCodes, &survey->eduCityCodes, &survey->eduCountyCodes})
            range.lists[4].insert(range.lists[4].end(), codes->begin(), codes->end());
        ShowAudienceText(GetSurveyServices().DescribeSelection(range, ",", true));
    }
    SetupParticipantBoxes();
    // The number is taken even when the panel stays out, as it does for an audience given by
    // codes. A later choice of audience can then put the panel back in the same place without
    // renumbering the rest.
    participantOrder = nextOrder++;
    if (survey->eduProvinceCodes.empty() && survey->eduCityCodes.empty() && survey->eduCountyCodes.empty())
        AddPanel(panels[kParticipants], participantOrder);
    for (const char* name : {"Button_62_0", "Button_62"}) {
        if (CLCBase* button = panels[kCoverButtons]->FindByName(name))
            button->event.SetHandler(this, event_selector(NewResearchEdit::OnFormButton),
                                     const_cast<char*>(name));
    }
    AddPanel(panels[kCoverButtons], nextOrder++);
    // Reserved in the same way: a survey without a cover shows no picture, and ShowCover uses this
    // number once there is one.
    pictureOrder = nextOrder++;
    if (!survey->cover.empty())
        ShowCover(survey->cover);
    AddPanel(panels[kInstructions], nextOrder++);
    MakeDescription();
    // Times the survey came with are replaced: it starts now and ends kWeekSeconds later, until
    // the user picks others.
    survey->startTime = Now();
    survey->endTime = survey->startTime + kWeekSeconds;
    AddPanel(panels[kStart], nextOrder++);
    AddPanel(panels[kEnd], nextOrder++);
    ShowTimes();
    SetupVisibilityBoxes();
    AddPanel(panels[kVisibility], nextOrder++);
    UpdatePrizeText();
    AddPanel(panels[kOptions], nextOrder++);
    for (const char* name : {"bulk port", "tianjia"}) {
        if (CLCBase* button = panels[kQuestionButtons]->FindByName(name)) {
            button->setVisible(true);
            button->event.SetHandler(this, event_selector(NewResearchEdit::OnFormButton),
                                     const_cast<char*>(name));
        }
    }
    AddPanel(panels[kQuestionButtons], nextOrder++);
    // All question rows and the action bar share this one number and are sorted within it by the
    // question's place, so questions can come and go without new numbers.
    questionGroup = nextOrder++;
    for (int i = 0; i < 5; ++i) {
        if (CLCBase* button = panels[kActionBar]->FindByName(kActionNames[i])) {
            button->setUserObject(nullptr);
            // "Panel_75" gets 1 and "Panel_75_3" gets 5; OnActionBarTouched hands the tag on as
            // the action.
            button->setTag(i + 1);
            panels[kActionBar]->AddTouchNodeWithScale(
                button, this, touchnode_selector(NewResearchEdit::OnActionBarTouched), 1.0f, 0.98f);
        }
    }
    // This call also sorts and lays out the whole list, which places the panels added above, so
    // the scroll has to come after it.
    BuildQuestionRows();
    list->listView->ScrollToBeginning(false);
}

void NewResearchEdit::ShowAudienceText(const std::string& text) {
    if (auto* label = FindChildAs<CLCText>(panels[kAudience], "Label_2")) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
    }
}

void NewResearchEdit::SetBox(CLCCheckButton* box, bool checked) {
    box->SetChecked(checked);
    // A box needs to hold just one of these labels; the lookup of the other finds nothing and is
    // passed over.
    for (const char* name : {"Label_49", "Label_123"}) {
        if (auto* label = FindChildAs<CLCText>(box, name))
            label->SetTextColor(checked ? checkedColour : uncheckedColour);
    }
}

// Staff can be asked by those who administer an area, bureau or school, or hold the app's powers.
void NewResearchEdit::SetupParticipantBoxes() {
    vqSessionDataServices& session = GetSessionDataServices();
    const bool staff = session.HoldsAppPower(kAppId) || session.HoldsAppPower(11);
    for (int i = 0; i < 4; ++i) {
        CLCCheckButton* box = participantBoxes[i];
        // The box leaves its state to the handler, which is why OnParticipantBoxClicked flips it
        // itself.
        box->manualCheck = true;
        box->event.SetHandler(this, event_selector(NewResearchEdit::OnParticipantBoxClicked), AsData(i));
        SetBox(box, (survey->joinFilter & kParticipantValues[i]) != 0);
    }
    // Hidden but still in the array, so the indexes go on matching kParticipantValues.
    participantBoxes[3]->setVisible(staff);
}

// With `uncheck` the boxes and joinFilter are cleared together, so what is shown and what is
// stored agree. The list is not laid out here; the caller does that once its changes are complete.
void NewResearchEdit::ShowParticipantPanel(bool shown, bool uncheck) {
    if (uncheck) {
        for (CLCCheckButton* box : participantBoxes)
            SetBox(box, false);
        survey->joinFilter = 0;
    }
    if (shown)
        AddPanel(panels[kParticipants], participantOrder);
    else
        RemovePanel(panels[kParticipants]);
}

void NewResearchEdit::SetupVisibilityBoxes() {
    for (int i = 0; i < 2; ++i) {
        visibilityBoxes[i]->manualCheck = true;
        visibilityBoxes[i]->event.SetHandler(this, event_selector(NewResearchEdit::OnVisibilityBoxClicked),
                                             AsData(i));
    }
    // The value 1 checks the second box and any other value the first, so the pair starts with
    // exactly one checked.
    SetBox(visibilityBoxes[1], survey->visibleType == 1);
    SetBox(visibilityBoxes[0], survey->visibleType != 1);
}

// The description as its editor's items; the plain text of older surveys becomes one text item.
void NewResearchEdit::MakeDescription() {
    const int order = nextOrder++;
    vqJson content;
    const bool parsed = !survey->describe.empty() && content.parse(survey->describe.c_str()) &&
                        content.getArray("list") != nullptr;
    // The scope lasts to the end of the function, so it covers the items Init creates as well as
    // the text item added after it.
    CLCContentOriginScope origin(fromDraft ? vqContentOrigin::Own : vqContentOrigin::Outside);
    description = CMultiContentEdit::create();
    description->retain();
    description->contentWidth = coverPicture->getContentSize().width;
    description->Init(kAppId, list->listView, order, parsed ? &content : nullptr, 31);
    if (parsed || survey->describe.empty())
        return;
    // The editor takes items as JSON, so a temporary text control is filled with the plain text
    // and saved to give an item in that form. An empty description has returned already and starts
    // with no item.
    CLCEdit* edit = CLCEdit::create();
    edit->SetPlainText(survey->describe);
    edit->Build();
    vqJson item;
    edit->SaveToJson(&item, nullptr);
    description->AddItemFromJson(nullptr, &item, true);
}

void NewResearchEdit::ShowTimes() {
    for (bool start : {true, false}) {
        if (auto* label = FindChildAs<CLCText>(panels[start ? kStart : kEnd], "Label_64"))
            label->SetText(GetTimeText(start).c_str());
    }
}

std::string NewResearchEdit::GetTimeText(bool start) const {
    return TimeText(start ? survey->startTime : survey->endTime);
}

void NewResearchEdit::UpdatePrizeText() {
    auto* label = FindChildAs<CLCText>(panels[kOptions], "Label_12");
    if (!label)
        return;
    // An empty text, and not a hidden label, stands for a survey without a prize, so the label is
    // ready when one is set.
    if (!survey->hasPrize) {
        label->SetText("");
        return;
    }
    char text[256];
    // The format comes from the text table and has to take two ints, prizeCoin first and then
    // prizeTotal. A result over 255 characters is cut.
    std::snprintf(text, sizeof text, GetRscString("@research_edit_info_ex", "%d %d"), survey->prizeCoin,
                  survey->prizeTotal);
    label->SetText(text);
}

// Serves all four buttons of the top bar and tells them apart by the name that init gave as user
// data. Events other than a click are answered with false.
bool NewResearchEdit::OnTopButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string name = static_cast<const char*>(userData);
    if (name == "left")
        keyBackClicked();
    else if (name == "putout")
        Publish();
    else if (name == "save")
        SaveDraft();
    else if (name == "preview")
        Preview();
    return true;
}

bool NewResearchEdit::OnParticipantBoxClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int i = AsInt(userData);
    CLCCheckButton* box = participantBoxes[i];
    // The filter is changed by the state before the click: a checked box is about to lose its
    // check, so its bit goes, and an unchecked one gains it. The box is flipped last; flipping it
    // first would turn the filter the wrong way.
    if (box->checked)
        survey->joinFilter &= ~kParticipantValues[i];
    else
        survey->joinFilter |= kParticipantValues[i];
    SetBox(box, !box->checked);
    return true;
}

bool NewResearchEdit::OnVisibilityBoxClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int i = AsInt(userData);
    SetBox(visibilityBoxes[i], !visibilityBoxes[i]->checked);
    // 1 - i is the other box of the pair, and it gets the opposite of the state just set, so one
    // of the two stays checked. A click on the checked box therefore moves the check to the other
    // one.
    SetBox(visibilityBoxes[1 - i], !visibilityBoxes[i]->checked);
    return true;
}

bool NewResearchEdit::OnFormButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string name = static_cast<const char*>(userData);
    if (name == "Button_62_0") {
        PickCoverPicture();
    } else if (name == "Button_62") {
        // Until a reply has brought at least one usable cover, a click does nothing.
        if (!serverCovers.empty())
            vqAppEntryFactories::PushOrTell(vqResearchSelectCover::scene(this),
                                            GetRscString("@research_cover_server", ""));
    } else if (name == "bulk port") {
        // The parameter is set just while the scene is made, so the import screen has to take the
        // survey during its creation. pendingAction is set before the push, so that the question
        // rows are rebuilt on return.
        SetGlobalParam("NewResearchInfo", survey);
        CCScene* next = NewResearchImport::scene();
        RemoveGlobalParam("NewResearchInfo");
        pendingAction = kQuestionRows;
        vqAppEntryFactories::PushOrTell(next, GetRscString("@research_import", ""));
    } else if (name == "tianjia") {
        OpenKindMenu();
    }
    return true;
}

bool NewResearchEdit::OnListEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kRowTapped)
        return false;
    auto* row = CLCBase::AsControl(static_cast<CCNode*>(p1));
    if (!row)
        return false;
    if (row == panels[kAudience]) {
        OpenAudienceSelector();
    } else if (row == panels[kStart] || row == panels[kEnd]) {
        OpenTimePicker(row == panels[kStart]);
    } else if (row == panels[kOptions]) {
        SetGlobalParam("NewResearchInfo", survey);
        CCScene* next = NewResearchInfoExScene::scene();
        RemoveGlobalParam("NewResearchInfo");
        pendingAction = kPrizeText;
        vqAppEntryFactories::PushOrTell(next, GetRscString("@research_edit_more", ""));
    } else if (std::find(questionRows.begin(), questionRows.end(), row) != questionRows.end()) {
        // BuildQuestionRows keeps the rows in the survey's order, so the row at index 2 is
        // question 3. `selected` counts from 1 and 0 means none: a second tap on the same row
        // takes the selection back.
        const int position = static_cast<int>(std::find(questionRows.begin(), questionRows.end(), row) -
                                              questionRows.begin()) +
                             1;
        selected = selected == position ? 0 : position;
        BuildQuestionRows();
    } else {
        return false;
    }
    return true;
}

void NewResearchEdit::OpenAudienceSelector() {
    SelectorRange range;
    // Areas and zones are not passed together: with areas set, the zone ids are left out.
    if (!survey->areaIds.empty()) {
        range.lists[0] = survey->areaIds;
    } else {
        // Classes go back in their own list, so that the selector returns them as classes even when their
        // school is never opened.
        for (size_t i = 0; i < survey->zoneIds.size(); ++i) {
            const int id = survey->zoneIds[i];
            const bool klass = std::find(survey->classIds.begin(), survey->classIds.end(), id) != survey->classIds.end();
            // zoneIds starts with schoolCount schools. With zoneIds {7, 8, 20, 30}, a schoolCount
            // of 2 and classIds {30}, slot 1 gets 7 and 8, slot 2 gets 20 and slot 3 gets 30.
            range.lists[static_cast<int>(i) < survey->schoolCount ? 1 : klass ? 3 : 2].push_back(id);
        }
    }
    for (const std::vector<int>* codes :
         {&survey->eduProvinceCodes, &survey->eduCityCodes, &survey->eduCountyCodes})
        range.lists[4].insert(range.lists[4].end(), codes->begin(), codes->end());
    // When the selector does not open, the null scene makes PushOrTell deal with it under the name
    // of the function.
    if (!GetSurveyServices().OpenAudienceSelector(
            range, this, [this](const SelectorRange& chosen) { OnAudienceChosen(chosen); }, kAppId, 0, true))
        vqAppEntryFactories::PushOrTell(nullptr, GetRscString("@research_edit_range", ""));
}

// Replaces the survey's audience by the selector's choice. The slots are areas, schools, groups,
// classes and codes, from 0 to 4, and ids are stored only when areas, zones or codes were chosen
// alone. The participants panel follows the choice: groups without schools or classes hide it, and
// so do codes.
void NewResearchEdit::OnAudienceChosen(const SelectorRange& chosen) {
    for (std::vector<int>* ids :
         {&survey->areaIds, &survey->zoneIds, &survey->eduProvinceCodes, &survey->eduCityCodes,
          &survey->eduCountyCodes, &survey->groupIds, &survey->classIds, &survey->schoolIds})
        ids->clear();
    survey->schoolCount = 0;
    const auto& lists = chosen.lists;
    const bool zones = !lists[1].empty() || !lists[2].empty() || !lists[3].empty();
    const bool codes = !lists[4].empty();
    if (!lists[0].empty()) {
        // A panel that is already shown is left alone, so the boxes the user ticked survive a
        // change of audience.
        if (!InList(panels[kParticipants]))
            ShowParticipantPanel(true, true);
        if (!zones && !codes)
            survey->areaIds = lists[0];
    } else if (zones && !codes) {
        // The order of these two steps matters for a mixed choice. Groups take the panel out and
        // clear the boxes; schools or classes beside them then find it missing and bring it back,
        // unticked.
        if (!lists[2].empty())
            ShowParticipantPanel(false, true);
        if ((!lists[1].empty() || !lists[3].empty()) && !InList(panels[kParticipants]))
            ShowParticipantPanel(true, true);
        survey->schoolIds = lists[1];
        survey->groupIds = lists[2];
        survey->classIds = lists[3];
        // Schools have to come first, because OpenAudienceSelector takes the first schoolCount
        // entries for schools. Two schools, one group and three classes give six zone ids and a
        // schoolCount of 2.
        for (int list : {1, 2, 3})
            survey->zoneIds.insert(survey->zoneIds.end(), lists[list].begin(), lists[list].end());
        survey->schoolCount = static_cast<int>(lists[1].size());
    } else if (codes && !zones) {
        ShowParticipantPanel(false, true);
        NewResearchScopes::SortCodes(lists[4], survey);
    } else if (!codes) {
        // Reached when nothing at all was chosen: the panel returns with its boxes cleared.
        ShowParticipantPanel(true, true);
    }
    const std::string text = GetSurveyServices().DescribeSelection(chosen, ",", true);
    ShowAudienceText(text.empty() ? GetRscString("@research_select_def", "") : text);
    SortAndLayout();
}

void NewResearchEdit::OpenTimePicker(bool start) {
    vqDatePicker* picker = vqDatePicker::create();
    if (!picker)
        return;
    if (!start) {
        const int64_t now = Now();
        // The quick choices are offered for the end alone. They count from now and not from the
        // chosen start, and the "month" is four weeks.
        picker->setQuickTimes(now + kWeekSeconds, "@lc_vote_edit_week", now + 2 * kWeekSeconds,
                              "@lc_vote_edit_2week", now + 4 * kWeekSeconds, "@lc_vote_edit_month");
    }
    // 1 stands for the start and 0 for the end; OnDatePicked reads it back with AsInt.
    picker->event.SetHandler(this, event_selector(NewResearchEdit::OnDatePicked), AsData(start ? 1 : 0));
    picker->show();
}

bool NewResearchEdit::OnDatePicked(int id, void* p1, void*, void* userData) {
    if (id != vqDatePicker::kEventConfirmed || !p1)
        return false;
    OnTimePicked(AsInt(userData) == 1, *static_cast<int64_t*>(p1));
    return true;
}

void NewResearchEdit::OnTimePicked(bool start, int64_t time) {
    // A zero is no time to store, so the survey keeps the one it has.
    if (time == 0)
        return;
    (start ? survey->startTime : survey->endTime) = time;
    ShowTimes();
}

// Adds the usable covers of a reply to serverCovers, and the same ones as a group of their own to
// coverGroups. A failed reply or one without data leaves both as they were.
void NewResearchEdit::OnCoverListReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    std::vector<const char*> images;
    if (data)
        data->getStringVector("image", &images);
    std::vector<std::string> group;
    for (const char* url : images) {
        // The limit counts the covers held in total, not those of this reply.
        if (serverCovers.size() >= kMaxCovers)
            break;
        if (*url && IsServerPicture(url)) {
            // The pointers come out of the reply, so the address is copied into a string to be
            // kept.
            serverCovers.push_back(url);
            group.push_back(url);
        }
    }
    if (!group.empty())
        coverGroups.push_back(std::move(group));
}

void NewResearchEdit::ShowCover(const std::string& source) {
    if (source.empty())
        return;
    if (vqNamesLocalFile(source))
        coverPicture->SetImageFile(source.c_str());
    else
        coverPicture->SetImageURL(source.c_str());
    // The panel may come in long after the form was built; the sort that follows brings it up to
    // pictureOrder, between the cover buttons and the instructions.
    AddPanel(panels[kPicture], pictureOrder);
    if (list->listView->GetNodeIndex(panels[kPicture]) >= 0)
        SortAndLayout();
}

// The platform's picker clips the picture to the cover's shape while the setting is on.
void NewResearchEdit::PickCoverPicture() {
    m_clip.TurnOn();
    OnPickFileStorageClicked(nullptr, 2);
}

// Every end of a pick gives the user's setting back, a cancelled one too.
void NewResearchEdit::RestoreClipping() {
    // Called at each end of a pick and from the destructor, so a single pick can come through here
    // more than once.
    m_clip.Restore();
}

void NewResearchEdit::GetClipSize(CCSize* out) {
    *out = coverPicture->getContentSize();
}

bool NewResearchEdit::SaveReturnedImage(int result, void* image, void* p2, void* asPng) {
    // Done before the base class handles the image, so the setting is back whatever the outcome
    // there.
    RestoreClipping();
    return CEasyScene::SaveReturnedImage(result, image, p2, asPng);
}

void NewResearchEdit::OnPickFinished() {
    RestoreClipping();
    CEasyScene::OnPickFinished();
}

// A pick arrives as a copy in the client's store of uploads.
void NewResearchEdit::OnReturnFile(const char* path, int, int) {
    RestoreClipping();
    // Without a path the user gets a message and the present cover stays.
    if (!path || !*path) {
        Tell("@msg_mysetup_upload_toppic_false");
        return;
    }
    ShowCover(path);
    // The cover now holds a path on the device and not an address, which coverIsLocal records.
    survey->cover = path;
    coverIsLocal = true;
}

void NewResearchEdit::Tell(const char* key) {
    GetDialogServices().ShowMessageBox(key, {{"@btntxt_ok", kOk}});
}

void NewResearchEdit::OpenKindMenu() {
    // An open sheet goes first, so that kindMenu refers to one sheet at a time.
    CloseKindMenu();
    CBottomListView* menu = CBottomListView::create();
    CLCMultiNodeButton* kinds = CLCMultiNodeButton::create();
    // The value of each icon is its kind, 1 to 8, and the icon sits at kind minus one. The closing
    // button has the value 0, which is no kind.
    for (int kind = 1; kind <= 8; ++kind)
        kinds->AddImage(kKindIcons[kind - 1], kind);
    CLCMultiNodeButton* close = CLCMultiNodeButton::create();
    close->AddImage("images/ico/delete.png", kKindMenuClose);
    for (CLCMultiNodeButton* row : {kinds, close}) {
        row->event.SetHandler(this, event_selector(NewResearchEdit::OnKindMenu), nullptr);
        row->setTouchMode(kCCTouchesOneByOne);
        row->setTouchPriority(kMenuPriority);
        row->Build();
    }
    menu->AddItem(kinds, true);
    menu->bottomItems->addObject(close);
    menu->setKeypadEnabled(true);
    menu->SetHandler(this, event_selector(NewResearchEdit::OnKindMenu), nullptr);
    if (!menu->Show())
        return;
    // Held from here until CloseKindMenu gives the reference up. A menu that could not be shown is
    // neither held nor remembered.
    menu->retain();
    kindMenu = menu;
}

void NewResearchEdit::CloseKindMenu() {
    if (!kindMenu)
        return;
    CBottomListView* menu = kindMenu;
    // The member and the handler are cleared before the menu is removed, so a closing event raised
    // by the removal does not lead back into this function.
    kindMenu = nullptr;
    menu->SetHandler(nullptr, nullptr, nullptr);
    // It may be closing from one of its own buttons: freed at the end of the frame.
    menu->removeFromParent();
    menu->autorelease();
}

// Receives the sheet's own closing event as well as the clicks on its two rows. A click from
// anything but a button row counts as closing.
bool NewResearchEdit::OnKindMenu(int id, void* sender, void*, void*) {
    if (id == CPopLayer::kClosed && sender == kindMenu) {
        CloseKindMenu();
        return true;
    }
    if (id != vqEvents::kClicked)
        return false;
    auto* row = dynamic_cast<CLCMultiNodeButton*>(static_cast<CCObject*>(sender));
    // Read before the sheet closes, because the row belongs to it.
    const int kind = row ? row->GetSelectedValue() : kKindMenuClose;
    CloseKindMenu();
    if (kind < 1 || kind > 8)
        return true;
    // The scheduled call passes on nothing but a time, so the kind waits in a member. A repeat
    // count of 0 makes the call run once.
    chosenKind = kind;
    // The sheet goes before the next screen comes.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(NewResearchEdit::OpenChosenKind), this, 0, 0, 0, false);
    return true;
}

void NewResearchEdit::OpenChosenKind(float) {
    OpenNewQuestion(chosenKind);
}

void NewResearchEdit::OpenNewQuestion(int kind) {
    OpenQuestionEditor(false, 0, kind);
}

// Opens the editor on the selected question, or on a new one when `withQuestion` is false or
// nothing is selected. A `kind` of 0 sets no type parameter.
void NewResearchEdit::OpenQuestionEditor(bool withQuestion, int insertAt, int kind) {
    if (!NewResearchScreens::QuestionEditor())
        return vqAppEntryFactories::PushOrTell(nullptr, GetRscString("@research_add_problem", ""));
    NewResearchProblemInfo* question =
        withQuestion && selected > 0 ? survey->questions[static_cast<size_t>(selected - 1)].get() : nullptr;
    SetGlobalParam("NewResearchInfo", survey);
    SetGlobalParam("NewResearchProblemUploadTask", uploads);
    if (question)
        SetGlobalParam("NewResearchProblemInfo", question);
    if (kind > 0)
        SetGlobalParam("NewResearchProblemType", &kind);
    // `insertAt` and `kind` are passed as addresses of this function's own parameters. The editor
    // has to read them while its scene is being made, and they are removed below before those
    // addresses become invalid.
    SetGlobalParam("NewResearchInsertAt", &insertAt);
    CCScene* next = NewResearchScreens::QuestionEditor()();
    RemoveGlobalParam("NewResearchInfo");
    RemoveGlobalParam("NewResearchProblemInfo");
    RemoveGlobalParam("NewResearchProblemType");
    RemoveGlobalParam("NewResearchInsertAt");
    // The selection is dropped because the questions may differ on return; the selected question
    // has been looked up by then.
    selected = 0;
    pendingAction = kQuestionRows;
    vqAppEntryFactories::PushOrTell(next, GetRscString("@research_add_problem", ""));
}

// The tag holds the question's own number and not its place in the survey, so a row stays with its
// question when questions are moved.
CLCBase* NewResearchEdit::RowOf(int number) const {
    for (CLCBase* row : questionRows) {
        if (row->getTag() == number)
            return row;
    }
    return nullptr;
}

// Brings the rows in line with the survey: rows of removed questions are released, known ones are
// reused, new ones are cloned from the pattern panel, and then all are renumbered. It can be
// called after any change to the questions or the selection.
void NewResearchEdit::BuildQuestionRows() {
    // Rows of questions no longer in the survey go.
    for (auto it = questionRows.begin(); it != questionRows.end();) {
        const bool kept =
            std::any_of(survey->questions.begin(), survey->questions.end(),
                        [&](const auto& question) { return question->number == (*it)->getTag(); });
        if (kept) {
            ++it;
            continue;
        }
        RemovePanel(*it);
        (*it)->release();
        it = questionRows.erase(it);
    }
    std::vector<CLCBase*> ordered;
    for (size_t i = 0; i < survey->questions.size(); ++i) {
        NewResearchProblemInfo* question = survey->questions[i].get();
        const int n = static_cast<int>(i) + 1;
        CLCBase* row = RowOf(question->number);
        if (!row) {
            row = CLCBase::Clone(panels[kQuestionRow]);
            if (!row)
                continue;
            // This reference is given back when the question goes or the screen is destroyed.
            row->retain();
            row->setTag(question->number);
            questionRows.push_back(row);
        }
        ordered.push_back(row);
        if (CLCBase* on = row->FindByName("Image_18"))
            on->setVisible(n == selected);
        if (CLCBase* off = row->FindByName("Image_18_0"))
            off->setVisible(n != selected);
        if (auto* label = FindChildAs<CLCText>(row, "Label_24"))
            label->SetText(std::to_string(n).c_str());
        if (auto* label = FindChildAs<CLCText>(row, "Label_25");
            label && question->type >= 1 && question->type <= 3)
            label->SetText(GetRscString(kKindWords[question->type - 1], ""));
        if (auto* label = FindChildAs<CLCText>(row, "Label_26")) {
            label->SetOverflowEllipsis(true, "..");
            label->SetText(question->describe.c_str());
        }
        // Question 3 gets the sub-order 3 and a last key of 0; the action bar of a selected
        // question 3 gets 3 and 1, which puts it directly below that row.
        AddPanel(row, questionGroup, n, 0);
    }
    // Puts the rows into the survey's order, on which OnListEvent relies to turn a row into a
    // question number.
    questionRows = ordered;
    ShowActionBar();
    SortAndLayout();
}

void NewResearchEdit::ShowActionBar() {
    // A selection beyond the present number of questions is treated as none, and the bar leaves
    // the list.
    if (selected < 1 || selected > static_cast<int>(survey->questions.size())) {
        selected = 0;
        RemovePanel(panels[kActionBar]);
        return;
    }
    panels[kActionBar]->SetLayoutOrder(questionGroup, selected, 1);
    AddPanel(panels[kActionBar], questionGroup, selected, 1);
}

void NewResearchEdit::OnActionBarTouched(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped && node)
        RunQuestionAction(node->getTag());
}

void NewResearchEdit::RunQuestionAction(int action) {
    const int count = static_cast<int>(survey->questions.size());
    if (selected < 1 || selected > count)
        return;
    auto& questions = survey->questions;
    switch (action) {
        case kEdit:
            OpenQuestionEditor(true, 0, questions[static_cast<size_t>(selected - 1)]->type);
            return;
        case kMoveUp:
        case kMoveDown: {
            // With question 3 selected the partner is 2 or 4. A partner below 1 or above the count
            // means that the question is already first or last, and the user is told so.
            const int other = action == kMoveUp ? selected - 1 : selected + 1;
            if (other < 1 || other > count)
                return Tell(action == kMoveUp ? "@msg_research_no_up" : "@msg_research_no_down");
            // The entries change places but keep their numbers, so BuildQuestionRows finds the
            // same rows and gives them their new order.
            std::swap(questions[static_cast<size_t>(selected - 1)],
                      questions[static_cast<size_t>(other - 1)]);
            selected = 0;
            BuildQuestionRows();
            return;
        }
        case kDelete:
            // Nothing is deleted yet; the answer arrives in OnDeleteQuestionResult, and
            // DeleteSelected tests the selection again at that time.
            GetDialogServices().ShowMessageBoxFor("@msg_research_delete_problem",
                                                  {{"@btntxt_ok", kOk}, {"@btntxt_cancel", kCancel}}, this,
                                                  msgbox_selector(NewResearchEdit::OnDeleteQuestionResult));
            return;
        case kInsert:
            // The place to insert is given as the number of the selected question, counted from 1.
            OpenQuestionEditor(false, selected, 0);
            return;
        default:
            return;
    }
}

void NewResearchEdit::OnDeleteQuestionResult(int, int buttonId, void*, void*) {
    if (buttonId == kOk)
        DeleteSelected();
}

void NewResearchEdit::DeleteSelected() {
    if (selected < 1 || selected > static_cast<int>(survey->questions.size()))
        return;
    // `selected` counts from 1 and the vector from 0. The row goes in BuildQuestionRows, which no
    // longer finds a question with its tag.
    survey->questions.erase(survey->questions.begin() + (selected - 1));
    selected = 0;
    BuildQuestionRows();
}
