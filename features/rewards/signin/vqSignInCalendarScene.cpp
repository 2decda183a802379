/*
 * Shows one pupil's signs month by month and lets a missed day be signed afterwards. Each month
 * the calendar reports runs through OnCalendarEvent to LoadMonthState, which resets m_states,
 * draws it and asks the service for the days; the replies fill m_states and draw again. m_states
 * holds one state per day of the shown month, day 1 at index 0, and the drawing, the taps and the
 * replies all work from it. Requests carry their month in the user data, so a reply that comes
 * after the user has moved on changes nothing. A tap on a missed day leads through a question box
 * to SignRetroactive, with one such sign under way at a time.
 */
#include "features/rewards/signin/vqSignInCalendarScene.h"

#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCLabelTTF.h"
#include "features/rewards/common/vqRewardsUser.h"
#include "features/rewards/signin/vqSignDate.h"
#include "features/rewards/signin/vqSignRecords.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqApiServerServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/vqCalendarNode.h"
#include "ui/widgets/controls/CLCButton.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr const char* kSignedMark = "ui/RedFlower/sign_signed.png";
constexpr const char* kRetroactiveMark = "ui/RedFlower/sign_retroactive.png";
constexpr const char* kTodayMark = "ui/RedFlower/sign_today.png";
// The marks' node and the calendar are children of the same panel; this order puts the marks above
// the day numbers.
constexpr int kMarksZ = 10;

// Zero-padded as the service's dates are sent: 2024, 3, 7 gives 2024-03-07, ten characters and the
// end mark in a buffer of 16.
std::string DateText(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

void ShowWaiting() {
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, {255, 255, 255}, {0, 0, 0});
}

}  // namespace

// The pupil is set after create() has run init() but before the scene is entered. That is early
// enough, because the first request goes out from onEnter.
CCScene* vqSignInCalendarScene::scene(int pupil) {
    vqSignInCalendarScene* screen = create();
    if (screen == nullptr)
        return nullptr;
    screen->SetPupil(pupil);
    return SceneHolding(screen);
}

vqSignInCalendarScene::~vqSignInCalendarScene() {
    // Requests name this object as their callback target, so those still open are dropped before
    // it goes away.
    GetApiServerServices().CancelRequestsOf(this);
}

// Fails when the layout, its Calendar panel or its Return button is missing, so the other methods
// use m_pCalendar and m_pMarks without a null test.
bool vqSignInCalendarScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* panel = CLCBase::AsControl(FindControl("Calendar"));
    auto* back = dynamic_cast<CLCButton*>(FindControl("Return"));
    if (panel == nullptr || back == nullptr)
        return false;
    back->event.SetHandler(this, event_selector(vqSignInCalendarScene::OnButton), nullptr);
    m_pCalendar = vqCalendarNode::create(panel->getContentSize().width, {255, 255, 255, 255});
    if (m_pCalendar == nullptr)
        return false;
    m_pCalendar->headerColor = {232, 65, 59};
    m_pCalendar->markColor = {232, 65, 59};
    m_pCalendar->event.SetHandler(this, event_selector(vqSignInCalendarScene::OnCalendarEvent), nullptr);
    panel->addChild(m_pCalendar);
    // The marks have a node of their own, so that DrawDays can clear them all without touching the
    // calendar's own children.
    m_pMarks = CCNode::create();
    panel->addChild(m_pMarks, kMarksZ);
    // The month is only noted here. The calendar is told to show it in the first onEnter, when the
    // pupil is known.
    const vqSignDate today = vqSignDate::FromTime(vq_now());
    m_nYear = today.year;
    m_nMonth = today.month;
    return true;
}

void vqSignInCalendarScene::onEnter() {
    CEasyScene::onEnter();
    // onEnter runs again when a scene pushed over this one is popped; the flag then keeps the
    // month the user had turned to.
    if (m_bEntered)
        return;
    m_bEntered = true;
    ShowMonth(m_nYear, m_nMonth);
}

void vqSignInCalendarScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

