/*
 * Carries the course, student and teacher from one foreign-teacher screen to the next and holds
 * the handlers those screens bind to their controls. A change of tab and the move to the student's
 * courses keep one order: make the scene, find its screen with ScreenOf, share the context, then
 * replace the running scene. Taps on cells and tabs learn their subject from the user object or
 * user data put on the control beforehand. The free functions at the end look after rows of tab
 * boxes and teacher pictures.
 */
#include "features/foreignteacher/screens/vqForeignTeacherBaseScene.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherAssessmentDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherHomePageScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMyCourseScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherMySettingScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTeacherListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTimeTableScene.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqDownloadImageNode.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/content/CLCImage.h"

#include <cstdint>

using namespace cocos2d;

// The header gives the event id as a plain number; this stops the build if the two constants it is
// the sum of ever change.
static_assert(vqForeignTeacherBaseScene::kPictureArrived ==
              CLCImage::kNodeEventBase + vqDownloadImageNode::kEventArrived);

namespace {

// The tab labels, the cases of MakeTabScene and the names in kTabNames all follow this count and
// the same order, so a new tab has to be added to each of them.
constexpr int kTabCount = 5;
// Marks the tab of the screen already running. Being negative, it fails the range check in
// onTabBarTouched, so a tap on that tab opens nothing.
constexpr intptr_t kRunningTab = -1;

// The text naming each tab's screen, for telling the user a screen is not in this version.
const char* const kTabLabels[kTabCount] = {"@foreign_teacher_tab_home", "@foreign_teacher_tab_courses",
                                           "@foreign_teacher_tab_timetable", "@foreign_teacher_tab_teachers",
                                           "@foreign_teacher_tab_my"};

// The scene of a tab's screen; null for a screen this version does not have.
CCScene* MakeTabScene(int index) {
    switch (index) {
        case vqForeignTeacherBaseScene::kHomeTab:
            return vqForeignTeacherHomePageScene::scene(nullptr);
        case vqForeignTeacherBaseScene::kCoursesTab:
            return vqForeignTeacherCourseListScene::scene();
        case vqForeignTeacherBaseScene::kTimeTableTab:
            return vqForeignTeacherTimeTableScene::scene();
        case vqForeignTeacherBaseScene::kTeachersTab:
            return vqForeignTeacherTeacherListScene::scene();
        case vqForeignTeacherBaseScene::kMySettingTab:
            return vqForeignTeacherMySettingScene::scene();
        default:
            return nullptr;
    }
}

// The picture keeps its aspect ratio, centred in the box the control had; an unknown side leaves it.
void FitPicture(CLCImage* image) {
    const CCSize picture = image->GetImageSize();
    const CCSize box = image->getContentSize();
    // Leaving early here also keeps the divisions below from dividing by zero.
    if (picture.width <= 0 || picture.height <= 0)
        return;
    const float fullHeightWidth = box.height * picture.width / picture.height;
    if (fullHeightWidth > box.width) {
        const float height = box.width * picture.height / picture.width;
        image->setContentSize(CCSize(box.width, height));
        image->setPositionY(image->getPositionY() + (box.height - height) / 2);
    } else {
        image->setContentSize(CCSize(fullHeightWidth, box.height));
        image->setPositionX(image->getPositionX() + (box.width - fullHeightWidth) / 2);
    }
}

}  // namespace

const char* const vqForeignTeacherBaseScene::kTabNames[] = {"CheckBox_21", "CheckBox_21_0", "CheckBox_21_0_0",
                                                            "CheckBox_21_0_1", "CheckBox_21_0_2", nullptr};

// Both screens then refer to the same records, so pages one of them has loaded are there for the
// other. A null member of the other screen replaces this screen's own as well.
void vqForeignTeacherBaseScene::shareContext(vqForeignTeacherBaseScene* other) {
    if (other == nullptr)
        return;
    course = other->course;
    student = other->student;
    teacher = other->teacher;
}

void vqForeignTeacherBaseScene::initTabBar(CLCBase* panel, const char* const* names, int currentIndex) {
    if (panel == nullptr)
        return;
    // The array must end with a null entry, which is what stops the loop. A box that is not found
    // is skipped but still counts, so the tabs after it keep their own index.
    for (int index = 0; names[index] != nullptr; ++index) {
        auto* tab = FindChildAs<CLCCheckButton>(panel, names[index]);
        if (tab == nullptr)
            continue;
        const bool running = index == currentIndex;
        // The bar decides which tab is checked, not the tap.
        tab->manualCheck = true;
        tab->checked = running;
        // The index travels inside the pointer value itself, nothing is allocated; onTabBarTouched
        // turns it back into a number.
        tab->setUserData(reinterpret_cast<void*>(running ? kRunningTab : static_cast<intptr_t>(index)));
        tab->UpdateState();
        tab->event.SetHandler(this, event_selector(vqForeignTeacherBaseScene::onTabBarTouched), nullptr);
    }
}

bool vqForeignTeacherBaseScene::onTabBarTouched(int id, void* p1, void*, void*) {
    auto* tab = static_cast<CLCCheckButton*>(p1);
    if (id != vqEvents::kClicked || tab == nullptr)
        return true;
    tab->checked = true;
    tab->UpdateState();
    const intptr_t index = reinterpret_cast<intptr_t>(tab->getUserData());
    if (index < 0 || index >= kTabCount)
        return true;
    CCScene* scene = MakeTabScene(static_cast<int>(index));
    // ScreenOf gives null both for a null scene and for a scene without a foreign-teacher screen,
    // so both end in the message below.
    if (vqForeignTeacherBaseScene* screen = ScreenOf(scene)) {
        // The context must be shared before the scene runs, because screens read the student in
        // onEnter.
        screen->shareContext(this);
        CCDirector::sharedDirector()->replaceScene(scene);
        return true;
    }
    // The running screen stays, and so does its tab's look.
    tab->checked = false;
    tab->UpdateState();
    vqAppEntryFactories::TellNotInThisVersion(GetRscString(kTabLabels[index], ""));
    return true;
}

