/*
 * Lets the user compose a notice in a list of form rows and posts it as an HTTP form. The rows are
 * built on the first entry, and their events then add or remove the leader roles and the course
 * rows or change the reply, confirm and SMS modes. Sending passes through the checks, the SMS text
 * dialog if SMS is on, the uploads and at last the request, where the dialog and the uploads
 * continue from their callbacks. Receivers, roles and courses have no copy elsewhere: they are
 * read from the widgets when needed, so those must stay alive until the request is built. Part of
 * the choices goes into the user's settings document and presets the next form.
 */
#include "features/notices/older/CNoticeEdit.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CNewRscInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/public/CUploadFiles.h"
#include "app/public/vqReceiverZones.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/notices/current/CMyEasyScene.h"
#include "features/notices/older/CNoticeTopic.h"
#include "features/notices/NoticeContentControls.h"
#include "features/notices/NoticeListMarks.h"
#include "features/notices/current/RequestBuilder.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValueFormats.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSelectRecvObject.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CPopListView.h"

#include <algorithm>
#include <cstdint>

using bean_notice::RequestBuilder;
using namespace cocos2d;

namespace {

constexpr int kListZOrder = 100;
constexpr float kListSpacing = 10;
constexpr float kFontSize = 35;
constexpr ccColor3B kBackground = {245, 245, 245};
constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr ccColor3B kErrorText = {3, 157, 149};
constexpr ccColor3B kErrorGround = {255, 255, 255};
constexpr ccColor3B kUploadFailGround = {250, 250, 250};
// The choices of an option row: white labels on the client's teal.
constexpr ccColor3B kChoiceGround = {15, 132, 126};
constexpr int kPermissionSchool = 3;
constexpr int kPermissionClasses = 2;
// The receivers control's kinds of range the composer treats apart.
constexpr int kRangeClasses = 2;
constexpr int kRangeSchool = 4;
constexpr int kRangeAreas = 6;
// Send writes this kind in place of kRangeAreas; a form restored with either kind shows the leader
// roles.
constexpr int kRangeWholeAreas = 100;
// Sent in place of kRangeSchool when the session has no school record or its zone id is 0.
constexpr int kRangeNoSchool = 15;
// The number of items AddRoles creates. Items from this index on are the leader roles that
// UpdateLeaderRoles adds and removes.
constexpr int kRolesWithoutLeaders = 3;

struct Choice {
    const char* text;
    int value;
};
// ReplyText and ConfirmText pick entries by position, so a change of order in these tables has to
// be made there too.
constexpr Choice kReplyChoices[] = {
    {"@notice_edit_reply_none", 0}, {"@notice_edit_reply_toteacher", 3}, {"@notice_edit_reply_all", 9}};
constexpr Choice kConfirmChoices[] = {
    {"@notice_edit_confirm_none", 0}, {"@notice_edit_confirm_confirm", 1}, {"@notice_edit_confirm_yesno", 2}};
constexpr Choice kSmsChoices[] = {{"@notice_edit_sms_no", 0}, {"@notice_edit_sms_yes", 1}};

// A mode other than 0 and 9 gets the middle text, so an unexpected remembered value still has a
// label.
const char* ReplyText(int mode) {
    return mode == 0 ? kReplyChoices[0].text : mode == 9 ? kReplyChoices[2].text : kReplyChoices[1].text;
}

const char* ConfirmText(int mode) {
    return mode == 1   ? kConfirmChoices[1].text
           : mode == 2 ? kConfirmChoices[2].text
                       : kConfirmChoices[0].text;
}

bool Selected(CLCSwitchs* switches, int index) {
    CLCSwitchItemInfo* item = switches ? switches->GetItem(index) : nullptr;
    return item && item->selected;
}

// Gives the values in item order; a null control gives an empty list, just like one with nothing
// selected.
std::vector<int> SelectedValues(CLCSwitchs* switches) {
    std::vector<int> values;
    for (int i = 0; switches && i < switches->GetItemCount(); ++i) {
        if (Selected(switches, i))
            values.push_back(switches->GetItemValue(i));
    }
    return values;
}

// The answer labels as a JSON array text; the writer quotes what a label holds.
std::string LabelArray(std::initializer_list<const char*> keys) {
    vqJson holder;
    for (const char* key : keys) {
        auto* label = new vqJsonNode();
        label->setString(GetRscString(key, ""));
        holder.appendArrayNode("labels", label);
    }
    // The node exists only once a label has been appended, so the list of keys must not be empty.
    // Two keys give an array of two strings.
    return holder.findNode("labels", false)->toString();
}

// An option row's choices and how many there are.
const Choice* ChoicesOf(int row, int* count) {
    *count = row == CNoticeEdit::kSmsRow ? 2 : 3;
    return row == CNoticeEdit::kReplyRow     ? kReplyChoices
           : row == CNoticeEdit::kConfirmRow ? kConfirmChoices
                                             : kSmsChoices;
}

float Scale() {
    return GetScreenStateServices().GetDesignScale();
}

}  // namespace