bool vqSignInCalendarScene::OnButton(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        keyBackClicked();
    return true;
}

// Tells only the calendar. m_nYear and m_nMonth follow when its month event reaches
// OnCalendarEvent, the same way as for a turn by the arrows.
void vqSignInCalendarScene::ShowMonth(int year, int month) {
    m_pCalendar->ShowMonth(year, month, 1);
}

// Every month the calendar shows (also by its arrows) loads its state; a pick is a tap on a day.
bool vqSignInCalendarScene::OnCalendarEvent(int id, void* p1, void*, void*) {
    const auto* date = static_cast<const vqCalendarDate*>(p1);
    // The year and month must be stored before LoadMonthState, which sizes the states, picks the
    // request and builds its tag from them.
    if (id == vqCalendarNode::kEventMonthShown && date) {
        m_nYear = date->year;
        m_nMonth = date->month;
        CCNode* panel = m_pCalendar->getParent();
        const float top = panel ? panel->getContentSize().height : 0.0f;
        // Keeps the calendar at the panel's top whatever its height for this month: a panel 600
        // high and a calendar 520 high give y = 80. The marks' node takes the same position, so a
        // day label's position serves its mark unchanged.
        m_pCalendar->setPosition(CCPoint(0, top - m_pCalendar->getContentSize().height));
        m_pMarks->setPosition(m_pCalendar->getPosition());
        LoadMonthState();
        return true;
    }
    if (id == vqCalendarNode::kEventPicked && date) {
        OnDayMarkTouched(date->day);
        return true;
    }
    return false;
}

// Any day outside the month gives kUnknown, also the 0 that stands for no day, so callers need no
// range check of their own.
int vqSignInCalendarScene::dayState(int day) const {
    return day >= 1 && day <= static_cast<int>(m_states.size()) ? m_states[static_cast<size_t>(day - 1)] : kUnknown;
}

// Starts the month afresh with every day unknown and at most today marked. The size of m_states is
// the month's length, which other methods use as its last day. vq_days_in_month counts months from
// 0, hence the minus 1.
void vqSignInCalendarScene::BuildDays() {
    const vqSignDate today = vqSignDate::FromTime(vq_now());
    m_states.assign(static_cast<size_t>(vq_days_in_month(m_nYear, m_nMonth - 1)), kUnknown);
    if (today.year == m_nYear && today.month == m_nMonth)
        m_states[static_cast<size_t>(today.day - 1)] = kToday;
}

// The month's tag in a request's user data: its replies mark only that month.
void* vqSignInCalendarScene::monthTag() const {
    // March 2024 becomes 202403; isShownMonth splits it again into 2024 and 3.
    return reinterpret_cast<void*>(static_cast<intptr_t>(m_nYear * 100 + m_nMonth));
}

bool vqSignInCalendarScene::isShownMonth(void* userData) const {
    return static_cast<int>(reinterpret_cast<intptr_t>(userData)) / 100 == m_nYear &&
           static_cast<int>(reinterpret_cast<intptr_t>(userData)) % 100 == m_nMonth;
}

