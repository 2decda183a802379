/*
 * Builds the countdown's set-up screen and passes the teacher's choices to the countdown thread
 * and the user's settings. A header of stacked rows (duration, presets, display modes, buttons)
 * sits above a clock face that updates itself from the thread's news. Taps arrive in the On...Tap
 * handlers, which change the fields or the thread and rebuild the bar concerned. The screen does
 * not own the countdown: visit compares the thread's status with the last one seen and rebuilds
 * the buttons when it differs. The kept slot hands out the same screen again until Forget or a
 * change of user.
 */
#include "features/classroom/countdown/CCountDownScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/classroom/countdown/CCountDownLayer.h"
#include "features/classroom/countdown/CCountDownThread.h"
#include "features/classroom/vqKeptToolScreen.h"
#include "features/classroom/vqToolFaces.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CFrameRichEdit.h"
#include "ui/widgets/content/CLCMultiEdit.h"
#include "ui/widgets/controls/CLCMultiNodeButton.h"
#include "ui/widgets/controls/vqItemFaces.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kSection = "classtool";
constexpr ccColor3B kGrey{128, 128, 128};
constexpr ccColor3B kDark{33, 33, 33};
constexpr ccColor3B kWhite{255, 255, 255};
constexpr ccColor3B kSpacer{245, 245, 245};
constexpr ccColor3B kLastSpacer{236, 236, 236};
constexpr int kPresets[] = {30, 60, 90, 120, 180, 300, 600};
constexpr const char* kModeTexts[] = {"@cd_extshow_none", "@cd_extshow_lt", "@cd_extshow_lb",
                                      "@cd_extshow_rt",   "@cd_extshow_rb", "@cd_extshow_full"};
constexpr int kButtonWidth = 200;

// A single slot, made on first use and shared by scene and Forget.
vqKeptToolScreen<CCountDownScene>& kept() {
    static vqKeptToolScreen<CCountDownScene> slot;
    return slot;
}

int signedInUserId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

std::string number(int value) {
    return std::to_string(value);
}

// Words a preset given in seconds: 30 stays seconds, 90 is 1 minute and the word for half, 120 is
// 2 minutes, and 200 would be 3 minutes 20 seconds.
std::string presetText(int d) {
    const std::string minute = GetRscString("@btntxt_common_minute", "");
    const std::string second = GetRscString("@btntxt_common_second", "");
    const int m = d / 60;
    const int r = d % 60;
    if (d < 60)
        return number(d) + second;
    if (r == 0)
        return number(m) + minute;
    if (r == 30)
        return number(m) + minute + GetRscString("@btntxt_common_half", "");
    return number(m) + minute + number(r) + second;
}

int readInt(const std::string& text) {
    return text.empty() ? 0 : std::atoi(text.c_str());
}

// A tap event carries the item's index in the pointer value itself, not in memory it points to.
int index(void* p2) {
    return static_cast<int>(reinterpret_cast<intptr_t>(p2));
}

}  // namespace

CCScene* CCountDownScene::scene() {
    if (!vqApp::IsLoggedIn())
        return nullptr;
    kept().KeepFor(signedInUserId(), 0);
    return kept().Host();
}

void CCountDownScene::Forget() {
    kept().Forget();
}