CCScene* CNoticeEdit::scene() {
    return CMyEasyScene::WrapInScene(create());
}

// Releases what the scene retained itself. The courses and their toggle may be outside the list at
// this point, so the list cannot be relied on to free them.
CNoticeEdit::~CNoticeEdit() {
    for (CNoticeTopic* topic : topics)
        topic->release();
    CC_SAFE_RELEASE(courseToggle);
    CC_SAFE_RELEASE(courses);
    CC_SAFE_RELEASE(resource);
    CC_SAFE_RELEASE(smsPopup);
    if (uploads) {
        // Running uploads are cancelled before the reference is dropped, because their progress
        // handler points at this scene.
        uploads->CancelAll();
        uploads->release();
    }
}

bool CNoticeEdit::init() {
    buttonOrder.push_back(kSend);
    if (!CCommonScene::init())
        return false;
    pageAppId = kAppId;
    if (auto* root = dynamic_cast<ui::Layout*>(layoutRoot)) {
        root->setBackGroundColor(kBackground);
        root->setBackGroundColorOpacity(255);
    }
    // The shared resource is optional. It is retained because the form uses it only later, in
    // FillFromResource, while the type name is simply copied.
    resource = static_cast<CNewRscInfo*>(GetGlobalParam("RscInfo"));
    CC_SAFE_RETAIN(resource);
    if (auto* typeName = static_cast<std::string*>(GetGlobalParam("RscTypeName")))
        resourceTypeName = *typeName;
    SetTitle(GetRscString("@notice_edit_newtitle", ""));
    list = CListView::create();
    if (!list || !list->InitWithViewSize(mainSize, CListView::kDirectionVertical, kListSpacing * Scale()))
        return false;
    list->setPosition(mainPosition);
    addChild(list, kListZOrder);
    return true;
}

// cocos2d calls onEnter again when a scene pushed on top is popped. Building the form a second
// time would add every row twice, so only the first entry does it.
void CNoticeEdit::onEnter() {
    const bool first = IsFirstEnter();
    CCommonScene::onEnter();
    if (!first)
        return;
    SetGlobalParam("curlistview", list);
    BuildForm();
}

// The order matters: OnReceiversChanged works on the receivers, the roles and the course controls,
// and FillFromResource needs the first topic. Without remembered settings each step falls back to
// its own defaults. Sorting comes last, when all rows are in the list.
void CNoticeEdit::BuildForm() {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    vqJson* remembered = settings ? settings->getObject("notice", false) : nullptr;
    AddReceivers(remembered);
    AddRoles(remembered);
    MakeCourseControls();
    AddOptions(remembered);
    // The form's own rows have 0 as their first layout key, so the topic groups start at 1.
    topicGroup = 1;
    AddTopic();
    FillFromResource();
    OnReceiversChanged();
    SortNoticeRows(list);
    list->ScrollToBeginning(false);
}

