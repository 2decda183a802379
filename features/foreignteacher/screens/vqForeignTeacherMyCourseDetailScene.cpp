/*
 * Shows one bought course as texts, progress rings and a single list shared by two tabs. Open
 * hands over the student context and the course before pushing the scene, because entering it runs
 * refresh, which reads them. Refresh also runs on each tab change: it rewrites the texts, rebuilds
 * the rings, hides the cells of the other tab and requests content that the current tab still
 * lacks. Replies append cells that stay in the list, so switching tabs changes only their hidden
 * flags. The list calls back for heights and nodes, which are chosen by the cell's tag.
 */
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseDetailScene.h"

#include "app/public/vqContentReferences.h"
#include "base/vqDateTime.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCProgressTimer.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdio>
#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherMyCourseDetailScene;

// The loaded node is the content itself, so the cell carries no object and CreateCellNode hands
// the node out unchanged. The cell is autoreleased: whoever needs it beyond the current frame must
// retain it.
Screen::Cell* Screen::Cell::intro(CCNode* node) {
    auto* cell = new Cell(nullptr);
    cell->SetNode(node);
    cell->tag = kIntroCell;
    cell->autorelease();
    return cell;
}

// Carries only the lesson and its zero-based position; the row is built later from the template in
// CreateCellNode.
Screen::Cell* Screen::Cell::lesson(CForeignTeacherLessonInfo* lesson, int index) {
    auto* cell = new Cell(lesson);
    cell->tag = kLessonCell;
    cell->index = index;
    cell->autorelease();
    return cell;
}

// Gives back the references held on the templates since init. Either may be null if init stopped
// early, which the macro accepts.
Screen::~vqForeignTeacherMyCourseDetailScene() {
    CC_SAFE_RELEASE(m_pIntroTemplate);
    CC_SAFE_RELEASE(m_pLessonTemplate);
}

Screen* Screen::create() {
    return Initialised(new Screen());
}

void Screen::Open(vqForeignTeacherBaseScene* opener, CForeignTeacherCourseInfo* bought) {
    Screen* detail = create();
    if (detail == nullptr || bought == nullptr)
        return;
    detail->shareContext(opener);
    detail->setCourse(bought);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(detail));
}

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = FindChildAs<CLCListView>(root(), "ListView_11");
    m_pIntroTemplate = m_pList ? CLCBase::TakeTemplate(m_pList, "Panel_20") : nullptr;
    m_pLessonTemplate = m_pList ? CLCBase::TakeTemplate(m_pList, "Panel_20_0_1") : nullptr;
    CLCBase* tabs = FindChildAs<CLCBase>(root(), "Panel_14_0");
    auto* intro = FindChildAs<CLCCheckButton>(tabs, "CheckBox_21");
    auto* lessons = FindChildAs<CLCCheckButton>(tabs, "CheckBox_21_0");
    // Later methods use the list and both templates without checking them, so init must fail when
    // one is absent.
    if (m_pList == nullptr || m_pList->listView == nullptr || m_pIntroTemplate == nullptr ||
        m_pLessonTemplate == nullptr || intro == nullptr || lessons == nullptr) {
        CCLog("foreign-teacher lessons: %s lacks its tabs or list", kLayout);
        return false;
    }
    int index = 0;
    for (CLCCheckButton* box : {intro, lessons}) {
        box->manualCheck = true;
        // With introTab true, the intro box gives true == true and is checked, while the lessons
        // box gives false == true and is not.
        box->checked = (box == intro) == introTab;
        box->UpdateState();
        // The user data pointer carries a number, not an address: 0 for the introduction, 1 for
        // the lessons. onTabTouched reads it back to tell the boxes apart.
        box->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(index++)));
        box->event.SetHandler(this, event_selector(Screen::onTabTouched), nullptr);
    }
    m_pList->lrBorderGap = 0;
    m_pList->tbBorderGap = 0;
    m_pList->listView->spacing = 0;
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(Screen::onListEvent), nullptr);
    return true;
}

void Screen::onEnter() {
    CEasyScene::onEnter();
    refresh();
}

// Null data or a cell of another class gives 0, which equals neither cell tag.
int Screen::TagOf(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    return cell ? cell->tag : 0;
}

