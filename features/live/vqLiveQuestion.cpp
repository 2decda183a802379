/*
 * Runs one classroom question at a time, from the chat record that opens it to the answer sent
 * back through the chat. onPractise() stores the question's id and acknowledges it; once that is
 * sent, the details are requested over HTTP and their reply builds the pop-up. m_nQuestionId ties
 * the steps together: 0 means no question, which makes late replies, retries and answers do
 * nothing. Taps change m_chosen and redraw the options, and a successful send or a closing record
 * ends the question.
 */
#include "features/live/vqLiveQuestion.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "engine/core/CCSprite.h"
#include "features/live/vqLiveJsonReads.h"
#include "features/live/vqLiveVisitFlags.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CStdButtonNode.h"
#include "ui/widgets/controls/vqItemFaces.h"
#include "ui/widgets/popups/CBottomListView.h"

#include <algorithm>
#include <ctime>
#include <utility>

using namespace cocos2d;

namespace vqLiveVideoV2 {
namespace {

// Put in front of the JSON text of both messages sent to the chat, the acknowledgement and the
// answer.
constexpr const char kExtensionPrefix[] = "<zo_chat_ext>";
constexpr int kPopupTouchPriority = -203;
constexpr int kButtonWidth = 300;
constexpr float kNoteSeconds = 2;
constexpr ccColor3B kLetterColour{33, 33, 33};
constexpr ccColor3B kChosenLetterColour{255, 255, 255};
constexpr ccColor3B kNoteBackground{211, 211, 211};

int64_t Now() {
    return static_cast<int64_t>(std::time(nullptr));
}

// The id itself is carried in the pointer, so nothing is allocated or freed; the result may only
// be compared, never dereferenced.
void* AsUserData(int32_t id) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(id));
}

bool Chosen(const std::vector<int32_t>& chosen, int32_t n) {
    return std::find(chosen.begin(), chosen.end(), n) != chosen.end();
}

// Options are numbered from 1: for n = 3 the letter is 'A' + 3 - 1 = 'C'. For true or false, 1
// takes the "dui" picture and any other number the "cuo" one.
CCNode* OptionFace(int kind, int32_t n, bool chosen) {
    if (kind == kQuestionTrueFalse) {
        const char* picture = n == 1 ? (chosen ? "ui/NewLiveV2/dui2.png" : "ui/NewLiveV2/dui1.png")
                                     : (chosen ? "ui/NewLiveV2/cuo2.png" : "ui/NewLiveV2/cuo1.png");
        return CCSprite::create(picture);
    }
    const std::string letter(1, static_cast<char>('A' + n - 1));
    return MakeImageTextNode(chosen ? kChosenLetterColour : kLetterColour,
                             chosen ? "ui/NewLiveV2/select02.png" : "ui/NewLiveV2/select01.png",
                             letter.c_str(), 0);
}

}  // namespace

// Only multiple choice gathers options, in the order they were tapped: from {1, 3} a tap on 2
// gives {1, 3, 2} and a tap on 3 gives {1}. For the other kinds a tap replaces the choice, and
// tapping the chosen option again keeps it.
std::vector<int32_t> ChooseLiveOption(int kind, std::vector<int32_t> chosen, int32_t n) {
    if (kind != kQuestionMultiple)
        return {n};
    const auto found = std::find(chosen.begin(), chosen.end(), n);
    if (found != chosen.end())
        chosen.erase(found);
    else
        chosen.push_back(n);
    return chosen;
}

// Builds the answer as JSON text. Giving up sends neither "Blank" nor "Choice", even if something
// was typed or chosen; otherwise exactly one of them is present, depending on the kind.
std::string LiveAnswerRecord(int32_t questionId, int64_t now, int32_t userId, bool giveUp, int kind,
                             const std::vector<int32_t>& chosen, const std::string& blank) {
    vqJson record;
    record.setString("Type", "result");
    record.setInt("ID", questionId);
    record.setInt64("TimeSend", now);
    record.setInt("UserID", userId);
    record.setBool("Giveup", giveUp);
    if (!giveUp && kind == kQuestionFillIn)
        record.setStdString("Blank", blank);
    else if (!giveUp)
        SetLiveIntArray(&record, "Choice", chosen);
    std::string text;
    record.toString(&text);
    return text;
}

