/*
 * Runs one score query per attempt and turns its answer into a results screen or a message with
 * one button. The first entry starts the query, and two events then race: the reply and the
 * minimum wait. Each sets its flag, and whichever comes second calls ShowOutcome, which chooses by
 * the code in the reply. A message records the action that its button will run, and the retry
 * action starts the same cycle again. Once the screen is closed, by its cleanup or by handing over
 * to the results, late events change nothing.
 */
#include "features/homework/scores/vqQueryStuScore.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppClients.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCArmature.h"
#include "features/homework/scores/vqQueryStuScoreHasResult.h"
#include "features/homework/scores/vqScoreTexts.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayerScenes.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;
using cocos2d::extension::CCArmature;
using cocos2d::extension::CCArmatureDataManager;

namespace {

constexpr const char* kArmature = "NewAnimation";
constexpr const char* kArmatureImage = "ui/zbQuery/NewAnimation0.png";
constexpr const char* kArmaturePlist = "ui/zbQuery/NewAnimation0.plist";
constexpr const char* kArmatureConfig = "ui/zbQuery/NewAnimation.ExportJson";
constexpr float kAnimationScale = 0.5f;
// These three are compared with the "c" member of the reply body, not with the HTTP status, which
// is checked separately in OnQueryReply.
constexpr int kStatusOk = 200;
constexpr int kStatusRefused = 600;
constexpr int kStatusNoResult = 700;
enum Control { kReturn = 0, kCall = 1 };

// Carries a small number inside the pointer itself, so nothing is allocated and the result must
// not be dereferenced; OnControlEvent casts it back.
void* AsData(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

void SetShown(CCNode* node, bool shown) {
    if (node)
        node->setVisible(shown);
}

}  // namespace

vqQueryStuScore* vqQueryStuScore::create() {
    auto* screen = new vqQueryStuScore();
    if (!screen->init()) {
        // The new object holds one reference, so this release destroys the half-built screen.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqQueryStuScore::scene() {
    return vqWrapLayer(create());
}

vqQueryStuScore::~vqQueryStuScore() {
    // Balances the retain in MakeAnimation; the pointer is null when init failed before reaching
    // it.
    if (m_pAnimation)
        m_pAnimation->release();
}

bool vqQueryStuScore::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    pageAppId = kAppId;
    pageDesc = "querystudentscore";
    CLCBase* back = CLCBase::AsControl(FindControl("return"));
    m_pAction = dynamic_cast<CLCButton*>(FindControl("call"));
    m_pMessage = dynamic_cast<CLCText*>(FindControl("Label_21"));
    m_pImage = CLCBase::AsControl(FindControl("Image_10"));
    auto* year = dynamic_cast<CLCText*>(FindControl("Label_21_0"));
    // These widgets are used later without null checks, so a layout that lacks one, or has it with
    // another type, must fail here.
    if (!back || !m_pAction || !m_pMessage || !m_pImage || !year) {
        CCLog("score query: %s lacks its widgets", kLayout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqQueryStuScore::OnControlEvent), AsData(kReturn));
    m_pAction->event.SetHandler(this, event_selector(vqQueryStuScore::OnControlEvent), AsData(kCall));
    // The button, message and image stay hidden while the animation runs; ShowMessage and the
    // refused case reveal them.
    SetShown(m_pAction, false);
    SetShown(m_pMessage, false);
    SetShown(m_pImage, false);
    year->SetText(vqScoreTexts::WithYear("@querystudentscore_score_inquery").c_str());
    return MakeAnimation();
}

bool vqQueryStuScore::MakeAnimation() {
    // The armature data has to be registered first, because create looks the armature up by name.
    CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kArmatureImage, kArmaturePlist,
                                                                            kArmatureConfig);
    m_pAnimation = CCArmature::create(kArmature);
    if (!m_pAnimation) {
        CCLog("score query: no armature %s", kArmature);
        return false;
    }
    // Own reference beside the one addChild takes, so the member stays valid until the destructor
    // even if the child is removed.
    m_pAnimation->retain();
    m_pAnimation->getAnimation()->playWithIndex(0);
    m_pAnimation->setScale(kAnimationScale);
    m_pAnimation->setAnchorPoint(ccp(0.5f, 0.5f));
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize visible = director->getVisibleSize();
    const CCPoint origin = director->getVisibleOrigin();
    // Centre of the visible area: with origin (0, 20) and size 960 x 600 the point is (480, 320).
    m_pAnimation->setPosition(ccp(origin.x + visible.width / 2, origin.y + visible.height / 2));
    addChild(m_pAnimation, 10);
    return true;
}

void vqQueryStuScore::onEnter() {
    CEasyScene::onEnter();
    // Entry happens again whenever a scene above this one is popped, and that must not send a
    // second query.
    if (!m_bQueried) {
        m_bQueried = true;
        Query();
    } else if (m_bResultsPending) {
        // This scene becomes the running one only after its entry.
        scheduleOnce(schedule_selector(vqQueryStuScore::ShowPendingResults), 0);
    }
}

void vqQueryStuScore::cleanup() {
    // Set before the requests are cancelled, so an outcome that still arrives during the teardown
    // is ignored by ShowOutcome.
    m_bClosed = true;
    vqApp::CancelRequestsOf(this);
    CEasyScene::cleanup();
}

void vqQueryStuScore::OnBackClicked(CCObject*, int) {
    vqPopLayer(this);
}

