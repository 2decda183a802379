/*
 * Runs the frame of the per-question results screen: loads the layout, builds the numbered tabs,
 * moves between questions and fetches the server data for each. create takes the questions before
 * init, because init makes one tab for each, and onEnter then shows the starting question.
 * ShowQuestion builds the list from a cached reply or sends a request whose handler fills the
 * cache. An objective question needs two replies in a row, statistics and then class info, while a
 * subjective one needs a single reply. The class and homework ids go into these requests, so they
 * must be set before the scene is entered.
 */
#include "features/homework/checking/vqHWCheckTopicScene.h"

#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "features/homework/check/vqHWTopicItem.h"
#include "features/homework/checking/vqHWCheckStatus.h"
#include "features/homework/checking/vqHWClassModeScene.h"
#include "features/homework/checking/vqHWQuestionSet.h"
#include "features/homework/checking/vqHWStudentSlots.h"
#include "features/homework/common/vqHWServerRequests.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cmath>
#include <cstdint>

using namespace cocos2d;

namespace {

// A trial gap, before design scaling, that decides how many tabs fit the width. MakeTabs then
// stretches it, and keeps it as it is only when a single tab fits.
constexpr float kInitialGap = 20;
constexpr ccColor3B kShownNumber = {255, 255, 255};
constexpr ccColor3B kOtherNumber = {166, 166, 166};
// Button values of the bar besides navigation.
constexpr intptr_t kCloseValue = -1;
// Navigation uses values from 0 up and the list's own buttons use -3 and below, so a new bar
// button needs a value that collides with neither.
constexpr intptr_t kClassModeValue = -2;

constexpr const char* kTemplates[] = {"Panel_18_1_2",
                                      "Panel_18_1_2_0",
                                      "Panel_18_1_4_0_1_2_0",
                                      "Panel_18_1_4_1_2_3_4_5",
                                      "Panel_18_1_3_5_0_0",
                                      "Panel_85_0",
                                      "Panel_85",
                                      "Panel_11"};

// Button values and item ids travel inside the user data pointer itself. Nothing is allocated, and
// the pointer must not be dereferenced.
void* AsData(intptr_t value) {
    return reinterpret_cast<void*>(value);
}

int IntOf(void* data) {
    return static_cast<int>(reinterpret_cast<intptr_t>(data));
}

// The standard content font size of the screens.
float ContentFontSize() {
    constexpr float kContentFont = 35;
    return kContentFont * GetScreenStateServices().GetFontScale();
}

}  // namespace

// Also runs when create gives up halfway, so it releases whatever TakeTemplates had taken by then.
vqHWCheckTopicScene::~vqHWCheckTopicScene() {
    for (auto& [name, panel] : templates)
        panel->release();
    CC_SAFE_RELEASE(tabTemplate);
}

CCScene* vqHWCheckTopicScene::scene(vqHomework* homework, const std::vector<vqTopicObject*>& questions,
                                    int index) {
    vqHWCheckTopicScene* layer = create(homework, questions, index);
    return layer ? CEasyScene::SceneHolding(layer) : nullptr;
}

