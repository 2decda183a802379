/*
 * Shows a wheel with a label per sector and moves it by one step on each visit. StartSpin begins
 * the speeding up, Step passes on to steady running, SpinTo plans the slowdown, and Step ends that
 * through Finish, which tells the lottery service. While the speed changes, the angle is worked
 * out from the time since the phase began, so frame lengths do not shift the stopping place. The
 * labels are children of the wheel picture and turn with it.
 */
#include "ui/widgets/controls/vqRotatePie.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCSprite.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/vqLotteryServices.h"

#include <cmath>
#include <cstring>

using namespace cocos2d;

namespace {

constexpr ccColor3B kWhite = {255, 255, 255};
constexpr ccColor3B kGreen = {0, 255, 0};

}  // namespace

vqRotatePie* vqRotatePie::create(int count, CCNode* sizeNode) {
    auto* pie = new vqRotatePie();
    if (!pie->init(count, sizeNode)) {
        pie->release();
        return nullptr;
    }
    pie->autorelease();
    // The proportions of the default label are used for the labels of all sectors, so they are
    // measured before the first one is built.
    if (CCSprite* label = CCSprite::create(kDefaultLabel); label && label->getContentSize().height > 0)
        pie->m_dLabelAspect = label->getContentSize().width / label->getContentSize().height;
    for (int i = 0; i < count; ++i)
        pie->SetSectorPicture(i, kDefaultLabel);
    return pie;
}

vqRotatePie::~vqRotatePie() {
    // A wheel destroyed before it came to rest still holds the owner of its planned stop.
    if (m_pOwner)
        m_pOwner->release();
}

bool vqRotatePie::init(int count, CCNode* sizeNode) {
    if (count < 1 || count > kMaxSectors || !CLCLayout::InitWithSize(CCSizeZero, CCPointZero, kGreen))
        return false;
    m_nCount = count;
    // Whole degrees: counts that do not divide 360 leave a gap after the last sector.
    m_nSectorAngle = 360 / count;
    m_labels.assign(count, nullptr);
    m_pictures.assign(count, std::string());
    // Set after the vectors have their size: setContentSize leads to BuildWheel, which would index
    // them too early without this flag.
    m_bInitialised = true;
    setOpacity(0);
    if (sizeNode)
        setContentSize(sizeNode->getContentSize());
    return true;
}

void vqRotatePie::setContentSize(const CCSize& size) {
    CLCLayout::setContentSize(size);
    BuildWheel();
}

// Runs again on each change of size. The wheel node is kept and resized, while the labels are
// rebuilt because their size comes from the wheel's height.
bool vqRotatePie::BuildWheel() {
    if (!m_bInitialised || m_strWheel.empty())
        return false;
    const CCSize size = getContentSize();
    if (!m_pWheel) {
        CLCImage* wheel = CLCImage::create();
        if (!wheel || !wheel->InitWithRect(size, CCPointZero, kWhite))
            return false;
        wheel->SetImageFile(m_strWheel.c_str());
        wheel->ignoreAnchorPointForPosition(false);
        // The picture turns about its anchor, so this has to be its centre.
        wheel->setAnchorPoint(CCPoint(0.5f, 0.5f));
        m_pWheel = wheel;
        addChild(wheel);
    }
    m_pWheel->setOpacity(255);
    m_pWheel->setContentSize(size);
    m_pWheel->setPosition(CCPoint(size.width / 2, size.height / 2));
    for (int i = 0; i < m_nCount; ++i) {
        if (m_labels[i])
            m_labels[i]->removeFromParent();
        // BuildSectorLabel skips a sector that still has a label, so the pointer must be cleared
        // first.
        m_labels[i] = nullptr;
        BuildSectorLabel(i);
    }
    return true;
}

void vqRotatePie::BuildSectorLabel(int index) {
    if (!m_bInitialised || m_labels[index] || !m_pWheel || m_pictures[index].empty())
        return;
    const CCSize wheel = m_pWheel->getContentSize();
    const float half = wheel.height / 2;
    CLCImage* label = CLCImage::create();
    // A label reaches from the hub to the rim: on a wheel 600 high with an aspect of 0.5 it is 300
    // high and 150 wide.
    if (!label || !label->InitWithRect(CCSize(static_cast<float>(half * m_dLabelAspect), half), CCPointZero, kWhite))
        return;
    // Sector 0 points up and the others follow clockwise; with 8 sectors, sector 3 stands at 135
    // degrees.
    label->setRotation(static_cast<float>(index * m_nSectorAngle));
    label->SetImageFile(m_pictures[index].c_str());
    label->ignoreAnchorPointForPosition(false);
    label->setAnchorPoint(CCPoint(0.5f, 0));
    label->setPosition(CCPoint(wheel.width / 2, half));
    m_labels[index] = label;
    m_pWheel->addChild(label);
}

void vqRotatePie::SetWheelPicture(const char* path) {
    m_strWheel = path ? path : "";
    // The labels belong to the old wheel node, so their pointers are cleared before it goes. The
    // paths in m_pictures stay, and BuildWheel makes the labels again from them.
    for (CLCImage*& label : m_labels) {
        if (label)
            label->removeFromParent();
        label = nullptr;
    }
    if (m_pWheel)
        m_pWheel->removeFromParent();
    m_pWheel = nullptr;
    BuildWheel();
}

