/*
 * Builds the form for a new question, uploads its files and posts it to the chosen recipients one
 * at a time. A tap on the send button checks the form, copies the ticked recipients into the
 * recipients object and gives the upload a callback to Submit. Submit posts to one target, and
 * OnAddReply marks that target and calls Submit again. The recipients object carries the progress
 * between these rounds, while the sending flag blocks a second tap during a request. When no
 * target is left, a success box appears, and its answer sets the flag of the calling list and
 * closes the screen.
 */
#include "features/homework/wrongbook/older/CWrongNew.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Layout.h"
#include "features/homework/wrongbook/older/vqOlderWrongRequests.h"
#include "features/homework/wrongbook/older/vqWrongChoices.h"
#include "features/homework/wrongbook/older/vqWrongSession.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqActiveEditor.h"
#include "ui/common/vqSessionUserServices.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kTextColour{40, 40, 40};
// The bit of value 8 is masked out: a stage mask of 15 becomes 7 before the courses are looked up.
constexpr int kStageBits = 1 | 2 | 4 | 16;

// The value of the switch's selected item, 0 when none is selected.
int SelectedValue(CLCSwitchs* choices) {
    // An index of -1 stands for a missing switch, so the range test also covers null.
    const int index = choices ? choices->GetSelectedIndex() : -1;
    return index >= 0 && index < choices->GetItemCount() ? choices->GetItemValue(index) : 0;
}

// The saved number is a position in the list, which may have become shorter since. A saved 5 with
// four items falls back to 0, as do missing settings.
int SavedIndex(vqJson* saved, const char* key, int count) {
    const int index = saved ? saved->getInt(key, 0) : 0;
    return index >= 0 && index < count ? index : 0;
}

}  // namespace

