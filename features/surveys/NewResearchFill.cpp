/*
 * Shows a survey one question at a time for answering, for preview or for review of answers
 * already given. ShowQuestion rebuilds the whole list for the question at current out of clones of
 * the layout's rows, while taps and typed text are kept in answers, which outlives the rows. When
 * answering, the answers come from a cache file on the first entry and go back to it on exit,
 * until a submission has been accepted. In review they come from the server instead, and the
 * controls can't change them.
 */
#include "features/surveys/NewResearchFill.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchFiles.h"
#include "features/surveys/NewResearchGrowingText.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/NewResearchScreens.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCHeadLine.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kSubmitPath = "/questionnaire/base/submitanswerjson";
constexpr const char* kUserAnswerPath = "/questionnaire/base/getuseranswer";
constexpr int kOk = 1000;
constexpr int kPrevious = 1;
constexpr int kNext = 2;
constexpr ccColor3B kAttachmentTextColour{80, 80, 80};
constexpr ccColor3B kNoteColour{128, 128, 128};
constexpr ccColor3B kBlankBorderColour{227, 227, 227};
// The values index both prototypes and kPrototypeNames, so the names must keep this order: kOption
// is 3 and finds "Panel_47".
enum Prototype { kHeader, kText, kGap, kOption, kBlank };
const char* const kPrototypeNames[] = {"Panel_62", "Panel_36", "jiange", "Panel_47", "Panel_59"};

// Gives null for a missing parent, a missing child or a child of another type, so one test of the
// result covers these cases.
CLCText* TextIn(CLCBase* parent, const char* name) {
    return parent ? dynamic_cast<CLCText*>(parent->FindByName(name)) : nullptr;
}

void Tell(const std::string& text) {
    GetDialogServices().ShowMessageBox(text.c_str(), {{"@btntxt_ok", kOk}});
}

}  // namespace

CCScene* NewResearchFill::scene() {
    return SceneHolding(create());
}

// init can fail halfway, so each of these pointers may still be null here.
NewResearchFill::~NewResearchFill() {
    for (CLCBase* prototype : prototypes) {
        if (prototype)
            prototype->release();
    }
    if (blankEdit)
        blankEdit->release();
    if (viewer)
        viewer->release();
    if (survey)
        survey->release();
    delete cache;
}

bool NewResearchFill::init() {
    survey = static_cast<NewResearchInfo*>(GetGlobalParam("NewResearchInfo"));
    if (!survey)
        return false;
    // The survey comes from a global parameter that may be removed once the scene is made, so the
    // screen holds its own reference, given back in the destructor.
    survey->retain();
    // This pointer is kept and written after a successful submission, so the flag behind it must
    // outlive the screen. The status below is copied instead and its variable may go away.
    forceUpdate = static_cast<unsigned char*>(GetGlobalParam("ForceUpdate"));
    if (auto* status = static_cast<int*>(GetGlobalParam("NewResearchStatus")))
        mode = *status;
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (auto* left = CLCBase::AsControl(FindControl("left")))
        left->event.SetHandler(this, event_selector(NewResearchFill::OnLeftClicked), nullptr);
    cache = new vqJson();
    // The result is not checked: without a usable file the cache is just empty and answering
    // starts fresh.
    NewResearchFiles::Load(NewResearchFiles::PathOf(kAnswerFile), cache);
    return SetupControls();
}

