#include "features/login/registration/CRegisterAgreementScene.h"

#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "engine/core/text/Utf8.h"
#include "features/login/vqSideScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/vqScrollView.h"

#include <algorithm>

using namespace cocos2d;

namespace {

constexpr int kScrollViewZOrder = 100;
constexpr int kWheelPriority = 1;
constexpr float kFirstLineDelay = 0.01f;
constexpr const char* kFont = "宋体";

// Whole characters only (a malformed sequence shows as one replacement character), cut to the limit.
std::string ShownLine(const std::string& line) {
    std::u32string characters = text::decodeUtf8(line);
    if (characters.size() > CRegisterAgreementScene::kMaxLineCharacters)
        characters.resize(CRegisterAgreementScene::kMaxLineCharacters);
    return text::encodeUtf8(characters);
}

}  // namespace

CCScene* CRegisterAgreementScene::scene() {
    CRegisterAgreementScene* screen = create();
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

CRegisterAgreementScene::~CRegisterAgreementScene() {
    if (m_pScrollView)
        GetPlatformInterface().UnregisterWheelScrollView(m_pScrollView);
}

bool CRegisterAgreementScene::init() {
    if (!CEasyScene::init() || !LoadLayout(kLayout)) {
        CCLog("agreement: cannot load %s", kLayout);
        return false;
    }
    ui::Widget* back = GetWidgetIn("tap", nullptr, "return2");
    if (!back) {
        CCLog("agreement: %s lacks return2", kLayout);
        return false;
    }
    back->setTouchEnabled(true);
    back->addTouchEventListener(this, toucheventselector(CRegisterAgreementScene::OnReturnClicked));
    if (!ReadLines() || !MakeScrollView())
        return false;
    if (!m_lines.empty())
        schedule(schedule_selector(CRegisterAgreementScene::AddLine), 0, kCCRepeatForever, kFirstLineDelay);
    return true;
}

bool CRegisterAgreementScene::ReadLines() {
    const auto* file = static_cast<const char*>(GetGlobalParam(kFileParam));
    const std::string path = file ? file : "";
    RemoveGlobalParam(kFileParam);
    if (path.empty()) {
        CCLog("agreement: no file given");
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!CCFileUtils::sharedFileUtils()->getFileBytes(path, bytes) || bytes.empty()) {
        CCLog("agreement: cannot read the file");
        return false;
    }
    m_lines = vq_split_lines(std::string(bytes.begin(), bytes.end()));
    return true;
}

bool CRegisterAgreementScene::MakeScrollView() {
    CCPoint position;
    CCSize size;
    if (!GetWidgetRect(nullptr, "ScrollView", &position, &size)) {
        CCLog("agreement: %s lacks ScrollView", kLayout);
        return false;
    }
    m_pScrollView = vqScrollView::create();
    m_pScrollView->setDirection(extension::kCCScrollViewDirectionVertical);
    m_pScrollView->setViewSize(size);
    m_pScrollView->setPosition(position);
    m_pScrollView->setContentSize(size);
    m_pScrollView->setContentOffset(CCPoint(0, 0));
    addChild(m_pScrollView, kScrollViewZOrder);
    GetPlatformInterface().RegisterWheelScrollView(m_pScrollView, kWheelPriority);
    return true;
}

void CRegisterAgreementScene::AddLine(float) {
    if (m_nNextLine >= m_lines.size()) {
        unschedule(schedule_selector(CRegisterAgreementScene::AddLine));
        return;
    }
    const float scale = designScaleX;
    const float margin = kFontSize * scale;
    const float gap = kLineGap * scale;
    const CCSize view = m_pScrollView->getViewSize();
    const std::string& line = m_lines[m_nNextLine++];
    CCLabelTTF* label = nullptr;
    float step = gap;
    if (!line.empty()) {
        label = CCLabelTTF::create(ShownLine(line).c_str(), kFont, kFontSize * scale,
                                   CCSize(std::max(view.width - 2 * margin, 1.0f), 0), kCCTextAlignmentLeft);
        if (!label) {
            m_nNextLine = m_lines.size();
            return;
        }
        label->setColor(ccc3(0, 0, 0));
        step += label->getContentSize().height;
    }
    CCNode* container = m_pScrollView->getContainer();
    // The text grows downwards: what is placed moves up by the overflow, so the first line stays on top.
    const float overflow = std::min(step, m_fTotalHeight + step - view.height);
    if (overflow > 0 && container->getChildren()) {
        for (CCObject* object : *container->getChildren()) {
            auto* child = static_cast<CCNode*>(object);
            child->setPositionY(child->getPositionY() + overflow);
        }
    }
    if (label) {
        label->setAnchorPoint(CCPoint(0, 1));
        label->setPosition(CCPoint(margin, std::max(gap, view.height - m_fTotalHeight - gap)));
        container->addChild(label);
    }
    m_fTotalHeight += step;
    m_pScrollView->setContentSize(CCSize(view.width, std::max(m_fTotalHeight, view.height)));
    if (m_fTotalHeight > view.height)
        m_pScrollView->setContentOffset(CCPoint(0, view.height - m_fTotalHeight));
}

void CRegisterAgreementScene::OnReturnClicked(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqSideScene::LeaveRegistrationStep(this);
}

void CRegisterAgreementScene::OnBackClicked(CCObject*, int) {
    vqSideScene::LeaveRegistrationStep(this);
}
