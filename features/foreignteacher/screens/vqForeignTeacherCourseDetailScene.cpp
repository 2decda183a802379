/*
 * Shows one course as a list of cells and takes the student through buying it. init lays down the
 * fixed cells; introduction and lesson cells are appended when their requests answer, and
 * switching tabs hides one group and reveals the other. Buying is a chain of callbacks: sign-in,
 * the student's own courses, a question if the course is among them, then the order. The teacher
 * kind travels along that chain as user data. course and student belong to the base scene and can
 * come from the opener, which has to hand them over before the first onEnter.
 */
#include "features/foreignteacher/screens/vqForeignTeacherCourseDetailScene.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqContentReferences.h"
#include "app/public/vqShellServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherPrices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>

using namespace cocos2d;

namespace {

// A price of this value means the course is not offered with that kind of teacher, so it is
// compared and never meant as an amount.
constexpr int kNotSold = -100;
// In the order of CellType: index i holds the layout panel for type i + 1. Changing one order
// without the other gives cells the wrong layout.
constexpr const char* const kTemplateNames[] = {"Panel_8", "Panel_10", "Panel_14", "Panel_20", "Panel_20_0_1"};

// Stores the number in the pointer itself, so nothing is allocated or freed: kWesternTeacher
// travels as pointer value 2 and KindOf reads 2 back. The result must not be dereferenced.
void* KindValue(int kind) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(kind));
}

int KindOf(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

}  // namespace

// When init stops early some slots are still null; the macro skips those.
vqForeignTeacherCourseDetailScene::~vqForeignTeacherCourseDetailScene() {
    for (CLCBase* cellTemplate : m_templates)
        CC_SAFE_RELEASE(cellTemplate);
}

vqForeignTeacherCourseDetailScene* vqForeignTeacherCourseDetailScene::create() {
    return Initialised(new vqForeignTeacherCourseDetailScene());
}

CCScene* vqForeignTeacherCourseDetailScene::scene(int64_t courseId) {
    vqForeignTeacherCourseDetailScene* screen = create();
    // Only stored here; onEnter uses the id when no course has been handed over by then.
    if (screen != nullptr)
        screen->zoCourseId = courseId;
    return CEasyScene::SceneHolding(screen);
}

void OpenCourseDetail(vqForeignTeacherBaseScene* opener, CForeignTeacherCourseInfo* course, int64_t courseId) {
    CCScene* scene = vqForeignTeacherCourseDetailScene::scene(courseId);
    vqForeignTeacherBaseScene* detail = vqForeignTeacherBaseScene::ScreenOf(scene);
    if (detail == nullptr)
        return;
    // Context and course go in before pushScene, because the first onEnter looks at course to
    // choose between showing it at once and requesting it by id.
    detail->shareContext(opener);
    detail->setCourse(course);
    CCDirector::sharedDirector()->pushScene(scene);
}

bool vqForeignTeacherCourseDetailScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pList = FindChildAs<CLCListView>(root(), "ListView_11");
    // The templates are taken before any cell is appended; without all of them some cell type
    // could not be built, so init fails.
    if (m_pList == nullptr || m_pList->listView == nullptr || !takeTemplates()) {
        CCLog("foreign-teacher lessons: %s lacks its list", kLayout);
        return false;
    }
    CLCBase* bar = FindChildAs<CLCBase>(root(), "Image_1");
    bindClick(bar, "Button_3", event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    bindClick(bar, "Button_5", event_selector(vqForeignTeacherCourseDetailScene::OnCustomerServiceEvent));
    m_pList->lrBorderGap = 0;
    m_pList->tbBorderGap = 0;
    m_pList->listView->spacing = 0;
    // From here on the list gets its cells from this screen, through GetCellHeight and
    // CreateCellNode.
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(vqForeignTeacherCourseDetailScene::onListEvent), nullptr);
    // These cells carry only an id, equal to their CellType, which TypeOf casts back. The course
    // may still be unknown at this point; showTabContent reloads the list once it is there.
    for (int type : {kCoverCell, kTitleCell, kTabCell})
        m_pList->AppendCell(vqListViewCellNodeData::createWithId(type));
    return true;
}

bool vqForeignTeacherCourseDetailScene::takeTemplates() {
    // kLessonCell is the last CellType, so its value, 5, is also the number of templates.
    for (int i = 0; i < kLessonCell; ++i) {
        m_templates[i] = CLCBase::TakeTemplate(m_pList, kTemplateNames[i]);
        if (m_templates[i] == nullptr)
            return false;
    }
    return true;
}