void vqRotatePie::SetSectorPicture(int index, const char* path) {
    // A refused call keeps the old picture. An empty path is accepted and takes the label away.
    if (!path || index < 0 || index >= m_nCount || std::strlen(path) >= kMaxPathBytes)
        return;
    m_pictures[index] = path;
    if (m_labels[index])
        m_labels[index]->removeFromParent();
    m_labels[index] = nullptr;
    BuildSectorLabel(index);
}

CLCImage* vqRotatePie::GetSectorLabel(int index) const {
    return index >= 0 && index < m_nCount ? m_labels[index] : nullptr;
}

const std::string& vqRotatePie::GetSectorPicture(int index) const {
    // The method returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string kNone;
    return index >= 0 && index < m_nCount ? m_pictures[index] : kNone;
}

void vqRotatePie::StartSpin() {
    m_nState = kSpinningUp;
    m_dElapsed = 0;
    m_dStartAngle = m_dAngle;
    // With 720 degrees a second and 4 seconds this is 180, so top speed is reached after 4
    // seconds.
    m_dAcceleration = maxSpeed / stopTime;
}

void vqRotatePie::SpinTo(int sector, CCObject* owner, int value) {
    const double speed = m_fSpeed;
    const double time = stopTime;
    m_nState = kStopping;
    m_dElapsed = 0;
    // Brings the angle into 0 to 360; floor handles negative angles too, turning -30 into 330.
    m_dAngle -= std::floor(m_dAngle / 360) * 360;
    m_dStartAngle = m_dAngle;
    m_dStartSpeed = speed;
    if (sector >= 0 && sector < m_nCount) {
        // Whole turns of an even slowdown, then on to where the sector stands at the top.
        const double turns = std::floor(speed * time / 2 / 360);
        // At speed 720, time 4 and angle 90, sector 2 of 6 gives 4 whole turns, then 360 - 120 =
        // 240, then 360 - 90 = 270: 1950 degrees in all.
        const double distance = turns * 360 + (360 - sector * m_nSectorAngle) + (360 - m_dAngle);
        // Solves distance = speed * time - a * time² / 2 for a. The 1950 degrees give (2880 -
        // 1950) * 2 / 16 = 116.25, and the wheel ends at 90 + 1950 = 2040, which is 240 within a
        // turn and brings sector 2 to the top.
        m_dAcceleration = (speed * time - distance) * 2 / (time * time);
        m_nTarget = sector;
    } else {
        // No prize to show: an even stop wherever the wheel comes to rest.
        m_dAcceleration = speed / time;
        m_nTarget = -1;
    }
    // Retained before the old owner is released, so passing the same owner again cannot destroy it
    // in between.
    if (owner)
        owner->retain();
    if (m_pOwner)
        m_pOwner->release();
    m_pOwner = owner;
    m_bNotify = owner != nullptr;
    m_nValue = value;
}

void vqRotatePie::Step(float dt) {
    switch (m_nState) {
        case kSpinningUp:
            m_dElapsed += dt;
            m_fSpeed = static_cast<float>(m_dAcceleration * m_dElapsed);
            m_dAngle = m_dStartAngle + m_dAcceleration * m_dElapsed * m_dElapsed / 2;
            if (m_fSpeed >= maxSpeed) {
                m_nState = kRunning;
                m_fSpeed = static_cast<float>(maxSpeed);
            }
            break;
        case kRunning:
            m_dAngle += m_fSpeed * dt;
            while (m_dAngle >= 360)
                m_dAngle -= 360;
            break;
        case kStopping: {
            m_dElapsed += dt;
            const bool done = m_dElapsed >= stopTime;
            // Cut to the planned time, so a long last frame does not carry the wheel past its
            // target.
            if (done)
                m_dElapsed = stopTime;
            m_dAngle = m_dStartAngle + m_dStartSpeed * m_dElapsed - m_dAcceleration * m_dElapsed * m_dElapsed / 2;
            m_fSpeed = static_cast<float>(m_dStartSpeed - m_dAcceleration * m_dElapsed);
            if (done) {
                // The plan fixes the distance, not the final speed, so some speed may be left at
                // this point.
                m_fSpeed = 0;
                // Set before Finish, so that a new spin started by the listener is not
                // overwritten.
                m_nState = kStopped;
                Finish();
            }
            break;
        }
        default:
            break;
    }
}

void vqRotatePie::Finish() {
    CCObject* owner = m_pOwner;
    const bool notify = m_bNotify && owner && getParent() && !owner->isSingleReference();
    const int value = m_nValue;
    // The fields are cleared before the call because the listener may plan another stop from
    // inside it. The reference moves to the local owner and is released below.
    m_pOwner = nullptr;
    m_bNotify = false;
    m_nValue = 0;
    // The listener may remove the wheel from its parent; this reference keeps it alive until the
    // method ends.
    retain();
    if (notify)
        GetLotteryServices().OnWheelStopped(owner, value);
    if (owner)
        owner->release();
    release();
}

void vqRotatePie::visit() {
    // The wheel moves only when it is visited, and the step comes before the rotation is set so
    // that the frame shows the new angle.
    Step(CCDirector::sharedDirector()->getDeltaTime());
    if (m_pWheel)
        m_pWheel->setRotation(static_cast<float>(std::fmod(m_dAngle, 360.0)));
    CLCLayout::visit();
}