bool NewResearchFill::SetupControls() {
    questionList = dynamic_cast<CLCListView*>(CLCBase::AsControl(FindControl("ListView_4")));
    navigation = CLCBase::AsControl(FindControl("Panel_42"));
    actionPanel = CLCBase::AsControl(FindControl("anniu"));
    if (!questionList || !questionList->listView || !navigation || !actionPanel) {
        CCLog("surveys: the answering layout lacks its panels");
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        // The sample rows leave the list before it is filled, since ShowQuestion removes its cells
        // each time. The screen keeps them for cloning and releases them at the end.
        prototypes[i] = CLCBase::TakeOut(questionList->FindByName(kPrototypeNames[i]));
        if (!prototypes[i]) {
            CCLog("surveys: the answering layout lacks %s", kPrototypeNames[i]);
            return false;
        }
    }
    for (const char* spare : {"Panel_49", "Panel_48"}) {
        if (CLCBase* node = questionList->FindByName(spare))
            node->removeFromParent();
    }
    // Slot i belongs to question i + 1, as current counts from 1. There is one slot more than
    // questions: three questions give four slots, of which 0 to 2 are used.
    answers.assign(survey->questions.size() + 1, NewResearchAnswerItem());
    if (mode == kReview) {
        if (CLCText* title = dynamic_cast<CLCText*>(CLCBase::AsControl(FindControl("text"))))
            title->SetText(GetRscString("@research_review_title", ""));
    }
    for (const char* name : {"shangyiti", "xiayiti"}) {
        // Both buttons share one handler and differ by the number carried in the user data
        // pointer: the name starting with 's' gets kPrevious, the other kNext.
        if (CLCBase* button = navigation->FindByName(name))
            button->event.SetHandler(
                this, event_selector(NewResearchFill::OnNavigateClicked),
                reinterpret_cast<void*>(static_cast<intptr_t>(name[0] == 's' ? kPrevious : kNext)));
    }
    if (CLCBase* button = actionPanel->FindByName("button"))
        button->event.SetHandler(this, event_selector(NewResearchFill::OnActionClicked), nullptr);
    return true;
}

void NewResearchFill::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Coming back from a scene above, such as the question editor opened in preview, just rebuilds
    // the question, so changes made there show. Cached or server answers are fetched on the first
    // entry only and don't replace what is held by then.
    if (!first) {
        ShowQuestion();
        return;
    }
    if (mode == kReview) {
        // Nothing is shown yet; ShowQuestion follows when the reply arrives, or at once if the
        // request can't be made.
        RequestUserAnswer();
        return;
    }
    if (mode == kAnswering)
        RestoreCachedAnswers();
    ShowQuestion();
}

void NewResearchFill::onExit() {
    // Answers survive whatever road leaves the screen: a logout or the program ending as well.
    if (mode == kAnswering && !submitted) {
        // The edit may hold text not yet stored, so it is taken before saving. After an accepted
        // submission this block must not run, as it would put back the cache entry that
        // OnSubmitReply removed.
        TakeTypedText();
        SaveCachedAnswers();
    }
    CEasyScene::onExit();
}

// current counts from 1: with three questions 1 to 3 are valid, and 3 gives index 2. An empty
// survey gives null. The survey keeps ownership of the question.
NewResearchProblemInfo* NewResearchFill::CurrentQuestion() const {
    if (current < 1 || current > static_cast<int>(survey->questions.size()))
        return nullptr;
    return survey->questions[current - 1].get();
}

// Rebuilds the list from nothing. It drops the edit without reading it, so a caller that may have
// unsaved typing calls TakeTypedText first.
void NewResearchFill::ShowQuestion() {
    if (blankEdit) {
        blankEdit->release();
        blankEdit = nullptr;
    }
    if (viewer) {
        viewer->release();
        viewer = nullptr;
    }
    // These are plain pointers to boxes inside the rows, so they are forgotten before the rows are
    // removed.
    boxes.clear();
    questionList->listView->RemoveAllCells();
    nextOrder = 0;
    NewResearchProblemInfo* question = CurrentQuestion();
    if (!question) {
        GetDialogServices().CloseCurrentPopup();
        Tell(GetMsgString("@msg_rsh_emptyquest", ""));
        return;
    }
    AddHeader(question);
    AddText(question);
    AddAttachment(question);
    AddRow(CLCBase::Clone(prototypes[kGap]));
    if (question->IsFillIn())
        AddBlank();
    else
        AddOptions(question);
    questionList->listView->Reload();
    questionList->listView->ScrollToBeginning(false);
    UpdateNavigation();
}