// The plain days are drawn before anything is asked, so the month is usable while the reply is
// under way and also when no request is made.
void vqSignInCalendarScene::LoadMonthState() {
    BuildDays();
    DrawDays();
    const vqSignDate today = vqSignDate::FromTime(vq_now());
    // Counting in months makes the comparison work across a year's end: December 2023 is 24288 and
    // January 2024 is 24289.
    const int shown = m_nYear * 12 + m_nMonth;
    const int current = today.year * 12 + today.month;
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    // Without a pupil, for a month still to come or without a client the view stays at the day
    // numbers and, in the current month, today.
    if (m_nPupil == 0 || shown > current || client == nullptr)
        return;
    char url[200];
    bool sent = false;
    // The two services answer opposite questions. For the current month the reply names the days
    // that can still be signed, for an earlier month the days that were signed, so each has its
    // own callback.
    if (shown == current) {
        std::snprintf(url, sizeof url, "/rest/zonesign/getSignSupplementDays.ashx?stuid=%u&signdt=%s",
                      static_cast<unsigned>(m_nPupil), vqSignRecords::DayText(vq_now()).c_str());
        sent = client->Request(url, this, httpresponse_selector(vqSignInCalendarScene::OnSupplementDays), monthTag());
    } else {
        // Asks for the whole month, from day 1 to the last day, which is the size BuildDays gave
        // m_states.
        std::snprintf(url, sizeof url, "/rest/zonesign/getStuSignDetailedInfo.ashx?stuid=%u&signdt1=%s&signdt2=%s",
                      static_cast<unsigned>(m_nPupil), DateText(m_nYear, m_nMonth, 1).c_str(),
                      DateText(m_nYear, m_nMonth, static_cast<int>(m_states.size())).c_str());
        sent = client->Request(url, this, httpresponse_selector(vqSignInCalendarScene::OnSignedDays), monthTag());
    }
    // The waiting box goes up only when a request was accepted, as otherwise no reply would follow
    // it.
    if (sent)
        ShowWaiting();
}

// The reply lists the missed days, and the signed ones are worked out from it: every earlier day
// of the month that is still unknown counts as signed. With today the 10th and days 3 and 7
// listed, 1, 2, 4, 5, 6, 8 and 9 become signed.
void vqSignInCalendarScene::OnSupplementDays(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    if (data == nullptr || !isShownMonth(userData))
        return;
    // The cost stays as it was unless the service names one.
    if (const int64_t cost = data->getInt64("deductionJB", -1); cost >= 0 && cost <= INT32_MAX)
        m_nCost = static_cast<int>(cost);
    // A reply without the array is read like one with an empty list.
    std::vector<vqJsonNode*>* days = data->getArray("SupplementDays");
    for (vqJsonNode* node : days ? *days : std::vector<vqJsonNode*>()) {
        const char* text = node && node->kind == vqJsonNode::kString ? node->text : nullptr;
        const vqSignDate day = vqSignDate::FromTime(vqSignRecords::ReadDate(text));
        // The test for the shown month also keeps the index within m_states, which is as long as
        // that month.
        if (text && day.year == m_nYear && day.month == m_nMonth)
            m_states[static_cast<size_t>(day.day - 1)] = kRetroactive;
    }
    // This must come after the missed days are entered, since it takes whatever is still unknown.
    // Today and later days are left as they are.
    const vqSignDate today = vqSignDate::FromTime(vq_now());
    for (int day = 1; day < today.day && day <= static_cast<int>(m_states.size()); ++day)
        if (m_states[static_cast<size_t>(day - 1)] == kUnknown)
            m_states[static_cast<size_t>(day - 1)] = kSigned;
    DrawDays();
}

// Here the reply names the signed days themselves. A day it does not name stays unknown and gets
// no mark.
void vqSignInCalendarScene::OnSignedDays(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr);
    if (reply == nullptr || !isShownMonth(userData))
        return;
    for (const vqSignRecord& record : vqSignRecord::ListFromArray(reply, "data")) {
        const vqSignDate day = vqSignDate::FromTime(record.day);
        // A record whose day is 0 has no date to mark, and one of another month would land on the
        // wrong day.
        if (record.day != 0 && day.year == m_nYear && day.month == m_nMonth)
            m_states[static_cast<size_t>(day.day - 1)] = kSigned;
    }
    DrawDays();
}

// Rebuilds all marks from m_states, so callers change the states first and then call this. Unknown
// days have no picture and are skipped, as are days without a label.
void vqSignInCalendarScene::DrawDays() {
    m_pMarks->removeAllChildren();
    for (int day = 1; day <= static_cast<int>(m_states.size()); ++day) {
        const int state = m_states[static_cast<size_t>(day - 1)];
        CCLabelTTF* label = m_pCalendar->dayLabel(day);
        const char* picture = state == kSigned       ? kSignedMark
                              : state == kRetroactive ? kRetroactiveMark
                              : state == kToday       ? kTodayMark
                                                      : nullptr;
        if (label == nullptr || picture == nullptr)
            continue;
        if (CCSprite* mark = CCSprite::create(picture)) {
            mark->setPosition(label->getPosition());
            // Today's mark is drawn at 110 of 255, about 43 percent, so the day's number shows
            // through it.
            mark->setOpacity(state == kToday ? 110 : 255);
            m_pMarks->addChild(mark);
        }
    }
    m_pCalendar->SelectDay(0);
}

