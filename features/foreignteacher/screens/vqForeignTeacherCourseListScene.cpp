/*
 * Lists the courses on offer page by page, each in a clone of one layout template. The first
 * onEnter requests a page and the list's show-next event requests further ones; the answers arrive
 * in onCoursesLoaded, which appends the courses not yet shown. courseSource accumulates the
 * courses and the page counters. Cell i stands for course i, so nothing but courses may be put
 * into this list.
 */
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherPrices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

using namespace cocos2d;

vqForeignTeacherCourseListScene::~vqForeignTeacherCourseListScene() {
    CC_SAFE_RELEASE(m_pTemplate);
}

vqForeignTeacherCourseListScene* vqForeignTeacherCourseListScene::create() {
    return Initialised(new vqForeignTeacherCourseListScene());
}

CCScene* vqForeignTeacherCourseListScene::scene() {
    return CEasyScene::SceneHolding(create());
}

bool vqForeignTeacherCourseListScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = FindChildAs<CLCListView>(root(), "ListView_25");
    // Kept for the life of the screen: it is cloned for rows, gives their height, and serves
    // onCoverEvent as the unchanged original measurements.
    m_pTemplate = m_pList ? CLCBase::TakeTemplate(m_pList, "Panel_24") : nullptr;
    if (m_pList == nullptr || m_pList->listView == nullptr || m_pTemplate == nullptr) {
        CCLog("foreign-teacher lessons: %s lacks its list", kLayout);
        return false;
    }
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    initTabBar(FindChildAs<CLCBase>(root(), "Panel_14_0"), kTabNames, kCoursesTab);
    m_pList->lrBorderGap = 0;
    m_pList->tbBorderGap = 0;
    m_pList->listView->spacing = 0;
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(vqForeignTeacherCourseListScene::onListEvent), nullptr);
    // A separate student object that serves only to hold the course list, apart from the base
    // scene's student. The holder takes it before release drops the reference from Create.
    CForeignTeacherStudentInfo* source = CForeignTeacherStudentInfo::Create();
    courseSource.reset(source);
    source->release();
    return true;
}

void vqForeignTeacherCourseListScene::onEnter() {
    // Coming back from a scene pushed over this one keeps the pages already loaded.
    if (IsFirstEnter())
        requestPage();
    CEasyScene::onEnter();
}

// Serves the first page and later ones alike: no page number is passed, as courseSource keeps
// track of the next page itself.
void vqForeignTeacherCourseListScene::requestPage() {
    courseSource->RequestCourses(this, (SEL_CallbackInfo)(&vqForeignTeacherCourseListScene::onCoursesLoaded),
                                 nullptr);
}

bool vqForeignTeacherCourseListScene::onListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kShowNext) {
        requestPage();
        return true;
    }
    if (id == CListView::kRowTapped) {
        onCourseTouched(static_cast<CCNode*>(p1), kTouchNodeTapped);
        return true;
    }
    return false;
}

void vqForeignTeacherCourseListScene::onCoursesLoaded(int, void*) {
    CListView* list = m_pList->listView;
    const size_t shown = static_cast<size_t>(list->GetCellCount());
    // courses holds earlier pages too, so appending starts at the number of cells: with 10 shown
    // and 20 loaded, courses 10 to 19 are added. An answer that brings nothing new adds nothing.
    for (size_t i = shown; i < courseSource->courses.size(); ++i)
        m_pList->AppendCell(vqListViewCellNodeData::createWithObject(courseSource->courses[i]));
    // Later pages keep the scroll position, so the student stays where he was reading; only the
    // first fill starts afresh.
    if (shown != 0)
        list->ReloadKeepPosition();
    else
        list->Reload();
    // Another page is offered while the next page number is within the count: with 3 pages, next
    // page 3 keeps it on and 4 turns it off.
    list->EnableShowNext(courseSource->courses_page_count >= courseSource->courses_next_page);
}

float vqForeignTeacherCourseListScene::GetCellHeight(vqListViewCellNodeData*) {
    return m_pTemplate->getContentSize().height;
}

