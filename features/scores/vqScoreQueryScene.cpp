/*
 * Shows the exams of one target at a time, a pupil or a class, as pages of a pager that is swiped
 * sideways or picked from a title menu. buildTargets fills m_targets, initWidgets builds one list
 * page for each, and switchToTarget makes one current: it ties the target to its saved filter and
 * starts the requests. Replies find their way back through numbered entries in m_requests, and a
 * generation number on the target drops outdated exam pages. Rows are built from the target's
 * "extra" document, whose record index also opens an exam. The active target and filters live in
 * the shared score cache, written when the scene is destroyed.
 */
#include "features/scores/vqScoreQueryScene.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/scores/stats/vqClassStatisticScene.h"
#include "features/scores/stats/vqGradeStatisticScene.h"
#include "features/scores/stats/vqLineChartScene.h"
#include "features/scores/stats/vqStudentStatisticScene.h"
#include "features/scores/upload/vqScoreUploadScene.h"
#include "features/scores/vqExamEntry.h"
#include "features/scores/vqExamFilter.h"
#include "features/scores/vqScoreCache.h"
#include "features/scores/vqScoreQueryHelper.h"
#include "features/scores/vqScoreService.h"
#include "features/scores/vqSelector.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

using namespace cocos2d;
using cocos2d::extension::CCScrollView;

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
constexpr int kParentRoleAlt = 4;
constexpr int kClassForm = 201;
constexpr int kRelMode201 = 201;
// Touch delegates with a lower number are asked first, so this layer sees a touch before delegates
// of default priority 0.
constexpr int kTouchPriority = -100;
constexpr int kMaxSubjects = 200;
constexpr int kMaxExamKinds = 100;
constexpr int kMaxPagesKept = 100;
constexpr int kPlainMessageFlags = 0x20000;
constexpr int kScreenNoClass = 1;
constexpr int kScreenNoChildren = 2;
constexpr float kDesignWidth = 1080.0f;
constexpr ccColor3B kBlack = {0, 0, 0};
constexpr ccColor3B kWaitingText = {255, 255, 255};
constexpr ccColor3B kWaitingGround = {0, 0, 0};
// These ids travel as the user data of the button handlers, so one method can serve all three
// buttons.
enum Control { kBack = 1, kTrend = 2, kUpload = 3 };

// Carries a small number in a void pointer, for request ids, row indexes and button ids. Nothing
// is allocated, so nobody has to free it, and the result must never be dereferenced.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

intptr_t FromData(void* data) {
    return reinterpret_cast<intptr_t>(data);
}

// Sizes in this code are given for a screen 1080 wide. On a visible width of 720 the factor is
// 0.667, so a gap of 10 becomes about 6.7.
float DesignScale() {
    return CCDirector::sharedDirector()->getVisibleSize().width / kDesignWidth;
}

// The global parameter holds the number in the pointer itself, not a pointer to it. A null
// parameter therefore reads as 0, which buildTargets takes as "no special class".
int SpecialParam(const char* name) {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam(name)));
}

void Retain(CLCBase* control) {
    if (control)
        control->retain();
}

// An absent key counts as 0, so a caller cannot tell it from a stored zero.
double Number(vqJson* entry, const char* key) {
    vqJsonNode* node = entry->findNode(key, false);
    return node ? node->getNumberAsDouble() : 0;
}

// The records of a reply's "v"."record" array that are objects, at most limit of them.
std::vector<vqJson*> Records(vqJson* payload, size_t limit, const char* what) {
    // The returned pointers lead into the payload and are not owned by the vector, so they may be
    // used only while the reply lives. A null payload or a "record" that is no array gives an
    // empty vector.
    std::vector<vqJson*> records;
    std::vector<vqJsonNode*>* nodes = payload ? payload->getArray("record") : nullptr;
    if (!nodes || payload->findNode("record", false)->kind != vqJsonNode::kArray)
        return records;
    for (vqJsonNode* node : *nodes) {
        // Entries of another kind are skipped before the limit is tested, so they do not use up
        // any of it.
        if (node->kind != vqJsonNode::kObject)
            continue;
        if (records.size() == limit) {
            CCLog("score query: only the first %zu %s are kept", limit, what);
            break;
        }
        records.push_back(node->value.object);
    }
    return records;
}

}  // namespace