// Takes null and does nothing, so callers can hand over the result of a clone unchecked. Rows
// appear in the order of the calls, as each one gets the next order number, starting with 1.
void NewResearchFill::AddRow(CLCBase* row) {
    if (!row)
        return;
    row->setVisible(true);
    row->setPosition(CCPointZero);
    row->SetLayoutOrder(++nextOrder, 0, 0);
    row->Build();
    questionList->listView->AddNode(row);
}

void NewResearchFill::AddHeader(NewResearchProblemInfo* question) {
    CLCBase* row = CLCBase::Clone(prototypes[kHeader]);
    if (!row)
        return;
    CLCText* number = TextIn(row, "Label_63");
    if (number) {
        std::string text;
        FormatRscString(&text, "%d .", question->number);
        number->SetText(text.c_str());
    }
    const char* kinds[] = {"@research_fill_type_single", "@research_fill_type_multi",
                           "@research_fill_type_blank"};
    // Types 1 to 3 pick the label at type - 1, so 2 gives the multiple-choice text. Another type
    // gets an empty label, not a read outside the array.
    if (CLCText* kind = TextIn(row, "tixing"))
        kind->SetText(question->type >= 1 && question->type <= 3 ? GetRscString(kinds[question->type - 1], "")
                                                                 : "");
    if (CLCBase* mark = row->FindByName("biaoji"))
        mark->setVisible(question->required);
    AddRow(row);
}

void NewResearchFill::AddText(NewResearchProblemInfo* question) {
    CLCBase* row = CLCBase::Clone(prototypes[kText]);
    SetGrowingText(row, TextIn(row, "timu"), question->describe);
    AddRow(row);
}

void NewResearchFill::AddAttachment(NewResearchProblemInfo* question) {
    if (question->attachment.empty())
        return;
    vqJson content;
    // An attachment that doesn't parse is left out, and the question is shown without it.
    if (!content.parse(question->attachment.c_str()))
        return;
    const std::vector<vqJsonNode*>* items = content.getArray("list");
    CLCText* font = TextIn(prototypes[kText], "timu");
    // Attachments take the size of the question text, or 40 if that label is missing, and their
    // left edge from the option box, so they line up with the options below.
    const float fontSize = font ? font->fontSize : 40;
    CLCBase* box = prototypes[kOption]->FindByName("CheckBox_48");
    const float left = box ? box->getPositionX() : 0;
    // The scope spans the whole loop, so each control made from the attachment's JSON is created
    // as outside content.
    CLCContentOriginScope outside(vqContentOrigin::Outside);
    for (size_t i = 0; items && i < items->size(); ++i) {
        vqJson* item = (*items)[i]->getObject();
        if (!item)
            continue;
        if (CLCBase* control = CLCBase::CreateFromJson(item, 0)) {
            StyleAttachment(control, fontSize);
            control->lrBorderGap = left;
            AddRow(control);
        }
        // The note is read whether or not a control could be made, so an item that yields none
        // still shows its note.
        const char* note = item->getString("note", "");
        if (*note) {
            CLCText* text = CLCText::create();
            text->InitText(note, fontSize, 0, kNoteColour, questionList->getContentSize().width);
            AddRow(text);
        }
    }
}

void NewResearchFill::StyleAttachment(CLCBase* control, float fontSize) {
    if (control->UsesImageViewer()) {
        // One viewer is made when the first control needs it and is shared by the question's other
        // attachments. It is retained to last beyond this call; ShowQuestion or the destructor
        // releases it.
        if (!viewer) {
            viewer = vqImageViewerTool::create();
            viewer->retain();
        }
        control->SetImageViewer(viewer);
    }
    if (auto* edit = dynamic_cast<CLCEdit*>(control)) {
        // An attachment may itself be an edit; it is part of the question here, so typing into it
        // is switched off.
        edit->inputEnabled = false;
        edit->fontSize = fontSize;
        edit->SetTextColor(kAttachmentTextColour);
    } else if (auto* headline = dynamic_cast<CLCHeadLine*>(control)) {
        headline->fontSize = fontSize;
    }
}