vqLiveQuestion::vqLiveQuestion(Hooks hooks) : m_hooks(std::move(hooks)) {}

vqLiveQuestion* vqLiveQuestion::create(Hooks hooks) {
    auto* question = new vqLiveQuestion(std::move(hooks));
    question->autorelease();
    return question;
}

vqLiveQuestion::~vqLiveQuestion() {
    close();
}

void vqLiveQuestion::close() {
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    removePopup();
}

// Handles both the start and the end of a question: "Working" equal to 1 opens it, and any other
// value, or none, ends the current one.
void vqLiveQuestion::onPractise(vqJson& record) {
    // A retry still waiting for the previous question is cancelled first, as it would otherwise
    // fire for the new id.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(vqLiveQuestion::retryAcknowledge), this);
    if (record.getInt("Working", 0) != 1) {
        end();
        return;
    }
    // The old pop-up and choices go before the new id is stored, so an answer to the previous
    // question cannot be sent under it.
    removePopup();
    m_chosen.clear();
    m_nQuestionId = record.getInt("ID", 0);
    acknowledge();
}

// The acknowledgement goes out only while the chat is in the room; until then it is tried every second.
bool vqLiveQuestion::acknowledge() {
    vqJson ack;
    ack.setString("Type", "practise");
    ack.setInt("ID", m_nQuestionId);
    ack.setInt("UserID", LiveLoginUserId());
    ack.setInt64("TimeSend", Now());
    std::string text;
    ack.toString(&text);
    // The send is not tried outside the room, and a failed send leads to the same retry. The
    // details are requested only after the acknowledgement has gone out.
    if (m_hooks.inRoom() && m_hooks.send(kExtensionPrefix + text)) {
        requestInfo();
        return true;
    }
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(vqLiveQuestion::retryAcknowledge), this, kRetrySeconds, 0, 0, false);
    return false;
}

void vqLiveQuestion::retryAcknowledge(float) {
    // The question may have ended while the timer was waiting.
    if (m_nQuestionId != 0)
        acknowledge();
}

void vqLiveQuestion::requestInfo() {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    // The id goes into the address and also along with the request, so that onInfoReply() can tell
    // which question a reply belongs to.
    const std::string url = kInfoPath + std::to_string(m_nQuestionId);
    if (client)
        client->PostForm(url.c_str(), this, httpresponse_selector(vqLiveQuestion::onInfoReply),
                         AsUserData(m_nQuestionId));
}

// Only the reply for the question still asked builds the pop-up: a late one for an ended or replaced
// question shows nothing.
void vqLiveQuestion::onInfoReply(int status, vqHttpResponse* response, void* userData) {
    // If question 7 has been replaced by 9, a reply carrying 7 fails the comparison and is
    // dropped.
    if (m_nQuestionId == 0 || userData != AsUserData(m_nQuestionId) || status != 200 || !response)
        return;
    vqLiveQuestionInfo info;
    if (!ReadLiveQuestionInfo(response->body, &info))
        return;
    m_nKind = info.kind;
    m_nChoices = info.choices;
    showPopup();
}