// Returns an autoreleased scene layer, or null when init fails. The caller has to add or retain it
// before the pool is drained.
vqScoreQueryScene* vqScoreQueryScene::create() {
    auto* screen = new vqScoreQueryScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqScoreQueryScene::scene() {
    vqScoreQueryScene* screen = create();
    return screen ? vqWrapLayer(screen) : nullptr;
}

// Only the exact entry string opens this screen; another one gets the placeholder scene.
CCScene* vqScoreQueryScene::sceneForEntry(const vqAppEntry& entry) {
    if (entry.entry == "vqScoreQueryScene::scene")
        return scene();
    return vqAppEntryFactories::CreatePlaceholder(entry);
}

vqScoreQueryScene::~vqScoreQueryScene() {
    for (CLCBase* held : {static_cast<CLCBase*>(m_pPageListTemplate), m_pEmptyTemplate, m_pMenuRowTemplate,
                          m_pPupilCell, m_pClassCell, m_pSingleCell}) {
        if (held)
            held->release();
    }
    if (m_pMenuMask)
        m_pMenuMask->release();
    // The filters in m_targets point into this document and "active" was set in it by
    // switchToTarget, so saving here keeps the user's last page and filter choices.
    if (m_cache)
        m_cache->Save();
}

// The order matters: initWidgets makes one page per target and shows the menu check only for two
// or more, so buildTargets has to run before it.
bool vqScoreQueryScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    pageDesc = "scorequery";
    m_cache = vqScoreQueryHelper::sharedCache();
    // With nobody signed in there is no shared cache. A private one takes its place so that the
    // rest of the scene can use m_cache->document() without a null test.
    if (!m_cache)
        m_cache = std::make_shared<vqScoreCache>(std::string());
    buildTargets();
    if (!initWidgets()) {
        CCLog("score query: %s lacks its widgets", kLayout);
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void vqScoreQueryScene::registerWithTouchDispatcher() {
    // The last argument turns swallowing off: a touch claimed by this layer still reaches the
    // lists below, which need it for vertical scrolling and row taps.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

// The flag is the caller's choice because the two cases show different notices: the signed-in
// pupil without a class passes kNoClass, a child without one passes kChildNoClass. It is set only
// when classId is 0, and a target with a flag loads no exams in switchToTarget.
void vqScoreQueryScene::addPupilTarget(int id, const std::string& name, int classId, int schoolId, int noClassFlag) {
    auto target = std::make_unique<vqScoreQueryTarget>();
    target->targetKind = kScoreTargetStudent;
    target->studentId = id;
    target->studentName = name;
    target->classId = classId;
    target->schoolId = schoolId;
    if (classId == 0)
        target->targetFlags |= noClassFlag;
    m_targets.push_back(std::move(target));
}

// Decides whose pages the screen has, and in which order. A special class id gives that class
// alone. A pupil gets one page of his own. Other users get their class pages first, unless they
// have a parent role, and then a page per child. A user with two classes and one child thus has
// classes at 0 and 1 and the child at 2.
void vqScoreQueryScene::buildTargets() {
    vqSessionDataServices& session = GetSessionDataServices();
    if (const int classId = SpecialParam("special_class_id")) {
        auto target = std::make_unique<vqScoreQueryTarget>();
        target->targetKind = kScoreTargetClass;
        target->classId = classId;
        bool stale = false;
        // The title needs a name at once, so the known one is used even when stale. The fetch that
        // follows is given no handler, so this target keeps the name it got here.
        target->className = GetNameServices().GetDisplayName(classId, true, true, &stale);
        if (stale)
            GetNameServices().FetchIdInfo(classId, true, nullptr, nullptr, nullptr);
        m_targets.push_back(std::move(target));
        return;
    }
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int role = user ? user->m_nUserRole : 0;
    if (role == kPupilRole && user) {
        // A pupil in several classes is shown with the first one only; with none the class id is 0
        // and addPupilTarget sets kNoClass.
        std::vector<CGroupInfo*> classes = session.FindZonesOfForm(kClassForm);
        CGroupInfo* own = classes.empty() ? nullptr : classes.front();
        addPupilTarget(user->m_nUserID, user->m_strUserName, own ? own->m_nZoneId : 0, session.GetSchoolZoneId(),
                       vqScoreQueryTarget::kNoClass);
        if (own)
            m_targets.back()->className = own->m_strZoneName;
    } else {
        if (role != kParentRole && role != kParentRoleAlt) {
            if (session.GetClassZoneCount() > 0) {
                for (CGroupInfo* zone : session.FindZonesOfForm(kClassForm)) {
                    auto target = std::make_unique<vqScoreQueryTarget>();
                    target->targetKind = kScoreTargetClass;
                    target->classId = zone->m_nZoneId;
                    target->className = zone->m_strZoneName;
                    target->schoolId = zone->m_nSchoolId;
                    m_targets.push_back(std::move(target));
                }
            }
            // This is tested before the children are added, so the flag may be set for a user who
            // still gets a child's page. The reset at the end of the method takes it back.
            if (m_targets.empty())
                m_nScreenFlags |= kScreenNoClass;
        }
        int children = 0;
        for (CFriendUserInfo* child : session.GetFriendList()) {
            if (!child || child->m_nRelMode != kRelMode201)
                continue;
            ++children;
            addPupilTarget(child->m_nUserId, child->m_strUserName, child->m_nClassId, session.GetSchoolZoneId(),
                           vqScoreQueryTarget::kChildNoClass);
        }
        if (children == 0 && role == kParentRole)
            m_nScreenFlags |= kScreenNoChildren;
    }
    // The screen flags choose the notice of an entirely empty screen, so they mean nothing once
    // there is a single target.
    if (!m_targets.empty())
        m_nScreenFlags = 0;
}

// Looks up every named control first and gives up before changing anything if one is absent. After
// that it turns the sample rows and the sample list of the layout into templates, puts the
// selector and the pager in their places and fills the pager with pages.
bool vqScoreQueryScene::initWidgets() {
    auto* root = CLCBase::AsControl(rootControl);
    CLCBase* topBar = CLCBase::AsControl(FindControl("Panel_27"));
    CLCBase* topImage = CLCBase::AsControl(FindControl("Image_2"));
    CLCBase* back = CLCBase::AsControl(FindControl("Button_back"));
    m_pTrendButton = CLCBase::AsControl(FindControl("Button_55"));
    m_pUploadButton = CLCBase::AsControl(FindControl("Button_55_0"));
    m_pTitlePanel = CLCBase::AsControl(FindControl("Panel_47"));
    m_pTitleLabel = dynamic_cast<CLCText*>(FindControl("Label_6"));
    m_pMenuCheck = dynamic_cast<CLCCheckButton*>(FindControl("CheckBox_46"));
    auto* bar = CLCBase::AsControl(FindControl("Panel_12"));
    auto* selectorList = dynamic_cast<CLCListView*>(FindControl("ListView_56"));
    auto* pageList = dynamic_cast<CLCListView*>(FindControl("ListView_89"));
    CLCBase* empty = CLCBase::AsControl(FindControl("Panel_74"));
    if (!root || !topBar || !topImage || !back || !m_pTrendButton || !m_pUploadButton || !m_pTitlePanel ||
        !m_pTitleLabel || !m_pMenuCheck || !bar || !selectorList || !pageList || !empty ||
        !empty->FindByName("Label_115"))
        return false;
    topBar->setOpacity(255);
    back->event.SetHandler(this, event_selector(vqScoreQueryScene::OnControlEvent), AsData(kBack));
    m_pTrendButton->event.SetHandler(this, event_selector(vqScoreQueryScene::OnControlEvent), AsData(kTrend));
    m_pUploadButton->event.SetHandler(this, event_selector(vqScoreQueryScene::OnControlEvent), AsData(kUpload));
    // Both buttons start hidden because what they offer depends on the current target.
    // updateButtons decides on each switch; with no targets it is not called and they stay hidden.
    m_pTrendButton->setVisible(false);
    m_pUploadButton->setVisible(false);
    // The check mark stands for the open menu and is set in code, by toggleTargetMenu and
    // closeTargetMenu.
    m_pMenuCheck->manualCheck = true;
    m_pMenuCheck->setVisible(m_targets.size() >= 2);
    m_fTopBarHeight = topImage->getContentSize().height;

    m_pPupilCell = pageList->FindRow("Panel_47_0");
    m_pClassCell = pageList->FindRow("Panel_47_0_0");
    m_pSingleCell = pageList->FindRow("Panel_47_0_0_1");
    CLCBase* menuRow = selectorList->FindRow("Panel_30_0");
    if (!m_pPupilCell || !m_pClassCell || !m_pSingleCell || !menuRow)
        return false;
    // The sample rows leave the list before the list itself becomes the page template. Otherwise
    // each page cloned from it would start with these rows in it.
    for (CLCBase** cell : {&m_pPupilCell, &m_pClassCell, &m_pSingleCell})
        *cell = CLCBase::TakeOut(*cell);
    m_pMenuRowTemplate = CLCBase::Clone(menuRow);
    Retain(m_pMenuRowTemplate);
    m_pEmptyTemplate = CLCBase::TakeOut(empty);
    m_pPageListTemplate = pageList;
    // Removing the list from its parent drops the parent's reference. Without this retain the
    // template could be destroyed there, and addPages would clone a dead object.
    m_pPageListTemplate->retain();
    const CCPoint listPosition = pageList->getPosition();
    const CCSize listSize = pageList->getContentSize();
    pageList->removeFromParent();

    const CCPoint barPosition = bar->getPosition();
    // The selector is created while the bar and the list still hang in the layout, since their
    // parent's references keep them alive until then. Their position is read first for the
    // selector to take over.
    m_pSelector = vqSelector::create(bar, selectorList, true);
    bar->removeFromParent();
    selectorList->removeFromParent();
    if (!m_pSelector || !m_pMenuRowTemplate || !m_pEmptyTemplate)
        return false;
    m_pSelector->setPosition(barPosition);
    m_pSelector->event.SetHandler(this, event_selector(vqScoreQueryScene::onSelectorEvent), nullptr);
    root->addChild(m_pSelector, 10);

    m_fPageWidth = listSize.width;
    m_pPager = CCScrollView::create(listSize);
    m_pPager->setAnchorPoint(CCPoint(0, 0));
    m_pPager->setPosition(listPosition);
    // The pager does not handle touches itself: the ccTouch methods of this scene move it, because
    // they must first tell a sideways swipe from a vertical scroll of the list inside a page.
    m_pPager->setTouchEnabled(false);
    m_pPager->setBounceable(false);
    root->addChild(m_pPager, 5);
    addPages();
    return true;
}

// Page i lies at x = i * page width inside the container, so an offset of -i * width brings it
// into view. Three targets at width 1080 give pages at 0, 1080 and 2160 and a content width of
// 3240. If a clone fails, its place stays empty and the later pages keep their positions.
void vqScoreQueryScene::addPages() {
    const CCSize size = m_pPageListTemplate->getContentSize();
    for (size_t i = 0; i < m_targets.size(); ++i) {
        auto* list = dynamic_cast<CLCListView*>(CLCBase::Clone(m_pPageListTemplate));
        if (!list)
            continue;
        list->setVisible(true);
        list->setPosition(CCPoint(static_cast<float>(i) * m_fPageWidth, 0));
        list->event.SetHandler(this, event_selector(vqScoreQueryScene::onExamListEvent), AsData(0));
        m_pPager->getContainer()->addChild(list);
        m_targets[i]->pageList = list;
    }
    // The width is at least one page, so that with no targets there is still room for the notice
    // list that showInitialPage adds.
    m_pPager->setContentSize(
        CCSize(std::max<float>(1, static_cast<float>(m_targets.size())) * m_fPageWidth, size.height));
}

void vqScoreQueryScene::onEnter() {
    // Read before the base class runs, so the answer does not depend on what its onEnter does to
    // that state.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first) {
        showInitialPage();
        return;
    }
    vqScoreQueryTarget* target = GetTarget(m_nCurrentIndex);
    if (!target)
        return;
    // On a return from a pushed screen the page and its rows are still there. Only the selector is
    // set again, and the data is asked for anew just when requestReload was called in the
    // meantime.
    m_pSelector->setTarget(target);
    if (m_bReloadOnEnter) {
        m_bReloadOnEnter = false;
        requestSubjects(target);
        requestExamTypes(target);
        // The forced request from page 1 replaces the exams shown. Subjects and exam kinds are
        // asked for again only if their key is no longer in the lists.
        target->nextPageIndex = 1;
        requestExams(target, true);
    }
}

// Without targets a single list is cloned just to carry a notice; the absent class is reported
// before the absent children. Otherwise the page whose key was active last time is opened, or the
// first one if no target has that key any more.
void vqScoreQueryScene::showInitialPage() {
    if (m_targets.empty()) {
        updateTitle();
        auto* list = dynamic_cast<CLCListView*>(CLCBase::Clone(m_pPageListTemplate));
        if (list) {
            list->setVisible(true);
            list->setPosition(CCPoint(0, 0));
            m_pPager->getContainer()->addChild(list);
            showNotice(list, (m_nScreenFlags & kScreenNoClass)      ? "@scorequery_class_bind"
                             : (m_nScreenFlags & kScreenNoChildren) ? "@scorequery_child_bind"
                                                                    : "@scorequery_exam_data");
        }
        return;
    }
    const std::string active = m_cache->document()->getString("active", "");
    int index = 0;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        if (m_targets[i]->Key() == active) {
            index = static_cast<int>(i);
            break;
        }
    }
    // The pager jumps there without animation, as nothing has been shown yet that it could slide
    // from.
    m_pPager->setContentOffset(CCPoint(-index * m_fPageWidth, 0), false);
    switchToTarget(index);
}

// Gives null for an index outside the list, including a negative one, so callers test the result
// instead of checking the range themselves.
vqScoreQueryTarget* vqScoreQueryScene::GetTarget(int index) const {
    return index >= 0 && index < static_cast<int>(m_targets.size()) ? m_targets[index].get() : nullptr;
}

float vqScoreQueryScene::GetPagerOffset() const {
    return m_pPager ? m_pPager->getContentOffset().x : 0;
}

// Returns the filter object stored under this key, adding a default one if there is none. The
// pointer leads into the cache document: it stays owned by that document and lives only as long as
// m_cache keeps it. A "pages" entry that is absent or no array is replaced by an empty array
// first.
vqJson* vqScoreQueryScene::findSavedFilter(const std::string& key) {
    vqJson* cache = m_cache->document();
    std::vector<vqJsonNode*>* pages = cache->getArray("pages");
    if (pages && cache->findNode("pages", false)->kind == vqJsonNode::kArray) {
        for (vqJsonNode* node : *pages) {
            if (node->kind == vqJsonNode::kObject && key == node->value.object->getString("pid", "")) {
                // A stored filter comes from an earlier session, so it goes through Repair before
                // anyone reads it.
                vqExamFilter::Repair(node->value.object);
                return node->value.object;
            }
        }
    } else {
        cache->setEmptyArray("pages");
    }
    std::unique_ptr<vqJson> filter = vqExamFilter::MakeDefault(key);
    vqJson* kept = filter.get();
    // The raw pointer is taken beforehand because release() hands the object over to the array,
    // which owns it from here on.
    cache->appendObjectToArray("pages", filter.release(), true);
    return kept;
}

// Makes a target current: notes its key as the active one, ties it to its filter and lists,
// refreshes buttons, selector and title, and then asks for whatever has not been loaded. It does
// not move the pager; callers set the offset or start the slide themselves.
void vqScoreQueryScene::switchToTarget(int index) {
    vqScoreQueryTarget* target = GetTarget(index);
    if (!target)
        return;
    m_nCurrentIndex = index;
    const std::string key = target->Key();
    m_cache->document()->setStdString("active", key);
    if (!target->filter)
        target->filter = findSavedFilter(key);
    const std::string listKey = target->ListKey();
    // A key that is present but null was asked for and has no answer yet.
    const auto kinds = m_examTypeLists.find(listKey);
    const auto subjects = m_subjectLists.find(listKey);
    // The list pointers are set before the selector gets the target below, so that it finds the
    // lists that already came for another target with the same key.
    target->examTypeList = kinds == m_examTypeLists.end() ? nullptr : kinds->second.get();
    target->subjectList = subjects == m_subjectLists.end() ? nullptr : subjects->second.get();
    updateButtons();
    m_pSelector->setTarget(target);
    updateTitle();
    // A flagged target shows its notice and sends nothing. After a failed load this also holds
    // when the user comes back to the page; a filter change calls requestExams directly, which
    // clears kLoadFailed and tries again.
    if (target->targetFlags != 0) {
        showNotice(target->pageList, (target->targetFlags & vqScoreQueryTarget::kNoClass)        ? "@scorequery_class_bind"
                                     : (target->targetFlags & vqScoreQueryTarget::kChildNoClass) ? "@scorequery_child_class"
                                                                                                 : "@scorequery_exam_data");
        return;
    }
    requestSubjects(target);
    requestExamTypes(target);
    // Unforced, so a page whose exams are loaded keeps its rows and its scroll position when the
    // user swipes back to it.
    requestExams(target, false);
}

void vqScoreQueryScene::updateButtons() {
    vqScoreQueryTarget* target = GetTarget(m_nCurrentIndex);
    const bool pupil = target && target->targetKind == kScoreTargetStudent;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const int role = user ? user->m_nUserRole : 0;
    // The trend exists only for pupil pages. Users with the pupil or the kParentRole role need the
    // rank list to be enabled for it as well; other roles do not.
    m_pTrendButton->setVisible(pupil && ((role != kPupilRole && role != kParentRole) ||
                                         GetSessionDataServices().IsRankListEnabled()));
    // A class page reached by a link offers the upload only to a teacher of that class.
    m_pUploadButton->setVisible(target && target->targetKind == kScoreTargetClass &&
                                vqScoreQueryHelper::isZoneTeacher(target->classId));
}

// The label is centred and the check mark sits to its right, so the panel reserves the same room
// on both sides. With scale 1, a label of 200 and a mark of 40 the width is (10 + 40) * 2 + 200 =
// 300; the label's centre is at 150 and the mark runs from 150 + 100 + 10 = 260 to 300.
void vqScoreQueryScene::updateTitle() {
    vqScoreQueryTarget* target = GetTarget(m_nCurrentIndex);
    const std::string name = target ? target->Name() : GetRscString("@scorequery_object_data", "");
    // The text is set before the sizes are read, since the label's width follows from it.
    m_pTitleLabel->SetText(name.c_str());
    const float gap = 10 * DesignScale();
    const float labelWidth = m_pTitleLabel->getContentSize().width;
    const float checkWidth = m_pMenuCheck->getContentSize().width;
    const CCSize panel = m_pTitlePanel->getContentSize();
    const float width = (gap + checkWidth) * 2 + labelWidth;
    m_pTitlePanel->setContentSize(CCSize(width, panel.height));
    m_pTitleLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pTitleLabel->setPosition(CCPoint(width / 2, panel.height / 2));
    m_pMenuCheck->setAnchorPoint(CCPoint(0, 0.5f));
    m_pMenuCheck->setPosition(CCPoint(width / 2 + labelWidth / 2 + gap, panel.height / 2));
    m_pTitlePanel->setAnchorPoint(CCPoint(0.5f, 0));
    m_pTitlePanel->setPositionX(CCDirector::sharedDirector()->getVisibleSize().width / 2);
}

// Replaces all rows of a page with one centred message. Paging is switched off first, so the
// emptied list does not ask for a next page. The notice is a clone because several pages can show
// one at the same time.
void vqScoreQueryScene::showNotice(CLCListView* list, const char* key) {
    if (!list || !list->listView)
        return;
    list->listView->EnableShowNext(false);
    list->listView->RemoveAllCells();
    CLCBase* notice = CLCBase::Clone(m_pEmptyTemplate);
    if (!notice)
        return;
    notice->setVisible(true);
    vqScoreQueryHelper::setLabelText(notice, "Label_115", GetRscString(key, ""), kBlack);
    list->AddItem(notice, -1);
    list->Relayout(0);
}

// Files what a reply will need under a fresh number, and only that number goes out as user data. A
// reply whose number is not in the map is ignored, and since the counter only goes up, a late
// reply cannot be taken for a newer request.
int vqScoreQueryScene::takeRequest(const Request& request) {
    const int id = m_nNextRequest++;
    m_requests[id] = request;
    return id;
}

void vqScoreQueryScene::requestSubjects(vqScoreQueryTarget* target) {
    const std::string key = target->ListKey();
    if (m_subjectLists.count(key))
        return;
    // The null entry marks the key as asked for, so another target with the same ListKey does not
    // send a second request while the first is out.
    m_subjectLists[key] = nullptr;
    const bool school = target->targetKind == kScoreTargetSchool;
    const int id = takeRequest({target, key, 0, 0});
    if (!vqScoreService::RequestSubjects(target->schoolId, target->classId, school, this,
                                         httpresponse_selector(vqScoreQueryScene::OnSubjectsReply), AsData(id))) {
        // If nothing was sent, no reply will come to clear these entries. Both are removed so that
        // the next switch to the target can try again.
        m_requests.erase(id);
        m_subjectLists.erase(key);
    }
}

// Works like requestSubjects but has its own map, so one of the two lists may have arrived while
// the other is still awaited or has failed.
void vqScoreQueryScene::requestExamTypes(vqScoreQueryTarget* target) {
    const std::string key = target->ListKey();
    if (m_examTypeLists.count(key))
        return;
    m_examTypeLists[key] = nullptr;
    const bool school = target->targetKind == kScoreTargetSchool;
    const int id = takeRequest({target, key, 0, 0});
    if (!vqScoreService::RequestExamTypes(target->schoolId, target->classId, school, this,
                                          httpresponse_selector(vqScoreQueryScene::OnExamTypesReply), AsData(id))) {
        m_requests.erase(id);
        m_examTypeLists.erase(key);
    }
}

void vqScoreQueryScene::OnSubjectsReply(int status, vqHttpResponse* response, void* userData) {
    takeList(status, response, userData, true);
}

void vqScoreQueryScene::OnExamTypesReply(int status, vqHttpResponse* response, void* userData) {
    takeList(status, response, userData, false);
}

// Common end of the subject and exam kind replies. It turns the reply into a small list of id and
// label, stores it under the request's key and gives it to each target that has this key.
void vqScoreQueryScene::takeList(int status, vqHttpResponse* response, void* userData, bool subjects) {
    auto found = m_requests.find(static_cast<int>(FromData(userData)));
    if (found == m_requests.end())
        return;
    // Copied, not referenced, because the entry is erased on the next line.
    const Request request = found->second;
    m_requests.erase(found);
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    auto& lists = subjects ? m_subjectLists : m_examTypeLists;
    if (!reply) {
        CCLog(subjects ? "Fetch subject failed!" : "Fetch exam type failed!");
        // Removing the key after a failure lets a later call ask again. An empty but successful
        // reply below leaves the null entry, so that key is not asked for again by this scene.
        lists.erase(request.listKey);
        return;
    }
    const std::vector<vqJson*> records = Records(reply->getObject("v", false), subjects ? kMaxSubjects : kMaxExamKinds,
                                                 subjects ? "subjects" : "exam kinds");
    if (records.empty())
        return;
    auto list = std::make_unique<vqJson>();
    list->setEmptyArray("records");
    const char* stateKey = subjects ? "subject_state" : "exam_state";
    const char* idKey = subjects ? "subject_id" : "exam_type_id";
    const char* labelKey = subjects ? "subject_name" : "exam_type_name";
    bool first = true;
    for (vqJson* record : records) {
        // Records with a state of 1 or more are left out. "sid" comes from the first one that is
        // kept: with states 1, 0, 0 the list has two items and the school id of the second record.
        if (record->getInt(stateKey, 0) >= 1)
            continue;
        if (first)
            list->setInt("sid", record->getInt("school_id", 0));
        first = false;
        auto* item = new vqJson();
        item->setInt("id", record->getInt(idKey, 0));
        item->setString("label", record->getString(labelKey, ""));
        list->appendObjectToArray("records", item, true);
    }
    vqJson* kept = list.get();
    // The move hands over ownership but leaves the object where it is, so the pointer taken before
    // it stays valid as long as this map entry is not replaced.
    lists[request.listKey] = std::move(list);
    // The list belongs to every target of that key; the filter keeps a copy.
    for (const std::unique_ptr<vqScoreQueryTarget>& target : m_targets) {
        if (target->ListKey() != request.listKey)
            continue;
        (subjects ? target->subjectList : target->examTypeList) = kept;
        if (target->filter)
            target->filter->setObject(subjects ? "subjects" : "examtypes", kept->clone(), true);
    }
    // The selector shows the current target only, so its captions change just when that target
    // shares the key.
    if (GetTarget(m_nCurrentIndex) && GetTarget(m_nCurrentIndex)->ListKey() == request.listKey)
        m_pSelector->refreshCaptions();
}

// Asks for the page in nextPageIndex. Without force it does nothing for a target that already has
// records; paging, a filter change and a reload pass force. To start over, the caller sets
// nextPageIndex to 1 first.
void vqScoreQueryScene::requestExams(vqScoreQueryTarget* target, bool force) {
    if (!force && target->extra.getInt("records", 0) > 0)
        return;
    if (target->targetKind != kScoreTargetStudent && target->targetKind != kScoreTargetClass) {
        CCLog("Unsupport type");
        return;
    }
    const int page = target->nextPageIndex;
    // A later page waits for the one on its way; a new first page replaces whatever is out.
    if (page > 1 && target->pageRequestOut)
        return;
    target->targetFlags &= ~vqScoreQueryTarget::kLoadFailed;
    // Each request raises the target's generation. If page 1 is out as generation 4 and the filter
    // changes, the new request is 5, and the reply to 4 no longer matches when it comes.
    const int id = takeRequest({target, target->ListKey(), ++target->requestGeneration, page});
    const SEL_HttpResponse reply = httpresponse_selector(vqScoreQueryScene::onExamsReply);
    const bool sent =
        target->targetKind == kScoreTargetStudent
            ? vqScoreService::RequestStudentExams(target->studentId, page, target->filter, this, reply, AsData(id))
            : vqScoreService::RequestClassExams(target->classId, page, target->filter, this, reply, AsData(id));
    if (!sent) {
        m_requests.erase(id);
        return;
    }
    target->pageRequestOut = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, kWaitingText, kWaitingGround);
}

