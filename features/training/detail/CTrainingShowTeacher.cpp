/*
 * Builds the page for one teacher of an institution and opens the lessons shown on it. The records
 * come in through the factory, and addRows lays out the card, the matching lessons and the
 * introduction. A lesson knows its teachers by number while a teacher holds no list of lessons, so
 * the page finds them by searching the institution's lessons. A tap on a lesson row arrives in
 * OnLessonRowEvent and goes on to OpenLesson, which pushes the lesson's page.
 */
#include "features/training/detail/CTrainingShowTeacher.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/training/detail/CLCTrainingLesson.h"
#include "features/training/detail/vqTrainingPageRows.h"
#include "features/training/log/TrainingLog.h"
#include "features/training/vqTrainingLabel.h"
#include "features/training/vqTrainingScreens.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/common/CVQLabelTTF.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCNodeContainer.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kSeparator = {236, 236, 236};
constexpr float kCardSide = 512;

}  // namespace

CTrainingShowTeacher::CTrainingShowTeacher(CTrainingInfo* institution, CTrainingTeacherInfo* teacher)
    : CTrainingRecordPage(institution) {
    m_teacher.reset(teacher);
}

CTrainingShowTeacher* CTrainingShowTeacher::create(CTrainingInfo* institution, CTrainingTeacherInfo* teacher) {
    // The row building and the visit log rely on both records, so a missing one stops the page
    // before it is made.
    if (!institution || !teacher)
        return nullptr;
    auto* screen = new CTrainingShowTeacher(institution, teacher);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CTrainingShowTeacher::scene(CTrainingInfo* institution, CTrainingTeacherInfo* teacher) {
    CTrainingShowTeacher* screen = create(institution, teacher);
    return screen ? SceneHolding(screen) : nullptr;
}

bool CTrainingShowTeacher::init() {
    // The teacher goes in the third argument and the lesson's place stays null, the reverse of the
    // lesson page.
    return initPage("@tr_st_title", nullptr, m_teacher.get());
}

void CTrainingShowTeacher::addRows(CCArray* rows) {
    const float width = m_list->getViewSize().width;
    // A teacher for whom no card can be made simply has no card row.
    if (CCNode* face = CTrainingTeacherInfo::CreateTeacherNode(m_teacher.get(), kCardSide)) {
        CLCNodeContainer* card = CLCNodeContainer::create();
        card->AddNode(face, 0, 1, 1, 0);
        rows->addObject(card);
    }
    bool first = true;
    // For a teacher with order 2 and lessons naming {1, 2}, {3} and {2}, the first and third
    // lessons get a row. A null lesson counts as one without teachers.
    for (CTrainingLessonInfo* lesson : m_institution->lessons)
        for (int number : lesson ? lesson->teachers : std::vector<int>{}) {
            if (number != m_teacher->order)
                continue;
            // The heading waits for the first match, so a teacher without lessons gets neither
            // heading nor separator. Later matches put a spacer ahead of their row instead.
            if (first) {
                CLCNodeContainer* title = CLCNodeContainer::create();
                title->AddNode(TrainingLabel(m_teacher->name + GetRscString("@tr_st_lesson"), m_font, 0, kText), 0, 0, 1, 0);
                rows->addObject(title);
                CLCEmpty::AddSeparator(rows, 0, kSeparator);
            } else {
                vqTrainingPageRows::AddSpacer(rows, 20 * m_scale);
            }
            first = false;
            CLCTrainingLesson* row = CLCTrainingLesson::create();
            row->setOpacity(255);
            row->SetLesson(m_institution.get(), lesson);
            row->event.SetHandler(this, event_selector(CTrainingShowTeacher::OnLessonRowEvent), nullptr);
            rows->addObject(row);
        }
    vqTrainingPageRows::AddIntro(rows, m_teacher->intro, width);
}

bool CTrainingShowTeacher::OnLessonRowEvent(int id, void*, void* p2, void*) {
    // The event is checked before p2 is used, because p2 is taken as a lesson only for an item
    // touch.
    if (id != CLCBase::kEventItemTouch)
        return false;
    return OpenLesson(static_cast<CTrainingLessonInfo*>(p2));
}

bool CTrainingShowTeacher::OpenLesson(CTrainingLessonInfo* lesson) {
    vqTrainingScreens& screens = vqTrainingScreens::Get();
    // A null lesson, an unset hook and a scene that could not be made all end the same way: false,
    // with nothing pushed or logged.
    CCScene* scene = lesson && screens.lessonScene ? screens.lessonScene(m_institution.get(), lesson) : nullptr;
    if (!scene)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    // For this code the lesson's id stands where the institution's would.
    if (m_institution->IsVisitor())
        TrainingLog(11, lesson->id, 0, 0, 0);
    return true;
}
