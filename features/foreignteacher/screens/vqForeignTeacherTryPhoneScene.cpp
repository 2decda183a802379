/*
 * Runs the form that books a trial lesson with a phone number and a verification code. Sending a
 * code starts a wait in which the send button is inert; submitting places m_order, and a booking
 * that came back without an order number is confirmed and leads to the course list. The wait is
 * kept twice: m_countdown is the number shown and counted down by the timer, while m_retryAt is
 * the clock time of its end and lets onEnter take up a wait that went on while the screen was
 * away.
 */
#include "features/foreignteacher/screens/vqForeignTeacherTryPhoneScene.h"

#include "app/public/vqAppSession.h"
#include "app/public/vqContentReferences.h"
#include "base/vqClock.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/requests/vqForeignTeacherRequest.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherHomePageScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherTryPhoneScene;
namespace ft = vqForeignTeacherRequest;

namespace {

// A missing field or text gives an empty string, so the callers have just the one empty case to
// handle.
std::string TrimmedText(CLCEdit* field) {
    const char* typed = field ? field->GetText() : nullptr;
    std::string text = typed ? typed : "";
    vq_trim(&text, true, true);
    return text;
}

// Keeps the ASCII digits in their order and drops the rest, so "ab12-3" gives "123" and null gives
// an empty string.
std::string DigitsOf(const char* text) {
    std::string digits;
    for (const char* c = text ? text : ""; *c != '\0'; ++c) {
        if (*c >= '0' && *c <= '9')
            digits += *c;
    }
    return digits;
}

// A box with one OK button and no answer: the "@" key's text of the resource table, else of the messages.
void Tell(const char* key) {
    std::string text = GetRscString(key, "");
    if (text.empty())
        text = GetMsgString(key, "");
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

Screen* Screen::create() {
    return Initialised(new Screen());
}

Screen::~vqForeignTeacherTryPhoneScene() = default;

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // The order is made once with the screen and kept over later entries, so onEnter can see
    // whether it has been paid since. The creating reference is released as soon as m_order holds
    // it.
    CForeignTeacherCourseInfo* order = CForeignTeacherCourseInfo::Create();
    m_order.reset(order);
    order->release();
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    CLCBase* form = FindChildAs<CLCBase>(root(), "Panel_18");
    bindClick(form, "Button_17", event_selector(Screen::onSendCodeClicked));
    bindClick(form, "Button_20_0", event_selector(Screen::onSubmitClicked));
    return true;
}

void Screen::onEnter() {
    // Has to come before refresh: onTrialBooked has already set the student's trial flag, and
    // refresh would answer that with the box that closes the screen, not with the course list.
    if (m_order->IsPaid()) {
        goToCourseList();
        return;
    }
    CEasyScene::onEnter();
    // A wait left unfinished goes on with the seconds left, or ends when they have passed.
    if (m_retryAt != 0) {
        // With m_retryAt at 1000 and the clock at 970 the wait goes on with 30 seconds; at 1000 or
        // later it ends at once.
        const int64_t left = m_retryAt - vq_now();
        if (left > 0)
            startCountdown(static_cast<int>(left));
        else
            endCountdown();
    }
    if (student) {
        refresh();
        return;
    }
    CForeignTeacherStudentInfo* made = CForeignTeacherStudentInfo::Create();
    made->id = -1;
    student.reset(made);
    made->release();
    student->Login(this, (SEL_CallbackInfo)(&Screen::onLoggedIn), nullptr);
}

// Stops the timer but leaves m_retryAt set, which is what tells onEnter that a wait was running.
void Screen::onExit() {
    CEasyScene::onExit();
    if (m_countdown != 0)
        unschedule(schedule_selector(Screen::onCountdownTick));
}

void Screen::onLoggedIn(int, void*) {
    refresh();
}

// Needs a student, so onEnter calls it directly when there is one and otherwise leaves it to the
// login's answer. It runs again on later entries.
void Screen::refresh() {
    CLCBase* form = FindChildAs<CLCBase>(root(), "Panel_18");
    if (auto* phone = FindChildAs<CLCEdit>(form, "TextField_14"))
        phone->SetText(DigitsOf(vqApp::GetLoginName()).c_str());
    if (auto* submit = FindChildAs<CLCButton>(form, "Button_20_0")) {
        std::string title;
        submit->SetText(
            FormatRscString(&title, student->trial_price ? "@foreign_teacher_try_to_pay" : "@foreign_teacher_try_start"));
    }
    // The page is asked for once per screen. Without the flag each return would add one more copy
    // of it to Panel_13.
    if (!student->test_page.empty() && !m_pageAsked) {
        m_pageAsked = true;
        CLCBase* area = root()->FindByName("Panel_13");
        vqContentReferences::View view;
        view.contentKind = 1;
        view.flags = 4;
        view.width = area ? static_cast<int>(area->getContentSize().width) : 0;
        view.height = area ? static_cast<int>(area->getContentSize().height) : 0;
        vqContentReferences::RequestContentInfo(kPageAppId, view, this, content_selector(Screen::onPageLoaded), 0,
                                                false, student->test_page);
    }
    // A student who has had the trial can't go on from here: the box's answer pops the screen.
    if (student->trial) {
        std::string text;
        FormatRscString(&text, "@foreign_teacher_try_again");
        GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk, this,
                                       msgbox_selector(Screen::onTriedBeforeConfirmed));
    }
}