vqHWCheckTopicScene* vqHWCheckTopicScene::create(vqHomework* homework,
                                                 const std::vector<vqTopicObject*>& questions, int index) {
    auto* layer = new vqHWCheckTopicScene();
    layer->pageAppId = kAppId;
    layer->pageDesc = GetRscString("@hwstat_page_checktopic", "");
    // Set ahead of init because MakeTabs highlights the tab of the current question.
    layer->current = index;
    // Take comes first: init sizes the tab bar by the number of questions. If either step fails,
    // release destroys the half-made layer and the caller gets null.
    if (!layer->set.Take(homework, questions, index) || !layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool vqHWCheckTopicScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    root = CLCBase::AsControl(rootControl);
    // BindButtons has to come first, since TakeTemplates looks for its panels inside the two lists
    // found there.
    if (!BindButtons() || !TakeTemplates()) {
        CCLog("homework question statistics: %s lacks its widgets", kLayout);
        return false;
    }
    MakeTabs();
    return true;
}

// The close, previous and next buttons and both lists are required, and without one of them the
// scene is not created. Button_45 and Button_45_1 may be absent from the layout.
bool vqHWCheckTopicScene::BindButtons() {
    auto* close = FindChildAs<CLCButton>(root, "Button_3");
    auto* previous = FindChildAs<CLCButton>(root, "Button_66");
    auto* next = FindChildAs<CLCButton>(root, "Button_66_0");
    tabList = FindChildAs<CLCListView>(root, "ListView_61");
    contentList = FindChildAs<CLCListView>(root, "ListView_22");
    if (!close || !previous || !next || !tabList || !tabList->listView || !contentList ||
        !contentList->listView)
        return false;
    // One handler serves the whole bar; the value attached to each button tells OnButtonEvent
    // which one was clicked.
    const SEL_EventHandler handler = event_selector(vqHWCheckTopicScene::OnButtonEvent);
    close->event.SetHandler(this, handler, AsData(kCloseValue));
    previous->event.SetHandler(this, handler, AsData(kPrevious));
    next->event.SetHandler(this, handler, AsData(kNext));
    if (auto* classMode = FindChildAs<CLCButton>(root, "Button_45"))
        classMode->event.SetHandler(this, handler, AsData(kClassModeValue));
    if (CLCBase* unused = FindChildAs<CLCBase>(root, "Button_45_1"))
        unused->removeFromParent();
    contentList->listView->spacing = 0;
    contentList->listView->SetDelegate(this);
    return true;
}

// Takes the sample panels out of the lists so that they can be cloned for tabs and cells. Each is
// stored as soon as it is taken, so a failure on a later panel still leaves it to the destructor.
bool vqHWCheckTopicScene::TakeTemplates() {
    tabTemplate = CLCBase::TakeOut(FindChildAs<CLCBase>(tabList, "Panel_60"));
    if (!tabTemplate || !FindChildAs<CLCCheckButton>(tabTemplate, "CheckBox_114"))
        return false;
    tabTemplate->setPosition(CCPointZero);
    for (const char* name : kTemplates) {
        CLCBase* taken = CLCBase::TakeOut(FindChildAs<CLCBase>(contentList, name));
        if (!taken)
            return false;
        templates[name] = taken;
    }
    CLCBase* row = templates["Panel_18_1_4_1_2_3_4_5"];
    // The divider sits inside the student row panel. Taking it out here gives it a template of its
    // own and keeps it out of every student row cloned later.
    CLCBase* divider = CLCBase::TakeOut(FindChildAs<CLCBase>(row, "Panel_13"));
    if (!divider)
        return false;
    templates["Panel_13"] = divider;
    slotsPerRow = vqHWStudentSlots::CountSlots(row);
    // AddStudentRows steps through the students by this number, so a value of zero would make its
    // loop endless.
    return slotsPerRow > 0;
}

// As many tabs as fit share the width with equal gaps; when all fit, spacers centre them.
void vqHWCheckTopicScene::MakeTabs() {
    const float width = tabList->GetViewSize().width;
    tabWidth = tabTemplate->getContentSize().width;
    const float gap = kInitialGap * GetScreenStateServices().GetDesignScale();
    // With a width of 1000, a scaled gap of 20 and tabs 80 wide, floor(1000 / 100) gives 10 tabs.
    // The gap then becomes (1000 - 800) / 9, about 22.2, so ten tabs and nine gaps fill the width.
    // The lower limit of 1 covers tabs wider than the list, and the test for more than one avoids
    // dividing by zero.
    const int perWidth = std::max(1, static_cast<int>(std::floor(width / (gap + tabWidth))));
    tabGap = perWidth > 1 ? (width - perWidth * tabWidth) / (perWidth - 1) : gap;
    tabList->listView->spacing = tabGap;
    const int count = static_cast<int>(set.Questions().size());
    const float total = count * tabWidth + (count - 1) * tabGap;
    const float tabHeight = tabTemplate->getContentSize().height;
    CLCLayout* after = nullptr;
    if (total <= width) {
        scrollTabs = false;
        // Continuing with those numbers, four tabs take 320 + 66.7 = 386.7, and each spacer gets
        // (1000 - 386.7 - 44.4) / 2, about 284.4. The two extra gaps allow for the spacing between
        // each spacer and its neighbouring tab. When the tabs nearly fill the width the result
        // would turn negative, so it stops at 0.
        const float side = std::max(0.0f, (width - total - 2 * tabGap) / 2);
        tabList->AddItem(CLCLayout::CreateClear(CCSize(side, tabHeight)), -1);
        after = CLCLayout::CreateClear(CCSize(side, tabHeight));
    }
    tabChecks.clear();
    for (int i = 0; i < count; ++i) {
        CLCBase* tab = CLCBase::Clone(tabTemplate);
        auto* check = FindChildAs<CLCCheckButton>(tab, "CheckBox_114");
        check->manualCheck = true;
        check->event.SetHandler(this, event_selector(vqHWCheckTopicScene::OnButtonEvent),
                                AsData(kFirstTab + i));
        // Has to precede MarkTab below, which finds the tab through this vector and ignores an
        // index not yet in it.
        tabChecks.push_back(check);
        if (auto* number = FindChildAs<CLCText>(tab, "Label_19_0"))
            number->SetText(std::to_string(i + 1).c_str());
        tabList->AddItem(tab, -1);
        MarkTab(i, i == current);
    }
    if (after)
        tabList->AddItem(after, -1);
    tabList->listView->Reload();
}

// Sets both signs of the shown tab, the check state and the number's colour. The number is a
// sibling of the check box, so it is looked up from the box's parent.
void vqHWCheckTopicScene::MarkTab(int index, bool shown) {
    if (index < 0 || index >= static_cast<int>(tabChecks.size()))
        return;
    tabChecks[index]->SetChecked(shown);
    if (auto* number = FindChildAs<CLCText>(CLCBase::AsControl(tabChecks[index]->getParent()), "Label_19_0"))
        number->SetTextColor(shown ? kShownNumber : kOtherNumber);
}

// Runs on the first display and again whenever a scene pushed on top is popped. Showing the
// current question again rebuilds its rows, which picks up changes made to the question meanwhile.
void vqHWCheckTopicScene::onEnter() {
    CEasyScene::onEnter();
    SetGlobalParam("curlistview", contentList->listView);
    if (entered) {
        // Class mode and the explanation editor are handed these same question objects, so on
        // return the font size is set again on all of them. On the first entry ShowQuestion sets
        // it for the question it shows.
        for (vqTopicObject* question : set.Questions())
            question->fontSize = ContentFontSize();
    }
    entered = true;
    ShowQuestion(current);
}

int vqHWCheckTopicScene::ItemIdOf(int index) const {
    return index >= 0 && index < static_cast<int>(set.Questions().size()) ? set.Questions()[index]->itemId
                                                                          : 0;
}

// Does no range check, so callers must pass an index that ItemIdOf or ShowQuestion would accept.
bool vqHWCheckTopicScene::IsSubjective(int index) const {
    return set.Questions()[index]->GetItemType() == vqTopicObject::kSubject;
}

// An index outside the questions changes nothing, which is what stops the next and previous
// buttons at the ends. Until a missing reply arrives, the list keeps the rows it had.
void vqHWCheckTopicScene::ShowQuestion(int index) {
    if (index < 0 || index >= static_cast<int>(set.Questions().size()))
        return;
    // Unmarking before marking matters when index equals current, as in onEnter: in the other
    // order the tab would end up unmarked.
    MarkTab(current, false);
    MarkTab(index, true);
    current = index;
    set.Questions()[index]->fontSize = ContentFontSize();
    const int itemId = ItemIdOf(index);
    if (replies.count(itemId))
        BuildContent();
    else if (IsSubjective(index))
        RequestAnswers(itemId);
    else
        RequestStatistics(itemId);
    if (scrollTabs)
        ScrollTabIntoView(index);
}

// Moves the bar just far enough to show the whole tab. With tabs 80 wide, gaps of 25 and a view of
// 500, tab 7 spans 735 to 815; from offset 0 the wanted offset is 815 - 500 = 315. A tab already
// in full view leaves the offset unchanged.
void vqHWCheckTopicScene::ScrollTabIntoView(int index) {
    CListView* list = tabList->listView;
    const float view = tabList->GetViewSize().width;
    const float left = index * (tabGap + tabWidth);
    const float offset = -tabList->GetContentOffset().x;
    float wanted = offset;
    if (left + tabWidth > offset + view)
        wanted = left + tabWidth - view;
    else if (left < offset)
        wanted = left;
    // Container offsets are negative when scrolled to the right, hence the sign change. The result
    // is kept between the list's minimum offset and 0, so the bar does not run past either end.
    const float x = std::min(0.0f, std::max(-wanted, list->minContainerOffset().x));
    tabList->SetContentOffset(CCPoint(x, tabList->GetContentOffset().y), false);
}

// A tap on the tab of the current question is ignored, so it neither rebuilds the list nor sends a
// second request.
void vqHWCheckTopicScene::Navigate(int value) {
    if (value == kNext)
        ShowQuestion(current + 1);
    else if (value == kPrevious)
        ShowQuestion(current - 1);
    else if (value >= kFirstTab && value - kFirstTab != current)
        ShowQuestion(value - kFirstTab);
}

// Requests.

void vqHWCheckTopicScene::RequestStatistics(int itemId) {
    // The item id goes both into the query and along as user data, so the reply can be filed under
    // its question even if the teacher has moved on.
    const std::string path = std::string(kStatisticsPath) + "?itemid=" + vqHWServerRequests::Encoded(itemId) +
                             "&classid=" + vqHWServerRequests::Encoded(classId) +
                             "&hwid=" + vqHWServerRequests::Encoded(hwId);
    vqHWServerRequests::Get(path, this, httpresponse_selector(vqHWCheckTopicScene::OnStatisticsReply),
                            AsData(itemId));
}

void vqHWCheckTopicScene::RequestClassInfo(int itemId) {
    const std::string path = std::string(kInfoPath) + "?classid=" + vqHWServerRequests::Encoded(classId) +
                             "&hwid=" + vqHWServerRequests::Encoded(hwId);
    vqHWServerRequests::Get(path, this, httpresponse_selector(vqHWCheckTopicScene::OnClassInfoReply),
                            AsData(itemId));
}

void vqHWCheckTopicScene::RequestAnswers(int itemId) {
    const std::string path = std::string(kAnswersPath) + "?hwid=" + vqHWServerRequests::Encoded(hwId) +
                             "&classid=" + vqHWServerRequests::Encoded(classId) +
                             "&itemid=" + vqHWServerRequests::Encoded(itemId) + "&stu=0";
    vqHWServerRequests::Get(path, this, httpresponse_selector(vqHWCheckTopicScene::OnAnswersReply),
                            AsData(itemId));
}

// First of the two replies for an objective question. A reply without data is cached as an empty
// object, so the question counts as loaded and shows zero counts.
void vqHWCheckTopicScene::OnStatisticsReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    const int itemId = IntOf(userData);
    vqJson* data = reply->getObject("data", false);
    replies[itemId].reset(data ? data->clone() : new vqJson());
    // The content waits for the class info because the student rows take their late marks from it
    // while being built.
    RequestClassInfo(itemId);
}