void vqForeignTeacherCourseDetailScene::onEnter() {
    // onEnter runs again whenever a scene pushed over this one is popped; the course is loaded and
    // the list filled only the first time.
    if (IsFirstEnter()) {
        if (course) {
            // A course handed over by the opener is shown as it stands, without a detail request.
            onCourseLoaded(200, nullptr);
        } else {
            CForeignTeacherCourseInfo* made = CForeignTeacherCourseInfo::Create();
            // The holder takes the object before release gives up the reference from Create; the
            // other way round the object could be destroyed in between.
            course.reset(made);
            made->release();
            course->zo_id = zoCourseId;
            course->RequestDetail(this, (SEL_CallbackInfo)(&vqForeignTeacherCourseDetailScene::onCourseLoaded));
        }
    }
    CEasyScene::onEnter();
    // Reached again on the way back from payment. Clearing pay_status after showMyCourses succeeds
    // keeps a later entry from leaving for the student's courses again; if it returns false the
    // status stays and the next entry retries.
    if (course && course->IsPaid() && showMyCourses())
        course->pay_status = 0;
}

void vqForeignTeacherCourseDetailScene::onCourseLoaded(int, void*) {
    fillBuyButtons();
    SetChildText(FindChildAs<CLCBase>(root(), "Image_1"), "Label_6", course->name);
    showTabContent();
}

void vqForeignTeacherCourseDetailScene::fillBuyButtons() {
    CLCBase* panel = FindChildAs<CLCBase>(root(), "Panel_18");
    auto* western = FindChildAs<CLCButton>(panel, "Button_20");
    auto* philippine = FindChildAs<CLCButton>(panel, "Button_20_0");
    if (western == nullptr || philippine == nullptr)
        return;
    // Both buttons share one handler and differ only in the teacher kind attached as user data.
    const SEL_EventHandler buy = event_selector(vqForeignTeacherCourseDetailScene::onBuyClicked);
    western->event.SetHandler(this, buy, KindValue(kWesternTeacher));
    philippine->event.SetHandler(this, buy, KindValue(kPhilippineTeacher));
    western->SetText(
        vqForeignTeacherPrices::PriceText("@foreign_teacher_western_price", course->zo_west_price_all).c_str());
    philippine->SetText(
        vqForeignTeacherPrices::PriceText("@foreign_teacher_philippines_price", course->zo_phi_price_all).c_str());
    // setPositionX places the anchor point, so the anchor's share of the width is added to the
    // centred left edge. Panel 600, button 200 and anchor 0.5 give 200 + 100 = 300, the middle of
    // the panel.
    const auto centre = [panel](CLCBase* button) {
        button->setPositionX((panel->getContentSize().width - button->getContentSize().width) / 2 +
                             button->getAnchorPoint().x * button->getContentSize().width);
    };
    // With one kind not sold, the remaining button moves to the middle. With neither sold, both
    // end up hidden.
    if (course->zo_west_price_all == kNotSold) {
        western->setVisible(false);
        centre(philippine);
    }
    if (course->zo_phi_price_all == kNotSold) {
        philippine->setVisible(false);
        centre(western);
    }
}

// The payload tells the type: only the introduction is stored as a node and only lessons as
// objects. A new cell type with either payload would be mistaken for one of these.
vqForeignTeacherCourseDetailScene::CellType vqForeignTeacherCourseDetailScene::TypeOf(vqListViewCellNodeData* data) {
    switch (data->GetKind()) {
        case vqListViewCellNodeData::kNode:
            return kIntroCell;
        case vqListViewCellNodeData::kObject:
            return kLessonCell;
        default:
            return static_cast<CellType>(data->GetId());
    }
}