// Turns the user's right to send notices into the option flags of the receivers control. Without a
// school or with a right below kPermissionClasses the result is 2, the narrowest set; a right for
// classes also needs a class in this school.
int CNoticeEdit::ReceiverMode() {
    vqSessionDataServices& session = GetSessionDataServices();
    CSchoolInfo* school = session.GetSchoolRecord();
    const int power = session.GetPermissionValue("notice_mgr", "send_notice");
    if (!school || power < kPermissionClasses)
        return 2;
    school->Download(false);
    if (power == kPermissionClasses)
        return session.HasClassInSchool(school->m_nZoneId) ? 386 : 2;
    if (power != kPermissionSchool)
        return 2;
    // The two school fields are tested separately. With m_nCampus 1 and m_nCenter 0 the result is
    // 30 | 0x40 = 94; with m_nCampus 0 and m_nCenter 1 it is 14 | 0x40 | 0x200 = 590.
    return (school->m_nCampus == 1 ? 30 : 14) | 0x40 | (school->m_nCenter == 1 ? 0x200 : 0);
}

void CNoticeEdit::AddReceivers(vqJson* remembered) {
    const float fontSize = kFontSize * Scale();
    receivers = CLCSelectRecvObject::create();
    receivers->optionFlags = ReceiverMode() | CLCSelectRecvObject::kOwnArea;
    receivers->SetLayoutWidth(list->getViewSize().width);
    receivers->SetCaption("@notice_edit_recvlist", true, fontSize * 0.9f, kCaptionColour);
    receivers->minHeight = 1.5f * fontSize;
    receivers->maxHeight = 5 * fontSize;
    receivers->SetLayoutOrder(0, 0, 0);
    receivers->event.SetHandler(this, event_selector(CNoticeEdit::OnReceiversEvent), nullptr);
    std::vector<int> zones;
    // The range and the zones are restored together or not at all, since the range tells what the
    // ids mean. RememberChoices stores them as a pair for the same reason.
    if (remembered && remembered->getIntVector("zonelist", &zones) > 0) {
        receivers->range = remembered->getInt("recv_range", 0);
        receivers->SetSelectedList(zones);
    }
    list->AddNode(receivers);
}

// The item order is fixed: RememberChoices and ReceiverZones address teacher, student and parent
// as 0, 1 and 2. With nothing remembered, students and parents are selected and teachers are not.
// The value of an item is its role mask, which RoleBits combines.
void CNoticeEdit::AddRoles(vqJson* remembered) {
    roles = CLCSwitchs::create();
    roles->InitSwitchs(false, list->getViewSize().width);
    roles->SetCaption("@notice_edit_range_note", false, 30 * Scale(), kCaptionColour);
    roles->SetLayoutOrder(0, 1, 0);
    roles->AddItem("@labeltxt_common_teacher", remembered && remembered->getInt("teacher", 0) == 1,
                   vqTagFilterRoles::kTeacherBits);
    roles->AddItem("@labeltxt_common_student", !remembered || remembered->getInt("student", 1) == 1,
                   vqTagFilterRoles::kStudentBit);
    roles->AddItem("@labeltxt_common_parent", !remembered || remembered->getInt("parent", 1) == 1,
                   vqTagFilterRoles::kParentBit);
    roles->Build();
    list->AddNode(roles);
}

// Both are kept aside until the receivers make them useful.
void CNoticeEdit::MakeCourseControls() {
    const float width = list->getViewSize().width;
    courseToggle = CLCSwitchs::create();
    // create() returns an autoreleased object. As neither control enters the list now, the extra
    // reference keeps it past this frame and later through each removal from the list.
    courseToggle->retain();
    courseToggle->InitSwitchs(false, width);
    courseToggle->SetLayoutOrder(0, 2, 0);
    courseToggle->AddItem("@notice_edit_range_course", false, 0);
    courseToggle->event.SetHandler(this, event_selector(CNoticeEdit::OnCourseToggleEvent), nullptr);
    courses = CLCSwitchs::create();
    courses->retain();
    courses->InitSwitchs(false, width);
    courses->SetLayoutOrder(0, 3, 0);
    vqSessionDataServices& session = GetSessionDataServices();
    // Only policy courses are offered. The course id is the item's value, which Send passes on in
    // the course field.
    for (const vqSessionUserServices::Course& course : GetSessionUserServices().GetCoursesOfStage(0)) {
        if (session.IsPolicyCourse(course.id))
            courses->AddItem(GetSubjectName(course.id).c_str(), false, course.id);
    }
}

