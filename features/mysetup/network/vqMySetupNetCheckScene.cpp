/*
 * Draws the progress of a vqConnectivity check as rows cloned from layout templates. The first
 * onEnter creates the check and asks for its first step; after that each report either opens a
 * sub-check row with a spinner or puts the result in the spinner's place, and results ask for the
 * next step until kDone brings the closing rows. m_rows owns the rows, and relist rebuilds the
 * list view from it. Back, the settings button, cleanup and the destructor all go through
 * stopCheck, which may run more than once.
 */
#include "features/mysetup/network/vqMySetupNetCheckScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "features/media/public/ConnectivityLog.h"
#include "features/mysetup/network/vqMySetupNetSettingScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/content/CLCListView.h"

#include <algorithm>

using namespace cocos2d;

namespace {

// These values index kTemplates, and m_templates is filled in the same order, so a change to one
// list must be made in the other.
enum Template { kHeader, kSubCheck, kAllPassed, kCopyReport, kOpenSettings };
constexpr const char* kTemplates[] = {"Panel_18", "Panel_18_0_0", "Panel_18_1", "Panel_25", "Panel_25_0"};
enum Button : intptr_t { kBack = 1, kCopy, kSettings };
constexpr const char* kText = "Label_41_0_2";
constexpr const char* kResult = "Label_41_0_2_0";
constexpr const char* kInitial = "INITIAL";
constexpr ccColor3B kRed{254, 101, 83};
// The settings' green spinner: the waiting box's white one would not show on a white row.
constexpr const char* kSpinnerPicture = "ui/MySetup/spinner.png";
constexpr int kTapsToSave = 3;
constexpr int64_t kTapSeconds = 3;

CLCText* textOf(CLCBase* row, const char* name) {
    return row ? dynamic_cast<CLCText*>(row->FindByName(name)) : nullptr;
}

// A text that needs more lines makes its row taller by as much.
void setGrowingText(CLCBase* row, const std::string& text) {
    CLCText* label = textOf(row, kText);
    if (!label)
        return;
    // The label's height before and after the new text gives the growth: 20 before and 60 after
    // make the row 40 taller.
    const float before = label->getContentSize().height;
    label->SetText(text.c_str());
    const float grown = label->getContentSize().height - before;
    if (grown <= 0)
        return;
    const CCSize size = row->getContentSize();
    row->setContentSize(CCSize(size.width, size.height + grown));
    CCArray* children = row->getChildren();
    // Each child rises by half the growth and so keeps its distance from the row's middle: when a
    // row grows from 100 to 140, the middle moves from 50 to 70, and a child at 50 moves to 70
    // too.
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        child->setPositionY(child->getPositionY() + grown / 2);
    }
}

// The check's own failure word counts too, whatever the text tables call it.
bool isFailure(const std::string& status) {
    return status == vqConnectivity::StatusText("FAIL") || status == GetRscString("@mysetup_false", "") ||
           status == GetRscString("@news_unknow_gender", "");
}

}  // namespace

vqMySetupNetCheckScene* vqMySetupNetCheckScene::create() {
    auto* page = new vqMySetupNetCheckScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMySetupNetCheckScene::scene(int mode) {
    vqMySetupNetCheckScene* page = create();
    if (!page)
        return nullptr;
    // Any mode other than 1 becomes 0. It has to be set before the first onEnter, which passes it
    // to the check.
    page->mode = mode == 1 ? 1 : 0;
    return SceneHolding(page);
}

// Covers a page destroyed without cleanup; after a cleanup the check is already null and nothing
// is left to stop.
vqMySetupNetCheckScene::~vqMySetupNetCheckScene() {
    stopCheck();
}

bool vqMySetupNetCheckScene::init() {
    // The templates are looked up in the loaded layout, so bindTemplates comes last. One missing
    // template fails the page, which lets later code index m_templates without a test.
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !bindTemplates())
        return false;
    if (CLCBase* back = CLCBase::AsControl(FindControl("Button_3")))
        back->event.SetHandler(this, event_selector(vqMySetupNetCheckScene::onButton),
                               reinterpret_cast<void*>(kBack));
    if (CLCBase* title = CLCBase::AsControl(FindControl("Label_4")))
        title->AddTouchNode(title, this, touchnode_selector(vqMySetupNetCheckScene::onTitleTouched), false);
    return true;
}

bool vqMySetupNetCheckScene::bindTemplates() {
    auto* list = dynamic_cast<CLCListView*>(FindControl("ListView_19"));
    if (!list || !list->listView)
        return false;
    m_pList = list->listView;
    for (const char* name : kTemplates) {
        CLCBase* tpl = CLCBase::TakeOut(CLCBase::AsControl(FindControl(name)));
        if (!tpl)
            return false;
        // The vector's holder keeps a reference of its own, so the one that came with TakeOut is
        // given back on the next line.
        m_templates.emplace_back(tpl);
        tpl->release();
    }
    if (CCNode* unused = FindControl("Panel_18_0"))
        unused->setVisible(false);
    return true;
}

void vqMySetupNetCheckScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Coming back from a scene above must not start again: a second check would overwrite the
    // retained pointer to the first.
    if (!first)
        return;
    m_pCheck = vqConnectivity::Create(mode, this,
                                      (SEL_ConnectivityReport)(&vqMySetupNetCheckScene::onConnectivityProgress),
                                      targets ? *targets : vqConnectivityTargets::FromApp());
    if (!m_pCheck)
        return;
    // Balanced by the release in stopCheck.
    m_pCheck->retain();
    // NextStep fills m_title before addHeader runs, and addHeader reads the title from there.
    addHeader(m_pCheck->NextStep(&m_title));
    relist();
}

void vqMySetupNetCheckScene::cleanup() {
    stopCheck();
    CEasyScene::cleanup();
}

void vqMySetupNetCheckScene::stopCheck() {
    removeSpinner();
    if (!m_pCheck)
        return;
    // The check is reset and stopped while the page still holds its reference. The null afterwards
    // makes a second call harmless and lets onConnectivityProgress drop a late report.
    m_pCheck->Reset(mode);
    m_pCheck->Stop();
    m_pCheck->release();
    m_pCheck = nullptr;
}

CLCBase* vqMySetupNetCheckScene::appendRow(CLCBase* tpl, int key, int second, int third) {
    CLCBase* row = CLCBase::Clone(tpl);
    if (!row)
        return nullptr;
    row->setVisible(true);
    // key groups the rows of a step and second orders them within it: 0 is the header, higher
    // numbers are sub-checks. In a header, third is the number last given to a sub-check.
    m_rows.push_back({key, second, third, CCRetained<CLCBase>(row)});
    return row;
}

// The pointer leads into m_rows, so it holds only until the next append or sort.
vqMySetupNetCheckScene::Row* vqMySetupNetCheckScene::findRow(int key, int second) {
    for (Row& row : m_rows)
        if (row.key == key && row.second == second)
            return &row;
    return nullptr;
}

void vqMySetupNetCheckScene::addHeader(int step) {
    setGrowingText(appendRow(m_templates[kHeader].get(), step, 0, 1), m_title);
}

void vqMySetupNetCheckScene::onConnectivityProgress(int step, const std::string& detail, const std::string& status) {
    if (step == vqConnectivity::kDone || !m_pCheck)
        return;
    const bool started = status == kInitial;
    int index = 1;
    // A header starts with third at 1. Under the header made in onEnter the first sub-check
    // therefore becomes number 2; a step whose header is added here starts with number 1. Either
    // way the numbers rise by one and sort after the header's 0. The number is copied out at once,
    // as adding a row can move the header in memory.
    if (Row* header = findRow(step, 0)) {
        if (started)
            ++header->third;
        index = header->third;
    } else {
        addHeader(step);
    }
    if (started)
        addSubCheck(step, detail, index);
    else
        showResult(step, status);
    relist();
}

void vqMySetupNetCheckScene::addSubCheck(int step, const std::string& detail, int index) {
    CLCBase* row = appendRow(m_templates[kSubCheck].get(), step, index, 0);
    if (!row)
        return;
    if (CLCText* text = textOf(row, kText)) {
        text->SetOverflowEllipsis(true, "..");
        text->SetText(detail.c_str());
    }
    if (CLCText* result = textOf(row, kResult))
        result->setVisible(false);
    addRowSpinner(row);
    // Only the newest sub-check of a step keeps its "Panel_55": adding number 3 hides the one in
    // number 2.
    if (Row* before = index > 1 ? findRow(step, index - 1) : nullptr)
        if (CLCBase* line = before->node->FindByName("Panel_55"))
            line->setVisible(false);
}

void vqMySetupNetCheckScene::showResult(int step, const std::string& status) {
    // Copied first, because removeSpinner clears the member.
    CLCBase* row = m_pSpinnerRow;
    removeSpinner();
    if (CLCText* result = textOf(row, kResult)) {
        result->SetText(status.c_str());
        result->setVisible(true);
        if (isFailure(status)) {
            // One failure settles the outcome for the whole run; nothing sets the flag back.
            m_bAllPassed = false;
            result->SetTextColor(kRed);
            if (CLCText* text = textOf(row, kText))
                text->SetTextColor(kRed);
        }
    }
    // The servers' step reports each group; the diagnosis goes on by itself until the last.
    if (step == vqConnectivity::kDomains && m_pCheck->GetStep() == vqConnectivity::kDomains)
        return;
    // This call also replaces m_title with the next step's text, which addHeader shows at that
    // step's first report. After kDone the closing rows are added before the check is dropped, and
    // the caller's relist brings them into view.
    if (m_pCheck->NextStep(&m_title) == vqConnectivity::kDone) {
        addFinalRows();
        stopCheck();
    }
}

