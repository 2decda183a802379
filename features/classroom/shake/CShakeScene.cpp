/*
 * Runs the random pick screen: a header with the count, the exclude switch and buttons, above a
 * list of a poster and the batches. A shake comes from a button or from a phone list polled by a
 * scheduled check, and both go through Shake, which loads the students if needed, picks a batch
 * and starts the animation. The batch is in the picker from then on, but is logged and listed only
 * in FinishShake. Entering the first time restores saved batches, and leaving saves changed ones.
 */
#include "features/classroom/shake/CShakeScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqClassLogServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionEase.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/classroom/shake/CShakeBatchRow.h"
#include "features/classroom/shake/CShakeStore.h"
#include "features/classroom/vqKeptToolScreen.h"
#include "features/classroom/vqToolFaces.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/vqItemFaces.h"

#include <algorithm>
#include <string>

using namespace cocos2d;
using Exclude = CShakePicker::Exclude;

namespace {

constexpr const char* kSection = "classtool";
constexpr ccColor3B kGrey{128, 128, 128};
constexpr ccColor3B kDark{33, 33, 33};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kPage{245, 245, 245};
constexpr ccColor3B kHeader{236, 236, 236};
constexpr ccColor3B kShakeTint{254, 101, 83};
constexpr int kButtonWidth = 200;
// Must stay above kListZ, or the list would cover the animation.
constexpr int kOverlayZ = 201;
constexpr int kListZ = 100;
constexpr int kMsgBoxNoTitle = 2048;

vqKeptToolScreen<CShakeScene>& kept() {
    static vqKeptToolScreen<CShakeScene> slot;
    return slot;
}

int signedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

// The parameter holds the id itself in place of an address, so a null parameter reads as class 0,
// which callers treat as no class chosen.
int toolClassId() {
    return static_cast<int>(reinterpret_cast<intptr_t>(GetGlobalParam("classtool_classid")));
}

// Tap events pass the item's index in the pointer value; it must not be dereferenced.
int itemIndex(void* p2) {
    return static_cast<int>(reinterpret_cast<intptr_t>(p2));
}

// The level of the scene in the director's stack below the top, or -1.
int levelBelowTop(CCNode* scene) {
    CCDirector* director = CCDirector::sharedDirector();
    const int count = director->getSceneStackCount();
    // The top level is left out: with 3 scenes only levels 0 and 1 are searched, so a screen
    // already on top gives -1.
    for (int level = 0; level + 1 < count; ++level) {
        if (director->getSceneStackLevelScene(level) == scene)
            return level;
    }
    return -1;
}

void showStop(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxNoTitle | kMsgBoxFailIcon, nullptr, nullptr);
}

}  // namespace

// Gives the caller a scene to push, or null when there is nothing to push. A kept screen that lies
// deeper in the stack is uncovered by popping, since its node already has a parent and the same
// scene must not be stacked twice.
CCScene* CShakeScene::scene() {
    if (!vqApp::IsLoggedIn())
        return nullptr;
    vqKeptToolScreen<CShakeScene>& slot = kept();
    // Comes before the look at slot.screen, because the user or the class may have changed since
    // the last opening.
    slot.KeepFor(signedInUserId(), toolClassId());
    if (slot.screen && slot.screen->getParent()) {
        const int level = levelBelowTop(slot.screen->getParent());
        if (level >= 0) {
            // Levels are indexed from 0, while the pop takes the number of scenes to keep: a
            // screen at level 0 needs 1.
            CCDirector::sharedDirector()->popToSceneStackLevel(level + 1);
            return nullptr;
        }
    }
    return slot.Host();
}

// Only stores the students; the shake itself starts from CheckPhoneList once the screen has been
// entered. A later list replaces one that has not been shaken yet.
bool CShakeScene::ShowFromPhone(const std::vector<int>& studentIds) {
    GetPlatformInterface().BringMainWindowToFront();
    CCScene* parent = scene();
    // Also a screen brought back by popping takes the phone's students.
    if (CShakeScene* screen = Kept())
        screen->SetPhoneList(studentIds);
    if (parent)
        CCDirector::sharedDirector()->pushScene(parent);
    return true;
}

CShakeScene* CShakeScene::Kept() {
    return kept().screen;
}

