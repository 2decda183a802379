/*
 * Shows one rules text as a scrolling column of paragraph labels. On first entry the page asks for
 * the record of its kind, so the kind must be set before then; a record returned at once and one
 * delivered later to OnRuleInfo both go through ShowRecord, which drops the old labels and starts
 * a per-frame timer. Each LineStep builds the next paragraph with MakeLine and hands it to
 * PlaceLine, while m_style, m_nNextLine and m_fHeightUsed carry the layout from one tick to the
 * next.
 */
#include "features/media/public/vqUserRuleScene.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/content/CLCScrollView.h"
#include "ui/widgets/controls/CLCFormatText.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollView.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr float kFirstLineDelay = 0.01f;
constexpr float kStartFontSize = 48;
constexpr float kStartLineGap = 30;
constexpr const char* kFont = "宋体";

}  // namespace

vqUserRuleScene* vqUserRuleScene::create() {
    auto* page = new vqUserRuleScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqUserRuleScene::SceneOfKind(int ruleType) {
    vqUserRuleScene* page = create();
    if (!page)
        return nullptr;
    page->SetRuleType(ruleType);
    return SceneHolding(page);
}

// The result is a bit mask: staff get 9, which is 8 + 1, so they carry the teacher's bit too. A
// role of 0 or below also gives 1.
int vqUserRuleScene::ReaderFlagsOf(int role) {
    switch (role) {
        case 1:
            return 2;
        case 2:
            return 4;
        case 3:
            return 1;
        default:
            return role >= 4 ? 9 : 1;
    }
}

vqUserRuleScene::~vqUserRuleScene() {
    unschedule(schedule_selector(vqUserRuleScene::LineStep));
}

bool vqUserRuleScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pScroll = dynamic_cast<CLCScrollView*>(FindControl("ScrollView"));
    if (!m_pScroll || !m_pScroll->scrollView)
        return false;
    if (auto* title = dynamic_cast<CLCText*>(FindControl("rule"))) {
        title->SetSize(CCSize(kTitleWidth * designScaleX, title->GetSize().height));
        title->SetText("");
    }
    if (CLCBase* back = CLCBase::AsControl(FindControl("Return")))
        back->event.SetHandler(this, event_selector(vqUserRuleScene::OnReturnClicked), nullptr);
    return true;
}

void vqUserRuleScene::onEnter() {
    // Read before the base call, so it tells the state from before this entry. Coming back to the
    // page later asks for nothing again.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    // The record asked for holds this page while its refresh runs and calls it back only while the
    // page is still open.
    vqUserRuleInfo* rule = GetSessionDataServices().GetUserRuleInfo(
        m_nRuleType, this, reinterpret_cast<SEL_vqRuleCallBack>(&vqUserRuleScene::OnRuleInfo));
    if (rule)
        ShowRecord(rule);
}

// The result code is not looked at: a null record leaves the page as it is, any other rebuilds it
// from the first paragraph.
void vqUserRuleScene::OnRuleInfo(int, vqUserRuleInfo* rule) {
    if (rule)
        ShowRecord(rule);
}

void vqUserRuleScene::ShowRecord(vqUserRuleInfo* rule) {
    ClearLines();
    if (auto* title = dynamic_cast<CLCText*>(FindControl("rule"))) {
        title->SetText(rule->m_strTypeName.c_str());
        CentreOnPage(title);
    }
    m_lines = vq_split_lines(rule->m_strContent);
    // Every paragraph is a label of its own: a text of 100,000 lines would hold that many textures.
    if (m_lines.size() > kMaxParagraphs)
        m_lines.resize(kMaxParagraphs);
    m_nNextLine = 0;
    m_fHeightUsed = 0;
    m_style = vqFormatTextStyle();
    m_style.fontName = kFont;
    m_style.fontSize = kStartFontSize;
    m_style.lineGap = kStartLineGap;
    m_style.alignment = 1;
    m_style.filter = -1;
    vqScrollView* view = m_pScroll->scrollView;
    view->setContentSize(view->getViewSize());
    view->setContentOffset(CCPointZero);
    if (!m_lines.empty())
        schedule(schedule_selector(vqUserRuleScene::LineStep), 0, kCCRepeatForever, kFirstLineDelay);
}

// Finds the x at which the node's scaled box sits in the middle. On a page 1080 wide, a node 400
// wide has its left edge at 340; anchor 0.5 makes x 340 + 200 = 540, an ignored anchor leaves 340.
void vqUserRuleScene::CentreOnPage(CCNode* node) const {
    const float width = node->getContentSize().width * node->getScaleX();
    const float anchorX = node->isIgnoreAnchorPointForPosition() ? 0 : node->getAnchorPoint().x;
    node->setPositionX((getContentSize().width - width) / 2 + anchorX * width);
}