// The rows are added in the order reply, confirm, SMS, and the row constants must match it,
// because taps and text changes address a row by its index.
void CNoticeEdit::AddOptions(vqJson* remembered) {
    replyMode = remembered ? remembered->getInt("reply_mode", 3) : 3;
    confirmMode = remembered ? remembered->getInt("confirm_mode", 0) : 0;
    options = CLCClickList::create();
    options->Init(kFontSize * Scale(), list->getViewSize().width);
    options->SetLayoutOrder(0, 4, 0);
    options->AddItem("@notice_edit_reply_title", ReplyText(replyMode), 1, nullptr);
    options->AddItem("@notice_edit_confirm_title", ConfirmText(confirmMode), 1, nullptr);
    // SMS starts switched off in each new form; RememberChoices does not store it.
    options->AddItem("@notice_edit_sms", kSmsChoices[0].text, 1, nullptr);
    options->event.SetHandler(this, event_selector(CNoticeEdit::OnOptionsEvent), nullptr);
    options->Build();
    list->AddNode(options);
}

// Both counters advance only after Init succeeds, so a failed topic leaves no gap in the
// numbering. The reference taken here is given back in the destructor.
void CNoticeEdit::AddTopic() {
    CNoticeTopic* topic = CNoticeTopic::create();
    if (!topic || !topic->Init(topicOrder, list, topicGroup))
        return;
    ++topicOrder;
    ++topicGroup;
    topic->retain();
    topics.push_back(topic);
}

// An index outside the list, negative ones included, gives null.
CNoticeTopic* CNoticeEdit::GetTopic(int index) const {
    return index >= 0 && index < static_cast<int>(topics.size()) ? topics[index] : nullptr;
}

// A shared resource gives the first topic its title and its video.
void CNoticeEdit::FillFromResource() {
    CNoticeTopic* topic = GetTopic(0);
    if (!resource || !topic)
        return;
    if (!resource->title.empty())
        topic->GetEditor()->SetPlainText(resource->title);
    // This stays in scope until AddVideo has read the video, which may point into it.
    vqJson parsed;
    vqJson* video = resource->SharedItem(resourceTypeName, parsed);
    if (video)
        topic->AddVideo(video);
}

bool CNoticeEdit::OnReceiversEvent(int id, void*, void*, void*) {
    if (id != CLCSelectRecvObject::kEventCommitted)
        return false;
    OnReceiversChanged();
    return true;
}

// Leader roles are offered for the two area kinds with any number of zones, but for the school
// kind only with several: range 4 with one zone hides them, with two zones shows them. BuildForm
// calls this too, so that remembered receivers get the right rows at once.
void CNoticeEdit::OnReceiversChanged() {
    const int kind = receivers->range;
    const bool show =
        kind == kRangeAreas || kind == kRangeWholeAreas || (kind == kRangeSchool && ChosenZones().size() > 1);
    UpdateLeaderRoles(show);
}

void CNoticeEdit::UpdateLeaderRoles(bool show) {
    // The count check makes repeated calls harmless: with six items present nothing is added
    // twice, and ticks on the leader roles survive a change between two ranges that both show
    // them.
    if (show && roles->GetItemCount() <= kRolesWithoutLeaders) {
        roles->AddItem("@labeltxt_common_schooldirector", false, vqTagFilterRoles::kDirectorBit);
        roles->AddItem("@labeltxt_common_schooldeputy", false, vqTagFilterRoles::kDeputyBit);
        roles->AddItem("@labeltxt_common_schoolmaster", false, vqTagFilterRoles::kMasterBit);
    } else if (!show) {
        // Removing from the end keeps the remaining indices valid: with six items it takes 5, 4
        // and 3.
        for (int i = roles->GetItemCount() - 1; i >= kRolesWithoutLeaders; --i)
            roles->RemoveItem(i);
    }
    // The toggle is taken out first and put back unselected, so it is never in the list twice, and
    // a change of receivers resets the course filter.
    if (InList(courseToggle))
        list->RemoveNode(courseToggle);
    if (show && GetSessionDataServices().HasPolicyCourses()) {
        courseToggle->SetItemSelected(0, false);
        courseToggle->Build();
        list->AddNode(courseToggle);
    }
    // The toggle is either gone or unselected by now, so the course row must not stay.
    if (InList(courses))
        list->RemoveNode(courses);
    leaderRolesShown = show;
    roles->SetCaption("@notice_edit_range_note", show, 30 * Scale(), kCaptionColour);
    roles->Build();
    Relayout();
}