void Screen::refresh() {
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    if (!course)
        return;
    showTexts();
    makeRings();
    CListView* list = m_pList->listView;
    bool hasIntro = false;
    bool hasLessons = false;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        const int tag = TagOf(m_pList->GetCellAt(i));
        (tag == kIntroCell ? hasIntro : hasLessons) = true;
        // A cell is hidden when its kind and the open tab differ: on the introduction tab a lesson
        // gives false != true and is hidden, the introduction gives true != true and stays.
        list->SetCellHiddenAt(i, (tag == kIntroCell) != introTab);
    }
    // Requested only when its tab is open and no introduction cell exists yet. A failed load adds
    // no cell, so the next refresh on this tab asks again.
    if (introTab && !hasIntro && !course->zo_blog_id.empty()) {
        CLCBase* area = m_pIntroTemplate->FindByName("Panel_13");
        vqContentReferences::View view;
        view.contentKind = kIntroKind;
        view.flags = kIntroFlags;
        view.width = area ? static_cast<int>(area->getContentSize().width) : 0;
        view.height = -1;
        vqContentReferences::RequestContentInfo(kIntroAppId, view, this, content_selector(Screen::onIntroLoaded), 0,
                                                false, course->zo_blog_id);
    }
    // Lesson cells are made only in onLessonsLoaded, so the request goes out whenever the list has
    // none, even if the course already holds its lessons.
    if (!introTab && (!hasLessons || (!course->lessons_loaded && !course->lessons_loading)))
        course->RequestLessons(this, (SEL_CallbackInfo)(&Screen::onLessonsLoaded), nullptr, true);
    list->Reload();
}

void Screen::showTexts() {
    std::string text;
    SetChildText(root(), "Label_23", course->name);
    if (course->expires_end != 0) {
        char date[kVqDateTextSize];
        vq_format_date_time(date, &course->expires_end, false);
        SetChildText(root(), "Label_23_0_2", FormatRscString(&text, "@foreign_teacher_expires_date", date));
    } else {
        // Blanks the label explicitly, since it would otherwise keep the text it had before.
        SetChildText(root(), "Label_23_0_2", "");
    }
    SetChildText(root(), "Label_23_0", FormatRscString(&text, "@foreign_teacher_book_duration_total", course->total_lesson));
    SetChildText(root(), "Label_23_0_1", FormatRscString(&text, "@foreign_teacher_time_per", course->duration));
    // The float factor prevents integer division: 5 used of 20 gives 25.0, shown as "25.0%".
    const float used = course->used_lesson * 100.0f / course->total_lesson;
    char share[32];
    std::snprintf(share, sizeof share, "%.1f%%", used);
    SetChildText(root(), "Label_13_0", share);
}

// Radial timers over the ring pictures: the whole at 100, then the booked and the used share.
void Screen::makeRings() {
    // The panel owns the timers and m_rings only points at them. Refresh runs repeatedly, so the
    // old ones are removed first, or new rings would pile up on them.
    for (CCNode* ring : m_rings)
        ring->removeFromParentAndCleanup(true);
    m_rings.clear();
    ringPercents.clear();
    CLCBase* panel = FindChildAs<CLCBase>(root(), "Panel_29");
    if (panel == nullptr)
        return;
    panel->setOpacity(0);
    const float used = course->used_lesson * 100.0f / course->total_lesson;
    // Booked includes the used lessons because the rings overlap. With 20 lessons, 5 used and 3
    // reserved, booked is 40 and used is 25; the used ring is added last and drawn on top, leaving
    // 25 to 40 visible as booked.
    const float booked = (course->reserved_lesson + course->used_lesson) * 100.0f / course->total_lesson;
    const struct {
        const char* name;
        float percent;
    } rings[] = {{"Image_11", 100.0f}, {"Image_12", booked}, {"Image_10", used}};
    const CCSize size = panel->getContentSize();
    for (const auto& ring : rings) {
        auto* image = FindChildAs<CLCImage>(panel, ring.name);
        CCSprite* sprite = image ? CCSprite::create(image->path.c_str()) : nullptr;
        // A missing picture skips just its own ring; the size check also keeps the scale below
        // from dividing by zero.
        if (sprite == nullptr || sprite->getContentSize().width <= 0 || sprite->getContentSize().height <= 0)
            continue;
        image->setVisible(false);
        CCProgressTimer* timer = CCProgressTimer::create(sprite);
        timer->setType(kCCProgressTimerTypeRadial);
        // Stretches the picture to the panel: a sprite 100 wide in a panel 200 wide gets a scale
        // of 2. With anchor and position at zero, the corners coincide.
        timer->setScaleX(size.width / sprite->getContentSize().width);
        timer->setScaleY(size.height / sprite->getContentSize().height);
        timer->setPercentage(ring.percent);
        timer->setAnchorPoint(CCPointZero);
        timer->setPosition(CCPointZero);
        panel->addChild(timer);
        m_rings.push_back(timer);
        ringPercents.push_back(ring.percent);
    }
}