CCountDownScene* CCountDownScene::create() {
    auto* screen = new CCountDownScene();
    // Until autorelease is called nobody else holds the screen, so a failed init has to delete it
    // here.
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool CCountDownScene::init() {
    windowPolicy = kFirstWindow;
    if (!CCommonScene::init())
        return false;
    SetTitle(GetRscString("@cd_title", ""));
    m_fScale = GetScreenStateServices().GetDesignScales().x;
    m_fFontSize = 30 * m_fScale;
    if (vqJson* settings = vqApp::GetUserSettings()) {
        m_bSound = settings->getChildInt(kSection, "countdown_sound", 1) != 0;
        const int pos = settings->getChildInt(kSection, "countdown_pos", 0);
        // A stored value outside the six modes becomes 0, so RefreshModes finds a mode to mark.
        m_nShowPos = pos >= 0 && pos <= 5 ? pos : 0;
    }
    // The header is built first because its height decides how much is left for the clock.
    CCNode* header = BuildHeader(mainSize.width);
    const float headerHeight = header->getContentSize().height;
    header->setPosition(CCPoint(mainPosition.x, mainPosition.y + mainSize.height - headerHeight));
    addChild(header, 1);
    m_pClock = CCountDownLayer::create();
    // With a main area 800 high, a header of 400 and scale 1, the clock gets 380. The size must be
    // set before BuildLabels, which fits its digits to it.
    m_pClock->setContentSize(CCSize(mainSize.width, mainSize.height - headerHeight - 20 * m_fScale));
    m_pClock->setPosition(mainPosition);
    m_pClock->BuildLabels();
    addChild(m_pClock, 100);
    // A countdown may already be running when the screen is made. BuildHeader drew the buttons for
    // the initial status, so they are drawn again with the real one.
    if (CCountDownThread* thread = CCountDownThread::Get())
        m_nLastStatus = thread->GetStatus();
    RefreshButtons();
    return true;
}

CCNode* CCountDownScene::BuildHeader(float width) {
    // Spacer thickness in whole units, at least 1: a scale of 0.4 gives 0.8, which truncates to 0
    // and is raised to 1.
    const float k = std::max(1, static_cast<int>(2 * m_fScale));
    m_pPresets = MakeBar("@cd_precount", width, event_selector(CCountDownScene::OnPresetTap));
    m_pModes = MakeBar("@cd_extshow", width, event_selector(CCountDownScene::OnModeTap));
    m_pButtons = CLCMultiNodeButton::create();
    m_pButtons->layoutWidth = width;
    m_pButtons->fixedHeight = 40 * m_fScale;
    m_pButtons->designScale = m_fScale;
    m_pButtons->event.SetHandler(this, event_selector(CCountDownScene::OnButtonTap), nullptr);
    // BuildDurationRow sets m_pDuration, which RefreshPresets reads, so the rows are made before
    // the refreshes. Stacking comes last, when the bars have been filled and built.
    CCNode* rows[] = {BuildDurationRow(width),
                      MakeSpacer(width, k, kSpacer),
                      m_pPresets,
                      MakeSpacer(width, k, kSpacer),
                      m_pModes,
                      MakeSpacer(width, 2 * k, kLastSpacer),
                      m_pButtons};
    RefreshPresets();
    RefreshModes();
    RefreshButtons();
    return MakeStackedRows(width, {std::begin(rows), std::end(rows)}, kSpacer);
}

CCNode* CCountDownScene::BuildDurationRow(float width) {
    // One minute is the default both without settings and without a stored duration.
    int seconds = 60;
    if (vqJson* settings = vqApp::GetUserSettings())
        seconds = settings->getChildInt(kSection, "countdown_second", 60);
    m_pDuration = CLCMultiEdit::create();
    m_pDuration->fontSize = m_fFontSize;
    m_pDuration->SetCaption("@cd_duration", false, m_fFontSize, kGrey);
    m_pDuration->SetLayoutWidth(width * 0.7f);
    // Item 0 holds the minutes and item 1 the seconds, the order EnteredSeconds and OnPresetTap
    // count on. A stored 90 shows as 1 and 30.
    m_pDuration->AddItem("", number(seconds / 60).c_str(), 3.2f * m_fFontSize);
    const std::string minuteTitle = std::string(GetRscString("@btntxt_common_minute", "")) + " ";
    m_pDuration->AddItem(minuteTitle.c_str(), number(seconds % 60).c_str(), 3.2f * m_fFontSize);
    m_pDuration->Build();
    CCSize entry = m_pDuration->getContentSize();
    CCLayerColor* row = CCLayerColor::create(ccc4(255, 255, 255, 255), width, entry.height);
    m_pDuration->setPosition(CCPoint(0, 0));
    // Must come before AfterSeconds, which converts from the seconds' field to the row through
    // world space and so needs both in one node tree.
    row->addChild(m_pDuration);
    CCLabelTTF* word = CCLabelTTF::create(GetRscString("@btntxt_common_second", ""), CLCBase::kControlFont,
                                          m_fFontSize, false, false, CLCBase::kControlFontWeight);
    word->setColor(kDark);
    word->setAnchorPoint(CCPoint(0, 0.5f));
    word->setPosition(AfterSeconds(row));
    row->addChild(word);
    return row;
}

// The seconds' word follows the seconds' field on its line, wherever the entry's flowing layout put it.
CCPoint CCountDownScene::AfterSeconds(CCNode* row) const {
    // If the field or its frame is not there, the word goes just right of the whole entry, at half
    // the row's height.
    const CMultiEditInfo* seconds = m_pDuration->GetItemCount() > 1 ? m_pDuration->GetItemInfo(1) : nullptr;
    if (!seconds || !seconds->frame)
        return CCPoint(m_pDuration->getContentSize().width + 1, row->getContentSize().height / 2);
    const CCSize frame = seconds->frame->getContentSize();
    // The middle of the frame's right edge. Going through world space gives the right spot however
    // deep the frame is nested in the entry.
    const CCPoint end = seconds->frame->convertToWorldSpace(CCPoint(frame.width, frame.height / 2));
    return row->convertToNodeSpace(end) + CCPoint(1, 0);
}

// Makes a captioned bar without items; RefreshPresets and RefreshModes fill and build it.
CLCMultiNodeButton* CCountDownScene::MakeBar(const char* caption, float width, SEL_EventHandler handler) {
    CLCMultiNodeButton* bar = CLCMultiNodeButton::create();
    bar->layoutWidth = width;
    bar->designScale = m_fScale;
    bar->SetCaption(caption, false, m_fFontSize, kGrey);
    bar->event.SetHandler(this, handler, nullptr);
    return bar;
}

// Rebuilds the bar to move the mark. The total is compared, so 1 and 30 mark the 90 second preset
// just as 0 and 90 do.
void CCountDownScene::RefreshPresets() {
    m_pPresets->ResetBeforeInit();
    const int entered = EnteredSeconds(nullptr, nullptr);
    for (int d : kPresets)
        m_pPresets->AddNode(MakeSelectItem(presetText(d), d == entered, m_fFontSize), d);
    m_pPresets->selectedIndex = -1;
    m_pPresets->Build();
}

void CCountDownScene::RefreshModes() {
    m_pModes->ResetBeforeInit();
    for (int mode = 0; mode <= 5; ++mode)
        m_pModes->AddNode(MakeSelectItem(GetRscString(kModeTexts[mode], ""), mode == m_nShowPos, m_fFontSize),
                          mode);
    // The mark is part of each item's own face, so the bar's selection is cleared.
    m_pModes->selectedIndex = -1;
    m_pModes->Build();
}

void CCountDownScene::RefreshButtons() {
    if (!m_pButtons)
        return;
    m_pButtons->ResetBeforeInit();
    // Uses the status last seen by visit, not the thread's current one, so after a tap the new
    // buttons come with the next visit.
    const int status = m_nLastStatus;
    const bool stopped = status == CCountDownThread::kIdle || status == CCountDownThread::kFinished;
    // While stopped, an empty item with value 0 takes the place of reset. HandleButton has no case
    // for 0, so tapping it does nothing.
    m_pButtons->AddStdButton(stopped ? "" : "@btntxt_reset", kDark, kButtonWidth, 1, stopped ? 0 : kReset);
    if (status == CCountDownThread::kRunning)
        m_pButtons->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn2.png", "@btntxt_pause", m_fScale),
                            kPause);
    else if (status == CCountDownThread::kPaused)
        m_pButtons->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn3.png", "@btntxt_continue", m_fScale),
                            kContinue);
    else
        m_pButtons->AddNode(MakeImageTextNode(kWhite, "ui/teachtool/btn1.png", "@btntxt_start", m_fScale),
                            kStart);
    m_pButtons->AddStdButton("@cd_sound", kDark, kButtonWidth, 1, kSound);
    // The sound item is the last one just now, so this has to stay ahead of AddBackArrow. The icon
    // goes at the right end of the child tagged 101, or of the item itself without such a child.
    if (CCNode* sound = m_pButtons->GetItem(m_pButtons->GetItemCount() - 1)) {
        CCNode* face = sound->getChildByTag(101);
        CCNode* holder = face ? face : sound;
        if (CCSprite* icon =
                CCSprite::create(m_bSound ? "ui/teachtool/soundon.png" : "ui/teachtool/soundoff.png")) {
            icon->setAnchorPoint(CCPoint(0, 0.5f));
            icon->setScale(m_fScale);
            icon->setPosition(CCPoint(holder->getContentSize().width, holder->getContentSize().height / 2));
            holder->addChild(icon);
        }
    }
    m_pButtons->AddBackArrow(kBack, kGrey, m_fScale);
    m_pButtons->Build();
}