void vqHWCheckTopicScene::OnClassInfoReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    vqJson* data = reply ? reply->getObject("data", false) : nullptr;
    vqJson* hwstu = data ? data->getObject("hwstu", false) : nullptr;
    if (!hwstu)
        return;
    const std::vector<int> late = vqHWCheckStatus::DistinctIds(hwstu, "overduesubmitArray");
    // The request names no question, so this set covers the whole homework and replaces the former
    // one. The item id comes along just to tell whether the question is still shown.
    lateSubmitters = std::unordered_set<int>(late.begin(), late.end());
    if (IsShown(IntOf(userData)))
        BuildContent();
}

// Caches the whole reply, not its data part as the statistics do, so BuildContent reads the array
// "data" from it. An empty list is not cached: the question still appears, without submissions,
// and is asked for again on the next visit.
void vqHWCheckTopicScene::OnAnswersReply(int status, vqHttpResponse* response, void* userData) {
    vqJson* reply = CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0);
    if (!reply)
        return;
    const int itemId = IntOf(userData);
    const std::vector<vqJsonNode*>* answers = reply->getArray("data");
    if (answers && !answers->empty())
        replies[itemId].reset(reply->clone());
    if (IsShown(itemId))
        BuildContent();
}

// Close and class mode are handled here, values from 0 up go to Navigate and the remaining
// negative ones to OnContentButton. Events other than clicks are reported as unhandled.
bool vqHWCheckTopicScene::OnButtonEvent(int id, void* sender, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    const intptr_t value = reinterpret_cast<intptr_t>(userData);
    if (value == kCloseValue) {
        CCDirector::sharedDirector()->popScene();
    } else if (value == kClassModeValue) {
        if (CCScene* classMode = vqHWClassModeScene::scene(set.Homework(), set.Questions(), current))
            CCDirector::sharedDirector()->pushScene(classMode);
    } else if (value >= 0) {
        Navigate(static_cast<int>(value));
    } else {
        return OnContentButton(static_cast<int>(value), static_cast<CCNode*>(sender));
    }
    return true;
}