void vqUserRuleScene::ClearLines() {
    unschedule(schedule_selector(vqUserRuleScene::LineStep));
    for (CLCFormatText* line : m_lineNodes) {
        // The touch entry goes while the node still exists, as leaving the parent may free it. The
        // list holds plain pointers, so it is emptied afterwards.
        m_pScroll->RemoveTouchNode(line);
        line->removeFromParentAndCleanup(true);
    }
    m_lineNodes.clear();
}

CLCFormatText* vqUserRuleScene::MakeLine(const std::string& line, float width) const {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    CLCFormatText* text = CLCFormatText::create();
    if (!text)
        return nullptr;
    text->designScale = designScaleX;
    text->readerMask = user ? ReaderFlagsOf(user->m_nUserRole) : 0;
    text->Init(width, line.c_str(), m_style.fontSize, m_style.lineGap, m_style.alignment, m_style.colour,
               kFont, m_style.filter);
    return text;
}

void vqUserRuleScene::LineStep(float) {
    if (m_nNextLine >= m_lines.size()) {
        unschedule(schedule_selector(vqUserRuleScene::LineStep));
        return;
    }
    vqScrollView* view = m_pScroll->scrollView;
    // One font size stays free on each side: at scale 1, a view 1000 wide with size 48 leaves 904.
    const float width = std::max(view->getViewSize().width - designScaleX * m_style.fontSize * 2, 1.0f);
    // The index moves on before the label is checked, so a paragraph that cannot be made is
    // skipped, not retried.
    CLCFormatText* line = MakeLine(m_lines[m_nNextLine++], width);
    if (!line)
        return;
    // A paragraph with text keeps its style to itself; m_style is replaced only by a header
    // without text.
    if (!line->hasText) {
        // A header alone sets the look of the paragraphs that follow.
        m_style = line->style;
        return;
    }
    if (!line->label)
        return;  // meant for other readers: it takes no room
    PlaceLine(line, designScaleY * line->style.lineGap + line->getContentSize().height);
}

// Heights count upwards, so a paragraph that no longer fits lifts the earlier ones. With 900 of
// 1000 used, a step of 150 and a gap of 30, the overflow is 50: earlier labels rise by min(150,
// 80) = 80 and the new one sits at 30. The content becomes 1050 high, and the offset 1000 - 1050 =
// -50 keeps the top of the text in view.
void vqUserRuleScene::PlaceLine(CLCFormatText* line, float step) {
    vqScrollView* view = m_pScroll->scrollView;
    const float gap = designScaleY * m_style.lineGap;
    const float inner = view->getContentSize().height;
    const float overflow = m_fHeightUsed + step - inner;
    if (overflow > 0) {
        const float shift = std::min(step, gap + overflow);
        for (CLCFormatText* placed : m_lineNodes)
            placed->setPositionY(placed->getPositionY() + shift);
    }
    line->setAnchorPoint(CCPointZero);
    line->setPosition(CCPoint(designScaleX * m_style.fontSize, std::max(gap, inner - m_fHeightUsed - step)));
    m_pScroll->addChild(line);
    m_lineNodes.push_back(line);
    if (!line->style.link.empty())
        m_pScroll->AddTouchNode(line, this, touchnode_selector(vqUserRuleScene::OnLinkTouch), false);
    m_fHeightUsed += step;
    const CCSize viewSize = view->getViewSize();
    view->setContentSize(CCSize(viewSize.width, std::max(m_fHeightUsed, viewSize.height)));
    if (m_fHeightUsed > viewSize.height)
        view->setContentOffset(CCPoint(0, viewSize.height - m_fHeightUsed));
}

void vqUserRuleScene::OnLinkTouch(CCNode* node, int phase) {
    auto* line = dynamic_cast<CLCFormatText*>(node);
    if (phase == kTouchNodeTapped && line && !line->style.link.empty())
        vqApp::OpenURL(line->style.link.c_str(), vqUriOrigin::Message);
}

// Pops only while this page's own scene is running, so a repeated tap during a transition does not
// close a second scene.
void vqUserRuleScene::keyBackClicked() {
    if (CCDirector* director = CCDirector::sharedDirector(); director->getRunningScene() == getParent())
        director->popScene();
}

bool vqUserRuleScene::OnReturnClicked(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        keyBackClicked();
    return true;
}