// Applies introTab to the cells already present, then requests what the chosen tab lacks.
// onIntroLoaded calls it again once its cell is in the list, so the introduction is found and not
// requested anew.
void vqForeignTeacherCourseDetailScene::showTabContent() {
    CListView* list = m_pList->listView;
    bool hasIntro = false;
    bool hasLessons = false;
    for (int i = 0; i < list->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = m_pList->GetCellAt(i);
        // A cell without data counts as the cover and so is left as it is.
        const CellType type = data ? TypeOf(data) : kCoverCell;
        if (type == kIntroCell || type == kLessonCell) {
            (type == kIntroCell ? hasIntro : hasLessons) = true;
            // With introTab true, an introduction cell gives true != true, so it is shown, and a
            // lesson cell gives false != true, so it is hidden.
            list->SetCellHiddenAt(i, (type == kIntroCell) != introTab);
        }
    }
    if (introTab && !hasIntro && !course->zo_blog_id.empty()) {
        // The article is requested at the width of the template's inner panel, so that it fits the
        // cell.
        CLCBase* width = m_templates[kIntroCell - 1]->FindByName("Panel_13");
        vqContentReferences::View view;
        view.contentKind = kIntroKind;
        view.flags = kIntroFlags;
        view.width = width ? static_cast<int>(width->getContentSize().width) : 0;
        view.height = -1;
        vqContentReferences::RequestContentInfo(kIntroAppId, view, this,
                                                content_selector(vqForeignTeacherCourseDetailScene::onIntroLoaded),
                                                0, false, course->zo_blog_id);
    }
    // Asks even when the course already has its lessons but the list has no lesson cells, because
    // those cells are built only in onLessonsLoaded.
    if (!introTab && (!hasLessons || (!course->lessons_loaded && !course->lessons_loading)))
        course->RequestLessons(this, (SEL_CallbackInfo)(&vqForeignTeacherCourseDetailScene::onLessonsLoaded),
                               nullptr, true);
    list->Reload();
}

void vqForeignTeacherCourseDetailScene::onIntroLoaded(int result, const std::string&, const std::string&,
                                                      const std::string&, CCNode* node, int) {
    // On failure no cell is appended, so showing the introduction tab again sends a new request.
    if (result != 0 || node == nullptr)
        return;
    m_pList->AppendCell(vqListViewCellNodeData::createWithNode(node));
    // The student may have changed tabs while the article was loading; this hides the new cell in
    // that case.
    showTabContent();
}

// Replaces all lesson cells with the course's current lessons. It sets the hiding itself instead
// of calling showTabContent, which would find no lesson cells for a course without lessons and
// request them again after every answer.
void vqForeignTeacherCourseDetailScene::onLessonsLoaded(int, void*) {
    CListView* list = m_pList->listView;
    // Runs backwards because a removal moves the later cells down: going forwards, removing cell 3
    // would put the old cell 4 in its place and skip it.
    for (int i = list->GetCellCount() - 1; i >= 0; --i) {
        vqListViewCellNodeData* data = m_pList->GetCellAt(i);
        if (data && TypeOf(data) == kLessonCell)
            list->RemoveCell(data);
    }
    for (CForeignTeacherLessonInfo* lesson : course->lessons)
        m_pList->AppendCell(vqListViewCellNodeData::createWithObject(lesson));
    for (int i = 0; i < list->GetCellCount(); ++i) {
        vqListViewCellNodeData* data = m_pList->GetCellAt(i);
        if (data && TypeOf(data) == kLessonCell)
            list->SetCellHiddenAt(i, introTab);
    }
    list->Reload();
}

bool vqForeignTeacherCourseDetailScene::onListEvent(int id, void* p1, void*, void*) {
    auto* cell = id == CListView::kRowTapped ? static_cast<CCNode*>(p1) : nullptr;
    // makeLessonCell stores the lesson as the cell's user object. Rows with something else there,
    // or nothing, yield null and the tap is reported as unhandled.
    auto* lesson = cell ? dynamic_cast<CForeignTeacherLessonInfo*>(cell->getUserObject()) : nullptr;
    if (lesson == nullptr)
        return false;
    lesson->OnViewMaterialTouch(cell, kTouchNodeTapped);
    return true;
}

bool vqForeignTeacherCourseDetailScene::onTabTouched(int id, void* p1, void*, void*) {
    auto* tab = static_cast<CLCCheckButton*>(p1);
    if (id != vqEvents::kClicked || tab == nullptr)
        return true;
    // makeTabCell gives the introduction tab position 0 and the lessons tab position 1.
    const bool intro = reinterpret_cast<intptr_t>(tab->getUserData()) <= 0;
    // Set before the comparison, so a tap on the tab already chosen leaves it checked and ends
    // without a reload.
    tab->checked = true;
    tab->UpdateState();
    if (intro == introTab)
        return true;
    // Has to change before showTabContent, which reads it to decide what to hide and request.
    introTab = intro;
    CLCBase* cell = CLCBase::AsControl(tab->getParent());
    if (auto* other = FindChildAs<CLCCheckButton>(cell, intro ? "CheckBox_21_0" : "CheckBox_21")) {
        other->checked = false;
        other->UpdateState();
    }
    showTabContent();
    return true;
}

