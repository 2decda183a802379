#include "features/training/editors/CTrainingTeacherBaseInfo.h"

#include "base/vqJson.h"
#include "engine/core/CCClippingNode.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "features/training/records/CTrainingTeacherInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqDisplayNodes.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCVoiceImage.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"
#include "ui/widgets/popups/CBottomPopEdit.h"

#include <algorithm>
#include <memory>

using namespace cocos2d;

namespace {

constexpr ccColor3B kPlaceholder = {211, 211, 211};
constexpr const char* kRing = "images/btn/circleon.png";
constexpr int kPictureType = CLCVoiceImage::kTypeCode;

std::string TextOf(CLCEdit* edit) {
    const char* text = edit ? edit->GetText() : nullptr;
    return text ? text : "";
}

void FitTo(CCNode* node, float side) {
    const CCSize size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        node->setScaleX(side / size.width);
        node->setScaleY(side / size.height);
    }
}

}  // namespace

CTrainingTeacherBaseInfo* CTrainingTeacherBaseInfo::create(CTrainingTeacherInfo* source) {
    if (!source)
        return nullptr;
    auto* control = new CTrainingTeacherBaseInfo();
    control->autorelease();
    control->m_source.reset(source);
    control->m_working.reset(CTrainingTeacherInfo::create());
    control->m_working->Copy(*source);
    return control;
}

CTrainingTeacherBaseInfo::~CTrainingTeacherBaseInfo() {
    CC_SAFE_RELEASE(m_name);
    CC_SAFE_RELEASE(m_keys);
}

bool CTrainingTeacherBaseInfo::BuildContent() {
    const float scale = GetScreenStateServices().GetDesignScale();
    const float side = kPortraitSide * scale;
    const float editWidth = std::max(0.0f, contentWidth - side - gap);
    if (!m_name) {
        m_name = CreateInputEdit("@tr_et_name", m_working->name.c_str(), editWidth, kMaxName);
        m_name->retain();
        m_keys = CreateInputEdit("@tr_et_key", m_working->keyWords.c_str(), editWidth, kMaxKeyWords);
        m_keys->retain();
    }
    CCNode* portrait = MakePortrait(side);
    if (!portrait)
        return false;
    m_name->removeFromParentAndCleanup(false);
    m_keys->removeFromParentAndCleanup(false);
    m_name->Build();
    m_keys->Build();
    CCLayer* container = CCLayer::create();
    addChild(container);
    contentNode = container;
    const float nameHeight = m_name->getContentSize().height;
    const float keysHeight = m_keys->getContentSize().height;
    const float height = std::max(side, nameHeight + keysHeight + gap / 2);
    container->setContentSize(CCSize(contentWidth, height));
    const float textTop = (height + nameHeight + keysHeight + gap / 2) / 2;
    m_name->setPosition(CCPoint(0, textTop - nameHeight));
    m_keys->setPosition(CCPoint(0, textTop - nameHeight - gap / 2 - keysHeight));
    container->addChild(m_name);
    container->addChild(m_keys);
    portrait->setPosition(CCPoint(contentWidth - side, (height - side) / 2));
    container->addChild(portrait);
    AddTouchNode(portrait, this, touchnode_selector(CTrainingTeacherBaseInfo::OnPortraitTouch), false);
    return true;
}

CCNode* CTrainingTeacherBaseInfo::MakePortrait(float side) {
    CCNode* picture = nullptr;
    if (!m_working->portrait.empty()) {
        CDownloadImageNode* download = CDownloadImageNode::create();
        if (!download || !download->InitWithColour(CCSize(side, side), m_working->portrait.c_str(),
                                                   m_working->portraitWidth, m_working->portraitHeight, kPlaceholder))
            return nullptr;
        download->StartTask();
        picture = download;
    } else if (CCSprite* none = CCSprite::create(kNoPortrait)) {
        FitTo(none, side);
        none->setAnchorPoint(CCPointZero);
        picture = none;
    }
    CCNode* face = CCNode::create();
    face->setContentSize(CCSize(side, side));
    if (CCNode* round = picture ? CreateCircleClipNode(picture) : nullptr)
        face->addChild(round);
    if (CCSprite* ring = CCSprite::create(kRing)) {
        FitTo(ring, side);
        ring->setPosition(CCPoint(side / 2, side / 2));
        face->addChild(ring);
    }
    return face;
}

void CTrainingTeacherBaseInfo::OnPortraitTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        StartPortraitEdit();
}

void CTrainingTeacherBaseInfo::StartPortraitEdit() {
    std::unique_ptr<vqJson> current;
    if (!m_working->portrait.empty())
        current.reset(CLCVoiceImage::MakeJson(m_working->portrait.c_str(), m_working->portraitWidth,
                                              m_working->portraitHeight));
    if (m_edit.Open(current.get(), kPictureType, 1.0f))
        schedule(schedule_selector(CTrainingTeacherBaseInfo::PollPortraitEdit));
}

void CTrainingTeacherBaseInfo::PollPortraitEdit(float) {
    std::unique_ptr<vqJson> result;
    if (!m_edit.Finished(&result))
        return;
    unschedule(schedule_selector(CTrainingTeacherBaseInfo::PollPortraitEdit));
    if (result && result->getString("image", "")[0] != '\0')
        TakePortrait(result->getString("image", ""), result->getInt("w", 0), result->getInt("h", 0));
}

void CTrainingTeacherBaseInfo::KeepTypedTexts() {
    m_working->name = TextOf(m_name);
    m_working->keyWords = TextOf(m_keys);
}

void CTrainingTeacherBaseInfo::TakePortrait(const std::string& path, int width, int height) {
    KeepTypedTexts();
    m_working->portrait = path;
    m_working->portraitWidth = width;
    m_working->portraitHeight = height;
    Build();
    if (CListView* list = GetOwnerListView())
        list->ReloadKeepPosition();
}

bool CTrainingTeacherBaseInfo::Save() {
    if (TextOf(m_name).empty() || m_working->portrait.empty())
        return false;
    KeepTypedTexts();
    return true;
}

void CTrainingTeacherBaseInfo::Commit() {
    m_source->Copy(*m_working.get());
}