void Screen::onPageLoaded(int result, const std::string&, const std::string&, const std::string&, CCNode* node,
                          int) {
    CLCBase* area = root()->FindByName("Panel_13");
    if (result == 0 && node != nullptr && area != nullptr)
        area->addChild(node);
}

void Screen::onTriedBeforeConfirmed(int, int, void*, void*) {
    CCDirector::sharedDirector()->popScene();
}

// Tells the user about a missing or wrong number itself and then returns an empty string, so the
// callers simply stop on empty.
std::string Screen::checkedPhone() {
    const std::string phone = TrimmedText(FindChildAs<CLCEdit>(FindChildAs<CLCBase>(root(), "Panel_18"), "TextField_14"));
    if (phone.empty() || !IsMobilePhoneNumber(phone.c_str())) {
        Tell("@msg_invalidphoneno");
        return "";
    }
    return phone;
}

bool Screen::onSendCodeClicked(int id, void* p1, void*, void*) {
    auto* button = static_cast<CLCButton*>(p1);
    if (id != vqEvents::kClicked)
        return false;
    // Inert while the wait runs.
    if (m_countdown > 0 || (button != nullptr && button->IsSelected()))
        return true;
    const std::string phone = checkedPhone();
    if (phone.empty())
        return true;
    std::string query;
    ft::AppendQueryTypedText(query, "phone", phone);
    // The answer travels as the request's user data to onCodeSent, which has to pass it to Finish
    // whether or not the code was sent.
    ft::Answer* answer = ft::NewAnswer(nullptr, nullptr, nullptr);
    answer->showWaiting = true;
    ft::Send(ft::Method::kGet, "/ftoto/authcode?", query, this, httpresponse_selector(Screen::onCodeSent), answer);
    return true;
}

void Screen::onCodeSent(int status, vqHttpResponse* response, void* userData) {
    const bool sent = ft::CheckForeignTeacherResult(status, response, true) != nullptr;
    ft::Finish(static_cast<ft::Answer*>(userData), sent ? 200 : 400);
    // A failed request starts no wait, so the user can ask for a code again straight away.
    if (sent)
        startCountdown(kCountdownSeconds);
}

