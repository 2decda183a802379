/*
 * Builds the page for one lesson and opens a teacher's page from it. The factory checks both
 * records and hands them to the constructor, and init passes the lesson on to initPage. addRows
 * then turns the filled parts of the lesson into list rows and leaves out the empty ones. The
 * teacher strip and its tap handler both work from LessonTeachers, so a tapped item's value is an
 * index into that method's result, and the two have to keep using the same list in the same order.
 */
#include "features/training/detail/CTrainingShowLesson.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/training/detail/vqTrainingPageRows.h"
#include "features/training/log/TrainingLog.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "features/training/vqTrainingScreens.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCEmpty.h"
#include "ui/widgets/content/CLCImageList.h"
#include "ui/widgets/content/CLCNodeContainer.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace {

constexpr ccColor3B kText = {33, 33, 33};
constexpr ccColor3B kGrey = {80, 80, 80};
constexpr ccColor3B kSeparator = {236, 236, 236};

}  // namespace

CTrainingShowLesson::CTrainingShowLesson(CTrainingInfo* institution, CTrainingLessonInfo* lesson)
    : CTrainingRecordPage(institution) {
    m_lesson.reset(lesson);
}

CTrainingShowLesson* CTrainingShowLesson::create(CTrainingInfo* institution, CTrainingLessonInfo* lesson) {
    // The other methods use m_lesson and m_institution without a null check, so both records must
    // be present from here on.
    if (!institution || !lesson)
        return nullptr;
    auto* screen = new CTrainingShowLesson(institution, lesson);
    // init runs before autorelease, so a screen that fails is still owned here alone and can be
    // deleted directly.
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* CTrainingShowLesson::scene(CTrainingInfo* institution, CTrainingLessonInfo* lesson) {
    CTrainingShowLesson* screen = create(institution, lesson);
    return screen ? SceneHolding(screen) : nullptr;
}

bool CTrainingShowLesson::init() {
    return initPage("@tr_sl_title", m_lesson.get(), nullptr);
}

// Numbers are matched against a teacher's order value, not against its place in the list. With
// lesson numbers {3, 1} and teachers ordered 1, 2, 3, the result is teacher 3 and then teacher 1.
// A number that no teacher has adds nothing, so the result can be shorter than the lesson's list.
std::vector<CTrainingTeacherInfo*> CTrainingShowLesson::LessonTeachers() const {
    std::vector<CTrainingTeacherInfo*> teachers;
    for (int number : m_lesson->teachers)
        for (CTrainingTeacherInfo* teacher : m_institution->teachers)
            if (teacher && teacher->order == number) {
                teachers.push_back(teacher);
                // The first match ends the search, so one number adds at most one teacher.
                break;
            }
    return teachers;
}

void CTrainingShowLesson::addRows(CCArray* rows) {
    const float width = m_list->getViewSize().width;
    if (m_lesson->posters) {
        CLCImageList* pictures = CLCImageList::create();
        if (pictures && pictures->InitFromJson(m_lesson->posters.get(), width)) {
            // The ratio is 16:9, the same as kPosterRatio in the editor, so posters are cropped to
            // one shape in both places.
            pictures->cropRatio = 1.7777778f;
            pictures->showMode = CLCImageList::kSlideshow;
            pictures->holdDuration = 5;
            rows->addObject(pictures);
        }
    }
    if (!m_lesson->name.empty())
        CLCText::AddCaptionedText(rows, nullptr, 45 * m_scale, m_lesson->name.c_str(), kText, true);
    if (!m_lesson->abstract.empty())
        CLCText::AddCaptionedText(rows, nullptr, m_font, m_lesson->abstract.c_str(), kText, false);
    // The price comes as a bare node and may be null. It is wrapped in a container because the
    // list takes row controls.
    if (CCNode* price = CTrainingLessonInfo::CreatePriceNode(m_lesson.get(), m_font)) {
        CLCNodeContainer* row = CLCNodeContainer::create();
        row->AddNode(price, 0, 0, 1, 0);
        rows->addObject(row);
    }
    CLCEmpty::AddSeparator(rows, 0, kSeparator);
    // The table points at the record's own strings and also fixes the order of the rows. An empty
    // string drops its caption too.
    const std::pair<const char*, const std::string*> captioned[] = {{"@tr_sl_type", &m_lesson->type},
                                                                    {"@tr_sl_base", &m_lesson->base},
                                                                    {"@tr_sl_duration", &m_lesson->duration},
                                                                    {"@tr_sl_classsize", &m_lesson->classSize},
                                                                    {"@tr_sl_object", &m_lesson->targetGroup}};
    for (const auto& [caption, text] : captioned)
        if (!text->empty())
            CLCText::AddCaptionedText(rows, GetRscString(caption), m_font, text->c_str(), kGrey, false);
    if (CLCMultiNodeButton* strip = vqTrainingPageRows::AddTeacherStrip(rows, LessonTeachers()))
        strip->event.SetHandler(this, event_selector(CTrainingShowLesson::OnTeacherStripEvent), nullptr);
    vqTrainingPageRows::AddIntro(rows, m_institution->intro, width);
}

bool CTrainingShowLesson::OnTeacherStripEvent(int id, void* p1, void*, void*) {
    if (id != CLCMultiNodeButton::kEventTapped || !p1)
        return false;
    // The list is built afresh instead of being kept from addRows, so no second copy has to follow
    // changes in the lesson.
    const std::vector<CTrainingTeacherInfo*> teachers = LessonTeachers();
    const int index = static_cast<CLCMultiNodeButton*>(p1)->GetSelectedValue();
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (index < 0 || static_cast<size_t>(index) >= teachers.size())
        return false;
    CTrainingTeacherInfo* teacher = teachers[static_cast<size_t>(index)];
    vqTrainingScreens& screens = vqTrainingScreens::Get();
    // The teacher page is reached through a hook that may be unset. Without it, or without a
    // scene, the tap counts as not handled and nothing is logged.
    CCScene* scene = screens.teacherScene ? screens.teacherScene(m_institution.get(), teacher) : nullptr;
    if (!scene)
        return false;
    CCDirector::sharedDirector()->pushScene(scene);
    if (m_institution->IsVisitor())
        TrainingLog(12, m_institution->id, 0, teacher->id, 0);
    return true;
}