// Adds one page of exams to its target, which need not be the current one: the user may have
// swiped on since the request. Page 1 resets the target's document and list, later pages append to
// them.
void vqScoreQueryScene::onExamsReply(int status, vqHttpResponse* response, void* userData) {
    auto found = m_requests.find(static_cast<int>(FromData(userData)));
    if (found == m_requests.end())
        return;
    const Request request = found->second;
    m_requests.erase(found);
    vqScoreQueryTarget* target = request.target;
    vqJson* reply = CheckHttpResultC200(status, response, 0, 0, 0, true);
    // A reply to a filter or a reload that came since belongs to no list shown now.
    if (request.generation != target->requestGeneration)
        return;
    target->pageRequestOut = false;
    CLCListView* list = target->pageList;
    if (!list || !list->listView)
        return;
    vqJson* payload = reply ? reply->getObject("v", false) : nullptr;
    const int recordCount = payload ? payload->getInt("record_count", 0) : 0;
    const int pageCount = payload ? payload->getInt("page_count", 0) : 0;
    const std::vector<vqJson*> records = Records(payload, vqScoreService::kExamPageSize * 10, "exams");
    // Offset and height are taken before any row changes; addCells needs the old values to hold
    // the scroll position.
    const float previousOffset = list->GetContentOffset().y;
    const float previousHeight = list->listView->getContainer()->getContentSize().height;
    // Page 1 starts the target's document afresh. "shown" goes to 0 along with it, because
    // addCells builds rows only from that index on.
    if (request.pageIndex == 1 && payload) {
        list->listView->RemoveAllCells();
        target->extra.clear(true);
        target->extra.setInt("records", recordCount);
        target->extra.setInt("pages", pageCount);
        target->extra.setInt("shown", 0);
        std::vector<int> ids;
        payload->getIntVector("subject_id", &ids);
        target->extra.addIntVector("sids", &ids);
        ids.clear();
        payload->getIntVector("exam_type_id", &ids);
        target->extra.addIntVector("etids", &ids);
        target->extra.setInt("id", payload->getInt(target->targetKind == kScoreTargetStudent ? "student_id" : "class_id",
                                                   0));
        target->extra.setEmptyArray("record");
    }
    // Looked up after the reset above, since a pointer taken earlier would lead into the array
    // that was cleared.
    std::vector<vqJsonNode*>* kept = target->extra.getArray("record");
    if (!payload || recordCount == 0 || records.empty() || !kept) {
        // A later page that fails keeps the exams shown and stops asking for more.
        target->morePages = false;
        if (request.pageIndex > 1 && target->extra.getInt("shown", 0) > 0) {
            list->listView->EnableShowNext(false);
            return;
        }
        // With nothing to show for the first page the notice takes the place of the rows. The flag
        // keeps a tap on that notice from being read as a tap on an exam, and the zero count lets
        // an unforced request through again.
        showNotice(list, "@scorequery_exam_data");
        target->targetFlags |= vqScoreQueryTarget::kLoadFailed;
        target->extra.setInt("records", 0);
        return;
    }
    // Another page is offered only if the server reports one, the total fills at least one page
    // and the page limit is not reached. With 3 pages, page 2 gives 2 < 3 and goes on, page 3
    // gives 3 < 3 and stops.
    const bool more = request.pageIndex < pageCount && recordCount >= vqScoreService::kExamPageSize &&
                      request.pageIndex < kMaxPagesKept;
    target->nextPageIndex = request.pageIndex + 1;
    const vqExamEntry::List kind =
        target->targetKind == kScoreTargetStudent ? vqExamEntry::List::Pupil : vqExamEntry::List::Class;
    for (vqJson* record : records) {
        if (static_cast<int>(kept->size()) >= kMaxShownExams)
            break;
        // The new entry is handed to the document through release(), so it does not depend on the
        // reply, whose records are gone after this call.
        target->extra.appendObjectToArray("record", vqExamEntry::FromRecord(record, kind).release(), true);
    }
    addCells(target, request.pageIndex > 1 ? previousHeight : 0, previousOffset);
    target->morePages = more;
    list->listView->EnableShowNext(more);
}