// Shows the course row while the toggle is on. The row is removed first in either case, so a
// repeated event cannot add it twice.
bool CNoticeEdit::OnCourseToggleEvent(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    if (InList(courses))
        list->RemoveNode(courses);
    if (Selected(courseToggle, 0) && GetSessionDataServices().HasPolicyCourses()) {
        courses->Build();
        list->AddNode(courses);
    }
    Relayout();
    return true;
}

bool CNoticeEdit::OnOptionsEvent(int id, void* p1, void*, void*) {
    if (id != CLCClickList::kEventRowTapped)
        return false;
    // The row index travels in the pointer value itself; p1 is not an address to be read.
    OnOptionRowClicked(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
    return true;
}

void CNoticeEdit::OnOptionRowClicked(int row) {
    if (row < kReplyRow || row > kSmsRow)
        return;
    int count = 0;
    const Choice* choices = ChoicesOf(row, &count);
    // The popup answers later and reports only an index, so the row is kept for OnOptionSelect to
    // find the same table again.
    optionRow = row;
    CLabelSelect* select = CLabelSelect::create();
    for (int i = 0; i < count; ++i)
        select->AddLabel(choices[i].text, choices[i].value);
    select->SetHandlerRetained(this, event_selector(CNoticeEdit::OnOptionSelect), nullptr);
    CCNode* anchor = options->GetItem(row) ? options->GetItem(row)->node : nullptr;
    select->Show(anchor ? anchor : options, kChoiceGround, 255);
}

// Translates the chosen position into a value through the table the popup was filled from: index 2
// on the reply row gives 9. The range check also covers an index of -1.
bool CNoticeEdit::OnOptionSelect(int id, void* p1, void*, void*) {
    auto* select = static_cast<CLabelSelect*>(p1);
    if (id != CNodeSelect::kChosen || !select)
        return true;
    int count = 0;
    const Choice* choices = ChoicesOf(optionRow, &count);
    const int index = select->GetSelectedIndex();
    if (index >= 0 && index < count)
        OnOptionChosen(choices[index].value);
    return true;
}

// Stores the value and updates the row text together, so the row shows what Send will use. The
// last two branches belong to the SMS row.
void CNoticeEdit::OnOptionChosen(int value) {
    const char* text = nullptr;
    if (optionRow == kReplyRow) {
        replyMode = value;
        text = ReplyText(value);
    } else if (optionRow == kConfirmRow) {
        confirmMode = value;
        text = ConfirmText(value);
    } else if (value == 1) {
        // Switching SMS on needs a second answer. Returning here leaves smsOn and the row text as
        // they were, and OnSmsConfirmed changes both only on OK.
        GetDialogServices().ShowMessageBoxFor(
            "@msg_notice_sms", {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
            msgbox_selector(CNoticeEdit::OnSmsConfirmed));
        return;
    } else {
        smsOn = false;
        text = kSmsChoices[0].text;
    }
    options->SetItemText(optionRow, text);
    options->Build();
    Relayout();
}

void CNoticeEdit::OnSmsConfirmed(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    smsOn = true;
    options->SetItemText(kSmsRow, kSmsChoices[1].text);
    options->Build();
    Relayout();
}

// Until init has made the list there is nothing to limit touches to, so the base class handles the
// call.
void CNoticeEdit::UpdateContentRect() {
    if (!list) {
        CCommonScene::UpdateContentRect();
        return;
    }
    LimitTouchesToList(list);
}

// The button also reports other touch phases; acting on the end alone gives one reaction for each
// tap.
void CNoticeEdit::OnBackButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    vqDetachActiveEditor();
    // all_of is true for an empty range, so a form without topics closes without a question as
    // well.
    const bool empty =
        std::all_of(topics.begin(), topics.end(), [](CNoticeTopic* topic) { return topic->IsEmpty(); });
    if (empty) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    GetDialogServices().ShowMessageBoxFor(
        "@msg_abortnotice", {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}}, this,
        msgbox_selector(CNoticeEdit::OnAbortAnswer));
}

