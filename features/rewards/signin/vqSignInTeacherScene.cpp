/*
 * Picks a class and a period and hands the one list to either the day view or the week and month
 * view. A class choice runs through selectClass, which gets the class's members and then calls
 * refreshPeriod; a period choice runs through selectPeriod. m_pClassInfo joins the two paths:
 * while it is null the members are not loaded, and a chosen period is only remembered. init binds
 * the controls before it creates the views, because hideStatistics already works on the list. The
 * row templates are held here and cloned for the views.
 */
#include "features/rewards/signin/vqSignInTeacherScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/vqOrientedLayout.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqDateTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/rewards/common/vqRewardsUser.h"
#include "features/rewards/flowers/vqFlowerRows.h"
#include "features/rewards/flowers/vqPersonSelector.h"
#include "features/rewards/signin/vqSignInScene.h"
#include "features/rewards/signin/vqSignInTeacherData.h"
#include "features/rewards/signin/vqSignInTeacherDay.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr const char* kTitleFormat = "@mygift_showmsg_userSignIn";
// The order is that of the Template enum, since makeTemplate uses the enum value as the index:
// kRankRow (0) is "Class_0" and kEverybody (7) is "Panel_70_0". A template added to one must go to
// the same place in the other, and the array in the header must grow with them.
constexpr const char* kTemplateNames[] = {"Class_0",     "Image_130",     "Panel_84", "Image_130_0",
                                          "Image_130_0_0", "Class_0_0", "Panel_70", "Panel_70_0"};
// The index is the Period value: bindControls passes it as the button's tag and selectPeriod
// compares it, so "Day" must stay at 0, "Week" at 1 and "month" at 2.
constexpr const char* kPeriodNames[] = {"Day", "Week", "month"};
enum ButtonId { kReturn = 1, kUser, kCalendar };

// Carries a small number in the event's pointer argument. It is never dereferenced, only turned
// back by FromTag.
void* Tag(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

int FromTag(void* value) {
    return static_cast<int>(reinterpret_cast<intptr_t>(value));
}

}  // namespace

CCScene* vqSignInTeacherScene::scene() {
    vqSignInTeacherScene* screen = create();
    return screen ? SceneHolding(screen) : nullptr;
}

// The member read is cancelled first because its callback captures this. The pointers may still be
// null when init stopped early, hence the checks.
vqSignInTeacherScene::~vqSignInTeacherScene() {
    m_membersRead.cancel();
    for (CCObject* kept : {static_cast<CCObject*>(m_pDay), static_cast<CCObject*>(m_pData),
                           static_cast<CCObject*>(m_pSelector)})
        if (kept)
            kept->release();
    for (CLCBase* kept : m_templates)
        if (kept)
            kept->release();
}

bool vqSignInTeacherScene::init() {
    if (!CEasyScene::init())
        return false;
    pageAppId = vqSignInScene::kAppId;
    pageDesc = GetRscString("sign_in_teacher_page_name", "");
    const std::string layout = vqOrientedLayout(kLayout);
    // The comparison is of the text, not of pointers: any path other than kLayout counts as the
    // landscape design.
    m_bLandscape = layout != kLayout;
    if (!LoadLayoutAsControls(layout.c_str()) || !bindControls())
        return false;
    m_classes = vqRewardsUser::ClassIdsByEduRole(kTeacherRoles);
    m_pDay = vqSignInTeacherDay::create();
    m_pData = vqSignInTeacherData::create();
    if (!m_pDay || !m_pData)
        return false;
    m_pDay->retain();
    m_pData->retain();
    m_pDay->setup(this);
    m_pData->setup(this);
    hideStatistics();
    return true;
}

bool vqSignInTeacherScene::bindControls() {
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_151"));
    m_pUser = dynamic_cast<CLCButton*>(FindControl("User"));
    m_pUserDrop = CLCBase::AsControl(FindControl("User drop"));
    CLCBase* periods = CLCBase::AsControl(FindControl("Screening_day"));
    if (!list || !list->listView || !m_pUser || !m_pUserDrop || !periods)
        return false;
    // The templates leave the list here and are only cloned afterwards. If one is missing the
    // screen fails to open, and the destructor releases those already taken.
    for (size_t k = 0; k < m_templates.size(); ++k)
        if (!(m_templates[k] = CLCBase::TakeOut(list->FindByName(kTemplateNames[k]))))
            return false;
    for (size_t k = 0; k < m_periodChecks.size(); ++k) {
        if (!(m_periodChecks[k] = FindChildAs<CLCCheckButton>(periods, kPeriodNames[k])))
            return false;
        // The check marks are left to selectPeriod, which sets all three together so that exactly
        // one period is marked.
        m_periodChecks[k]->manualCheck = true;
        m_periodChecks[k]->event.SetHandler(this, event_selector(vqSignInTeacherScene::OnPeriodButton),
                                            Tag(static_cast<int>(k)));
    }
    m_pListControl = list;
    m_pList = list->listView;
    m_listSize = list->getContentSize();
    list->event.SetHandler(this, event_selector(vqSignInTeacherScene::OnListEvent), nullptr);
    // "User" and "User drop" share one id, so a tap on the caption or on its arrow opens the same
    // selector. A missing button is skipped here, though bindControls has already insisted on the
    // two user controls.
    const std::pair<const char*, int> buttons[] = {{"Return", kReturn}, {"User", kUser}, {"User drop", kUser}};
    for (const auto& [name, id] : buttons)
        if (auto* button = dynamic_cast<CLCButton*>(FindControl(name)))
            button->event.SetHandler(this, event_selector(vqSignInTeacherScene::OnButton), Tag(id));
    if (auto* calendar = dynamic_cast<CLCButton*>(FindControl("Calendar"))) {
        // The calendar opens the sign-in screen itself, so a user without children does not get
        // the button.
        if (vqRewardsUser::Children().empty())
            calendar->removeFromParent();
        else
            calendar->event.SetHandler(this, event_selector(vqSignInTeacherScene::OnButton), Tag(kCalendar));
    }
    m_pUserDrop->setVisible(false);
    return true;
}