void vqSignInCalendarScene::OnDayMarkTouched(int day) {
    m_pCalendar->SelectDay(0);
    const int state = dayState(day);
    // While a sign is under way taps are ignored. Unknown days and today have nothing to offer
    // here either.
    if (m_nPendingDay > 0 || (state != kRetroactive && state != kSigned))
        return;
    if (state == kSigned) {
        GetDialogServices().ShowMsgBox(GetMsgString("@mygift_sign_havesigned", ""), "", 0, nullptr, nullptr);
        return;
    }
    // The box answers later through OnConfirmAnswer, which is given the button but not the day, so
    // the day is kept here.
    m_nConfirmDay = day;
    std::string text;
    FormatMsgString(&text, "@mygift_sign_suppermentsigncost", m_nCost, day);
    GetDialogServices().ShowMessageBoxFor(text.c_str(),
                                          {{"@btntxt_ok", vqAnswers::kOk}, {"@btntxt_cancel", vqAnswers::kCancel}},
                                          this, msgbox_selector(vqSignInCalendarScene::OnConfirmAnswer));
}

// The asked day is cleared for either answer. Its state is looked up again, as it may have changed
// since the question was shown.
void vqSignInCalendarScene::OnConfirmAnswer(int, int buttonId, void*, void*) {
    const int day = m_nConfirmDay;
    m_nConfirmDay = 0;
    if (buttonId == vqAnswers::kOk && dayState(day) == kRetroactive)
        SignRetroactive(day);
}

// Repeats the checks of the tap, as it can also be called directly. The request differs from the
// sign for today in vqSignInScene by signtype=2 in place of 1 and by the chosen date.
void vqSignInCalendarScene::SignRetroactive(int day) {
    CVQHttpClient* client = GetApiServerServices().GetApiClient();
    if (m_nPendingDay > 0 || client == nullptr || dayState(day) != kRetroactive)
        return;
    char url[200];
    std::snprintf(url, sizeof url, "/rest/zonesign/signForStuId.ashx?stuid=%u&uid=%u&signdt=%s&signtype=2",
                  static_cast<unsigned>(m_nPupil), static_cast<unsigned>(vqRewardsUser::Id()),
                  DateText(m_nYear, m_nMonth, day).c_str());
    // The tag holds the day as well as the month: 7 March 2024 is 20240307, which fits an int.
    // OnSignReply takes it apart again.
    const auto tag = reinterpret_cast<void*>(static_cast<intptr_t>((m_nYear * 100 + m_nMonth) * 100 + day));
    if (!client->Request(url, this, httpresponse_selector(vqSignInCalendarScene::OnSignReply), tag))
        return;
    // Set only once the request is accepted; a refused one must not block later taps, as no reply
    // would clear it.
    m_nPendingDay = day;
    ShowWaiting();
}

// The sign marks its own day, and only while its month is shown.
void vqSignInCalendarScene::OnSignReply(int status, vqHttpResponse* response, void* userData) {
    // Cleared before any early return, so that after a failed sign the user can try again.
    m_nPendingDay = 0;
    const auto tag = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (CheckHttpResult(status, response, 0, nullptr, nullptr) == nullptr ||
        !isShownMonth(reinterpret_cast<void*>(static_cast<intptr_t>(tag / 100))))
        return;
    const int day = tag % 100;
    if (day >= 1 && day <= static_cast<int>(m_states.size()))
        m_states[static_cast<size_t>(day - 1)] = kSigned;
    DrawDays();
}