void CNoticeEdit::OnAbortAnswer(int, int buttonId, void*, void*) {
    if (buttonId == vqAnswers::kOk)
        CCDirector::sharedDirector()->popScene();
}

void CNoticeEdit::ShowError(const char* key) {
    ShowTouchClearMsg(key, kErrorText, kErrorGround, nullptr, nullptr);
}

// The checks run in order and only the first problem is shown. Courses count only while their row
// is in the list. With SMS on, the upload waits until the text dialog is answered with OK.
void CNoticeEdit::OnSendButton(CCObject*, int event) {
    if (event != ui::TOUCH_EVENT_ENDED)
        return;
    if (receivers->IsEmpty())
        ShowError("@error_noreceiver");
    else if (RoleBits() == 0)
        ShowError("@error_emptyrange");
    else if (InList(courses) && SelectedValues(courses).empty())
        ShowError("@error_emptycourse");
    else if (smsOn)
        ShowSmsTextDialog();
    else
        UploadAndSend();
}

// Offers the text of all topics as the SMS text, joined without a separator: "Mon" and "Tue"
// become "MonTue".
void CNoticeEdit::ShowSmsTextDialog() {
    smsText.clear();
    for (CNoticeTopic* topic : topics)
        smsText += topic->GetEditor()->GetText();
    // The popup outlives this call and is retained until OnSmsTextDialog closes it or a new one
    // replaces it. smsEdit has no reference of its own, so it must be cleared whenever the popup
    // is released.
    CC_SAFE_RELEASE_NULL(smsPopup);
    smsPopup = CPopListView::create();
    smsPopup->retain();
    smsPopup->InitList(0, 90);
    smsPopup->AddButton("@btntxt_ok", vqAnswers::kOk);
    smsPopup->AddButton("@btntxt_cancel", vqAnswers::kCancel);
    const float fontSize = kFontSize * Scale();
    smsEdit = CLCEdit::create();
    smsEdit->SetCaption("@notice_edit_textsms_name", true, fontSize, kCaptionColour);
    smsEdit->editable = true;
    smsEdit->height = 6 * fontSize;
    smsEdit->minHeight = smsEdit->height;
    smsEdit->lrBorderGap = 40 * Scale();
    smsEdit->tbBorderGap = 20 * Scale();
    smsEdit->SetLayoutWidth(smsPopup->listWidth);
    smsEdit->SetPlainText(smsText);
    smsEdit->Build();
    smsPopup->AddItem(smsEdit);
    smsPopup->event.SetHandler(this, event_selector(CNoticeEdit::OnSmsTextDialog), nullptr);
    smsPopup->Show();
    smsEdit->Focus();
}