// Returns false for text that does not parse, a non-zero result or missing data, and writes to
// `info` only once these checks have passed.
bool ReadLiveQuestionInfo(const std::string& body, vqLiveQuestionInfo* info) {
    vqJson reply;
    if (!reply.parse(body.c_str()))
        return false;
    // The status is read from "result" when that node exists, otherwise from "code"; with neither
    // it is -1, which counts as a failure.
    const int result =
        reply.findNode("result", false) ? reply.getInt("result", -1) : reply.getInt("code", -1);
    const std::vector<vqJson*> data = LiveObjects(&reply, "data");
    if (result != 0 || data.empty())
        return false;
    info->kind = data[0]->getInt("main_id", kQuestionSingle);
    // A kind outside the known range is shown as single choice, so the pop-up always has a form to
    // build.
    if (info->kind < kQuestionTrueFalse || info->kind > kQuestionFillIn)
        info->kind = kQuestionSingle;
    // The count is forced into the allowed range, as it decides how many buttons buildOptions()
    // makes.
    info->choices = std::clamp(data[0]->getInt("choice_num", vqLiveQuestion::kMinChoices),
                               vqLiveQuestion::kMinChoices, vqLiveQuestion::kMaxChoices);
    return true;
}

// Setting the id to 0 is what disarms a pending retry or details reply; neither request is
// cancelled here.
void vqLiveQuestion::end() {
    m_nQuestionId = 0;
    m_chosen.clear();
    removePopup();
}

void vqLiveQuestion::showPopup() {
    // Also clears m_pOptions and m_pEdit, so that after the build only the one for this kind is
    // set. choose() and answer() rely on this.
    removePopup();
    CBottomListView* popup = CBottomListView::create();
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    popup->width = width;
    if (m_nKind == kQuestionFillIn) {
        m_pEdit = CLCEdit::create();
        // Held separately from the pop-up because answer() reads the text from it; removePopup()
        // gives the reference back.
        m_pEdit->retain();
        m_pEdit->SetHint("@hw_edit_judge_answer");
        m_pEdit->SetMaxLength(kMaxBlankChars);
        m_pEdit->setContentSize(CCSize(width, m_pEdit->fontSize * 1.2f));
        m_pEdit->Build();
        popup->AddItem(m_pEdit, true);
    } else {
        m_pOptions = CLCMultiNodeButton::create();
        m_pOptions->retain();
        m_pOptions->setContentSize(CCSize(width, 0));
        m_pOptions->event.SetHandler(this, event_selector(vqLiveQuestion::onOptionTapped), nullptr);
        m_pOptions->setTouchMode(kCCTouchesOneByOne);
        m_pOptions->setTouchPriority(kPopupTouchPriority);
        // Needs m_pOptions to be set already, since it fills that control.
        buildOptions();
        popup->AddItem(m_pOptions, true);
    }
    CLCMultiNodeButton* buttons = CLCMultiNodeButton::create();
    buttons->setContentSize(CCSize(width, 0));
    buttons->AddNode(MakeStdButtonNode(kButtonWidth, "@btntxt_video_submit", {255, 255, 255}, 1, 0), kSubmit);
    buttons->AddNode(MakeStdButtonNode(kButtonWidth, "@btntxt_video_unknow", {255, 255, 255}, 1, 0), kGiveUp);
    buttons->event.SetHandler(this, event_selector(vqLiveQuestion::onButtonTapped), nullptr);
    buttons->setTouchMode(kCCTouchesOneByOne);
    buttons->setTouchPriority(kPopupTouchPriority);
    buttons->Build();
    popup->bottomItems->addObject(buttons);
    // The question stays until it is answered or ended.
    popup->closeOnOutsideTap = false;
    popup->SetHandler(this, event_selector(vqLiveQuestion::onPopupEvent), nullptr);
    // m_pPopup is set only for a pop-up that was really shown. After a failure the option or edit
    // control stays held until the next removePopup().
    if (!popup->Show())
        return;
    popup->retain();
    m_pPopup = popup;
}

// The chosen state is part of each button's picture, so the whole group is rebuilt after a change.
// The number given with each node is what GetSelectedValue() returns for a tap.
void vqLiveQuestion::buildOptions() {
    m_pOptions->Clear();
    if (m_nKind == kQuestionTrueFalse) {
        // True or false has two options whatever m_nChoices says.
        for (int32_t n : {1, 2})
            m_pOptions->AddNode(OptionFace(m_nKind, n, Chosen(m_chosen, n)), n);
    } else {
        for (int32_t n = 1; n <= m_nChoices; ++n)
            m_pOptions->AddNode(OptionFace(m_nKind, n, Chosen(m_chosen, n)), n);
    }
    m_pOptions->Build();
}