// Title, tab and lesson rows are as high as their templates. The cover and the introduction have
// no fixed height, since picture and article determine the size of their nodes.
float vqForeignTeacherCourseDetailScene::GetCellHeight(vqListViewCellNodeData* data) {
    const CellType type = TypeOf(data);
    if (type == kTitleCell || type == kTabCell || type == kLessonCell)
        return m_templates[type - 1]->getContentSize().height;
    return -1;
}

CCNode* vqForeignTeacherCourseDetailScene::CreateCellNode(vqListViewCellNodeData* data) {
    CLCBase* cell = nullptr;
    switch (TypeOf(data)) {
        case kCoverCell:
            cell = makeCoverCell();
            break;
        case kTitleCell:
            cell = CLCBase::Clone(m_templates[kTitleCell - 1]);
            SetChildText(cell, "Label_12", course ? course->name : "");
            break;
        case kTabCell:
            cell = makeTabCell();
            break;
        case kIntroCell:
            // The loaded article node is itself the cell, so it is returned as it is instead of
            // cloned.
            return data->GetNode();
        case kLessonCell:
            cell = makeLessonCell(data);
            break;
    }
    if (cell != nullptr)
        cell->setVisible(true);
    return cell;
}

CLCBase* vqForeignTeacherCourseDetailScene::makeCoverCell() {
    CLCBase* cell = CLCBase::Clone(m_templates[kCoverCell - 1]);
    auto* cover = FindChildAs<CLCImage>(cell, "Image_78");
    if (cover == nullptr)
        return cell;
    if (!course || course->zo_cover_url.empty()) {
        cover->setVisible(false);
        return cell;
    }
    // onCoverEvent receives only the image, so the placeholder it must hide is attached to that
    // image.
    if (CLCBase* placeholder = cell->FindByName("Image_25"))
        cover->setUserObject(placeholder);
    // Set before the URL, so the handler is in place however soon the picture arrives.
    cover->event.SetHandler(this, event_selector(vqForeignTeacherCourseDetailScene::onCoverEvent), nullptr);
    cover->SetImageURL(course->zo_cover_url.c_str());
    // The cell takes its height from the placeholder until the picture arrives.
    onCoverEvent(kPictureArrived, cover, nullptr, nullptr);
    return cell;
}

CLCBase* vqForeignTeacherCourseDetailScene::makeTabCell() {
    CLCBase* cell = CLCBase::Clone(m_templates[kTabCell - 1]);
    auto* intro = FindChildAs<CLCCheckButton>(cell, "CheckBox_21");
    auto* lessons = FindChildAs<CLCCheckButton>(cell, "CheckBox_21_0");
    if (intro == nullptr || lessons == nullptr)
        return cell;
    const SEL_EventHandler touched = event_selector(vqForeignTeacherCourseDetailScene::onTabTouched);
    int position = 0;
    for (CLCCheckButton* tab : {intro, lessons}) {
        tab->manualCheck = true;
        tab->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(position)));
        // Taken from introTab, so a rebuilt cell shows the current choice. With introTab false,
        // position 0 gives true == false, unchecked, and position 1 gives false == false, checked.
        tab->checked = (position == 0) == introTab;
        tab->UpdateState();
        tab->event.SetHandler(this, touched, nullptr);
        ++position;
    }
    return cell;
}

CLCBase* vqForeignTeacherCourseDetailScene::makeLessonCell(vqListViewCellNodeData* data) {
    auto* lesson = dynamic_cast<CForeignTeacherLessonInfo*>(data->GetObject());
    if (lesson == nullptr)
        return nullptr;
    int position = 0;
    // The lesson's number comes from its place in course->lessons, as the list also holds other
    // cells. The first lesson has position 0, is titled with 1 and shows the stripe; the second is
    // titled with 2 and does not.
    while (position < static_cast<int>(course->lessons.size()) && course->lessons[position] != lesson)
        ++position;
    CLCBase* cell = CLCBase::Clone(m_templates[kLessonCell - 1]);
    std::string title;
    FormatRscString(&title, "@foreign_teacher_lesson_title", position + 1);
    SetChildText(cell, "Label_19_0", title);
    SetChildText(cell, "Label_19_0_0", lesson->name);
    if (CLCBase* stripe = cell->FindByName("Panel_167"))
        stripe->setVisible(position % 2 == 0);
    cell->setUserObject(lesson);
    return cell;
}