// Serves both a new wait and one taken up again in onEnter. m_retryAt is worked out from the
// seconds given, so a resumed wait keeps its end time.
void Screen::startCountdown(int seconds) {
    m_countdown = seconds;
    m_retryAt = vq_now() + seconds;
    CLCBase* form = FindChildAs<CLCBase>(root(), "Panel_18");
    if (auto* button = FindChildAs<CLCButton>(form, "Button_17"))
        button->SetSelected(true);
    if (CLCBase* hint = form ? form->FindByName("Panel_181") : nullptr)
        hint->setVisible(false);
    showCountdown();
    // Taking the timer off first leaves one tick per second, counted from now, even if it was
    // still scheduled.
    unschedule(schedule_selector(Screen::onCountdownTick));
    schedule(schedule_selector(Screen::onCountdownTick), 1.0f);
}

void Screen::showCountdown() {
    std::string text;
    FormatRscString(&text, "@foreign_teacher_seconds2retry", m_countdown);
    if (auto* button = FindChildAs<CLCButton>(FindChildAs<CLCBase>(root(), "Panel_18"), "Button_17"))
        button->SetText(text.c_str());
}

// A wait of 3 shows 3, then 2 and 1 on the first two ticks, and ends on the third, so 0 is never
// shown.
void Screen::onCountdownTick(float) {
    if (--m_countdown > 0) {
        showCountdown();
        return;
    }
    endCountdown();
}

// Clearing m_retryAt as well keeps the next onEnter from taking up a wait that is over.
void Screen::endCountdown() {
    m_countdown = 0;
    m_retryAt = 0;
    unschedule(schedule_selector(Screen::onCountdownTick));
    CLCBase* form = FindChildAs<CLCBase>(root(), "Panel_18");
    if (auto* button = FindChildAs<CLCButton>(form, "Button_17")) {
        std::string text;
        button->SetText(FormatRscString(&text, "@foreign_teacher_send_verify_code"));
        button->SetSelected(false);
    }
    if (CLCBase* hint = form ? form->FindByName("Panel_181") : nullptr)
        hint->setVisible(true);
}

// The phone is checked before the code, so with both fields wrong the user hears about the phone
// alone. An order is placed only once both have passed.
bool Screen::onSubmitClicked(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    const std::string phone = checkedPhone();
    if (phone.empty())
        return true;
    const std::string code =
        TrimmedText(FindChildAs<CLCEdit>(FindChildAs<CLCBase>(root(), "Panel_18"), "TextField_14_0"));
    if (code.empty()) {
        Tell("@foreign_teacher_input_verify");
        return true;
    }
    m_order->PlaceOrder(0, this, (SEL_CallbackInfo)(&Screen::onTrialBooked), nullptr, phone, code);
    return true;
}

// A failed booking leaves the trial flag and the form as they are, so the user can submit again.
void Screen::onTrialBooked(int status, void*) {
    if (status != 200)
        return;
    if (student)
        student->trial = true;
    // An order with a number gets no success box here; once it is paid, the check at the top of
    // onEnter leads on to the course list.
    if (!m_order->zo_order_no.empty())
        return;
    std::string text;
    FormatRscString(&text, "@foreign_teacher_try_success");
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk, this, msgbox_selector(Screen::onBookedConfirmed));
}

void Screen::onBookedConfirmed(int, int, void*, void*) {
    goToCourseList();
}

// Takes this screen and any home pages directly below it off the stack, so going back from the
// course list doesn't lead through them. A stack of main, home and this screen becomes main and
// course list. The count test keeps the last scene on the stack even if it is a home page.
void Screen::goToCourseList() {
    CCDirector* director = CCDirector::sharedDirector();
    director->popScene();
    while (director->getSceneStackCount() > 1 &&
           dynamic_cast<vqForeignTeacherHomePageScene*>(ScreenOf(director->getSceneStackTopScene())) != nullptr)
        director->popScene();
    CCScene* scene = vqForeignTeacherCourseListScene::scene();
    if (vqForeignTeacherBaseScene* list = ScreenOf(scene)) {
        list->shareContext(this);
        director->pushScene(scene);
    }
    m_order->pay_status = 0;
}