void NewResearchFill::AddBlank() {
    CLCBase* row = CLCBase::Clone(prototypes[kBlank]);
    auto* edit = row ? dynamic_cast<CLCEdit*>(row->FindByName("TextField_60")) : nullptr;
    if (edit) {
        edit->SetHint("");
        edit->SetPlainText(answers[current - 1].blank);
        edit->inputEnabled = mode != kReview;
        edit->frameBorderColor = kBlankBorderColour;
        // The handler is set after the stored text has been put in, so filling the edit doesn't
        // count as typing.
        edit->event.SetHandler(this, event_selector(NewResearchFill::OnBlankEditEvent), nullptr);
        // The extra reference keeps the edit readable for TakeTypedText even once its row is gone
        // from the list.
        edit->retain();
        blankEdit = edit;
        // The edit remembers its own question, so its text goes to the right slot even if current
        // has moved on.
        blankIndex = current - 1;
    }
    AddRow(row);
}

void NewResearchFill::AddOptions(NewResearchProblemInfo* question) {
    const std::vector<int>& chosen = answers[current - 1].choice;
    for (size_t i = 0; i < question->options.size(); ++i) {
        CLCBase* row = CLCBase::Clone(prototypes[kOption]);
        auto* box = row ? dynamic_cast<CLCCheckButton*>(row->FindByName("CheckBox_48")) : nullptr;
        // A row without its box is still shown, but it can't be chosen and is not in boxes.
        if (!box) {
            AddRow(row);
            continue;
        }
        // The ticks are set by code: here from the stored answer, later by OnOptionClicked. In
        // review no handler is set, so the boxes keep showing the given answer.
        box->manualCheck = true;
        box->SetChecked(std::find(chosen.begin(), chosen.end(), static_cast<int>(i)) != chosen.end());
        if (mode != kReview)
            box->event.SetHandler(this, event_selector(NewResearchFill::OnOptionClicked),
                                  reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        // Option 0 is A and 25 is Z; 26 would start again at A.
        const std::string letter(1, static_cast<char>('A' + i % 26));
        if (CLCText* label = TextIn(row, "Label_50"))
            label->SetText(letter.c_str());
        SetGrowingText(row, TextIn(row, "Label_51"), question->options[i]->text, box,
                       box->FindByName("Image_49"));
        boxes.push_back(box);
        AddRow(row);
    }
}

void NewResearchFill::UpdateNavigation() {
    const int count = static_cast<int>(survey->questions.size());
    // The selected state marks a button that leads nowhere: "previous" on the first question,
    // "next" on the last, and both when there is just one. The buttons keep their handler, which
    // leaves current as it is in these cases.
    if (auto* previous = dynamic_cast<CLCButton*>(navigation->FindByName("shangyiti")))
        previous->SetSelected(current <= 1);
    if (auto* next = dynamic_cast<CLCButton*>(navigation->FindByName("xiayiti")))
        next->SetSelected(current >= count);
    const char* actions[] = {"@research_button_fill", "@research_button_preview", "@research_button_fill",
                             "@research_button_filled"};
    if (auto* button = dynamic_cast<CLCButton*>(actionPanel->FindByName("button"))) {
        // The mode is the index into actions; a value outside the range from kPreview to kReview
        // uses entry 0.
        button->SetText(actions[mode >= kPreview && mode <= kReview ? mode : 0]);
        button->SetSelected(mode == kReview);
    }
    if (CLCText* position = TextIn(actionPanel, "Label")) {
        std::string text;
        FormatRscString(&text, "@research_fill_count", current, count);
        position->SetText(text.c_str());
    }
}

void NewResearchFill::TakeTypedText() {
    // Uses blankIndex and not current, as the edit may belong to a question already left. In
    // review the text came from the server and is not taken back.
    if (blankEdit && mode != kReview && blankIndex < survey->questions.size())
        answers[blankIndex].blank = blankEdit->GetText();
}

bool NewResearchFill::OnBlankEditEvent(int id, void*, void*, void*) {
    // Storing on each change as well as on leaving the edit keeps answers up to date without
    // waiting for navigation.
    if (id == CLCEdit::kEventBlur || id == CLCEdit::kEventChanged)
        TakeTypedText();
    return false;
}

bool NewResearchFill::OnOptionClicked(int id, void* p1, void*, void* userData) {
    NewResearchProblemInfo* question = CurrentQuestion();
    auto* box = static_cast<CLCCheckButton*>(p1);
    if (id != vqEvents::kClicked || !question || !box)
        return false;
    const int option = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    std::vector<int>& choice = answers[current - 1].choice;
    // From here on box->checked is the new state, so the test below means that the user has just
    // unticked the option.
    box->SetChecked(!box->checked);
    if (!box->checked) {
        // Unticking works for single choice too and can leave the question with no answer;
        // CheckAnswers then refuses it if it is required.
        choice.erase(std::remove(choice.begin(), choice.end(), option), choice.end());
        return true;
    }
    // A single choice replaces the stored answer and unticks the other boxes. A multiple choice
    // keeps the order of ticking: C and then A gives 2, 0. The search before adding keeps an
    // option from being stored twice.
    if (question->type == NewResearchProblemInfo::kSingleChoice) {
        choice.assign(1, option);
        for (CLCCheckButton* other : boxes) {
            if (other != box)
                other->SetChecked(false);
        }
    } else if (std::find(choice.begin(), choice.end(), option) == choice.end()) {
        choice.push_back(option);
    }
    return true;
}

bool NewResearchFill::OnNavigateClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const int count = static_cast<int>(survey->questions.size());
    // Must come before ShowQuestion, which drops the edit. At either end current stays put and the
    // same question is built again.
    TakeTypedText();
    if (reinterpret_cast<intptr_t>(userData) == kPrevious && current > 1)
        --current;
    else if (reinterpret_cast<intptr_t>(userData) == kNext && current < count)
        ++current;
    ShowQuestion();
    return true;
}