// A scene is entered again when one pushed over it is popped, for instance the calendar's. The
// flag keeps the selected class and period then. Without classes selectClass refuses index 0 and
// the statistics stay hidden as init left them.
void vqSignInTeacherScene::onEnter() {
    CEasyScene::onEnter();
    if (m_bEntered)
        return;
    m_bEntered = true;
    buildSelector();
    selectClass(0);
}

void vqSignInTeacherScene::keyBackClicked() {
    CCDirector::sharedDirector()->popScene();
}

// With fewer than two classes there is nothing to choose: m_pSelector stays null, the arrow stays
// hidden and OnButton ignores a tap on the caption.
void vqSignInTeacherScene::buildSelector() {
    if (m_classes.size() < 2)
        return;
    std::vector<vqPersonSelector::Entry> entries;
    for (int classId : m_classes)
        entries.push_back({classId, true});
    vqPersonSelector::Handlers handlers;
    handlers.chosen = [this](int index) { selectClass(index); };
    // The list takes no touches while the selector is open, so a tap or drag meant for the
    // selector does not reach the rows.
    handlers.openChanged = [this](bool open) { m_pList->setTouchEnabled(!open); };
    m_pSelector = vqPersonSelector::create(this, entries, kTitleFormat, std::move(handlers));
    if (m_pSelector == nullptr)
        return;
    m_pSelector->retain();
    m_pUserDrop->setVisible(true);
}

// Members come from the cache at once or from a read that answers later. Any earlier read is
// cancelled before the new class starts, and the callback compares the class again, so a late
// answer cannot put the wrong members under the new caption. No zone, a read that does not start
// and a failed read all end in hideStatistics.
void vqSignInTeacherScene::selectClass(int index) {
    if (index == m_nSelectedIndex || index < 0 || index >= static_cast<int>(m_classes.size()))
        return;
    m_nSelectedIndex = index;
    m_nSelectedClass = m_classes[static_cast<size_t>(index)];
    m_pClassInfo = nullptr;
    m_membersRead.cancel();
    setClassCaption();
    CGroupInfo* zone = GetSessionDataServices().FindZone(m_nSelectedClass);
    if (zone && zone->LoadMembersFromCache()) {
        m_pClassInfo = zone;
        refreshPeriod();
        return;
    }
    const int classId = m_nSelectedClass;
    if (!zone || !m_membersRead.read(zone, [this, zone, classId](int result) {
            if (classId != m_nSelectedClass)
                return;
            if (result != 0) {
                hideStatistics();
                return;
            }
            m_pClassInfo = zone;
            refreshPeriod();
        }))
        hideStatistics();
}

void vqSignInTeacherScene::setClassCaption() {
    vqPersonSelector::PlaceTitle(m_pUser, m_pUserDrop, getContentSize().width,
                                 vqPersonSelector::TitleOf({m_nSelectedClass, true}, kTitleFormat).c_str());
}

// Starts the current period again for a newly loaded class. It can't leave this to selectPeriod,
// which returns at once when the period is unchanged. Only the first class goes that way, to mark
// and start the day.
void vqSignInTeacherScene::refreshPeriod() {
    if (m_nPeriod == kNoPeriod) {
        selectPeriod(kDay);
        return;
    }
    showDayWidgets(m_nPeriod == kDay);
    if (m_nPeriod == kDay)
        m_pDay->start();
    else
        m_pData->start(m_nPeriod == kWeek);
}

void vqSignInTeacherScene::selectPeriod(int index) {
    if (index == m_nPeriod || index < kDay || index > kMonth)
        return;
    m_nPeriod = index;
    for (size_t k = 0; k < m_periodChecks.size(); ++k)
        m_periodChecks[k]->SetChecked(static_cast<int>(k) == index);
    // While the members are still loading the choice is stored and marked only; refreshPeriod
    // starts it once they have arrived.
    if (m_pClassInfo == nullptr)
        return;
    showDayWidgets(index == kDay);
    if (index == kDay)
        m_pDay->start();
    else
        m_pData->start(index == kWeek);
}