bool vqForeignTeacherCourseDetailScene::onCoverEvent(int id, void* p1, void*, void*) {
    auto* image = static_cast<CLCImage*>(p1);
    if (id != kPictureArrived || image == nullptr)
        return false;
    const CCSize picture = image->GetImageSize();
    const float width = image->getContentSize().width;
    image->setVisible(true);
    if (auto* placeholder = dynamic_cast<CCNode*>(image->getUserObject()))
        placeholder->setVisible(false);
    // Keeps the width and lets the height follow the picture: 800 by 400 in a width of 600 becomes
    // 600 by 300. The check also prevents a division by zero while there is no picture.
    if (picture.width > 0 && picture.height > 0)
        image->setContentSize(CCSize(width, width * picture.height / picture.width));
    // The cell grows with the image plus twice its y offset: y 10 and height 300 give 320.
    if (CCNode* cell = image->getParent())
        cell->setContentSize(CCSize(cell->getContentSize().width,
                                    2 * image->getPositionY() + image->getContentSize().height));
    return true;
}

bool vqForeignTeacherCourseDetailScene::OnCustomerServiceEvent(int id, void*, void*, void*) {
    // The notice appears only when the shell reports that it could not open customer service.
    if (id == vqEvents::kClicked && !GetShellServices().OpenCustomerService())
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@foreign_teacher_customer_service", ""));
    return true;
}

bool vqForeignTeacherCourseDetailScene::onBuyClicked(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    // Without a student from the opener the screen makes its own, and keeps it for further
    // purchases.
    if (!student) {
        CForeignTeacherStudentInfo* made = CForeignTeacherStudentInfo::Create();
        made->id = -1;
        student.reset(made);
        made->release();
    }
    student->Login(this, (SEL_CallbackInfo)(&vqForeignTeacherCourseDetailScene::onBuyerSignedIn), userData);
    return true;
}

void vqForeignTeacherCourseDetailScene::onBuyerSignedIn(int, void* teacherKind) {
    // Without a sign-in there are no own courses to compare with; the order goes ahead.
    if (!student->IsSignedIn()) {
        placeOrder(200, teacherKind);
        return;
    }
    // placeOrder compares against the student's courses, so they have to be requested first.
    student->RequestCourses(this, (SEL_CallbackInfo)(&vqForeignTeacherCourseDetailScene::placeOrder), teacherKind);
}

void vqForeignTeacherCourseDetailScene::placeOrder(int, void* teacherKind) {
    for (CForeignTeacherCourseInfo* owned : student->courses) {
        // Compared by id, because the student's list can hold a different object for the same
        // course.
        if (owned->zo_id == course->zo_id) {
            // The message box callback has no user data for the teacher kind, so it waits in a
            // member until the answer.
            m_nPendingKind = KindOf(teacherKind);
            std::string text;
            FormatRscString(&text, "@foreign_teacher_second_buy");
            GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxCancel, this,
                                           msgbox_selector(vqForeignTeacherCourseDetailScene::onSecondBuyConfirmed));
            return;
        }
    }
    order(KindOf(teacherKind));
}

void vqForeignTeacherCourseDetailScene::onSecondBuyConfirmed(int, int button, void*, void*) {
    // Any other answer drops the purchase; the pending kind is simply overwritten by the next
    // question.
    if (button == vqAnswers::kOk)
        order(m_nPendingKind);
}

void vqForeignTeacherCourseDetailScene::order(int teacherKind) {
    course->PlaceOrder(teacherKind, this, (SEL_CallbackInfo)(&vqForeignTeacherCourseDetailScene::onOrderPlaced),
                       nullptr, "", "");
}

void vqForeignTeacherCourseDetailScene::onOrderPlaced(int status, void*) {
    // An order number means the order still goes through payment, and onEnter picks up the result.
    // The success message is only for orders complete without one.
    if (status != 200 || !course->zo_order_no.empty())
        return;
    std::string text;
    FormatRscString(&text, "@foreign_teacher_buy_success");
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk, this,
                                   msgbox_selector(vqForeignTeacherBaseScene::onBuySuccessConfirmed));
}