void Screen::onIntroLoaded(int result, const std::string&, const std::string&, const std::string&, CCNode* node,
                           int) {
    if (result != 0 || node == nullptr)
        return;
    m_pList->AppendCell(Cell::intro(node));
    // The tab may have changed while the request was running, so the new last cell follows the tab
    // open now, not the one that asked.
    m_pList->listView->SetCellHiddenAt(m_pList->GetCellCount() - 1, !introTab);
    m_pList->listView->Reload();
}

void Screen::onLessonsLoaded(int, void*) {
    int index = 0;
    for (CForeignTeacherLessonInfo* lesson : course->lessons) {
        m_pList->AppendCell(Cell::lesson(lesson, index++));
        m_pList->listView->SetCellHiddenAt(m_pList->GetCellCount() - 1, introTab);
    }
    m_pList->listView->Reload();
}

bool Screen::onTabTouched(int id, void* p1, void*, void*) {
    auto* box = static_cast<CLCCheckButton*>(p1);
    if (id != vqEvents::kClicked || box == nullptr)
        return false;
    const bool intro = reinterpret_cast<intptr_t>(box->getUserData()) <= 0;
    // A touch on the open tab counts as handled but changes nothing, so one box stays checked.
    if (intro == introTab)
        return true;
    introTab = intro;
    box->checked = true;
    box->UpdateState();
    // The partner is found by name: boxes holding each other would keep both alive.
    CLCBase* tabs = FindChildAs<CLCBase>(root(), "Panel_14_0");
    if (auto* partner = FindChildAs<CLCCheckButton>(tabs, intro ? "CheckBox_21_0" : "CheckBox_21")) {
        partner->checked = false;
        partner->UpdateState();
        SwapForeignTeacherTabCaptions(partner, box);
    }
    // introTab must already hold the new value here, as refresh uses it to hide cells and choose
    // the request.
    refresh();
    return true;
}

bool Screen::onListEvent(int id, void* p1, void*, void*) {
    auto* row = id == CListView::kRowTapped ? static_cast<CCNode*>(p1) : nullptr;
    auto* lesson = row ? dynamic_cast<CForeignTeacherLessonInfo*>(row->getUserObject()) : nullptr;
    if (lesson == nullptr)
        return false;
    lesson->OnViewMaterialTouch(row, kTouchNodeTapped);
    return true;
}

float Screen::GetCellHeight(vqListViewCellNodeData* data) {
    // Lesson rows all share the template's height; for an introduction the -1 states no height of
    // its own.
    return TagOf(data) == kLessonCell ? m_pLessonTemplate->getContentSize().height : -1;
}

CCNode* Screen::CreateCellNode(vqListViewCellNodeData* data) {
    if (TagOf(data) == kIntroCell)
        return data->GetNode();
    auto* lesson = TagOf(data) == kLessonCell ? dynamic_cast<CForeignTeacherLessonInfo*>(data->GetObject()) : nullptr;
    CLCBase* row = lesson ? CLCBase::Clone(m_pLessonTemplate) : nullptr;
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    // The cast holds because TagOf returned the lesson tag, which it does only after confirming
    // that the data is a Cell.
    const int index = static_cast<Cell*>(data)->index;
    std::string title;
    SetChildText(row, "Label_19_0", FormatRscString(&title, "@foreign_teacher_lesson_title", index + 1));
    SetChildText(row, "Label_19_0_0", lesson->name);
    // Shades alternate rows: positions 0, 2 and 4, titled 1, 3 and 5, show the stripe.
    if (CLCBase* stripe = row->FindByName("Panel_167"))
        stripe->setVisible(index % 2 == 0);
    // onListEvent gets only the tapped row, and finds the lesson through this object.
    row->setUserObject(lesson);
    return row;
}
