/*
 * Shows foreign-teacher pages in a sideways pager, each page holding media, texts and its own
 * inner list of sections. Open sets the teacher and the optional course before the push, because
 * onEnter decides from them whether to page through the course or to wait for one teacher's
 * details. The screen is the delegate of both the pager and the inner lists, so the size and node
 * callbacks tell cells apart by their row kind. The video records are shared state: building a
 * page adds one, the player, button and background handlers use it, and releasing the page removes
 * it.
 */
#include "features/foreignteacher/screens/vqForeignTeacherTeacherDetailScene.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace cocos2d;
using Screen = vqForeignTeacherTeacherDetailScene;
using Teacher = CForeignTeacherTeacherInfo;

namespace {

// Order of the video within its box, so that it is drawn above children with a lower order.
constexpr int kVideoZOrder = 100;
constexpr int kFullVolume = 100;

// The node is the video or lies inside it.
bool Holds(CCNode* video, CCNode* node) {
    // The walk starts at the node itself and climbs to the top of the tree; a null node gives
    // false.
    for (; node != nullptr; node = node->getParent()) {
        if (node == video)
            return true;
    }
    return false;
}

}  // namespace

// The cell is autoreleased, so it lasts only if a list or another owner retains it. The index is
// the teacher's place in the course's list, or 0 for a teacher shown alone.
Screen::Cell* Screen::Cell::page(Teacher* teacher, int index) {
    auto* cell = new Cell();
    cell->row = kPage;
    cell->index = index;
    cell->shown.reset(teacher);
    cell->autorelease();
    return cell;
}

Screen::Cell* Screen::Cell::section(Row row, const std::string& text) {
    auto* cell = new Cell();
    cell->row = row;
    cell->text = text;
    cell->autorelease();
    return cell;
}

// The listener must go first, or a later background event would call a destroyed screen. The
// release macros skip null, so a screen whose init stopped halfway can be destroyed too.
Screen::~vqForeignTeacherTeacherDetailScene() {
    CGlobalEvent::RemoveListenersOf(this);
    CC_SAFE_RELEASE(m_pPageTemplate);
    CC_SAFE_RELEASE(m_pTitleTemplate);
    CC_SAFE_RELEASE(m_pTextTemplate);
}

Screen* Screen::create() {
    return Initialised(new Screen());
}

// Does nothing when the teacher is null or the screen can't be built, so nothing is pushed.
void Screen::Open(Teacher* teacher, CForeignTeacherCourseInfo* holder) {
    Screen* detail = teacher ? create() : nullptr;
    if (detail == nullptr)
        return;
    detail->setTeacher(teacher);
    if (holder != nullptr)
        detail->setCourse(holder);
    CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(detail));
}

float Screen::SnappedOffset(float x, float width) {
    if (width <= 0)
        return x;
    return static_cast<float>(static_cast<int>(std::round(x / width) * width));
}

bool Screen::IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

bool Screen::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // Templates are taken from the outside in: the page comes out of the pager first, then the
    // title and text rows out of the list inside that page. Page clones therefore start from a
    // page whose two row templates were already taken.
    m_pPager = FindChildAs<CLCListView>(root(), "ListView_21");
    m_pPageTemplate = m_pPager ? CLCBase::TakeTemplate(m_pPager, "Panel_22") : nullptr;
    auto* sections = m_pPageTemplate ? FindChildAs<CLCListView>(m_pPageTemplate, "ListView_25") : nullptr;
    if (sections != nullptr) {
        m_pTitleTemplate = CLCBase::TakeTemplate(sections, "Panel_33_0_1");
        m_pTextTemplate = CLCBase::TakeTemplate(sections, "Panel_33_0_1_2_3");
    }
    // The page template needs no test of its own: without it the inner list isn't looked up and
    // both row templates stay null.
    if (m_pPager == nullptr || m_pPager->listView == nullptr || m_pTitleTemplate == nullptr ||
        m_pTextTemplate == nullptr) {
        CCLog("foreign-teacher lessons: %s lacks its pager or page", kLayout);
        return false;
    }
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    // Snapping assumes that page n starts at n times the page width, so gaps or spacing between
    // cells would put the snapped offsets off the page borders.
    m_pPager->lrBorderGap = 0;
    m_pPager->tbBorderGap = 0;
    m_pPager->listView->spacing = 0;
    m_pPager->listView->SetDelegate(this);
    m_pPager->event.SetHandler(this, event_selector(Screen::onPagerEvent), nullptr);
    // The order of these keys must match the order of the texts in fillSections, which pairs them
    // by index.
    std::string text;
    for (const char* key : {"@foreign_teacher_title_about_me", "@foreign_teacher_title_education",
                            "@foreign_teacher_title_work_experience"})
        sectionTitles.push_back(FormatRscString(&text, key));
    CGlobalEvent::AddListener(vqEvents::kEnteredBackground, 0, this, globalevent_selector(Screen::onGlobalEvent),
                              nullptr);
    return true;
}