// Builds rows only for the entries from "shown" on; the earlier ones have theirs already.
// Afterwards "shown" is set to the full count, ready for the next page.
void vqScoreQueryScene::addCells(vqScoreQueryTarget* target, float previousHeight, float previousOffset) {
    CLCListView* list = target->pageList;
    std::vector<vqJsonNode*>* entries = target->extra.getArray("record");
    const int shown = target->extra.getInt("shown", 0);
    for (int i = shown; entries && i < static_cast<int>(entries->size()); ++i) {
        if (CLCBase* cell = makeCell(target, (*entries)[i]->value.object)) {
            // The tag is the index in the record array, not the position in the list. If a cell
            // could not be made, the rows after it still open their own exam.
            cell->setUserData(AsData(i));
            list->AddItem(cell, -1);
        }
    }
    list->Relayout(0);
    if (shown > 0) {
        // The rows already read stay where the user left them.
        const float added = list->listView->getContainer()->getContentSize().height - previousHeight;
        // The offset is measured from the bottom of the content, so rows added below push
        // everything up. If the content grows from 2000 to 2600 and the offset was -400, it
        // becomes -1000; the top edge stays at 1600 in both cases.
        list->SetContentOffset(CCPoint(0, previousOffset - added), false);
    } else {
        list->listView->ScrollToBeginning(false);
    }
    target->extra.setInt("shown", entries ? static_cast<int>(entries->size()) : 0);
}

