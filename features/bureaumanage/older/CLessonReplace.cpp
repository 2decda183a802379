/*
 * Lists the teachers who can take over one lesson, in a grid with two groups. init takes the
 * lesson from vqLessonLookup and builds an empty grid, and the first onEnter sends the request.
 * The reply comes back to OnEnableReplaceReply, which fills the grid through AddCandidates or
 * shows a notice whose closing leaves the page. A tap on a candidate opens that teacher's page.
 */
#include "features/bureaumanage/older/CLessonReplace.h"

#include "app/public/CSchoolInfo.h"
#include "app/public/CSchoolRecords.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/bureaumanage/older/CTeacherMngView.h"
#include "features/bureaumanage/older/vqLessonLookup.h"
#include "features/bureaumanage/older/vqOlderMngCells.h"
#include "features/classtools/public/CScheduleLessonInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/views/CGridView.h"

#include <algorithm>
#include <new>
#include <set>

using namespace cocos2d;
using namespace vqOlderMngCells;

namespace {

// The cocos2d touch type of a finger lifted on the widget; began is 0 and moved is 1, so a handler
// that compares with 2 acts once per tap.
constexpr int kTouchEnded = 2;
constexpr int kGridZOrder = 100;
constexpr float kHeaderLeft = 20;

}  // namespace

bool CLessonReplaceGroupCell::Setup(const char* text, const CCSize& size) {
    if (!initWithColor(kHeaderGround, size.width, size.height))
        return false;
    CCLabelTTF* label = MakeLabel(GetRscString(text, ""));
    if (!label)
        return false;
    label->setAnchorPoint(CCPoint(0, 0));
    // Centres the text by halving the spare height: a 100 high header with a 40 high label puts it
    // at y = 30.
    label->setPosition(CCPoint(kHeaderLeft * Scale(), (size.height - label->getContentSize().height) / 2));
    addChild(label);
    return true;
}

bool CLessonReplaceCell::Setup(CTeacherInfo* teacher, int grade, const CCSize& size) {
    // The base Setup refuses a null teacher, so it has to succeed before the teacher is read
    // below.
    if (!CTeacherMngCell::Setup(teacher, size))
        return false;
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    // Only a class the teacher is master of counts, and only if the school data knows it. For a
    // lesson of grade 3, someone who teaches a grade 3 class but leads one of grade 4 is not
    // marked.
    m_bSameGrade = std::any_of(teacher->m_classes.begin(), teacher->m_classes.end(), [&](const CTeachClassInfo* taught) {
        const CClassInfo* led = taught->m_bMaster && school ? school->FindClass(taught->m_nZoneId) : nullptr;
        return led && led->m_nGrade == grade;
    });
    return true;
}

CCScene* CLessonReplace::scene() {
    CLessonReplace* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

CLessonReplace::~CLessonReplace() {
    CC_SAFE_RELEASE(m_pLesson);
}

bool CLessonReplace::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout))
        return false;
    // Stored in the member before the check below, so the destructor releases the lesson even when
    // init fails.
    m_pLesson = vqLessonLookup::TakeLesson();
    ui::Widget* main = GetWidget(nullptr, "main");
    auto* info = dynamic_cast<ui::Label*>(GetWidget("info", "info"));
    // The lesson is dereferenced without a check in onEnter and AddCandidates, so the page must
    // not come up without one.
    if (!m_pLesson || !main || !info)
        return false;
    const CCSize view(main->getSize().width * layoutScaleX, main->getSize().height * layoutScaleY);
    m_cellSize = CCSize(view.width, kRowHeight * Scale());
    m_pGrid = CGridView::create();
    if (!m_pGrid || !m_pGrid->Init(view, CGridView::kDirectionVertical, m_cellSize, 0, RowGap()))
        return false;
    m_pGrid->setPosition(CCPoint(main->getPositionX() * layoutScaleX, main->getPositionY() * layoutScaleY));
    addChild(m_pGrid, kGridZOrder);
    m_pGrid->SetHandler(this, event_selector(CLessonReplace::OnGridEvent), nullptr);
    info->setText(vqLessonLookup::InfoText("@schedule_replaceteacher_original", *m_pLesson));
    SetTouchHandler("top", "back", toucheventselector(CLessonReplace::OnBack));
    return true;
}