void CShakeScene::Forget() {
    kept().Forget();
}

CShakeScene* CShakeScene::create() {
    auto* screen = new CShakeScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CShakeScene::~CShakeScene() {
    if (m_pPoster)
        m_pPoster->release();
}

// The order matters: the header's height decides what is left for the list, and the poster must
// exist before RefreshList adds it. On false, create deletes the half-built screen.
bool CShakeScene::init() {
    windowPolicy = kFirstWindow;
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@shake_title", ""));
    m_fScale = GetScreenStateServices().GetDesignScales().x;
    m_fFontSize = 30 * m_fScale;
    CCLayerColor* page =
        CCLayerColor::create(ccc4(kPage.r, kPage.g, kPage.b, 255), mainSize.width, mainSize.height);
    page->setPosition(mainPosition);
    addChild(page);
    CCNode* header = BuildHeader(mainSize.width);
    const float headerHeight = header->getContentSize().height;
    header->setPosition(CCPoint(mainPosition.x, mainPosition.y + mainSize.height - headerHeight));
    addChild(header, 1);
    BuildPoster(mainSize.width);
    m_pList = CLCListView::create();
    const CCSize listSize(mainSize.width, mainSize.height - headerHeight);
    if (!m_pList || !m_pList->InitList(1, 0, "shake_list", mainPosition, listSize) || !m_pList->listView)
        return false;
    addChild(m_pList, kListZ);
    RefreshList();
    return true;
}

CCNode* CShakeScene::BuildHeader(float width) {
    // The thin line is a whole number of at least 1: scale 0.3 gives 0.6, cut to 0 and raised to
    // 1, while scale 1.5 gives 3.
    const float k = std::max(1, static_cast<int>(2 * m_fScale));
    if (vqJson* settings = vqApp::GetUserSettings()) {
        // Stored settings may be out of range, so a count of 25 becomes 10 and 0 becomes 1.
        // Without settings the member defaults hold: one student, with exclusion.
        m_nPersonCount = std::clamp(settings->getChildInt(kSection, "personcnt", 1), 1, kMaxCount);
        m_shakeExclude = settings->getChildInt(kSection, "exclude", 1) != 0 ? Exclude::kYes : Exclude::kNo;
    }
    m_pCountBar = CLCMultiNodeButton::create();
    m_pCountBar->layoutWidth = width;
    m_pCountBar->designScale = m_fScale;
    m_pCountBar->itemSpacing = 20 * m_fScale;
    m_pCountBar->rowGap = m_pCountBar->gap / 2;
    m_pCountBar->SetCaption("@shake_count", false, m_fFontSize, kGrey);
    m_pCountBar->event.SetHandler(this, event_selector(CShakeScene::OnCountTap), nullptr);
    RefreshCountBar();
    m_pExclude = CLCSwitchs::create();
    m_pExclude->InitSwitchs(false, width);
    m_pExclude->fontSize = m_fFontSize;
    m_pExclude->multiNormalImage = "images/checkbox/normal3.png";
    m_pExclude->multiSelectedImage = "images/checkbox/press3.png";
    m_pExclude->AddItem(GetRscString("@shake_exclude", ""), m_shakeExclude == Exclude::kYes, 1);
    m_pExclude->Build();
    m_pButtons = CLCMultiNodeButton::create();
    m_pButtons->layoutWidth = width;
    m_pButtons->fixedHeight = 40 * m_fScale;
    m_pButtons->designScale = m_fScale;
    m_pButtons->event.SetHandler(this, event_selector(CShakeScene::OnButtonTap), nullptr);
    RefreshButtons();
    return MakeStackedRows(
        width,
        {m_pCountBar, MakeSpacer(width, k, kPage), m_pExclude, MakeSpacer(width, 2 * k, kHeader), m_pButtons},
        kHeader);
}

void CShakeScene::BuildPoster(float width) {
    CCSprite* poster = CCSprite::create("ui/teachtool/shakeposter.png");
    CCLabelTTF* slogan =
        CCLabelTTF::create(GetRscString("@shake_slogon", ""), "宋体", StdFontSize(35), false, false, 700);
    slogan->setColor(ccc3(80, 80, 80));
    // The image is scaled to the full width and keeps its proportions: 800 by 400 on a width of
    // 1200 becomes 600 high.
    const float posterHeight =
        poster ? poster->getContentSize().height * width / poster->getContentSize().width : 0;
    const float labelHeight = slogan->getContentSize().height;
    const float margin = 80 * m_fScale;
    CCLayer* layer = CCLayer::create();
    layer->setContentSize(CCSize(width, labelHeight + posterHeight + 2 * margin));
    slogan->setPosition(CCPoint(width / 2, labelHeight / 2 + margin));
    layer->addChild(slogan);
    if (poster) {
        poster->setScale(width / poster->getContentSize().width);
        poster->setPosition(CCPoint(width / 2, layer->getContentSize().height - posterHeight / 2));
        layer->addChild(poster);
    }
    m_pPoster = layer;
    // RefreshList removes all cells and then adds this same node again, so it needs a reference of
    // its own to survive in between. The destructor releases it.
    m_pPoster->retain();
}

// The chosen number is drawn into the item's face, so a new choice means building all the items
// again.
void CShakeScene::RefreshCountBar() {
    m_pCountBar->ResetBeforeInit();
    const char* people = GetRscString("@common_ren", "");
    for (int n = 1; n <= kMaxCount; ++n)
        m_pCountBar->AddNode(MakeSelectItem(std::to_string(n) + people, n == m_nPersonCount, m_fFontSize), n);
    m_pCountBar->selectedIndex = -1;
    m_pCountBar->Build();
}

// The again and clear buttons exist only while there are batches, so this must run whenever the
// first batch appears or the last one goes.
void CShakeScene::RefreshButtons() {
    m_pButtons->ResetBeforeInit();
    const bool hasBatches = !m_picker.Batches().empty();
    if (hasBatches)
        m_pButtons->AddStdButton("@shake_again", kDark, kButtonWidth, 1, kAgain);
    m_pButtons->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn1.png", "@shake_title", m_fScale), kShake);
    if (hasBatches)
        m_pButtons->AddStdButton("@shake_clear", kDark, kButtonWidth, 1, kClear);
    m_pButtons->AddBackArrow(kBack, kGrey, m_fScale);
    m_pButtons->Build();
}

// Rebuilds the whole list, because each title carries its batch's index, which must match the
// picker's current order. The newest batch is last, hence the scroll to the end.
void CShakeScene::RefreshList() {
    m_pList->listView->RemoveAllCells();
    m_pList->AddItem(m_pPoster, -1);
    const CShakeBatchRow::Taps taps{this, event_selector(CShakeScene::OnTitleTap),
                                    event_selector(CShakeScene::OnCardTap)};
    const auto& batches = m_picker.Batches();
    for (size_t i = 0; i < batches.size(); ++i) {
        for (CCNode* node :
             CShakeBatchRow::Make(static_cast<int>(i), batches[i], mainSize.width, m_fScale, taps))
            m_pList->AddItem(node, -1);
    }
    m_pList->Relayout(0);
    if (!batches.empty())
        m_pList->listView->ScrollToEnd(false);
}

// Runs at every return to the screen, for example from the flowers scene pushed on top. The class
// check and the loading of saved batches happen only at the first entry; a later LoadState would
// replace the batches by the stored ones.
void CShakeScene::onEnter() {
    SetGlobalParam("curlistview", m_pList);
    if (m_pOverlay)
        FinishShake();
    CCommonScene::onEnter();
    schedule(schedule_selector(CShakeScene::CheckPhoneList));
    if (m_bEntered)
        return;
    m_bEntered = true;
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    const bool pupilOrParent = user && (user->m_nUserRole == 1 || user->m_nUserRole == 2);
    if (pupilOrParent || GetSessionDataServices().GetClassZoneCount() < 1) {
        GetDialogServices().ShowMsgBox(GetRscString("@class_tool_no_class", ""), nullptr, kMsgBoxNoTitle,
                                       this, msgbox_selector(CShakeScene::OnNoClassClosed));
        return;
    }
    LoadState();
}

// Leaves the screen by the same call as the back button.
void CShakeScene::OnNoClassClosed(int, int, void*, void*) {
    OnBackButton(this, 2);
}

void CShakeScene::onExit() {
    unschedule(schedule_selector(CShakeScene::CheckPhoneList));
    // A shake cut short still counts: its batch is logged and listed.
    if (m_pOverlay)
        FinishShake();
    CCommonScene::onExit();
    // Comes after FinishShake, which sets the m_bChanged flag that decides whether anything is
    // written.
    SaveState();
}

// Retries on each tick while a phone list is waiting. Shake leaves the list alone during an
// animation or while members are being read, and empties it once it has been tried, which ends the
// retries.
void CShakeScene::CheckPhoneList(float) {
    const int classId = toolClassId();
    if (!m_phoneList.empty() && classId != 0)
        Shake(classId, m_nPersonCount, ExcludeChosen());
}

CShakePicker::Exclude CShakeScene::ExcludeChosen() const {
    return m_pExclude->HasSelection() ? Exclude::kYes : Exclude::kNo;
}

// True means that the picker now has the class's students, possibly none. False means either that
// the class was not found, and the phone list is dropped, or that a read is under way and
// OnMembersRead will carry on.
bool CShakeScene::LoadStudents(int classId) {
    CGroupInfo* zone = GetSessionDataServices().FindZone(classId);
    if (!zone) {
        DropPhoneList("class not found");
        return false;
    }
    if (!zone->MembersLoaded() && !zone->LoadMembersFromCache()) {
        // Repeated calls from CheckPhoneList must not start a second read while one is pending.
        if (!m_membersRead.waiting())
            m_membersRead.read(zone, [this, classId](int result) { OnMembersRead(result, classId); });
        return false;
    }
    std::vector<int> students;
    for (CGroupUserInfo* member : zone->Members()) {
        // Tests the lowest bit only, so a role value of 3 counts as a student and 2 does not.
        if (member && (member->m_nEduRole & 1))
            students.push_back(member->m_nUserId);
    }
    // This also forgets all batches, so restoring must come after it.
    m_picker.SetStudents(std::move(students));
    return true;
}

// Resumes whatever was waiting for the members. LoadState leaves m_nClass at -1 until it succeeds,
// while Shake sets it first; a value below 1 therefore means that loading is to be repeated, and
// otherwise the shake is, with its stored arguments.
void CShakeScene::OnMembersRead(int result, int classId) {
    CGroupInfo* zone = GetSessionDataServices().FindZone(classId);
    if (result != 0 || !zone || !zone->MembersLoaded())
        DropPhoneList("members cannot be read");
    else if (m_nClass < 1)
        LoadState();
    else
        Shake(m_nClass, m_nShakeCount, m_shakeExclude);
}

// Emptying the list stops CheckPhoneList from trying again. Without a phone list nothing is
// logged.
void CShakeScene::DropPhoneList(const char* why) {
    if (m_phoneList.empty())
        return;
    CCLog("random pick: the phone's batch is dropped: %s", why);
    m_phoneList.clear();
}

void CShakeScene::LoadState() {
    const int classId = toolClassId();
    if (classId < 1)
        return;
    // Stays -1 if the load stops early, which is how OnMembersRead recognises an unfinished one.
    m_nClass = -1;
    if (!LoadStudents(classId) || !m_picker.HasStudents())
        return;
    if (vqJson* settings = vqApp::GetUserSettings())
        m_picker.Restore(CShakeStore::Load(*settings, classId, vq_now()));
    m_nClass = classId;
    if (!m_picker.Batches().empty()) {
        RefreshList();
        RefreshButtons();
    }
}

void CShakeScene::SaveState() {
    const bool changed = m_bChanged;
    // Cleared before the checks, so leaving again without a new shake writes nothing.
    m_bChanged = false;
    const int classId = toolClassId();
    vqJson* settings = vqApp::GetUserSettings();
    if (changed && classId >= 1 && settings && !m_picker.Batches().empty()) {
        CShakeStore::Save(*settings, classId, m_picker.Batches(), vq_now());
        vqApp::SaveUserSettings();
    }
    // Sent at every exit, whether or not batches were saved.
    CGlobalEvent::Fire(kNewsEvent, GlobalParamInt(kNewsLeft), nullptr);
}

// True when a batch was picked and its animation started. One shake runs at a time, so a call
// during the animation changes nothing.
bool CShakeScene::Shake(int classId, int count, Exclude exclude) {
    if (m_pOverlay)
        return false;
    // Stored before the members are looked at, because OnMembersRead repeats the shake from these
    // three fields.
    m_nClass = classId;
    m_nShakeCount = count;
    m_shakeExclude = exclude;
    if (!m_picker.HasStudents() && !LoadStudents(classId))
        return false;
    // A phone list takes precedence over a random pick and ignores count and exclude. It skips
    // PickBatch, so neither the settings nor the batch news are touched.
    if (!m_phoneList.empty()) {
        const bool picked = m_picker.PickThese(m_phoneList);
        // Emptied even when none of the ids is a student, or CheckPhoneList would try the same
        // list on every tick.
        m_phoneList.clear();
        if (!picked)
            return false;
    } else if (!PickBatch(count, exclude)) {
        return false;
    }
    StartAnimation();
    return true;
}

bool CShakeScene::PickBatch(int count, Exclude exclude) {
    int available = 0;
    const CShakePicker::Result result = m_picker.Pick(count, exclude, &available);
    // The choice is remembered even when too few students are left, but not when the class itself
    // is smaller than the count.
    if (result != CShakePicker::Result::kTooFewStudents)
        SaveChoice(m_nClass, count, exclude);
    switch (result) {
        case CShakePicker::Result::kTooFewStudents:
            showStop(GetMsgString("@shake_noenoughstudent", ""));
            return false;
        case CShakePicker::Result::kTooFewLeft: {
            std::string text;
            FormatMsgString(&text, "@shake_noenoughleft", available);
            showStop(text.c_str());
            return false;
        }
        case CShakePicker::Result::kPicked:
            break;
    }
    // The event gets the address of this local copy, so handlers can use it only during the call
    // and cannot alter the picker's own batch.
    std::vector<int> batch = m_picker.Batches().back();
    CGlobalEvent::Fire(kNewsEvent, GlobalParamInt(kNewsBatch), &batch);
    return true;
}

// BuildHeader reads the count and the exclude choice back when a new screen is made.
void CShakeScene::SaveChoice(int classId, int count, Exclude exclude) {
    vqJson* settings = vqApp::GetUserSettings();
    if (!settings)
        return;
    settings->setChildInt(kSection, "classid", classId);
    settings->setChildInt(kSection, "personcnt", count);
    settings->setChildInt(kSection, "exclude", exclude == Exclude::kYes ? 1 : 0);
    vqApp::SaveUserSettings();
}

void CShakeScene::StartAnimation() {
    const CCSize size = m_pList->getContentSize();
    CCLayerColor* overlay = CCLayerColor::create(ccc4(0, 0, 0, 0), size.width, size.height);
    overlay->setPosition(m_pList->getPosition());
    addChild(overlay, kOverlayZ);
    // From here on IsShaking is true, and Shake and Again refuse until FinishShake resets it.
    m_pOverlay = overlay;
    CCSprite* sprite = CCSprite::create("ui/teachtool/shake.png");
    if (sprite) {
        // Makes the picture half as wide as the shorter side of the screen: on 1200 by 800 a
        // 400-wide image gets scale 1.
        sprite->setScale(std::min(mainSize.width, mainSize.height) * 0.5f / sprite->getContentSize().width);
        sprite->setColor(kShakeTint);
        sprite->setPosition(CCPoint(size.width / 2, size.height / 2));
        overlay->addChild(sprite);
    }
    m_pSprite = sprite;
    // Without the picture the overlay runs the sequence instead, so that the closing callback
    // still comes and the shake ends.
    CCNode* runner = sprite ? static_cast<CCNode*>(sprite) : overlay;
    runner->runAction(
        CCSequence::create(CCEaseSineIn::create(CCRotateBy::create(0.2f, 40)), CCDelayTime::create(0.1f),
                           CCEaseSineOut::create(CCRotateBy::create(0.2f, -40)), CCDelayTime::create(0.2f),
                           CCEaseSineIn::create(CCRotateBy::create(0.2f, 40)), CCDelayTime::create(0.1f),
                           CCEaseSineOut::create(CCRotateBy::create(0.2f, -40)), CCFadeTo::create(0.5f, 0),
                           CCCallFunc::create(this, callfunc_selector(CShakeScene::OnShakeDone)), nullptr));
    GetPlatformInterface().PlayMedia(this, "ui/teachtool/shake.mp3", 0, 0, "", -1);
}

void CShakeScene::OnShakeDone() {
    FinishShake();
}

// Reached from the animation's end, onExit and onEnter. The null check makes a second call
// harmless, so a batch is logged once.
void CShakeScene::FinishShake() {
    if (!m_pOverlay)
        return;
    // Stopped first, so that the callback at the end of the sequence does not come after an early
    // finish.
    if (m_pSprite)
        m_pSprite->stopAllActions();
    m_pOverlay->stopAllActions();
    m_pOverlay->removeFromParentAndCleanup(true);
    m_pOverlay = nullptr;
    m_pSprite = nullptr;
    // Clear does not wait for the animation, so the batch may be gone by now.
    if (!m_picker.Batches().empty())
        GetClassLogServices().AddShakeLog(vq_now(), m_nClass, m_picker.Batches().back());
    m_bChanged = true;
    RefreshButtons();
    RefreshList();
}

// Replaces the newest batch by a fresh one. The list is refreshed before the new shake, because
// the old batch is gone even if that shake fails.
void CShakeScene::Again(int classId, int count, Exclude exclude) {
    if (m_pOverlay)
        return;
    // Uses the mode stored by the last shake, not the new argument, since it decides whether the
    // old students return to the pool. It must run before Shake overwrites m_shakeExclude.
    m_picker.DropNewest(m_shakeExclude);
    RefreshList();
    Shake(classId, count, exclude);
}

// The student list goes too, so the next shake loads the members again and starts with a full
// pool.
void CShakeScene::Clear() {
    m_picker.Clear();
    RefreshList();
    RefreshButtons();
}

bool CShakeScene::OnCountTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    m_nPersonCount = std::clamp(m_pCountBar->GetItemValue(itemIndex(p2)), 1, kMaxCount);
    // The bar is rebuilt while its own tap is still being handled, so the screen holds a reference
    // to itself until that is done.
    retain();
    RefreshCountBar();
    release();
    return true;
}