bool NewResearchFill::OnActionClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    if (mode == kAnswering) {
        Submit();
    } else if (mode == kPreview && CurrentQuestion()) {
        // previewTag is a local variable, so the three parameters are set just for the creation of
        // the editor and removed before it is pushed. The editor gets the survey's own question
        // object, not a copy.
        int previewTag = 1;
        SetGlobalParam("NewResearchInfo", survey);
        SetGlobalParam("NewResearchProblemInfo", CurrentQuestion());
        SetGlobalParam("NewResearchPreviewTag", &previewTag);
        CCScene* editor =
            NewResearchScreens::QuestionEditor() ? NewResearchScreens::QuestionEditor()() : nullptr;
        RemoveGlobalParam("NewResearchInfo");
        RemoveGlobalParam("NewResearchProblemInfo");
        RemoveGlobalParam("NewResearchPreviewTag");
        vqAppEntryFactories::PushOrTell(editor, GetRscString("@research_app_name", ""));
    }
    return true;
}

void NewResearchFill::RestoreCachedAnswers() {
    NewResearchAnswers::Restore(cache, *survey, &answers);
}

// The cache holds entries by survey id, so the whole of it is written back, not just the entry for
// this survey.
void NewResearchFill::SaveCachedAnswers() {
    NewResearchAnswers::Store(cache, *survey, answers, vqApp::GetDeviceName());
    NewResearchFiles::Save(NewResearchFiles::PathOf(kAnswerFile), *cache);
}

void NewResearchFill::RequestUserAnswer() {
    CVQHttpClient* client = vqApp::GetApiClient();
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    // Without a client or a logged-in user the question is still shown, just without answers.
    if (!client || !user)
        return ShowQuestion();
    vqHttpParams params;
    params.add("questid", survey->questid.c_str());
    params.addInt("userid", user->m_nUserID);
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    // If the request doesn't start, no reply will come, so the box is hidden and the question
    // shown here.
    if (!client->PostForm(kUserAnswerPath, this, httpresponse_selector(NewResearchFill::OnUserAnswerReply),
                          nullptr, true, &params)) {
        GetDialogServices().HideWaitingBox();
        ShowQuestion();
    }
}