void vqQueryStuScore::Query() {
    // Clears what the previous attempt left, since a retry comes through here as well. The status
    // falls back to kStatusNoReply, so an attempt without a usable answer ends in the retry
    // message.
    m_reply.reset();
    m_nStatus = kStatusNoReply;
    m_bReplied = false;
    m_bWaitOver = false;
    // The outcome waits on the scheduler's clock, which runs forward whatever the time of day does.
    unschedule(schedule_selector(vqQueryStuScore::OnMinWaitOver));
    scheduleOnce(schedule_selector(vqQueryStuScore::OnMinWaitOver), kMinWaitSeconds);
    vqApiSvr* server = vqApp::GetApiSvr();
    CVQHttpClient* client = server ? server->GetApiSocket() : nullptr;
    vqJson params;
    params.setString("v1", vqApp::GetLoginName());
    if (!client || !client->CallRpc(kServicePath, kMethod, &params, this,
                                    httpresponse_selector(vqQueryStuScore::OnQueryReply), nullptr))
        m_bReplied = true;
}

void vqQueryStuScore::OnQueryReply(int status, vqHttpResponse* response, void*) {
    // Any HTTP status but 200, or a body without JSON, leaves m_reply empty and the status at
    // kStatusNoReply.
    vqJson* reply = status == 200 && response ? response->getJson() : nullptr;
    if (reply) {
        // A copy is kept because the outcome may be shown after this callback has returned.
        m_reply.reset(reply->clone());
        m_nStatus = m_reply ? m_reply->getInt("c", kStatusNoReply) : kStatusNoReply;
    }
    m_bReplied = true;
    // A reply after 0.5 seconds waits for the timer at 2 seconds; one after 3 seconds is shown at
    // once.
    if (m_bWaitOver)
        ShowOutcome();
}

void vqQueryStuScore::OnMinWaitOver(float) {
    m_bWaitOver = true;
    if (m_bReplied)
        ShowOutcome();
}

void vqQueryStuScore::ShowOutcome() {
    if (m_bClosed)
        return;
    switch (m_nStatus) {
        case kStatusOk:
            ShowResults();
            break;
        case kStatusRefused:
            // m_reply is set here, since code 600 can only have been read from a stored reply.
            ShowMessage(m_reply->getString("msg", ""), "@querystudentscore_returnToTheHomePage", kActionBack);
            SetShown(m_pImage, true);
            break;
        case kStatusNoResult:
            ShowMessage(GetRscString("@querystudentscore_errorNoResult", ""),
                        "@querystudentscore_contactCustomerServer", kActionContact);
            break;
        // Covers a missing "c", a failed call and each code not listed above.
        default:
            ShowMessage(GetRscString("@querystudentscore_errorNoNet", ""), "@querystudentscore_tryAgain",
                        kActionRetry);
            break;
    }
}

void vqQueryStuScore::ShowMessage(const char* text, const char* buttonKey, Action action) {
    // RunAction reads this on the next click, so text, button and action have to change together.
    m_nAction = action;
    SetShown(m_pAnimation, false);
    m_pMessage->SetText(text);
    SetShown(m_pMessage, true);
    m_pAction->SetText(GetRscString(buttonKey, ""));
    SetShown(m_pAction, true);
}

void vqQueryStuScore::ShowResults() {
    CCDirector* director = CCDirector::sharedDirector();
    // Never replace a screen that was pushed above this one: the results wait for this screen's return.
    if (!getParent() || director->getRunningScene() != getParent()) {
        // onEnter finds this flag when the screen returns and tries again; m_reply is kept until
        // then.
        m_bResultsPending = true;
        return;
    }
    m_bResultsPending = false;
    vqQueryStuScoreHasResult* results = vqQueryStuScoreHasResult::create();
    CCScene* holder = results ? vqWrapLayer(results) : nullptr;
    // The reply has not been moved yet at this point, and the screen stays open with a retry
    // button.
    if (!holder) {
        ShowMessage(GetRscString("@querystudentscore_errorNoNet", ""), "@querystudentscore_tryAgain",
                    kActionRetry);
        return;
    }
    // Handed over before the scene change, because the results screen builds its content on its
    // first entry. From here on m_reply is empty.
    results->SetReply(std::move(m_reply));
    // Stops ShowOutcome and ShowPendingResults from acting on the reply that was given away.
    m_bClosed = true;
    GetDialogServices().HideWaitingBox();
    director->popandpushScene(holder);
}

void vqQueryStuScore::ShowPendingResults(float) {
    // Checked again because the screen may have closed between the scheduling and this tick.
    if (m_bResultsPending && !m_bClosed)
        ShowResults();
}

void vqQueryStuScore::RunAction() {
    switch (m_nAction) {
        case kActionBack:
            vqPopLayer(this);
            break;
        case kActionContact:
            GetChatServices().OpenServiceChat();
            break;
        default:
            // Restores the waiting look before the new query, whose outcome will hide the
            // animation again.
            SetShown(m_pAnimation, true);
            SetShown(m_pImage, false);
            SetShown(m_pMessage, false);
            SetShown(m_pAction, false);
            Query();
            break;
    }
}

bool vqQueryStuScore::OnControlEvent(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return false;
    // The return button leaves at any time, even during a query; the other button does what the
    // last message set.
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) == kReturn)
        OnBackClicked(nullptr, 0);
    else
        RunAction();
    return true;
}