bool CShakeScene::OnButtonTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    const int button = m_pButtons->GetItemValue(itemIndex(p2));
    // Handled before the class check, so the screen can be left even when no class is chosen.
    if (button == kBack) {
        OnBackButton(this, 2);
        return true;
    }
    const int classId = toolClassId();
    if (classId <= 0) {
        showStop(GetMsgString("@shake_choose_class", ""));
        return true;
    }
    // The bar is rebuilt below: the tapped item must outlive its own touch.
    retain();
    if (button == kAgain)
        Again(classId, m_nPersonCount, ExcludeChosen());
    else if (button == kShake)
        Shake(classId, m_nPersonCount, ExcludeChosen());
    else if (button == kClear)
        Clear();
    release();
    return true;
}

bool CShakeScene::OnTitleTap(int id, void* p1, void* p2, void*) {
    auto* title = static_cast<CLCMultiNodeButton*>(p1);
    if (id != CLCMultiNodeButton::kEventTapped || !title)
        return false;
    const int batch = title->GetItemValue(itemIndex(p2));
    // The negative test comes first, because the cast would turn -1 into a huge index.
    if (batch < 0 || static_cast<size_t>(batch) >= m_picker.Batches().size())
        return false;
    OpenFlowers(m_picker.Batches()[static_cast<size_t>(batch)]);
    return true;
}

bool CShakeScene::OnCardTap(int id, void* p1, void* p2, void*) {
    auto* cards = static_cast<CLCMultiNodeButton*>(p1);
    if (id != CLCMultiNodeButton::kEventTapped || !cards)
        return false;
    // A card's value is the student's user id, so the flowers go to that one student, while a
    // title tap passes the whole batch.
    OpenFlowers({cards->GetItemValue(itemIndex(p2))});
    return true;
}

// Pushing the new scene makes this one exit, which saves the batches; returning enters it again
// with the list intact.
void CShakeScene::OpenFlowers(const std::vector<int>& studentIds) {
    CCScene* flowers = vqApp::CreateRedFlowerScene(m_nClass, studentIds, GetMsgString("@mygift_shake", ""));
    if (!flowers) {
        showStop(GetMsgString("@shake_noflowers", ""));
        return;
    }
    CCDirector::sharedDirector()->pushScene(flowers);
}