// Picks one of three row templates: pupil, class with a single result, or class in general. The
// caller gets a clone that is not yet in any list, or null when cloning failed.
CLCBase* vqScoreQueryScene::makeCell(vqScoreQueryTarget* target, vqJson* entry) {
    const bool pupil = target->targetKind == kScoreTargetStudent;
    std::vector<int> subjectIds;
    target->extra.getIntVector("sids", &subjectIds);
    // A row counts as single when the whole reply covers one subject id, or when this exam has
    // exactly one subject and one class. On a pupil's page this has no effect.
    const bool single =
        subjectIds.size() == 1 || (entry->getInt("subjects", 0) == 1 && entry->getInt("classes", 0) == 1);
    CLCBase* cell = CLCBase::Clone(pupil ? m_pPupilCell : single ? m_pSingleCell : m_pClassCell);
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    const int kind = entry->getInt("etid", 0);
    const ccColor3B colour = vqScoreQueryHelper::examKindColour(kind);
    if (auto* badge = dynamic_cast<CLCImage*>(cell->FindByName("Image_62")))
        badge->SetImageColor(colour);
    if (auto* name = dynamic_cast<CLCText*>(cell->FindByName("Label_48")))
        name->SetOverflowEllipsis(true, "..");
    vqScoreQueryHelper::setLabelText(cell, "Label_48", entry->getString("exam_name", ""), colour);
    vqScoreQueryHelper::setLabelText(cell, "Label_48_0", vqScoreQueryHelper::examKindName(kind).c_str(), colour);
    vqScoreQueryHelper::setLabelText(cell, "Label_50_1", entry->getString("date", ""), kBlack);
    vqScoreQueryHelper::setLabelText(cell, "Label_50_1_2", entry->getString("grade_name", ""), kBlack);
    vqScoreQueryHelper::setLabelPair(cell, "Label_48_1", Number(entry, "cas"), Number(entry, "chs"), colour);
    if (pupil) {
        vqScoreQueryHelper::setLabelText(cell, "Label_48_1_2",
                                         vqScoreQueryHelper::formatScore(Number(entry, "score")).c_str(), colour);
        return cell;
    }
    vqScoreQueryHelper::setLabelInt(cell, "Label_50_1_0", entry->getInt("classes", 0), kBlack);
    vqScoreQueryHelper::setLabelInt(cell, "Label_50_1_0_1", entry->getInt("students", 0), kBlack);
    vqScoreQueryHelper::setLabelInt(cell, "Label_50_1_2_0", entry->getInt("subjects", 0), kBlack);
    if (single) {
        char pass[64];
        // The value is already a percentage and is not multiplied: 87.5 is shown as "87.50%".
        std::snprintf(pass, sizeof pass, "%.02f%%", Number(entry, "pass"));
        vqScoreQueryHelper::setLabelText(cell, "Label_48_1_0", pass, colour);
    } else {
        vqScoreQueryHelper::setLabelPairFlags(cell, entry->getInt("prk", 0), "Label_48_1_0", Number(entry, "gas"),
                                              Number(entry, "ghs"), kBlack);
    }
    return cell;
}