void vqForeignTeacherBaseScene::onCourseTouched(CCNode* cell, int touchEvent) {
    auto* touched = cell ? dynamic_cast<CForeignTeacherCourseInfo*>(cell->getUserObject()) : nullptr;
    if (touchEvent == kTouchNodeTapped && touched != nullptr)
        OpenCourseDetail(this, touched, 0);
}

void vqForeignTeacherBaseScene::onAssessmentTouched(CCNode* cell, int touchEvent) {
    auto* touched = cell ? dynamic_cast<CForeignTeacherAssessmentInfo*>(cell->getUserObject()) : nullptr;
    if (touchEvent == kTouchNodeTapped && touched != nullptr)
        vqForeignTeacherAssessmentDetailScene::Open(this, touched);
}

void vqForeignTeacherBaseScene::onBuySuccessConfirmed(int, int button, void*, void*) {
    if (button == vqAnswers::kOk)
        showMyCourses();
}

// The running scene is replaced, not covered, so going back from the courses does not return to
// this screen. On failure the running scene is left as it was.
bool vqForeignTeacherBaseScene::showMyCourses() {
    CCScene* scene = vqForeignTeacherMyCourseScene::scene();
    vqForeignTeacherBaseScene* screen = ScreenOf(scene);
    if (screen == nullptr)
        return false;
    screen->shareContext(this);
    CCDirector::sharedDirector()->replaceScene(scene);
    return true;
}

bool vqForeignTeacherBaseScene::OnPopSceneEvent(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return false;
    CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqForeignTeacherBaseScene::OnHideUserDataEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The cast from void* checks nothing: whoever binds this handler must pass a CCNode pointer,
    // and the node must still exist when the button is clicked.
    if (auto* node = static_cast<CCNode*>(userData))
        node->setVisible(false);
    return true;
}

bool vqForeignTeacherBaseScene::OnFitPictureEvent(int id, void* p1, void*, void*) {
    auto* image = static_cast<CLCImage*>(p1);
    if (image == nullptr || id != kPictureArrived)
        return false;
    image->setOpacity(255);
    image->setVisible(true);
    if (auto* placeholder = dynamic_cast<CCNode*>(image->getUserObject()))
        placeholder->setVisible(false);
    FitPicture(image);
    return true;
}

// Relies on the scene holding its screen as user object; the cast gives null for an object of
// another class.
vqForeignTeacherBaseScene* vqForeignTeacherBaseScene::ScreenOf(CCScene* scene) {
    return scene ? dynamic_cast<vqForeignTeacherBaseScene*>(static_cast<CCObject*>(scene->getUserObject()))
                 : nullptr;
}

// Meaningful once the layout has been loaded, so init must do that before it looks up controls.
CLCBase* vqForeignTeacherBaseScene::root() const {
    return static_cast<CLCBase*>(rootControl);
}

void vqForeignTeacherBaseScene::bindClick(CLCBase* parent, const char* name, SEL_EventHandler handler,
                                          void* userData) {
    // A button that is not found is passed over silently, and the screen then works without that
    // handler.
    if (auto* button = FindChildAs<CLCButton>(parent, name))
        button->event.SetHandler(this, handler, userData);
}

void SwapForeignTeacherTabCaptions(CLCBase* before, CLCBase* chosen) {
    auto* from = FindChildAs<CLCText>(before, "Label_54");
    auto* to = FindChildAs<CLCText>(chosen, "Label_54");
    if (from == nullptr || to == nullptr)
        return;
    // The colour is copied first, since the next line overwrites it. When either caption is
    // missing neither changes, so the pair cannot end up with the same colour.
    const ccColor3B colour = from->textColor;
    from->SetTextColor(to->textColor);
    to->SetTextColor(colour);
}

// The captions must trade colours before the second loop, while the old box can still be found by
// its checked flag; if none was checked, no colours change. The touched box has to be one of the
// boxes, because only those are updated.
bool CheckForeignTeacherTab(const std::vector<CLCCheckButton*>& boxes, CLCCheckButton* touched) {
    if (touched == nullptr || touched->checked)
        return false;
    for (CLCCheckButton* box : boxes) {
        if (box != nullptr && box->checked) {
            SwapForeignTeacherTabCaptions(box, touched);
            break;
        }
    }
    for (CLCCheckButton* box : boxes) {
        if (box == nullptr)
            continue;
        box->checked = box == touched;
        box->UpdateState();
    }
    return true;
}

void ShowForeignTeacherPicture(CForeignTeacherTeacherInfo* teacher, CLCImage* image) {
    if (image == nullptr)
        return;
    image->SetClipImages("", "");
    if (CLCBase* parent = CLCBase::AsControl(image->getParent())) {
        for (const char* marker : {"Image_98", "Image_99"}) {
            CLCBase* child = parent->FindByName(marker);
            // Only a direct child of the image's parent is removed; a control of the same name
            // deeper in the layout stays.
            if (child != nullptr && child->getParent() == parent)
                child->removeFromParentAndCleanup(true);
        }
    }
    if (teacher == nullptr)
        return;
    image->AddTouchNode(image, teacher, touchnode_selector(CForeignTeacherTeacherInfo::OnOpenDetailTouch), false);
    const std::string& url = teacher->GetPhotoUrl("");
    if (!url.empty())
        image->SetImageURL(url.c_str());
    // The teacher's id is stored as the pointer value, so it is to be read back as a number and
    // never dereferenced.
    image->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(teacher->id)));
}