void vqMySetupNetCheckScene::addFinalRows() {
    removeSpinner();
    if (m_bAllPassed) {
        appendRow(m_templates[kAllPassed].get(), kFinalKey, 0, 1);
        return;
    }
    const std::pair<Template, Button> rows[] = {{kCopyReport, kCopy}, {kOpenSettings, kSettings}};
    // The copy row gets key 107 and the settings row 108, so sorting puts them in that order.
    for (const auto& [tpl, action] : rows) {
        CLCBase* row = appendRow(m_templates[tpl].get(), action == kCopy ? kFinalKey : kSettingsKey, 0, 1);
        if (CLCBase* button = row ? row->FindByName("Button_24") : nullptr)
            button->event.SetHandler(this, event_selector(vqMySetupNetCheckScene::onButton),
                                     reinterpret_cast<void*>(action));
    }
}

void vqMySetupNetCheckScene::addRowSpinner(CLCBase* row) {
    removeSpinner();
    CLCText* result = textOf(row, kResult);
    CCSprite* spinner = CCSprite::create(kSpinnerPicture);
    if (!result || !spinner)
        return;
    // The spinner is scaled to half the row's height: a row of 80 and a picture of 20 give a side
    // of 40 and a scale of 2. The lower limit of 1 avoids a division by zero for a picture without
    // height.
    const float side = row->getContentSize().height / 2;
    spinner->setScale(side / std::max(1.0f, spinner->getContentSize().height));
    const float labelHeight = result->getContentSize().height;
    // The label's right edge whatever its anchor: at x 300, 100 wide and anchored at 0.5, it is
    // 350.
    const float right = result->getPositionX() + result->getContentSize().width * (1 - result->getAnchorPoint().x);
    spinner->setPosition(ccp(right - labelHeight, result->getPositionY() + labelHeight / 2));
    spinner->runAction(CCRepeatForever::create(CCRotateBy::create(3.0f, 360)));
    spinner->runAction(CCRepeatForever::create(CCRotateBy::create(2.0f, 360)));
    row->addChild(spinner);
    // Neither pointer is retained. m_rows keeps the row and the row keeps its child, so both stay
    // valid until removeSpinner clears them.
    m_pSpinner = spinner;
    m_pSpinnerRow = row;
}

void vqMySetupNetCheckScene::removeSpinner() {
    if (m_pSpinner)
        m_pSpinner->removeFromParent();
    m_pSpinner = nullptr;
    m_pSpinnerRow = nullptr;
}

void vqMySetupNetCheckScene::relist() {
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) {
        return a.key != b.key ? a.key < b.key : a.second < b.second;
    });
    // The rows outlive their removal from the list because m_rows retains them.
    m_pList->RemoveAllCells();
    for (const Row& row : m_rows)
        m_pList->AddNode(row.node.get());
    m_pList->Relayout(0);
    m_pList->ScrollToEnd(false);
}

// Three taps within 3 s save the report, once a page.
void vqMySetupNetCheckScene::onTitleTouched(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    const int64_t now = UiSteadyMs() / 1000;
    if (m_nTitleTaps == 0) {
        m_nTitleTaps = 1;
        m_titleTapAt = now;
        return;
    }
    // Times are whole seconds from the first tap. With that tap at 10, a third at 12 saves, while
    // a third at 13 only sets the count back to 0 and starts no new series. After a save attempt
    // the count stays at 3 or more, so later taps never match again.
    if (++m_nTitleTaps != kTapsToSave)
        return;
    if (now - m_titleTapAt >= kTapSeconds) {
        m_nTitleTaps = 0;
        return;
    }
    m_titleTapAt = now;
    const bool saved = GetConnectivityLog().SaveToFile();
    // The body is cleared only when it has reached the file; after a failed save it can still be
    // copied.
    if (saved)
        GetConnectivityLog().ClearBody();
    GetDialogServices().ShowMsgBox(saved ? "@msg_mysetup_save_log_success" : "@msg_mysetup_save_log_failed",
                                   nullptr, kMsgBoxOk, nullptr, nullptr);
}

bool vqMySetupNetCheckScene::onButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (static_cast<Button>(reinterpret_cast<intptr_t>(userData))) {
        case kBack:
            keyBackClicked();
            break;
        case kCopy:
            if (GetConnectivityLog().CopyToClipboard()) {
                std::string text;
                FormatMsgString(&text, "@msg_mysetup_copy_to_clipboard", GetRscString("@mysetup_erro_info", ""));
                GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk, nullptr, nullptr);
            } else {
                GetDialogServices().ShowMsgBox("@msg_mysetup_faile_to_clipboard", nullptr, kMsgBoxOk, nullptr, nullptr);
            }
            break;
        case kSettings:
            // Stopped first, so that no report reaches the page while its scene is being replaced.
            // The settings take this scene's place on the stack, so leaving them returns to the
            // screen below it.
            stopCheck();
            CCDirector::sharedDirector()->replaceScene(SceneHolding(vqMySetupNetSettingScene::create()));
            break;
    }
    return true;
}

void vqMySetupNetCheckScene::keyBackClicked() {
    stopCheck();
    CCDirector::sharedDirector()->popScene();
}