// The chart takes its height from the list: with a list 800 high and a chart of 300, week and
// month leave 500 for the rows and the day gets the full 800. Both the control and its inner list
// need the new size.
void vqSignInTeacherScene::showDayWidgets(bool day) {
    m_pListControl->setVisible(true);
    const CCSize size(m_listSize.width, m_listSize.height - (day ? 0 : m_pData->chartHeight()));
    m_pListControl->setContentSize(size);
    m_pList->setViewSize(size);
    m_pDay->setShown(day);
    m_pData->setShown(!day);
}

void vqSignInTeacherScene::hideStatistics() {
    // Forgetting the index lets the user choose the same class again after a failure; otherwise
    // selectClass would take it for no change. The period is kept for the next class that loads.
    m_nSelectedIndex = -1;
    m_pClassInfo = nullptr;
    m_pDay->setShown(false);
    m_pData->setShown(false);
    m_pList->RemoveAllCells();
    m_pListControl->setVisible(false);
}

// The caller gets a clone and must handle null. The clone is made visible whatever the template's
// own state.
CLCBase* vqSignInTeacherScene::makeTemplate(Template which) const {
    CLCBase* row = CLCBase::Clone(m_templates[static_cast<size_t>(which)]);
    if (row)
        row->setVisible(true);
    return row;
}

CLCBase* vqSignInTeacherScene::makeRankingRow(int pupil, int count, int index) const {
    CLCBase* row = makeTemplate(kRankRow);
    if (row == nullptr)
        return nullptr;
    // The row carries the pupil's id as its tag, so the pupil can be told from the row alone.
    row->setTag(pupil);
    if (auto* name = FindChildAs<CLCText>(row, "_UserNickName"))
        name->SetNickName(pupil, false, "%s");
    if (auto* picture = FindChildAs<CLCImage>(row, "_userImage"))
        picture->SetUserLogo(pupil, false);
    SetChildText(row, "Number", std::to_string(std::max(count, 0)));
    if (auto* medal = FindChildAs<CLCImage>(row, "Medal")) {
        // The index counts from 0 and the pictures from 1: index 0 shows no01.png, index 2
        // no03.png, and from index 3 the medal is hidden.
        medal->setVisible(index < 3);
        if (index < 3) {
            char picture[40];
            std::snprintf(picture, sizeof picture, "ui/RedFlower/no%02d.png", index + 1);
            medal->SetImageFile(picture);
        }
    }
    return row;
}

CLCBase* vqSignInTeacherScene::makeRecordRow(const vqSignRecord& record, int style) const {
    static constexpr Template kStyles[] = {kRecordLast, kRecordOdd, kRecordEven};
    // Style 0 is the last record's design, 1 the odd and 2 the even one. Values outside are
    // clamped, so 5 gives the even design and -1 the last.
    CLCBase* row = makeTemplate(kStyles[std::clamp(style, 0, 2)]);
    if (row == nullptr)
        return nullptr;
    // Without a signer's id the name keeps the template's text.
    if (auto* name = FindChildAs<CLCText>(row, "name_0"); name && record.signer > 0)
        name->SetNickName(record.signer, false, "%s");
    SetChildText(row, "Time_0", vqSignRecords::RecordTimeText(record.time));
    if (CLCBase* fill = row->FindByName("Fill"))
        fill->setVisible(record.IsRetroactive());
    return row;
}

bool vqSignInTeacherScene::TouchesPerson(CLCBase* row, const CCPoint& location) {
    return vqFlowerRows::TouchesGiver(row, location);
}

bool vqSignInTeacherScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (FromTag(userData)) {
    case kReturn:
        keyBackClicked();
        break;
    case kUser:
        if (m_pSelector && !m_pSelector->IsOpen())
            m_pSelector->Open();
        break;
    case kCalendar:
        vqAppEntryFactories::PushOrTell(vqSignInScene::scene(true), pageDesc);
        break;
    }
    return true;
}

bool vqSignInTeacherScene::OnPeriodButton(int id, void*, void*, void* userData) {
    if (id == CLCCheckButton::kEventClicked)
        selectPeriod(FromTag(userData));
    return true;
}

// The event brings the row in p1 and the screen point in p2. A tap lacking either is consumed
// without effect; otherwise it goes to the view of the current period.
bool vqSignInTeacherScene::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id != CListView::kRowTapped)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    if (row == nullptr || p2 == nullptr)
        return true;
    const CCPoint location = *static_cast<CCPoint*>(p2);
    if (m_nPeriod == kDay)
        m_pDay->onCellTouched(row, location);
    else
        m_pData->onCellTouched(row, location);
    return true;
}