void Screen::onEnter() {
    // Asked before the base class handles the entry. Later entries, such as coming back from a
    // screen pushed on top, stop below and don't append the pages again.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    // Without a course the pager stays empty until the details arrive and onTeacherLoaded adds the
    // single page.
    if (!course) {
        if (teacher)
            teacher->RequestDetail(this, (SEL_CallbackInfo)(&Screen::onTeacherLoaded));
        return;
    }
    appendPages(0);
    m_pPager->listView->Reload();
    for (int i = 0; i < m_pPager->GetCellCount(); ++i) {
        auto* cell = dynamic_cast<Cell*>(m_pPager->GetCellAt(i));
        // Compares objects, not ids: if the opened teacher isn't one of the course's own objects,
        // the pager stays on its first page.
        if (cell != nullptr && cell->shown.get() == teacher.get()) {
            m_pPager->listView->ScrollCellToTop(cell);
            m_pPager->listView->Reload();
            break;
        }
    }
    allowMore();
}

// Each teacher gets one cell in list order, so the pager's cell count is also the index of the
// first teacher without a page.
void Screen::appendPages(size_t from) {
    for (size_t i = from; i < course->teachers.size(); ++i)
        m_pPager->AppendCell(Cell::page(course->teachers[i], static_cast<int>(i)));
}

void Screen::allowMore() {
    // More can be loaded while the next page number isn't past the page count: count 3 and next 3
    // allows it, next 4 ends it. Without a course it is off.
    m_pPager->listView->EnableShowNext(course && course->teachers_page_count >= course->teachers_next_page);
}

void Screen::onTeacherLoaded(int, void*) {
    m_pPager->AppendCell(Cell::page(teacher.get(), 0));
    m_pPager->listView->EnableShowNext(false);
    m_pPager->listView->Reload();
}

// With 60 pages present, the new ones start at index 60 and the pager moves to that cell, the
// first new teacher. If the reply brought no teachers, the position is kept.
void Screen::onMoreTeachersLoaded(int, void*) {
    const int before = m_pPager->GetCellCount();
    appendPages(static_cast<size_t>(before));
    if (before > 0)
        m_pPager->listView->ReloadKeepPosition();
    else
        m_pPager->listView->Reload();
    if (m_pPager->GetCellCount() > before) {
        m_pPager->listView->ScrollCellToTop(m_pPager->GetCellAt(before));
        m_pPager->listView->Reload();
    }
    allowMore();
}

// Tracks the finger so that pages settle on whole widths. Lifting it snaps with animation; range
// changes outside a drag snap at once. During a drag they are left alone, or the page would be
// pulled away from under the finger.
bool Screen::onPagerEvent(int id, void*, void*, void*) {
    switch (id) {
        case CListView::kShowNext:
            if (course)
                course->RequestTeachers(this, (SEL_CallbackInfo)(&Screen::onMoreTeachersLoaded), nullptr, "");
            return true;
        case CListView::kOwnerTouchBegan:
            dragState = kDragging;
            return false;
        case CListView::kOwnerTouchEnded:
            dragState = kLifted;
            snap(m_pPager->GetContentOffset().x, true);
            return false;
        case CListView::kOwnerRangeChanged:
            if (dragState != kDragging)
                snap(m_pPager->GetContentOffset().x, false);
            return false;
        default:
            return false;
    }
}

void Screen::snap(float x, bool animated) {
    const float snapped = SnappedOffset(x, m_pPageTemplate->getContentSize().width);
    // An offset already on a page border is not set again, so a range change following the snap
    // itself asks for no further move.
    if (snapped != x)
        m_pPager->SetContentOffset(CCPoint(snapped, m_pPager->GetContentOffset().y), animated);
}

// Pages and titles have their template's size. Text rows return -1 here and in GetCellHeight,
// since makeSection may make the row taller than its template.
float Screen::GetCellWidth(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    if (cell == nullptr)
        return -1;
    if (cell->row == kPage)
        return m_pPageTemplate->getContentSize().width;
    return cell->row == kSectionTitle ? m_pTitleTemplate->getContentSize().width : -1;
}

float Screen::GetCellHeight(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    if (cell == nullptr)
        return -1;
    if (cell->row == kPage)
        return m_pPageTemplate->getContentSize().height;
    return cell->row == kSectionTitle ? m_pTitleTemplate->getContentSize().height : -1;
}

CCNode* Screen::CreateCellNode(vqListViewCellNodeData* data) {
    auto* cell = dynamic_cast<Cell*>(data);
    if (cell == nullptr)
        return nullptr;
    CCNode* node = cell->row == kPage ? makePage(cell) : makeSection(*cell);
    if (node != nullptr)
        node->setVisible(true);
    return node;
}