// Reads both fields and returns the total, 2 and 5 giving 125. An empty field or text without a
// leading number counts as 0. Callers that need just the total pass null.
int CCountDownScene::EnteredSeconds(int* minutes, int* seconds) const {
    const int m = readInt(m_pDuration->GetItemText(0));
    const int c = readInt(m_pDuration->GetItemText(1));
    if (minutes)
        *minutes = m;
    if (seconds)
        *seconds = c;
    return m * 60 + c;
}

bool CCountDownScene::OnPresetTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    const int d = m_pPresets->GetItemValue(index(p2));
    // The fields are filled before RefreshPresets, which finds the preset to mark by reading them.
    // A tap on 90 writes 1 and 30; the countdown itself is not started.
    m_pDuration->SetItemText(0, number(d / 60).c_str());
    m_pDuration->SetItemText(1, number(d % 60).c_str());
    RefreshPresets();
    return true;
}

bool CCountDownScene::OnModeTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    m_nShowPos = m_pModes->GetItemValue(index(p2));
    // An existing countdown gets the new mode at once; otherwise m_nShowPos waits for the next
    // StartCountDown.
    if (CCountDownThread* thread = CCountDownThread::Get())
        thread->SetShowPos(m_nShowPos);
    RefreshModes();
    SaveSettings(false, 0);
    return true;
}