void vqLiveQuestion::removePopup() {
    if (m_pPopup) {
        // The handler is detached first, so removing the pop-up cannot call back into
        // onPopupEvent().
        m_pPopup->SetHandler(nullptr, nullptr, nullptr);
        m_pPopup->removeFromParent();
        CC_SAFE_RELEASE_NULL(m_pPopup);
    }
    CC_SAFE_RELEASE_NULL(m_pOptions);
    CC_SAFE_RELEASE_NULL(m_pEdit);
}

void vqLiveQuestion::choose(int32_t n) {
    // There are no options for a fill-in question. Otherwise n must name a shown button: 1 or 2
    // for true or false, 1 to 4 when m_nChoices is 4.
    if (!m_pOptions || n < 1 || n > (m_nKind == kQuestionTrueFalse ? 2 : m_nChoices))
        return;
    m_chosen = ChooseLiveOption(m_nKind, std::move(m_chosen), n);
    buildOptions();
}

void vqLiveQuestion::answer(Button button) {
    if (m_nQuestionId == 0)
        return;
    const bool giveUp = button == kGiveUp;
    // The text is copied here because end() releases the edit control; no control or no text gives
    // an empty string.
    const std::string blank = m_pEdit && m_pEdit->GetText() ? m_pEdit->GetText() : "";
    const bool empty = m_nKind == kQuestionFillIn ? blank.empty() : m_chosen.empty();
    // Giving up needs no answer, so it skips this check.
    if (!giveUp && empty) {
        note("@msg_livevideo_result_empty");
        return;
    }
    const std::string record =
        LiveAnswerRecord(m_nQuestionId, Now(), LiveLoginUserId(), giveUp, m_nKind, m_chosen, blank);
    // A failed send keeps the question and its pop-up, with the choice or text intact, so the user
    // can submit again.
    if (!m_hooks.send(kExtensionPrefix + record)) {
        note("@msg_livevideo_submit_error");
        return;
    }
    end();
}

void vqLiveQuestion::note(const char* key) {
    GetDialogServices().ShowAutoClearToast(key, 0, kNoteSeconds, {255, 255, 255}, kNoteBackground);
}

bool vqLiveQuestion::onOptionTapped(int id, void* sender, void*, void*) {
    auto* options = static_cast<CLCMultiNodeButton*>(sender);
    // A tap from a group that is no longer the current one is ignored, as its numbers may belong
    // to another question.
    if (id != vqEvents::kClicked || options != m_pOptions)
        return false;
    choose(options->GetSelectedValue());
    return true;
}

bool vqLiveQuestion::onButtonTapped(int id, void* sender, void*, void*) {
    auto* buttons = static_cast<CLCMultiNodeButton*>(sender);
    if (id != vqEvents::kClicked || !buttons)
        return false;
    const int value = buttons->GetSelectedValue();
    if (value == kSubmit || value == kGiveUp)
        answer(static_cast<Button>(value));
    return true;
}

// The codes come from the pop-up itself. An outside tap is reported as handled and changes
// nothing.
bool vqLiveQuestion::onPopupEvent(int id, void*, void*, void*) {
    if (id == CPopLayer::kOutsideTap)
        return true;
    if (id == CPopLayer::kClosed) {
        // The back key closed it; the question is left unanswered.
        m_pPopup->SetHandler(nullptr, nullptr, nullptr);
        // The pop-up is closing by itself, so the references are given back here without the
        // removeFromParent() of removePopup(). m_nQuestionId is left as it is.
        CC_SAFE_RELEASE_NULL(m_pPopup);
        CC_SAFE_RELEASE_NULL(m_pOptions);
        CC_SAFE_RELEASE_NULL(m_pEdit);
        return true;
    }
    return false;
}

}  // namespace vqLiveVideoV2