void CLessonReplace::onEnter() {
    // Read before the base onEnter runs. Coming back from a teacher's page enters the scene again
    // and must not send a second request.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // The waiting box appears only if the request really went out; otherwise no reply would follow
    // it.
    if (first &&
        vqLessonLookup::Send(kMethod, *m_pLesson, this, httpresponse_selector(CLessonReplace::OnEnableReplaceReply)))
        GetDialogServices().ShowWaitingBoxOnRunningScene("", {255, 255, 255}, {0, 0, 0});
}

void CLessonReplace::OnEnableReplaceReply(int status, vqHttpResponse* response, void*) {
    // Set before the reply is checked, so a failed look-up counts as answered too.
    m_bAnswered = true;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    // Zero stands for several cases that end in the same notice: an unknown class, no "v" array, a
    // header that could not be made, or no usable teacher.
    if (AddCandidates(*reply) == 0)
        vqLessonLookup::TellNothingFound("@schedule_replaceteacher_notfound", this,
                                         event_selector(CLessonReplace::OnNothingFoundClosed));
}

// Candidates the school data knows, each once, under the header of their grade; how many were added.
int CLessonReplace::AddCandidates(vqJson& reply) {
    CSchoolInfo* school = GetSessionDataServices().GetSchoolRecord();
    const CClassInfo* lessonClass = school ? school->FindClass(m_pLesson->classId) : nullptr;
    std::vector<vqJsonNode*>* candidates = reply.getArray("v");
    if (!lessonClass || !candidates)
        return 0;
    m_pGrid->ShowGroupHeaders(true);
    // The headers go in by the order of the Group enum, same grade first, because AddCell below
    // picks a group by that number.
    for (const char* header : {"@schedule_replaceteacher_samegrade", "@schedule_replaceteacher_differentgrade"}) {
        CLessonReplaceGroupCell* cell = CLessonReplaceGroupCell::create();
        if (!cell || !cell->Setup(header, m_cellSize) || !m_pGrid->AddGroupHeader(cell))
            return 0;
    }
    std::set<int> added;
    for (vqJsonNode* element : *candidates) {
        vqJson* object = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        const int teacherId = object ? object->getInt("teacher_id", 0) : 0;
        // Ids of zero or less, repeats and teachers missing from the school data give null, and
        // the element is passed over. With 7, 7, 0 and 9, where 9 is unknown, one row is added and
        // 1 returned.
        CTeacherInfo* teacher = teacherId > 0 && !added.count(teacherId) ? school->FindTeacher(teacherId) : nullptr;
        CLessonReplaceCell* cell = teacher ? CLessonReplaceCell::create() : nullptr;
        if (!cell || !cell->Setup(teacher, lessonClass->m_nGrade, m_cellSize))
            continue;
        // The id is remembered only once the grid has taken the cell, so the size of the set is
        // the number of rows.
        if (m_pGrid->AddCell(cell, cell->IsSameGrade() ? kSameGrade : kOtherGrade))
            added.insert(teacherId);
    }
    m_pGrid->Layout();
    return static_cast<int>(added.size());
}

bool CLessonReplace::OnNothingFoundClosed(int, void*, void*, void*) {
    CCDirector::sharedDirector()->popScene();
    return true;
}

bool CLessonReplace::OnGridEvent(int eventId, void* node, void*, void*) {
    if (eventId != CGridView::kEventCellTapped)
        return false;
    // The void pointer is read back as a CCNode first; the dynamic cast then ignores a node of
    // another kind.
    if (auto* cell = dynamic_cast<CLessonReplaceCell*>(static_cast<CCNode*>(node)))
        CTeacherMngView::Open(cell->GetTeacher());
    return true;
}

void CLessonReplace::OnBack(CCObject*, int type) {
    if (type == kTouchEnded)
        CCDirector::sharedDirector()->popScene();
}