bool CCountDownScene::OnButtonTap(int id, void*, void* p2, void*) {
    if (id != CLCMultiNodeButton::kEventTapped)
        return false;
    const int button = m_pButtons->GetItemValue(index(p2));
    // The bar is rebuilt below: the tapped item must outlive its own touch.
    retain();
    const bool handled = HandleButton(button);
    // A refused press changes nothing, and back leaves the bar alone.
    if (handled && button != kBack)
        RefreshButtons();
    release();
    return handled;
}

bool CCountDownScene::HandleButton(int id) {
    CCountDownThread* thread = CCountDownThread::Get();
    switch (id) {
        case kStart: {
            int minutes = 0;
            int seconds = 0;
            const int total = EnteredSeconds(&minutes, &seconds);
            // Seconds above 59 are accepted as long as the total fits: 1 and 90 make 150 and
            // start, while 59 and 60 make 3600 and are refused. A negative field is refused even
            // where the total would be in range, as with 2 and -30.
            if (minutes < 0 || seconds < 0 || minutes >= 60 || total < 1 || total > kMaxSeconds)
                return false;
            return StartCountDown(total);
        }
        case kPause:
            // Without a thread there is nothing to pause, and the press counts as not handled.
            return thread && thread->PauseCountDown();
        case kContinue:
            return thread && thread->ResumeCountDown();
        case kReset:
            return CCountDownThread::ResetCountDown();
        case kSound:
            ToggleSound();
            return true;
        case kBack:
            OnBackButton(this, 2);
            return true;
        default:
            return false;
    }
}

bool CCountDownScene::StartCountDown(int seconds) {
    CCountDownThread* thread = CCountDownThread::GetOrCreate();
    if (!thread)
        return false;
    thread->Start(seconds, m_bSound, m_nShowPos);
    // Saved once a thread exists, so a start that fails leaves the stored duration as it was.
    SaveSettings(true, seconds);
    return true;
}

void CCountDownScene::ToggleSound() {
    m_bSound = !m_bSound;
    // A countdown under way takes the change at once; a later one gets m_bSound from
    // StartCountDown.
    if (CCountDownThread* thread = CCountDownThread::Get())
        thread->SetSound(m_bSound);
    SaveSettings(false, 0);
}

void CCountDownScene::SaveSettings(bool withSeconds, int seconds) {
    vqJson* settings = vqApp::GetUserSettings();
    if (!settings)
        return;
    settings->setChildInt(kSection, "countdown_sound", m_bSound ? 1 : 0);
    settings->setChildInt(kSection, "countdown_pos", m_nShowPos);
    // The duration is stored when a countdown starts. Changing sound or mode leaves the stored one
    // alone, and the 0 those callers pass is ignored.
    if (withSeconds)
        settings->setChildInt(kSection, "countdown_second", seconds);
    vqApp::SaveUserSettings();
}

// Runs each time the screen is drawn, so it also catches changes no button here made, such as the
// countdown running out. The comparison avoids rebuilding the bar on every frame, and doing it
// before the base visit lets the new buttons appear in the same frame.
void CCountDownScene::visit() {
    if (CCountDownThread* thread = CCountDownThread::Get()) {
        const int status = thread->GetStatus();
        if (status != m_nLastStatus) {
            m_nLastStatus = status;
            RefreshButtons();
        }
    }
    CCommonScene::visit();
}