// The reference from new is dropped when init fails and passed to the autorelease pool otherwise,
// so a caller that keeps the screen must retain it or add it to a parent.
CWrongNew* CWrongNew::create() {
    auto* screen = new CWrongNew();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool CWrongNew::init() {
    if (!InitForm(GetRscString("@wrong_new_title", "")))
        return false;
    // Only the pointer is kept. The bool must outlive this screen, because OnSuccessAnswer writes
    // through it.
    forceUpdate = static_cast<bool*>(GetGlobalParam("ForceUpdate"));
    return forceUpdate != nullptr;
}

// Null without a settings document, so the saved indices are read and written only after a test.
vqJson* CWrongNew::SavedChoices() {
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    return settings ? settings->getObject("wrong", true) : nullptr;
}

void CWrongNew::BuildForm() {
    const float width = form->getViewSize().width;
    vqJson* saved = SavedChoices();
    AddNotice(width);
    AddRecipients(width, saved);
    AddQuestionControls(width);
    std::vector<std::pair<std::string, int>> items;
    for (const vqWrongChoices::Choice& choice : vqWrongChoices::Courses(
             GetSessionUserServices().GetSchoolStageMask() & kStageBits, "@subject_other"))
        items.push_back({choice.text, choice.value});
    // The choice is restored by index, the same number Submit stores, not by the course's value.
    subjectSwitch =
        AddChoices("@wrong_new_subject", items, SavedIndex(saved, "subject", items.size()), width);
    items.clear();
    for (const vqWrongChoices::Choice& choice : vqWrongChoices::Reasons())
        items.push_back({choice.text, choice.value});
    typeSwitch = AddChoices("@wrong_new_type", items, SavedIndex(saved, "type", items.size()), width);
    items.clear();
    for (const vqWrongChoices::Choice& choice : vqWrongChoices::States())
        items.push_back({choice.text, choice.value});
    // The status is not remembered between questions and starts at the first item.
    statusSwitch = AddChoices("@wrong_new_status", items, 0, width);
    form->ScrollToBeginning(false);
}

void CWrongNew::AddNotice(float width) {
    CLCText* notice = CLCText::create();
    notice->InitText("", FontSize(), 0, kTextColour, width);
    notice->multiLine = true;
    SetCaption(notice, "@wrong_new_submitnotetitle");
    notice->SetText(GetRscString("@wrong_new_submitnote", ""));
    notice->SetLayoutWidth(width);
    notice->Build();
    form->AddNode(notice);
}

void CWrongNew::AddRecipients(float width, vqJson* saved) {
    recipients = vqWrongRecipients::Build(vqWrongViewer::Current(), vqWrongSession::Classes(),
                                          vqWrongSession::Children(), saved);
    // Without a list recipientsSwitch stays null, so other code must ask HasList before it touches
    // the switch.
    if (!recipients.HasList())
        return;
    recipientsSwitch = CLCSwitchs::create();
    recipientsSwitch->InitSwitchs(false, width);
    SetCaption(recipientsSwitch, "@wrong_new_to", recipients.List().size() > 2);
    // Items are added in the order of List(), so item i stands for recipient i. OnSendButton
    // copies the selection back by that index.
    for (const vqWrongRecipients::Recipient& recipient : recipients.List()) {
        // A name with a leading '@' is a key into the text table; other names are shown as they
        // are.
        const bool key = !recipient.name.empty() && recipient.name[0] == '@';
        const std::string text = key ? GetRscString(recipient.name.c_str(), "") : recipient.name;
        recipientsSwitch->AddItem(text.c_str(), recipient.selected, recipient.id);
    }
    recipientsSwitch->Build();
    form->AddNode(recipientsSwitch);
}

void CWrongNew::AddQuestionControls(float width) {
    mainControl = Editable<CLCVoiceImage>("@wrong_new_content", width);
    mainControl->Build();
    form->AddNode(mainControl);
    imageList = Editable<CLCImageList>("@wrong_new_imagelist", width);
    imageList->Build();
    form->AddNode(imageList);
    noteEdit = Editable<CLCEdit>("@wrong_new_note", width, false);
    noteEdit->height = 3 * FontSize();
    noteEdit->minHeight = noteEdit->height;
    noteEdit->Build();
    form->AddNode(noteEdit);
}

// Each item pairs its text with the value that is sent. The parameter selected is an index into
// items, not one of those values.
CLCSwitchs* CWrongNew::AddChoices(const char* caption, const std::vector<std::pair<std::string, int>>& items,
                                  int selected, float width) {
    CLCSwitchs* choices = CLCSwitchs::create();
    choices->InitSwitchs(true, width);
    SetCaption(choices, caption);
    for (size_t i = 0; i < items.size(); ++i)
        choices->AddItem(items[i].first.c_str(), static_cast<int>(i) == selected, items[i].second);
    choices->Build();
    form->AddNode(choices);
    return choices;
}

void CWrongNew::OnSendButton(CCObject*, int event) {
    // The tap counts when the finger lifts, and it is dropped while an add request is still
    // unanswered.
    if (event != ui::TOUCH_EVENT_ENDED || sending)
        return;
    vqDetachActiveEditor();
    vqDialogServices& dialogs = GetDialogServices();
    if (mainControl->IsEmpty()) {
        dialogs.ShowMsgBox("@wrong_edit_emptymain", nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
        return;
    }
    if (recipients.HasList()) {
        // Submit works from the recipients object and not from the switch, so the ticks must be
        // copied before the upload starts.
        for (int i = 0; i < recipientsSwitch->GetItemCount(); ++i)
            recipients.SetSelected(i, recipientsSwitch->GetItem(i)->selected);
        if (!recipients.AnySelected()) {
            dialogs.ShowMsgBox("@wrong_edit_emptyto", nullptr, kMsgBoxExclamationIcon, nullptr, nullptr);
            return;
        }
    }
    UploadThen({mainControl, imageList}, [this] { Submit(); });
}

// The picture and the image list must both save or no text is made. The note is left out when
// empty.
bool CWrongNew::MakeContent(std::string* text) {
    vqJson content;
    if (!mainControl->SaveToJsonForUpload(&content, "main") ||
        !imageList->SaveToJsonForUpload(&content, "imagelist"))
        return false;
    const char* note = noteEdit->GetText();
    if (note && *note)
        content.setString("note", note);
    return content.toString(text);
}

// Runs once for each recipient and once more to finish. With three recipients, three calls post
// the question and the fourth finds no target, saves the settings and returns false.
bool CWrongNew::Submit() {
    vqJson* saved = SavedChoices();
    recipients.Remember(saved);
    const std::optional<vqWrongRecipients::Target> target = recipients.Next();
    if (!target) {
        // The choices are put into the document on each round, but it is saved here, after the
        // last recipient.
        GetSettingsDocumentServices().SaveUserSettingsDocument();
        return false;
    }
    if (saved) {
        // A switch with nothing selected gives -1, which is stored as 0.
        saved->setInt("subject", std::max(0, subjectSwitch->GetSelectedIndex()));
        saved->setInt("type", std::max(0, typeSwitch->GetSelectedIndex()));
    }
    std::string content;
    if (!MakeContent(&content))
        return false;
    const vqOlderWrongRequests::NewQuestion question{SelectedValue(subjectSwitch),
                                                     SelectedValue(typeSwitch),
                                                     SelectedValue(statusSwitch),
                                                     target->userId,
                                                     target->classId,
                                                     content};
    if (!vqOlderWrongRequests::AddQuestion(question, vqWrongViewer::Current().userId, this,
                                           httpresponse_selector(CWrongNew::OnAddReply), nullptr))
        return false;
    // Set only once the request was made, so a failed attempt leaves the send button usable.
    sending = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
    return true;
}

void CWrongNew::OnAddReply(int status, vqHttpResponse* response, void*) {
    // Cleared before the reply is checked, so the user can send again after a refusal.
    sending = false;
    GetDialogServices().HideWaitingBox();
    // A refused add stops here; the recipients that got the question are not sent it again.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // Must come before Submit, which asks for the next target and would otherwise get the same one
    // again.
    recipients.MarkSent();
    if (Submit())
        return;
    GetDialogServices().ShowMessageBoxFor("@wrong_new_successed", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(CWrongNew::OnSuccessAnswer));
}

// The flag is written before the layer is popped, since the pop may release this screen.
void CWrongNew::OnSuccessAnswer(int, int, void*, void*) {
    *forceUpdate = true;
    vqPopLayer(this);
}