// Fills the page from the data at hand, then requests the evaluation, whose reply updates the
// number of classes. The cell travels as user data so that onEvaluationLoaded can find this page
// again.
CCNode* Screen::makePage(Cell* cell) {
    CLCBase* page = cell->shown ? CLCBase::Clone(m_pPageTemplate) : nullptr;
    if (page == nullptr)
        return nullptr;
    page->setUserObject(cell);
    showMedia(page, *cell->shown.get());
    showTexts(page, *cell->shown.get());
    fillSections(page, *cell->shown.get());
    cell->shown->RequestEvaluation(this, (SEL_CallbackInfo)(&Screen::onEvaluationLoaded), cell);
    return page;
}

void Screen::showMedia(CLCBase* page, Teacher& shown) {
    CLCBase* box = page->FindByName("Panel_26");
    // The play button stays hidden until the video reports its first frame, so a page without a
    // video never offers it.
    if (CLCBase* play = page->FindByName("Button_10"))
        play->setVisible(false);
    auto* photo = FindChildAs<CLCImage>(page, "Image_25_1");
    if (box != nullptr && IsWebAddress(shown.video))
        addVideo(page, box, shown.video);
    if (photo == nullptr)
        return;
    photo->setVisible(true);
    const std::string& url = shown.GetPhotoUrl(shown.avatar);
    if (!url.empty()) {
        // The handler is set before the address, so that even a picture that is ready at once
        // reaches it.
        photo->event.SetHandler(this, event_selector(vqForeignTeacherBaseScene::OnFitPictureEvent), nullptr);
        photo->SetImageURL(url.c_str());
    }
}

// If the player can't be created or initialised, the page is left without a video and no record is
// added.
void Screen::addVideo(CLCBase* page, CLCBase* box, const std::string& url) {
    vqJson item;
    item.setInt("type", CLCVideo::kTypeCode);
    item.setStdString("url", url);
    CLCVideo* video = CLCVideo::create();
    if (video == nullptr || !video->InitFromJson(&item, box->getContentSize().width))
        return;
    video->videoWidth = static_cast<int>(box->getContentSize().width);
    video->videoHeight = static_cast<int>(box->getContentSize().height);
    video->serverState = 200;
    video->maxHeight = box->getContentSize().height;
    video->watchLogEnabled = false;
    video->Build();
    video->event.SetHandler(this, event_selector(Screen::onVideoEvent), nullptr);
    // Silent and still until the play button: a page shows its teacher, it does not start talking.
    video->SetMuted(true);
    video->OpenVideo(url.c_str(), false, false, 0, 0);
    video->Pause();
    box->addChild(video, kVideoZOrder);
    auto* play = FindChildAs<CLCButton>(page, "Button_10");
    if (play != nullptr) {
        // onPlayVideoClicked gets its video from the button's user object.
        play->setUserObject(video);
        play->event.SetHandler(this, event_selector(Screen::onPlayVideoClicked), nullptr);
    }
    // The record holds plain pointers, so it must not outlive the page; OnReleaseCell erases it.
    // The button may be null, and the video is still paused on going to the background.
    m_videos.push_back({video, play, page});
}

void Screen::showTexts(CLCBase* page, const Teacher& shown) const {
    CLCBase* block = page->FindByName("Panel_19");
    std::string text;
    SetChildText(block, "Label_20_0_1", shown.nickname);
    // Gender 1 shows Image_34 and every other value shows Image_35, so the two are never visible
    // together.
    if (CLCBase* male = block ? block->FindByName("Image_34") : nullptr)
        male->setVisible(shown.gender == 1);
    if (CLCBase* female = block ? block->FindByName("Image_35") : nullptr)
        female->setVisible(shown.gender != 1);
    SetChildText(block, "Label_20_1_3", FormatRscString(&text, "@foreign_teacher_age", shown.age));
    SetChildText(block, "Label_20_1_3_0", shown.nationality);
    SetChildText(block, "Label_20_0_1_1", FormatRscString(&text, "@foreign_teacher_year", shown.teaching_experience));
    SetChildText(block, "Label_20_0_1_0_1", FormatRscString(&text, "@foreign_teacher_total_times", shown.all_classes));
}

// An empty text drops its title as well: with no education text the list has four rows, not six.
// The rows come back through this screen's CreateCellNode to makeSection.
void Screen::fillSections(CLCBase* page, const Teacher& shown) {
    auto* sections = FindChildAs<CLCListView>(page, "ListView_25");
    if (sections == nullptr || sections->listView == nullptr)
        return;
    sections->lrBorderGap = 0;
    sections->tbBorderGap = 0;
    sections->listView->spacing = 0;
    sections->listView->SetDelegate(this);
    const std::string* texts[] = {&shown.self_intro_en, &shown.education, &shown.experience_teaching};
    for (size_t i = 0; i < std::size(texts); ++i) {
        if (texts[i]->empty())
            continue;
        sections->AppendCell(Cell::section(kSectionTitle, sectionTitles[i]));
        sections->AppendCell(Cell::section(kSectionText, *texts[i]));
    }
    sections->listView->Reload();
}