// Serves the lists of all pages, but only the current target is looked at. The result tells the
// sender whether the event was handled.
bool vqScoreQueryScene::onExamListEvent(int id, void* p1, void*, void*) {
    vqScoreQueryTarget* target = GetTarget(m_nCurrentIndex);
    if (!target)
        return false;
    if (id == CListView::kShowNext) {
        // A paging check scheduled before the last page came may still fire.
        if (!target->pageRequestOut && target->morePages)
            requestExams(target, true);
        return true;
    }
    // A swipe between pages ends over a row that moved along with it: that is no tap on the exam.
    if (id == CListView::kRowTapped && target->targetFlags == 0 && !m_bSwiping) {
        auto* node = static_cast<CCNode*>(p1);
        if (node)
            openExam(static_cast<int>(FromData(node->getUserData())));
        return true;
    }
    return false;
}

// The row is the record index that addCells put on the cell. It is checked against the array here
// because the document may have been reset since the row was built.
void vqScoreQueryScene::openExam(int row) {
    vqScoreQueryTarget* target = GetTarget(m_nCurrentIndex);
    std::vector<vqJsonNode*>* entries = target ? target->extra.getArray("record") : nullptr;
    if (!entries || row < 0 || row >= static_cast<int>(entries->size()))
        return;
    vqJson* entry = (*entries)[row]->getObject();
    if (!entry)
        return;
    const int examId = entry->getInt("eid", 0);
    CCScene* scene = nullptr;
    if (target->targetKind == kScoreTargetStudent) {
        if (vqStudentStatisticScene* screen = vqStudentStatisticScene::create(target->studentId, examId)) {
            // The statistic screen gets a plain pointer to a target owned by m_targets. It stays
            // valid because pushScene keeps this scene on the stack below the new one.
            screen->target = target;
            screen->SetSummary(entry);
            scene = vqWrapLayer(screen);
        }
    } else if (target->targetKind == kScoreTargetClass) {
        if (vqClassStatisticScene* screen = vqClassStatisticScene::create(target->classId, examId)) {
            screen->SetExamSummary(entry);
            screen->target = target;
            screen->scoreDelegate = this;
            scene = vqWrapLayer(screen);
        }
    } else {
        scene = vqGradeStatisticScene::scene(target->schoolId, examId, entry);
    }
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}