void NewResearchFill::OnUserAnswerReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObjectPath("data", "answers", false) : nullptr;
    const std::vector<vqJsonNode*>* given = data ? data->getArray("answer") : nullptr;
    // Answers are matched to questions by position, up to the shorter list: three answers for five
    // questions fill the first three and leave the other two empty. A failed reply fills none, and
    // the question is shown all the same.
    for (size_t i = 0; given && i < given->size() && i < survey->questions.size(); ++i)
        NewResearchAnswers::Take(*survey->questions[i], (*given)[i]->getObject(), &answers[i]);
    ShowQuestion();
}

// Stops at the first question that fails, names it by its number and answers false. Questions that
// aren't required are passed over, even if their text is shorter than the minimum.
bool NewResearchFill::CheckAnswers() {
    for (size_t i = 0; i < survey->questions.size(); ++i) {
        const NewResearchProblemInfo& question = *survey->questions[i];
        if (!question.required || question.type < 1 || question.type > 3)
            continue;
        std::string message;
        const NewResearchAnswerItem& answer = answers[i];
        if (question.IsFillIn() ? answer.blank.empty() : answer.choice.empty()) {
            // An empty answer gets this message and a short one the next: with a minimum of 10, no
            // text lands here and 4 characters land below. The length is counted in characters,
            // not bytes.
            FormatMsgString(&message, "@research_submit_error", question.number);
        } else if (question.IsFillIn() && vq_utf8_char_count(answer.blank.c_str()) < question.minimum) {
            FormatMsgString(&message, "@research_submit_blank_error", question.number, question.minimum);
        } else {
            continue;
        }
        Tell(message);
        return false;
    }
    return true;
}

void NewResearchFill::Submit() {
    // The text still in the edit has to be taken first, else the check and the request would use
    // the older answer.
    TakeTypedText();
    if (!CheckAnswers())
        return;
    vqJson body;
    NewResearchAnswers::WriteSubmit(&body, *survey, answers, vqApp::GetDeviceName());
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    // A false result means that OnSubmitReply won't run, so the waiting box is taken down here.
    if (!client->Request(kSubmitPath, this, httpresponse_selector(NewResearchFill::OnSubmitReply), nullptr,
                         &body))
        GetDialogServices().HideWaitingBox();
}

void NewResearchFill::OnSubmitReply(int status, vqHttpResponse* response, void*) {
    // On failure submitted stays false, so the answers remain on screen and are still cached on
    // exit.
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    // Set before the screen is left, so that onExit doesn't store the answers again. The cache
    // entry is removed and the file written at once, without waiting for the success box to be
    // closed.
    submitted = true;
    NewResearchAnswers::Remove(cache, survey->questid);
    NewResearchFiles::Save(NewResearchFiles::PathOf(kAnswerFile), *cache);
    if (forceUpdate)
        *forceUpdate = 1;
    GetDialogServices().ShowMessageBoxFor("@msg_rsh_submitsuccessed", {{"@btntxt_ok", kOk}}, this,
                                          msgbox_selector(NewResearchFill::OnSubmitSuccessClosed));
}

void NewResearchFill::OnSubmitSuccessClosed(int, int, void*, void*) {
    // This screen and the survey screen below it.
    CCDirector::sharedDirector()->popToSceneStackLevel(-2);
}

// Nothing is saved here, as onExit does it when the scene is popped; the left button and the back
// key both end up here.
void NewResearchFill::Leave() {
    CCDirector::sharedDirector()->popScene();
}

bool NewResearchFill::OnLeftClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        Leave();
    return true;
}

void NewResearchFill::keyBackClicked() {
    Leave();
}