CCNode* vqForeignTeacherCourseListScene::CreateCellNode(vqListViewCellNodeData* data) {
    auto* course = dynamic_cast<CForeignTeacherCourseInfo*>(data->GetObject());
    CLCBase* cell = course ? CLCBase::Clone(m_pTemplate) : nullptr;
    if (cell == nullptr)
        return nullptr;
    cell->setVisible(true);
    SetChildText(cell, "Label_31_1", course->name);
    SetChildText(cell, "Label_32", course->zo_suit_short);
    std::string times;
    FormatRscString(&times, "@foreign_teacher_times", course->total_lesson, course->duration);
    SetChildText(cell, "Label_32_2", times);
    fillPrices(cell, course);
    auto* cover = FindChildAs<CLCImage>(cell, "Image_44");
    // The picture made for the list is preferred, with the course's general cover as the fallback;
    // if both are empty the image is hidden.
    const std::string& url = course->zo_cover_list_url.empty() ? course->zo_cover_url : course->zo_cover_list_url;
    if (cover != nullptr) {
        cover->setVisible(!url.empty());
        if (!url.empty()) {
            if (CLCBase* placeholder = cell->FindByName("Image_25_1")) {
                placeholder->setVisible(true);
                // Attached to the image because the picture event passes only the image, not its
                // cell.
                cover->setUserObject(placeholder);
            }
            // Set before the URL, so the handler is in place however soon the picture arrives.
            cover->event.SetHandler(this, event_selector(vqForeignTeacherCourseListScene::onCoverEvent), nullptr);
            cover->SetImageURL(url.c_str());
        }
    }
    // Lets a tapped cell be traced back to its course.
    cell->setUserObject(course);
    return cell;
}

// Fills or hides the two price rows. The cell is a fresh clone, so a row hidden or moved here
// never has to be restored.
void vqForeignTeacherCourseListScene::fillPrices(CLCBase* cell, const CForeignTeacherCourseInfo* course) {
    CLCBase* western = cell->FindByName("Panel_222");
    CLCBase* philippine = cell->FindByName("Panel_223");
    if (course->zo_west_price_all == kNotSold) {
        if (western && philippine) {
            western->setVisible(false);
            // The Philippine row takes the place of the hidden western one, leaving no gap above
            // it. In the opposite case the western row needs no move.
            philippine->setPositionY(western->getPositionY());
        }
    } else {
        vqForeignTeacherPrices::ShowPriceRow(western, "Label_32_2_3_5", "Label_32_2_3", "Panel_52",
                                             course->zo_west_price_all, course->zo_west_price_all_pre);
    }
    if (course->zo_phi_price_all == kNotSold) {
        if (philippine)
            philippine->setVisible(false);
    } else {
        vqForeignTeacherPrices::ShowPriceRow(philippine, "Label_32_2_3_4_5", "Label_32_2_3_4", "Panel_52_0",
                                             course->zo_phi_price_all, course->zo_phi_price_all_pre);
    }
}

bool vqForeignTeacherCourseListScene::onCoverEvent(int id, void* p1, void* p2, void* userData) {
    auto* image = static_cast<CLCImage*>(p1);
    // OnFitPictureEvent has to run first, since the image size read below is the one it leaves
    // behind.
    if (!OnFitPictureEvent(id, p1, p2, userData) || id != kPictureArrived || image == nullptr)
        return false;
    // Measured on the template, because the image in the cell has already been resized and no
    // longer shows the intended border.
    CLCBase* frame = m_pTemplate->FindByName("Panel_25");
    CLCBase* picture = m_pTemplate->FindByName("Image_44");
    CCNode* parent = image->getParent();
    if (frame == nullptr || picture == nullptr || parent == nullptr)
        return true;
    const float dx = frame->getContentSize().width - picture->getContentSize().width;
    const float dy = frame->getContentSize().height - picture->getContentSize().height;
    const CCSize fitted = image->getContentSize();
    // Shrinks or widens the frame around the fitted picture with the template's border. Frame 210
    // by 160 and picture 200 by 150 give dx = dy = 10; a picture fitted to 120 by 150 then gets a
    // frame of 130 by 160 and sits at (5, 5).
    parent->setContentSize(CCSize(fitted.width + dx, fitted.height + dy));
    image->setPosition(CCPoint(dx / 2, dy / 2));
    return true;
}
