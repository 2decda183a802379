/*
 * Shows a class's timetable with one chosen lesson marked and colours the lessons it can be
 * exchanged with. The lesson is taken over in init; the first entry builds the timetable view and
 * sends the lookup, and the reply colours the matching cells. If the reply names none, a message
 * is shown and closing it leaves the screen. Tapping a lesson opens its teacher's page.
 */
#include "features/bureaumanage/older/CLessonExchange.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/bureaumanage/older/CTeacherMngView.h"
#include "features/bureaumanage/older/vqLessonLookup.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "features/classtools/public/CScheduleView.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"

#include <new>

using namespace cocos2d;

namespace {

constexpr int kTouchEnded = 2;

}  // namespace

CCScene* CLessonExchange::scene() {
    CLessonExchange* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

CLessonExchange::~CLessonExchange() {
    CC_SAFE_RELEASE(m_pLesson);
}

bool CLessonExchange::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    // The reference that comes with the lesson belongs to this screen from here on and is released
    // in the destructor, also when init fails below.
    m_pLesson = vqLessonLookup::TakeLesson();
    auto* info = dynamic_cast<ui::Label*>(GetWidget("info", "info"));
    if (!m_pLesson || !info)
        return false;
    info->setText(vqLessonLookup::InfoText("@schedule_exchangeteacher_original", *m_pLesson));
    // The main widget is optional: without it init still succeeds, but onEnter shows no timetable
    // and sends no request.
    if (ui::Widget* main = GetWidget(nullptr, "main")) {
        m_bHasMain = true;
        m_mainOrigin = CCPoint(main->getPositionX() * layoutScaleX, main->getPositionY() * layoutScaleY);
        m_mainSize = CCSize(main->getSize().width * layoutScaleX, main->getSize().height * layoutScaleY);
    }
    SetTouchHandler("top", "back", toucheventselector(CLessonExchange::OnBack));
    return true;
}

void CLessonExchange::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Returning from a teacher's page enters again; stopping here avoids a second view and a
    // second request.
    if (!first || !m_bHasMain)
        return;
    m_pView = CScheduleView::create();
    if (!m_pView)
        return;
    m_pView->setContentSize(m_mainSize);
    m_pView->setPosition(m_mainOrigin);
    // A lesson here only leads to its teacher: the view's own menu would open further look-ups.
    m_pView->longPressMenu = false;
    m_pView->SetHandler(this, event_selector(CLessonExchange::OnLessonEvent), nullptr);
    addChild(m_pView);
    m_pView->Load(m_pLesson->classId, 0, false, true, true);
    // Day and section address one cell; the chosen lesson gets its own colour to stand apart from
    // the candidates.
    m_pView->SetCellColor(m_pLesson->day, m_pLesson->section, kChosenColour);
    // The waiting box appears only if the request went out, as otherwise no reply would come to
    // end the wait.
    if (vqLessonLookup::Send(kMethod, *m_pLesson, this, httpresponse_selector(CLessonExchange::OnEnableExchangeReply)))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", {255, 255, 255}, {0, 0, 0});
}

void CLessonExchange::OnEnableExchangeReply(int status, vqHttpResponse* response, void*) {
    // Set for failed replies too, so it tells that an answer came, not that it was usable.
    m_bAnswered = true;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    m_nExchangeable = 0;
    if (std::vector<vqJsonNode*>* lessons = reply->getArray("v")) {
        for (vqJsonNode* element : *lessons) {
            vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
            CScheduleLessonInfo* lesson = CScheduleLessonInfo::create();
            // Elements that are not objects or do not parse are skipped and not counted: three
            // elements with one of them a plain string give a count of 2.
            if (!object || !lesson || !lesson->ParseJson(*object))
                continue;
            if (m_pView)
                m_pView->SetCellColor(lesson->day, lesson->section, kExchangeColour);
            ++m_nExchangeable;
        }
    }
    // Reached with 0 when the array is missing, empty or holds no usable lesson; a failed reply
    // returned earlier and does not show this message.
    if (m_nExchangeable == 0)
        vqLessonLookup::TellNothingFound("@schedule_exchangeteacher_notfound", this,
                                         event_selector(CLessonExchange::OnNothingFoundClosed));
}

bool CLessonExchange::OnNothingFoundClosed(int, void*, void*, void*) {
    CCDirector::sharedDirector()->popScene();
    return true;
}

bool CLessonExchange::OnLessonEvent(int eventId, void* lesson, void*, void*) {
    if (eventId != CScheduleView::kEventLessonTapped)
        return false;
    auto* tapped = static_cast<CScheduleLessonInfo*>(lesson);
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    // Works for every lesson in the timetable, coloured or not; without a school record the tap is
    // consumed and nothing opens.
    if (tapped && school)
        CTeacherMngView::Open(school->FindTeacher(tapped->teacherId));
    return true;
}

void CLessonExchange::OnBack(CCObject*, int type) {
    // Only the end of a touch counts, so one press pops one scene.
    if (type == kTouchEnded)
        CCDirector::sharedDirector()->popScene();
}