CCNode* Screen::makeSection(const Cell& cell) const {
    CLCBase* row = CLCBase::Clone(cell.row == kSectionTitle ? m_pTitleTemplate : m_pTextTemplate);
    auto* label = row ? FindChildAs<CLCText>(row, "Label_20_0_1") : nullptr;
    if (label == nullptr)
        return row;
    if (cell.row == kSectionTitle) {
        label->SetText(cell.text.c_str());
        return row;
    }
    // The template's label height is read before the text is set. Only the excess is added: a
    // label of 40 that needs 100 turns a row of 60 into one of 120. Shorter texts keep the
    // template's size.
    const float before = label->getContentSize().height;
    const float needed = label->MeasureHeight(cell.text.c_str());
    label->SetText(cell.text.c_str());
    if (needed > before) {
        label->setContentSize(CCSize(label->getContentSize().width, needed));
        row->setContentSize(CCSize(row->getContentSize().width, row->getContentSize().height + needed - before));
    }
    return row;
}

// Looks for the cell by address and reads it only once it is found in the pager. If the cell has
// no node now, nothing is updated; a page built later reads the count afresh in showTexts.
void Screen::onEvaluationLoaded(int, void* userData) {
    auto* cell = static_cast<Cell*>(userData);
    CCNode* page = nullptr;
    for (int i = 0; cell != nullptr && i < m_pPager->GetCellCount(); ++i) {
        if (m_pPager->GetCellAt(i) == cell)
            page = m_pPager->GetItemAt(i);
    }
    if (page == nullptr || !cell->shown)
        return;
    std::string text;
    SetChildText(FindChildAs<CLCBase>(CLCBase::AsControl(page), "Panel_19"), "Label_20_0_1_0_1",
                 FormatRscString(&text, "@foreign_teacher_total_times", cell->shown->all_classes));
}

// Undoes the muting from addVideo before playing. onVideoEvent also calls this with a click id, so
// a tap on the picture and the button start the video in the same way.
bool Screen::onPlayVideoClicked(int id, void* p1, void*, void*) {
    auto* play = static_cast<CLCButton*>(p1);
    auto* video = play && id == vqEvents::kClicked ? dynamic_cast<CLCVideo*>(play->getUserObject()) : nullptr;
    if (video == nullptr)
        return false;
    video->SetMuted(false);
    video->SetVideoVolume(kFullVolume);
    video->Play();
    play->setVisible(false);
    return true;
}

bool Screen::onVideoEvent(int id, void* p1, void*, void*) {
    // The sender may be the video or a node inside it, so the record is found by walking up the
    // sender's parents.
    auto found = std::find_if(m_videos.begin(), m_videos.end(),
                              [&](const PageVideo& page) { return Holds(page.video, static_cast<CCNode*>(p1)); });
    if (found == m_videos.end() || found->play == nullptr)
        return false;
    if (id == CLCVideo::kEventFirstFrame) {
        // Offers the button unless playback has already begun by the time the first frame arrives.
        found->play->setVisible(found->video->playState != CLCVideo::kPlaying);
        return false;
    }
    if (id != CLCVideo::kEventVideoTouch)
        return false;
    // A tap on the picture plays or pauses, the play button showing while it does not play.
    if (found->video->playState == CLCVideo::kPlaying) {
        found->video->Pause();
        found->play->setVisible(true);
    } else {
        onPlayVideoClicked(vqEvents::kClicked, found->play, nullptr, nullptr);
    }
    return true;
}

// Called for the inner lists' rows too, which match no record and are ignored. The match is by
// node, and a page adds at most one record, so the first hit is enough. Pausing keeps a released
// page from playing on.
void Screen::OnReleaseCell(vqListViewCellNodeData*, CCNode* node) {
    auto found = std::find_if(m_videos.begin(), m_videos.end(), [&](const PageVideo& page) { return page.page == node; });
    if (found == m_videos.end())
        return;
    found->video->Pause();
    m_videos.erase(found);
}

void Screen::onGlobalEvent(int id, void*, void*, void*) {
    if (id != vqEvents::kEnteredBackground)
        return;
    // Nothing here resumes the videos afterwards; the buttons are shown so that the user can.
    for (const PageVideo& page : m_videos) {
        page.video->Pause();
        if (page.play != nullptr)
            page.play->setVisible(true);
    }
}