// One handler for the three buttons of the top bar, told apart by the id that initWidgets gave
// each as user data. Events other than a click are left unhandled.
bool vqScoreQueryScene::OnControlEvent(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (FromData(userData)) {
        case kBack:
            OnBackClicked(nullptr, 0);
            break;
        case kTrend:
            if (vqScoreQueryTarget* target = GetTarget(m_nCurrentIndex))
                if (CCScene* scene = vqLineChartScene::scene(target))
                    CCDirector::sharedDirector()->pushScene(scene);
            break;
        case kUpload:
            openUpload();
            break;
        default:
            break;
    }
    return true;
}

// Opens the upload for the current class. When the upload screen cannot be created for this class,
// the user gets a message instead of a new screen.
void vqScoreQueryScene::openUpload() {
    vqScoreQueryTarget* target = GetTarget(m_nCurrentIndex);
    if (!target || target->targetKind != kScoreTargetClass)
        return;
    vqScoreUploadScene* screen = vqScoreUploadScene::create(target->classId);
    if (!screen) {
        GetDialogServices().ShowMsgBox(GetRscString("@scorequery_upload_refused", ""), "", kPlainMessageFlags, nullptr,
                                       nullptr);
        return;
    }
    screen->ownerDelegate = this;
    if (CCScene* scene = vqWrapLayer(screen))
        CCDirector::sharedDirector()->pushScene(scene);
}

void vqScoreQueryScene::OnBackClicked(CCObject*, int) {
    vqPopLayer(this);
}

bool vqScoreQueryScene::onSelectorEvent(int id, void* p1, void*, void*) {
    if (id == vqSelector::kFilterChanged) {
        if (vqScoreQueryTarget* target = GetTarget(m_nCurrentIndex)) {
            // The loaded rows belong to the earlier filter, so the count goes back to page 1.
            // Force is needed because those rows would otherwise stop the request.
            target->nextPageIndex = 1;
            requestExams(target, true);
        }
        return true;
    }
    if (id == vqSelector::kPopupToggled) {
        // While the selector's popup is open, p1 is not null and this layer takes no touches, so a
        // stroke over the popup does not swipe the pages beneath it.
        setTouchEnabled(FromData(p1) == 0);
        return true;
    }
    return false;
}

// Only notes the wish. The requests go out in onEnter, when this scene is shown again, so several
// calls in between cost a single reload.
void vqScoreQueryScene::requestReload() {
    m_bReloadOnEnter = true;
}

// Created on first use and owned by this scene; the pointer handed out must not outlive it.
vqJson* vqScoreQueryScene::getGradeClassCache() {
    if (!m_gradeClassCache)
        m_gradeClassCache = std::make_unique<vqJson>();
    return m_gradeClassCache.get();
}

// Moves only the view: index 2 at width 1080 slides to -2160. The current target changes in
// switchToTarget, which callers invoke separately when the page is a new one.
void vqScoreQueryScene::slidePagerTo(int index, float seconds) {
    m_pPager->setContentOffsetInDuration(CCPoint(-index * m_fPageWidth, 0), seconds);
}

// Decides what a touch is for, in this order: closing an open menu, a tap on the title, a swipe of
// the pager. Only the last two return true, and only then do the moved and ended calls follow.
bool vqScoreQueryScene::ccTouchBegan(CCTouch* touch, CCEvent*) {
    m_bTitleTouch = false;
    // boundingBox is given in the coordinates of the menu's parent, so the touch is converted to
    // the parent's space and not to the menu's own.
    if (m_pMenu && !m_pMenu->boundingBox().containsPoint(m_pMenu->getParent()->convertToNodeSpace(touch->getLocation()))) {
        // A touch beside the open menu closes it, unless it is the title's own tap, which toggles.
        const CCPoint inTitle = m_pTitlePanel->convertToNodeSpace(touch->getLocation());
        const CCSize title = m_pTitlePanel->getContentSize();
        if (inTitle.x < 0 || inTitle.y < 0 || inTitle.x > title.width || inTitle.y > title.height) {
            closeTargetMenu();
            return false;
        }
    }
    // With fewer than two targets there is nothing to choose, so the title does not react.
    if (m_targets.size() >= 2 && m_pTitlePanel->isVisible()) {
        const CCPoint inTitle = m_pTitlePanel->convertToNodeSpace(touch->getLocation());
        const CCSize title = m_pTitlePanel->getContentSize();
        if (inTitle.x >= 0 && inTitle.y >= 0 && inTitle.x <= title.width && inTitle.y <= title.height) {
            m_bTitleTouch = true;
            return true;
        }
    }
    // No swipe starts before a target is current or while the menu lies over the pages.
    if (m_nCurrentIndex < 0 || m_pMenu)
        return false;
    const CCPoint point = m_pPager->convertToNodeSpace(touch->getLocation());
    const CCSize view = m_pPager->getViewSize();
    if (point.x < 0 || point.y < 0 || point.x > view.width || point.y > view.height)
        return false;
    m_touchStart = m_touchLast = touch->getLocation();
    m_bTouching = true;
    m_bSwiping = false;
    m_bVerticalLock = false;
    return true;
}

// Stays undecided until the finger has moved far enough, then settles for the rest of the touch:
// more sideways than up or down makes it a swipe, anything else sets the vertical lock and leaves
// the movement to the list.
void vqScoreQueryScene::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!m_bTouching || m_bVerticalLock)
        return;
    const CCPoint point = touch->getLocation();
    float dx = point.x - m_touchStart.x;
    const float dy = point.y - m_touchStart.y;
    const float decision = kSwipeDecision * DesignScale();
    if (!m_bSwiping) {
        if (std::fabs(dx) < decision && std::fabs(dy) < decision)
            return;
        if (std::fabs(dx) > std::fabs(dy))
            m_bSwiping = true;
        else
            m_bVerticalLock = true;
        if (!m_bSwiping)
            return;
    }
    const float x = m_pPager->getContentOffset().x;
    const float last = -(static_cast<float>(m_targets.size()) - 1) * m_fPageWidth;
    const float overshoot = x + dx > 0 ? x + dx : (x + dx < last ? last - (x + dx) : 0);
    // Past either end the step is damped, by just under half at first and more the further it
    // goes. At width 1080 a step of 60 from offset 0 overshoots by 60; atan(60 / 135) is 0.418,
    // the factor (1.571 - 0.418) / 3.142 is 0.367, and the page moves by about 22.
    if (overshoot > 0)
        dx *= static_cast<float>((M_PI / 2 - std::atan(overshoot / (m_fPageWidth * 0.125))) / M_PI);
    // The container itself moves: the view would clamp the overshoot that the spring takes back.
    m_pPager->getContainer()->setPosition(CCPoint(x + dx, 0));
    // From here on m_touchStart is the newest point and m_touchLast the one before it, so dx is
    // the step since the last event. ccTouchEnded takes the difference of the two as the speed of
    // the release.
    m_touchLast = m_touchStart;
    m_touchStart = point;
}

