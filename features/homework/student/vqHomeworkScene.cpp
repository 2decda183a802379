/*
 * Builds the homework home: settles a mode, loads the layout for it and puts one panel on that
 * layout. The children array is retained here and handed to the panel, so a count reply updates
 * the records in place and then tells the panel which one changed. The panel reports back through
 * its event handler and the children-state notifier. In a teacher mode, a timer started on the
 * first enter loads further layouts into the shared cache.
 */
#include "features/homework/student/vqHomeworkScene.h"

#include "app/public/vqAppEntry.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/homework/common/vqStudentInfo.h"
#include "features/homework/student/vqHWHomePanel.h"
#include "features/homework/student/vqHWLayoutCache.h"
#include "features/homework/student/vqHWStudentRequests.h"
#include "features/homework/student/vqHWStudentView.h"
#include "features/homework/student/vqHWViewer.h"
#include "features/homework/student/vqHomeworkScreens.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"

#include <cstdint>
#include <vector>

using namespace cocos2d;

namespace {

// The number travels in the pointer value itself, so a null parameter reads as 0, which the
// callers take as not set.
int SpecialParam(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

// Compares whole values, not bits: mode 6 (parent and teacher) is no student mode and takes the
// teacher layout.
bool IsStudentMode(int mode) {
    return mode == kHWPupilMode || mode == kHWParentMode;
}

}  // namespace

CCScene* vqHomeworkScene::scene(vqStudentInfo* child, int schoolId, int userId) {
    vqHomeworkScene* layer = create(child, schoolId, userId);
    CCScene* holder = layer ? CCScene::create() : nullptr;
    if (!holder)
        return nullptr;
    holder->addChild(layer);
    // Besides being a child, the layer is the holder's user object, so code that has only the
    // holder can reach it directly.
    holder->setUserObject(layer);
    return holder;
}

vqHomeworkScene* vqHomeworkScene::create(vqStudentInfo* child, int schoolId, int userId) {
    auto* layer = new vqHomeworkScene(child, schoolId, userId);
    if (!layer->init()) {
        // Drops the one reference from new, which runs the destructor and so releases the children
        // array too.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CCScene* vqHomeworkScene::sceneForEntry(const vqAppEntry& entry) {
    // No child is passed, so the mode comes from the signed-in user.
    CCScene* opened = scene(nullptr, 0, 0);
    if (!opened)
        vqAppEntryFactories::TellNotInThisVersion(entry.label);
    return opened;
}

vqHomeworkScene::vqHomeworkScene(vqStudentInfo* child, int school, int user)
    : schoolId(school), userId(user), children(CCArray::create()) {
    // create returns an autoreleased array; this reference keeps it until the destructor releases
    // it.
    children->retain();
    // All three ids must be positive for the given child to fix the mode; otherwise init finds the
    // mode through DecideMode.
    if (child && child->uid > 0 && child->classId > 0 && child->schoolId > 0) {
        mode = kHWPupilMode;
        // A copy is listed, so later count replies change this record and not the caller's. The
        // known count comes along, as this path sends no count request during init.
        vqStudentInfo* copy = vqStudentInfo::create();
        copy->uid = child->uid;
        copy->classId = child->classId;
        copy->schoolId = child->schoolId;
        copy->hwCount = child->hwCount;
        children->addObject(copy);
    }
}

vqHomeworkScene::~vqHomeworkScene() {
    children->release();
}

bool vqHomeworkScene::init() {
    if (!CEasyScene::init())
        return false;
    pageAppId = kAppId;
    pageDesc = GetRscString("@hwstat_page_main", "");
    if (mode == 0 && !DecideMode())
        return false;
    // Must come before MakePanel, which passes both ids on; a positive parameter replaces the
    // constructor's value.
    ReadSpecialParams();
    const char* layout = IsStudentMode(mode)       ? kStudentLayout
                         : (mode & kHWTeacherMode) ? kTeacherLayout
                                                   : nullptr;
    if (!layout || !LoadLayoutAsControls(layout)) {
        CCLog("homework home: layout %s did not load", layout ? layout : "(none)");
        return false;
    }
    if (IsStudentMode(mode)) {
        if (CCNode* teacherPart = FindControl("Panel_36"))
            teacherPart->removeFromParent();
    }
    return MakePanel();
}

bool vqHomeworkScene::DecideMode() {
    mode = DecideHomeworkViewer(children, &loginUid);
    if (mode == 0)
        return false;
    // Holds for modes 2 and 6. The request goes out before the panel exists, which the reply
    // handler allows for.
    if (mode & kHWParentMode)
        RequestChildrenHomeworkCounts();
    return true;
}

void vqHomeworkScene::ReadSpecialParams() {
    if (const int school = SpecialParam("special_school_id"); school > 0)
        schoolId = school;
    if (const int user = SpecialParam("special_user_id"); user > 0)
        userId = user;
}

bool vqHomeworkScene::MakePanel() {
    CLCBase* root = CLCBase::AsControl(rootControl);
    // The teacher bit is tested first, in line with the layout choice in init: mode 6 gets the
    // teacher panel, with the children handed to it as well.
    if (mode & kHWTeacherMode)
        panel = GetHomeworkScreens().CreateTeacherPanel(root, children, schoolId, userId);
    else
        panel = vqHWStudentView::create(root, children);
    if (!panel) {
        CCLog("homework home: no panel for mode %d", mode);
        return false;
    }
    panel->event.SetHandler(this, event_selector(vqHomeworkScene::OnPanelEvent), nullptr);
    // The link runs both ways: the scene announces a changed record through this pointer, and the
    // panel asks for a recount through the notifier set next.
    childInfoDelegate = panel;
    panel->SetChildrenStateNotifier(this);
    addChild(panel);
    return true;
}

void vqHomeworkScene::onEnter() {
    // Read before the base onEnter runs, so that nothing done there can change the answer.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first && (mode & kHWTeacherMode))
        scheduleOnce(schedule_selector(vqHomeworkScene::PreloadLayouts), kPreloadSeconds);
}

void vqHomeworkScene::OnBackClicked(CCObject*, int) {
    // The student view handles the back key itself, through the same method as its back click;
    // with another panel the scene is simply popped.
    if (auto* view = dynamic_cast<vqHWStudentView*>(panel))
        view->OnBackClicked(vqEvents::kClicked, nullptr, nullptr, nullptr);
    else
        CCDirector::sharedDirector()->popScene();
}

bool vqHomeworkScene::OnChildrenStateChanged() {
    RequestChildrenHomeworkCounts();
    return true;
}

void vqHomeworkScene::RequestChildrenHomeworkCounts() {
    if (children->count() == 0)
        return;
    vqHWStudentRequests::RequestChildrenCounts(this,
                                               httpresponse_selector(vqHomeworkScene::OnChildrenCountsReply));
}

void vqHomeworkScene::OnChildrenCountsReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("data") : nullptr;
    if (!elements)
        return;
    // Entries are matched to the records by uid: uid 7 with hw_count 3 sets hwCount to 3 on child
    // 7. A missing hw_count sets 0, and an entry whose uid is not listed is ignored.
    for (vqJsonNode* element : *elements) {
        vqJson* counts = element ? element->getObject() : nullptr;
        if (!counts)
            continue;
        const int uid = counts->getInt("uid", 0);
        for (unsigned i = 0; i < children->count(); ++i) {
            auto* child = static_cast<vqStudentInfo*>(children->objectAtIndex(i));
            if (child->uid != uid)
                continue;
            child->hwCount = counts->getInt("hw_count", 0);
            // The count is stored before this check, so without a delegate it still stays in the
            // shared record.
            if (childInfoDelegate)
                childInfoDelegate->OnStudentInfoChanged(child);
            break;
        }
    }
}

bool vqHomeworkScene::OnPanelEvent(int id, void*, void*, void*) {
    switch (id) {
        case vqHWHomePanel::kEventClose:
            CCDirector::sharedDirector()->popScene();
            return true;
        case vqHWHomePanel::kEventRecount:
            RequestChildrenHomeworkCounts();
            return true;
        default:
            return false;
    }
}

// The editor's tree is tried again every time until it loads; the detail's once, after it.
void vqHomeworkScene::PreloadLayouts(float) {
    // A call handles one layout at most: while the editor's is not cached, the call ends by
    // scheduling the next one, and the detail's is reached only on a later call.
    if (!HasCachedLayoutWidget(kHWEditorLayout)) {
        ui::Widget* tree = LoadLayoutWidget(kEditorLayout);
        if (tree) {
            // The reference taken here keeps the tree alive for the cache entry after this call
            // returns.
            tree->retain();
            GetCachedLayoutWidget(kHWEditorLayout) = tree;
        } else if (!preloadMissLogged) {
            // The flag limits the log to one line, however many retries follow.
            preloadMissLogged = true;
            CCLog("homework home: %s is not there yet; trying again", kEditorLayout);
        }
        // Runs after a hit as well as a miss: after a hit the next call moves on to the detail
        // layout.
        scheduleOnce(schedule_selector(vqHomeworkScene::PreloadLayouts), kPreloadSeconds);
        return;
    }
    if (HasCachedLayoutWidget(kHWDetailLayout))
        return;
    // Nothing is scheduled from here on, so the chain ends whether or not this load succeeds.
    if (ui::Widget* tree = LoadLayoutWidget(kDetailLayout)) {
        tree->retain();
        GetCachedLayoutWidget(kHWDetailLayout) = tree;
    }
}
