/*
 * Turns a link's parameters into one of the service's screens and runs the home screen itself. The
 * static entry parses the link, creates the matching screen, wraps it in a scene and then loads
 * the error texts. The home screen works as a chain of callbacks: each show signs the student in,
 * the reply supplies the id of the home page, and that id is used to request a node for the
 * content panel. The contentShown flag keeps this to one request per screen object.
 */
#include "features/foreignteacher/screens/vqForeignTeacherHomePageScene.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqContentReferences.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCScene.h"
#include "features/foreignteacher/requests/vqForeignTeacherErrorTexts.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseDetailScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherCourseListScene.h"
#include "features/foreignteacher/screens/vqForeignTeacherTryPhoneScene.h"
#include "runtime/CURI.h"
#include "ui/widgets/base/CLCBase.h"

#include <strings.h>

#include <cstdint>
#include <cstdlib>

using namespace cocos2d;

namespace {

// These numbers arrive as text in links, so changing one sends existing links to a different
// screen.
enum SubId { kTrial = 1, kCourseDetail = 2, kCourseList = 3 };

// A subid of 0 matches no SubId value, so a link without one opens the home screen.
struct EntryLink {
    int subid = 0;
    int64_t zocourseid = 0;
};

// Names compare without case; a later pair overrides an earlier one.
EntryLink ReadEntryLink(const CURI* params) {
    EntryLink link;
    if (params == nullptr)
        return link;
    for (const KeyValueItem& item : params->GetParams()) {
        // strtol gives 0 for text that does not start with a number, so a subid of "abc" ends at
        // home. A subid of "2" with a zocourseid of "15" gives {2, 15}.
        if (strcasecmp(item.name.c_str(), "subid") == 0)
            link.subid = static_cast<int>(std::strtol(item.value.c_str(), nullptr, 10));
        else if (strcasecmp(item.name.c_str(), "zocourseid") == 0)
            link.zocourseid = std::strtoll(item.value.c_str(), nullptr, 10);
    }
    return link;
}

vqForeignTeacherBaseScene* MakeEntryScreen(const EntryLink& link) {
    switch (link.subid) {
        case kTrial:
            return vqForeignTeacherTryPhoneScene::create();
        case kCourseDetail: {
            vqForeignTeacherCourseDetailScene* detail = vqForeignTeacherCourseDetailScene::create();
            // The id is set before the scene is wrapped and returned, so the screen already has it
            // when it is shown.
            if (detail != nullptr)
                detail->zoCourseId = link.zocourseid;
            return detail;
        }
        case kCourseList:
            return vqForeignTeacherCourseListScene::create();
        default:
            return vqForeignTeacherHomePageScene::create();
    }
}

}  // namespace

CCScene* vqForeignTeacherHomePageScene::scene(CURI* params) {
    vqForeignTeacherBaseScene* screen = MakeEntryScreen(ReadEntryLink(params));
    if (screen == nullptr)
        return nullptr;
    CCScene* holder = CEasyScene::SceneHolding(screen);
    vqForeignTeacherErrorTexts::Shared().LoadForeignTeacherErrorTexts(screen);
    return holder;
}

CCScene* vqForeignTeacherHomePageScene::sceneForEntry(const vqAppEntry& entry) {
    return scene(entry.params);
}

vqForeignTeacherHomePageScene* vqForeignTeacherHomePageScene::create() {
    return Initialised(new vqForeignTeacherHomePageScene());
}

bool vqForeignTeacherHomePageScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    // onSignedIn measures this panel and onHomeContentLoaded fills it, so a layout without it is
    // refused here.
    if (!root()->FindByName("Panel_5")) {
        CCLog("foreign-teacher lessons: %s lacks its content area", kLayout);
        return false;
    }
    bindClick(FindChildAs<CLCBase>(root(), "Image_1"), "Button_3",
              event_selector(vqForeignTeacherBaseScene::OnPopSceneEvent));
    initTabBar(FindChildAs<CLCBase>(root(), "Panel_14_0"), kTabNames, kHomeTab);
    return true;
}

void vqForeignTeacherHomePageScene::onEnter() {
    CEasyScene::onEnter();
    signIn();
}

void vqForeignTeacherHomePageScene::signIn() {
    if (!student) {
        CForeignTeacherStudentInfo* made = CForeignTeacherStudentInfo::Create();
        // The member takes its reference first; the release then drops the one from Create and
        // leaves the member as owner.
        student.reset(made);
        made->release();
    }
    // Asked on every show, so the service's pages are fresh; the known id stays until the reply.
    student->LoginAgain(this, (SEL_CallbackInfo)(&vqForeignTeacherHomePageScene::onSignedIn), nullptr);
}

void vqForeignTeacherHomePageScene::onSignedIn(int, void*) {
    if (!student || student->home_page.empty() || contentShown)
        return;
    CLCBase* area = root()->FindByName("Panel_5");
    if (area == nullptr)
        return;
    // Raised at the request, not at its reply: sign-in repeats on every show, and each further
    // reply would otherwise add another page to the panel.
    contentShown = true;
    const CCSize size = area->getContentSize();
    vqContentReferences::View view;
    view.contentKind = kContentKind;
    view.flags = kContentFlags;
    view.width = static_cast<int>(size.width);
    view.height = static_cast<int>(size.height);
    vqContentReferences::RequestContentInfo(kContentAppId, view, this,
                                            content_selector(vqForeignTeacherHomePageScene::onHomeContentLoaded),
                                            0, false, student->home_page);
}

void vqForeignTeacherHomePageScene::onHomeContentLoaded(int result, const std::string&, const std::string&,
                                                        const std::string&, CCNode* node, int) {
    CLCBase* area = root()->FindByName("Panel_5");
    if (result == 0 && node != nullptr && area != nullptr)
        area->addChild(node);
}