void vqScoreQueryScene::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (m_bTitleTouch) {
        m_bTitleTouch = false;
        const CCPoint inTitle = m_pTitlePanel->convertToNodeSpace(touch->getLocation());
        const CCSize title = m_pTitlePanel->getContentSize();
        // The menu toggles only if the finger is still on the title when it lifts; sliding off
        // cancels the tap.
        if (inTitle.x >= 0 && inTitle.y >= 0 && inTitle.x <= title.width && inTitle.y <= title.height)
            toggleTargetMenu();
        return;
    }
    if (!m_bTouching)
        return;
    // m_bSwiping is left as it is until the next touch on the pager begins, because
    // onExamListEvent reads it to reject the row tap that may follow a swipe.
    m_bTouching = false;
    if (!m_bSwiping)
        return;
    const float x = m_pPager->getContentOffset().x;
    const float last = -(static_cast<float>(m_targets.size()) - 1) * m_fPageWidth;
    // Beyond the first or last page there is no target to switch to, so the pager just springs
    // back to that end. With a single target each sideways swipe ends here or at the unchanged
    // page.
    if (x > 0 || x < last) {
        m_pPager->setContentOffsetInDuration(CCPoint(x > 0 ? 0 : last, 0), kSpringBackSeconds);
        return;
    }
    const float flick = m_touchStart.x - m_touchLast.x;
    int index = m_nCurrentIndex;
    const float moved = x + m_nCurrentIndex * m_fPageWidth;
    // A fast last step turns the page however short the way was. Otherwise the page must have
    // moved by more than a third: at index 1, width 1080 and offset -1500 it moved -1500 + 1080 =
    // -420, beyond 360, so index 2 is next.
    if (std::fabs(flick) > kFlick * DesignScale())
        index += flick > 0 ? -1 : 1;
    else if (std::fabs(moved) > m_fPageWidth / 3)
        index += moved > 0 ? -1 : 1;
    else {
        slidePagerTo(m_nCurrentIndex, kSlideSeconds);
        return;
    }
    // A flick may point past the ends, for example to the right on page 0 after a small move to
    // the left. The clamp then keeps the same page.
    index = std::clamp(index, 0, static_cast<int>(m_targets.size()) - 1);
    slidePagerTo(index, kSlideSeconds);
    switchToTarget(index);
}

// A cancelled swipe goes back to the current page without a switch, so that pager and
// m_nCurrentIndex agree again.
void vqScoreQueryScene::ccTouchCancelled(CCTouch*, CCEvent*) {
    if (m_bTouching && m_bSwiping)
        slidePagerTo(m_nCurrentIndex, kSlideSeconds);
    m_bTouching = false;
}

// Opens the target menu, or closes it if open. The menu is built anew on each opening, so its
// names and the highlighted row fit the current state.
void vqScoreQueryScene::toggleTargetMenu() {
    if (m_pMenu) {
        closeTargetMenu();
        return;
    }
    if (m_targets.size() < 2)
        return;
    m_pSelector->enabled = false;
    m_pMenuCheck->SetChecked(true);
    const CCSize rowSize = m_pMenuRowTemplate->getContentSize();
    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    const float room = visible.height - m_fTopBarHeight;
    // The menu is as high as its rows but no higher than the room below the top bar; beyond that
    // it scrolls. Three rows of 120 give 360, and with room 1700 it is placed at y = 1340, so its
    // top touches the bar.
    const float height = std::min(room, rowSize.height * static_cast<float>(m_targets.size()));
    m_pMenu = CLCListView::create();
    if (!m_pMenu || !m_pMenu->InitList(1, 0, "target_menu", CCPoint(0, 0), CCSize(rowSize.width, height))) {
        m_pMenu = nullptr;
        return;
    }
    for (size_t i = 0; i < m_targets.size(); ++i) {
        CLCBase* row = CLCBase::Clone(m_pMenuRowTemplate);
        if (!row)
            continue;
        row->setVisible(true);
        // The row carries the target's index, which OnMenuEvent reads back.
        row->setUserData(AsData(static_cast<intptr_t>(i)));
        const ccColor3B colour = static_cast<int>(i) == m_nCurrentIndex ? ccColor3B{0, 167, 144} : kBlack;
        vqScoreQueryHelper::setLabelText(row, "Label_33", m_targets[i]->Name().c_str(), colour);
        m_pMenu->AddItem(row, -1);
    }
    m_pMenu->Relayout(0);
    m_pMenu->event.SetHandler(this, event_selector(vqScoreQueryScene::OnMenuEvent), nullptr);
    m_pMenu->setPosition(CCPoint((visible.width - rowSize.width) / 2, room - height));
    if (!m_pMenuMask) {
        m_pMenuMask = CCLayerColor::create(ccc4(0, 0, 0, 100), visible.width, room);
        // The mask is created once and reused. The extra reference keeps it alive each time
        // closeTargetMenu takes it off the layer; the destructor gives it back.
        m_pMenuMask->retain();
    }
    addChild(m_pMenuMask, 20);
    // The menu itself is not retained: being a child of this layer keeps it alive, one level above
    // the mask that dims the pages.
    addChild(m_pMenu, 21);
}

void vqScoreQueryScene::closeTargetMenu() {
    if (m_pMenu)
        m_pMenu->removeFromParent();
    // The removal may destroy the menu, and a non-null m_pMenu is what toggleTargetMenu and
    // ccTouchBegan take as "open", so the pointer has to be cleared here.
    m_pMenu = nullptr;
    if (m_pMenuMask)
        m_pMenuMask->removeFromParent();
    m_pSelector->enabled = true;
    m_pMenuCheck->SetChecked(false);
}

bool vqScoreQueryScene::OnMenuEvent(int id, void* p1, void*, void*) {
    if (id != CListView::kRowTapped)
        return false;
    auto* row = static_cast<CCNode*>(p1);
    // The index is read before the menu closes, because closing takes the menu and its rows off
    // the layer and may destroy them.
    const int index = row ? static_cast<int>(FromData(row->getUserData())) : -1;
    closeTargetMenu();
    // A tap on the current target only closes the menu. For another one the pager slides straight
    // to its page, passing those in between without loading them.
    if (index >= 0 && index != m_nCurrentIndex && GetTarget(index)) {
        slidePagerTo(index, kMenuSlideSeconds);
        switchToTarget(index);
    }
    return true;
}