bool CNoticeEdit::OnSmsTextDialog(int id, void* buttonId, void*, void*) {
    // Events that arrive after the popup has been released are ignored, as there is no edit field
    // left to read.
    if (id != CPopNode::kButtonEvent || !smsPopup)
        return false;
    // Cancel gives up this attempt to send but leaves SMS switched on, so the next press opens the
    // dialog again.
    if (reinterpret_cast<intptr_t>(buttonId) != vqAnswers::kOk) {
        smsPopup->Close();
        CC_SAFE_RELEASE_NULL(smsPopup);
        smsEdit = nullptr;
        return true;
    }
    // The text is copied out before the popup and its edit field go away; Send reads the copy,
    // possibly only after the uploads.
    smsText = smsEdit->GetText();
    // The limit counts UTF-8 characters, and a text of exactly kSmsCharLimit is refused: the
    // longest accepted one has one character less. After a message the popup stays open with the
    // text in it.
    const char* problem = smsText.empty()                                        ? "@hw_textsms_empty"
                          : vq_utf8_char_count(smsText.c_str()) >= kSmsCharLimit ? "@hw_textsms_exceed"
                                                                                 : nullptr;
    if (problem) {
        GetDialogServices().ShowMsgBox(problem, nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
        return true;
    }
    smsPopup->Close();
    CC_SAFE_RELEASE_NULL(smsPopup);
    smsEdit = nullptr;
    UploadAndSend();
    return true;
}

// Starts a fresh batch on each attempt and drops the former one, so files of an earlier attempt
// are not sent along.
void CNoticeEdit::UploadAndSend() {
    if (uploads) {
        uploads->CancelAll();
        uploads->release();
    }
    // A new cocos2d object starts with one reference, so no retain is needed; it is released here
    // on the next attempt or in the destructor.
    uploads = new CUploadFiles();
    for (CNoticeTopic* topic : topics) {
        // Nothing has been started yet, since StartAll runs after the loop. One refusing topic
        // therefore drops the whole batch.
        if (!topic->CollectUploads(uploads)) {
            CC_SAFE_RELEASE_NULL(uploads);
            ShowError("@msg_uploadingrscfail");
            return;
        }
    }
    // Without files there would be nothing to wait for, so the request goes out directly.
    if (uploads->Tasks().empty()) {
        Send();
        return;
    }
    uploads->SetWaitingBox(this, uploadbox_selector(CNoticeEdit::OnUploadProgress), nullptr, true);
    uploads->StartAll();
}

// Type 0 stops the batch, 2 reports a failure and leaves the form open, and 3 means that the files
// are done and the request can follow. Other types need no action.
void CNoticeEdit::OnUploadProgress(int type, void*) {
    vqDialogServices& dialogs = GetDialogServices();
    if (type == 0 && uploads) {
        uploads->CancelAll();
    } else if (type == 2) {
        dialogs.HideWaitingBox();
        ShowTouchClearMsg("@msg_uploadingrscfail", kErrorText, kUploadFailGround, nullptr, nullptr);
    } else if (type == 3) {
        dialogs.HideWaitingBox();
        Send();
    }
}

// The item values are masks, so they are combined with OR. A result of 0 means that no role is
// selected, which OnSendButton refuses.
int CNoticeEdit::RoleBits() {
    int bits = 0;
    for (int value : SelectedValues(roles))
        bits |= value;
    return bits;
}

// selectedIds holds users when the range is kUsers and zones otherwise. With ids 7 and 8 selected
// and 9 in extraUsers, kUsers gives no zones and the users 7, 8, 9; another range gives the zones
// 7, 8 and the user 9.
std::vector<int> CNoticeEdit::ChosenZones() {
    return receivers->range == CLCSelectRecvObject::kUsers ? std::vector<int>() : receivers->selectedIds;
}

std::vector<int> CNoticeEdit::ChosenUsers() {
    std::vector<int> users = receivers->extraUsers;
    if (receivers->range == CLCSelectRecvObject::kUsers)
        users.insert(users.begin(), receivers->selectedIds.begin(), receivers->selectedIds.end());
    return users;
}

// Only for classes do the student and parent switches, items 1 and 2, influence which zones are
// sent.
std::vector<int> CNoticeEdit::ReceiverZones(int kind) {
    if (kind != kRangeClasses)
        return ChosenZones();
    return ClassReceiverZones(ChosenZones(), Selected(roles, 1), Selected(roles, 2));
}

// Stores the choices that preset the next form. Leader roles, courses and SMS are left out, so
// they start afresh.
void CNoticeEdit::RememberChoices(vqJson* notice) {
    notice->setInt("teacher", Selected(roles, 0) ? 1 : 0);
    notice->setInt("student", Selected(roles, 1) ? 1 : 0);
    notice->setInt("parent", Selected(roles, 2) ? 1 : 0);
    notice->setInt("reply_mode", replyMode);
    notice->setInt("confirm_mode", confirmMode);
    const std::vector<int> zones = ChosenZones();
    // A notice to single users has no zones; returning here keeps the receivers remembered from an
    // earlier notice.
    if (zones.empty())
        return;
    notice->setInt("recv_range", receivers->range);
    // The old list is removed first, so that its zones do not stay beside the new ones.
    notice->remove("zonelist", true);
    notice->addIntVector("zonelist", &zones);
}

// Adds the body field, or shows an error and returns false, in which case Send gives up the
// request.
bool CNoticeEdit::AddBody(vqHttpParams* form) {
    vqJson body;
    for (size_t i = 0; i < topics.size(); ++i) {
        vqJson* topic = topics[i]->ToJson();
        // A topic that cannot be converted stops the sending, so that no notice goes out with a
        // part missing.
        if (!topic) {
            ShowError("@error_notice_tojsonerror");
            return false;
        }
        // An empty topic is skipped. It is not handed to the body, so it has to be deleted here.
        if (!topic->getNodeAt(0)) {
            delete topic;
            continue;
        }
        // Tells that the first entry of topiclist is the form's first topic. If that one is empty
        // and the second is filled, the list has one entry and no topic0.
        if (i == 0)
            body.setInt("topic0", 1);
        body.appendObjectToArray("topiclist", topic, true);
    }
    if (!body.getArray("topiclist")) {
        ShowError("@error_emptynotice");
        return false;
    }
    std::string text;
    body.toString(&text);
    form->add("body", text.c_str());
    return true;
}

// Builds the request from the current state of the form. The choices are saved before the body is
// checked, so they are remembered even if the notice proves empty. The result is false when no
// request is made or the body fails, else what SendForm returns.
bool CNoticeEdit::Send() {
    RequestBuilder* request = RequestBuilder::Create(kPostPath);
    if (!request)
        return false;
    vqHttpParams& form = request->params;
    form.addInt("tag_filter", RoleBits());
    // Mode 0 is expressed by leaving the field out, and the ack field below follows the same rule.
    if (replyMode != 0)
        form.addInt("tag_open", replyMode);
    if (confirmMode == 1)
        form.add("ack", LabelArray({"@labeltxt_notice_confirm"}).c_str());
    else if (confirmMode == 2)
        form.add("ack", LabelArray({"@labeltxt_notice_agree", "@labeltxt_notice_disagree"}).c_str());
    vqSettingsDocumentServices& app = GetSettingsDocumentServices();
    vqJson* settings = app.GetUserSettingsDocument();
    // Takes the choices when there is no settings document, so RememberChoices needs no special
    // case.
    vqJson scratch;
    RememberChoices(settings ? settings->getObject("notice", true) : &scratch);
    const int kind = receivers->range;
    if (!ChosenZones().empty()) {
        CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
        // Only the sent number is translated: 6 goes out as 100, and 4 without a usable school as
        // 15. ReceiverZones still gets the original kind, which it compares with the form's own
        // constants.
        const int sentKind = kind == kRangeAreas                                           ? kRangeWholeAreas
                             : kind == kRangeSchool && (!school || school->m_nZoneId == 0) ? kRangeNoSchool
                                                                                           : kind;
        form.addInt("recv_range", sentKind);
        form.addIntList("to", ReceiverZones(kind));
    }
    if (settings)
        app.SaveUserSettingsDocument();
    const std::vector<int> users = ChosenUsers();
    if (!users.empty())
        form.addIntList("touser", users);
    const std::vector<int> chosenCourses = SelectedValues(courses);
    // A control outside the list can still hold ticks from before, so selection alone is not
    // enough: both rows must be in the list.
    if (InList(courseToggle) && Selected(courseToggle, 0) && InList(courses) && !chosenCourses.empty())
        form.addIntList("course", chosenCourses);
    // A request left unsent goes with the frame's pool.
    if (!AddBody(&form))
        return false;
    if (smsOn && !smsText.empty())
        form.add("sms_text", smsText.c_str());
    request->SetTarget(this, httpresponse_selector(CNoticeEdit::OnSendReply));
    return request->SendForm();
}

// The waiting box goes first, whatever the result. After a failure the form stays open with its
// contents; after success the first tab is marked for reload, and the scene closes once the
// message is answered.
void CNoticeEdit::OnSendReply(int status, vqHttpResponse* response, void*) {
    GetDialogServices().HideWaitingBox();
    if (!CheckHttpResult(status, response, 0, this, nullptr, true, 0))
        return;
    NoticeListMarks::MarkForReload(NoticeListMarks::kFirstTab);
    GetDialogServices().ShowMessageBoxFor("@msg_noticesendsuccessed", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(CNoticeEdit::OnSentBoxClosed));
}

void CNoticeEdit::OnSentBoxClosed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

// A null node counts as absent, and a negative index means that the list does not hold the node.
bool CNoticeEdit::InList(CCNode* node) {
    return node && list->GetNodeIndex(node) >= 0;
}

void CNoticeEdit::Relayout() {
    SortNoticeRows(list);
}
