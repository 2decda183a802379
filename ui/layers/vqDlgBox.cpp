/*
 * Builds a dialog inside a dimming mask on the running scene and turns taps into events for its
 * owner. Build measures labels and buttons first, has the background set up, which sizes the layer
 * and hangs it into the mask, and then places the parts. An owner with its own layout sets a
 * background first and adds nodes afterwards, because their positions use the background's scale
 * and size. Taps end in Fire, and a true answer leads to Close, which removes the mask and the
 * dialog with it.
 */
#include "ui/layers/vqDlgBox.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CCLayerRound.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

const char* const kBackground = "images/btn/round.png";
constexpr int kMaskZOrder = 100;
// cocos2d serves smaller priority values first, so the dialog gets its touches before layers at
// the usual 0. The message box in vqMsg.cpp uses -190 and a higher z-order and so goes before this
// one.
constexpr int kDialogPriority = -100;
constexpr GLubyte kStandardMaskOpacity = 168;
constexpr float kFrameHeightFactor = 1.8f;
constexpr int kBoldWeight = 700;
const ccColor3B kTextColor{33, 33, 33};
const ccColor3B kButtonColor{0, 160, 233};

CCLabelTTF* MakeLabel(const char* text, float fontSize, const CCSize& dimensions, CCTextAlignment alignment,
                      bool bold) {
    return CCLabelTTF::create(text, "宋体", fontSize, dimensions, alignment, kCCVerticalTextAlignmentCenter,
                              bold, false, kBoldWeight);
}

// A centred label wrapped to maxWidth when it is wider.
CCLabelTTF* FittedLabel(const char* text, float fontSize, float maxWidth, bool bold) {
    // The size (0, 0) gives the text its natural width, which is what gets compared. Only a wider
    // text is made again with a fixed width and a free height; the first label is left to the
    // autorelease pool.
    CCLabelTTF* label = MakeLabel(text, fontSize, CCSize(0, 0), kCCTextAlignmentCenter, bold);
    if (label && label->getContentSize().width > maxWidth)
        label = MakeLabel(text, fontSize, CCSize(maxWidth, 0), kCCTextAlignmentCenter, bold);
    return label;
}

// A node's content size leaves out its own scale, so centring a scaled node by it would put the
// node off centre.
CCSize ScaledSize(CCNode* node) {
    return CCSize(node->getContentSize().width * node->getScaleX(),
                  node->getContentSize().height * node->getScaleY());
}

// Makes the position mean the lower left corner for labels, sprites and layers alike. Scaling then
// also starts from that corner.
void PlaceAt(CCNode* node, const CCPoint& position) {
    node->setAnchorPoint(CCPoint(0, 0));
    node->ignoreAnchorPointForPosition(false);
    node->setPosition(position);
}

}  // namespace

// The dialog is autoreleased and belongs to the scene through its mask once Build succeeds; the
// caller gets a pointer it does not own. After a failed Build nothing holds the dialog and it goes
// with the pool.
vqDlgBox* vqDlgBox::show(const char* title, const char* text, int flags, CCObject* target,
                         SEL_EventHandler handler) {
    vqDlgBox* dialog = vqDlgBox::create();
    return dialog && dialog->Build(title, text, flags, target, handler) ? dialog : nullptr;
}

CCNode* vqDlgBox::MakeButton(const char* captionKey, int id, float fontSize) {
    CCLabelTTF* caption =
        MakeLabel(GetRscString(captionKey), fontSize, CCSize(0, 0), kCCTextAlignmentCenter, false);
    CCLayerRound* frame = CCLayerRound::create();
    if (!caption || !frame)
        return nullptr;
    caption->setColor(ccColor3B{255, 255, 255});
    // The height also serves as the horizontal padding: a caption 70 wide at font size 35 gives a
    // frame 63 high and 133 wide, with 31.5 on either side.
    const float height = kFrameHeightFactor * fontSize;
    frame->setContentSize(CCSize(caption->getContentSize().width + height, height));
    frame->m_bFilled = true;
    frame->setColor(kButtonColor);
    frame->setOpacity(255);
    caption->setPosition(CCPoint(frame->getContentSize().width / 2, height / 2));
    frame->addChild(caption);
    // The id travels in the user data pointer itself, not as an address; OnStandardButtonTap casts
    // it back.
    frame->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    return frame;
}

bool vqDlgBox::Build(const char* title, const char* text, int flags, CCObject* target,
                     SEL_EventHandler handler) {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return false;
    const float maxWidth = 0.8f * scene->getContentSize().width;
    const float fs = static_cast<float>(StdFontSize(35));
    const float pad = 40 * GetScreenStateServices().GetFontScale();
    CCLabelTTF* titleLabel = FittedLabel(GetRscString(title), fs, maxWidth, flags & kBoldTitle);
    CCLabelTTF* textLabel = FittedLabel(GetRscString(text), fs, maxWidth, false);
    if (!titleLabel || !textLabel)
        return false;
    titleLabel->setColor(kTextColor);
    textLabel->setColor(kTextColor);

    // The table fixes the row order, which is not the order of the flag bits: flags 0xF gives OK,
    // back, continue, cancel.
    const struct {
        int flag;
        const char* key;
        int id;
    } order[] = {{0x1, "@btntxt_ok", 1000},
                 {0x4, "@btntxt_back", 1002},
                 {0x8, "@btntxt_continue", 1003},
                 {0x2, "@btntxt_cancel", 1001}};
    float rowWidth = 0;
    float rowHeight = 0;
    for (const auto& b : order) {
        if (!(flags & b.flag))
            continue;
        if (CCNode* button = MakeButton(b.key, b.id, fs)) {
            // The list does not retain the buttons. They live on the autorelease pool until
            // addChild below takes them, which has to happen within this call.
            m_buttons.push_back(button);
            // The gap is counted before each button but the first: two buttons of 133 with a pad
            // of 40 make a row of 306.
            rowWidth += button->getContentSize().width + (m_buttons.size() > 1 ? pad : 0);
            rowHeight = std::max(rowHeight, button->getContentSize().height);
        }
    }
    // With the widest label at 200 and a pad of 40 the width starts at 280. A row of 306 is wider,
    // so it grows to 336, and the next step raises it to 386 so that the row keeps its side
    // margins.
    float width = 2 * pad + std::max(titleLabel->getContentSize().width, textLabel->getContentSize().width);
    if (!m_buttons.empty() && rowWidth > width)
        width *= 1.2f;
    width = std::max(width, rowWidth + 2 * pad);
    float height = titleLabel->getContentSize().height + textLabel->getContentSize().height + 3 * pad;
    if (!m_buttons.empty())
        height += rowHeight + pad;
    SetBackgroundNinePatch(CCSize(width, height), kBackground, kStandardMaskOpacity);
    // SetBackgroundNinePatch returns nothing, so the mask is the sign that the dialog was
    // attached.
    if (!m_pMask)
        return false;

    // Parts are placed from the top down by their lower edges. With a title of 40, a text of 100,
    // buttons of 63 and a pad of 40, the height is 363 and the edges are 283, 143 and 40, which
    // leaves one pad at the bottom. A part added here must also be added to the height above.
    float y = height - pad - titleLabel->getContentSize().height;
    titleLabel->setAnchorPoint(CCPoint(0.5f, 0));
    titleLabel->setPosition(CCPoint(width / 2, y));
    addChild(titleLabel);
    y -= textLabel->getContentSize().height + pad;
    textLabel->setAnchorPoint(CCPoint(0.5f, 0));
    textLabel->setPosition(CCPoint(width / 2, y));
    addChild(textLabel);
    if (!m_buttons.empty()) {
        y -= rowHeight + pad;
        float x = (width - rowWidth) / 2;
        for (CCNode* button : m_buttons) {
            PlaceAt(button, CCPoint(x, y));
            addChild(button);
            AddTouchNode(button, this, touchnode_selector(vqDlgBox::OnStandardButtonTap), true);
            x += button->getContentSize().width + pad;
        }
    }
    if (target)
        SetHandler(target, handler, nullptr);
    return true;
}

bool vqDlgBox::SetBackgroundImage(const char* path, int maskOpacity, float scale) {
    CCSprite* background = path ? CCSprite::create(path) : nullptr;
    return background && SetBackgroundNode(background, maskOpacity, scale);
}

void vqDlgBox::SetBackgroundNinePatch(CCSize size, const char* path, int maskOpacity) {
    extension::CCScale9Sprite* background = extension::CCScale9Sprite::create(path);
    if (!background)
        return;
    // The picture is stretched to the size and then used at scale 1, so background coordinates
    // equal layer units.
    background->setPreferredSize(size);
    SetBackgroundNode(background, maskOpacity, 1.0f);
}

bool vqDlgBox::SetBackgroundNode(CCNode* background, int maskOpacity, float scale) {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!background || !scene)
        return false;
    m_fBackgroundScale = scale;
    background->setScale(scale);
    // The layer takes the scaled size, since centring, the outside-tap test and the Add methods
    // all measure against it.
    setContentSize(ScaledSize(background));
    PlaceAt(background, CCPoint(0, 0));
    addChild(background, -1);

    const CCSize& area = scene->getContentSize();
    // Clamping comes before the cast, as a GLubyte would turn 300 into 44.
    m_pMask = CCLayerColor::create(ccc4(0, 0, 0, static_cast<GLubyte>(std::clamp(maskOpacity, 0, 255))),
                                   area.width, area.height);
    if (!m_pMask)
        return false;
    // The mask is registered as a touch node of the dialog, so one layer handles both the taps
    // outside and the buttons.
    AddTouchNode(m_pMask, this, touchnode_selector(vqDlgBox::OnMaskTap), false);
    scene->addChild(m_pMask, kMaskZOrder);
    SetTouchSwallowAndPriority(true, kDialogPriority);
    const CCSize& size = getContentSize();
    // The position is now the lower left corner whatever the anchor point, which the centring
    // below counts on.
    ignoreAnchorPointForPosition(true);
    setPosition(CCPoint((area.width - size.width) / 2, (area.height - size.height) / 2));
    // This step ties the dialog's life to the mask. m_pMask itself is not retained; the scene
    // holds the mask.
    m_pMask->addChild(this);
    return true;
}

void vqDlgBox::Close() {
    // The mask goes with the dialog in it; forgetting it makes a second Close harmless.
    CCLayerColor* mask = m_pMask;
    // IsShown and keepsEveryTouch turn false here, before the mask is taken out. Removing it may
    // drop the last reference to the dialog, so no member is used after that.
    m_pMask = nullptr;
    if (mask && mask->getParent())
        mask->removeFromParent();
}

// Coordinates are pixels of the unscaled picture: at a background scale of 0.5, (200, 100) lands
// at (100, 50). The node's own scale is not changed. An id of 0 adds plain decoration that takes
// no tap; any other id overwrites the node's user data.
CCNode* vqDlgBox::AddButtonNode(float x, float y, CCNode* node, int id) {
    if (!node)
        return nullptr;
    PlaceAt(node, CCPoint(x * m_fBackgroundScale, y * m_fBackgroundScale));
    addChild(node);
    if (id != 0) {
        node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(id)));
        AddTouchNode(node, this, touchnode_selector(vqDlgBox::OnPlacedButtonTap), m_bScaleOnPress);
    }
    return node;
}

CCNode* vqDlgBox::AddCenteredNode(float y, CCNode* node) {
    if (!node)
        return nullptr;
    // The content width already includes the background scale, so only y is multiplied. A node 200
    // wide at scale 0.5 in a dialog 600 wide starts at 250.
    PlaceAt(node, CCPoint((getContentSize().width - ScaledSize(node).width) / 2, y * m_fBackgroundScale));
    addChild(node);
    return node;
}

CCLabelTTF* vqDlgBox::AddCenteredLabel(const char* text, float y, float fontSize, ccColor3B color) {
    CCLabelTTF* label = MakeLabel(GetRscString(text), fontSize, CCSize(0, 0), kCCTextAlignmentCenter, false);
    if (!label)
        return nullptr;
    label->setColor(color);
    AddCenteredNode(y, label);
    return label;
}

CCLabelTTF* vqDlgBox::AddWrappedLabel(const char* text, float fontSize, ccColor3B color, float x, float y) {
    const char* shown = GetRscString(text);
    CCLabelTTF* label = MakeLabel(shown, fontSize, CCSize(0, 0), kCCTextAlignmentLeft, false);
    if (!label)
        return nullptr;
    // The left margin is repeated on the right: in a dialog 600 wide with x 50 and scale 0.5, the
    // text may be 550 wide.
    const float maxWidth = getContentSize().width - 2 * x * m_fBackgroundScale;
    if (label->getContentSize().width > maxWidth)
        label = MakeLabel(shown, fontSize, CCSize(maxWidth, 0), kCCTextAlignmentLeft, false);
    if (!label)
        return nullptr;
    label->setColor(color);
    PlaceAt(label, CCPoint(x * m_fBackgroundScale, y * m_fBackgroundScale));
    addChild(label);
    return label;
}

void vqDlgBox::AddColourBar(float y, float width, float height, ccColor3B color) {
    CCLayerColor* bar = CCLayerColor::create(ccc4(color.r, color.g, color.b, 255), width, height);
    if (!bar)
        return;
    bar->setPosition(
        CCPoint((getContentSize().width - width) / 2 * m_fBackgroundScale, y * m_fBackgroundScale));
    addChild(bar);
}

// The handler decides: only a true answer closes the dialog. It may also call Close itself, since
// the second call finds no mask.
void vqDlgBox::Answer(int id, void* p2) {
    // Closing may release the dialog; keep it until the answer is handled.
    retain();
    if (Fire(id, this, p2))
        Close();
    release();
}

void vqDlgBox::OnMaskTap(CCNode*, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    // The mask lies under the dialog as well, so a tap on the dialog's own area arrives here too
    // and has to be sorted out in the dialog's coordinates.
    const CCPoint p = convertToNodeSpace(GetLastTouchLocation());
    const CCSize& size = getContentSize();
    if (p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height)
        return;
    retain();
    // Fire stands first so that the owner hears of the tap even when closeOnOutsideTap would close
    // the dialog anyway. The retain serves the same purpose as in Answer.
    if (Fire(kOutsideTapEvent, this, nullptr) || closeOnOutsideTap)
        Close();
    release();
}

void vqDlgBox::OnPlacedButtonTap(CCNode* node, int phase) {
    // Placed buttons share one event id and are told apart by p2, which holds the id cast to a
    // pointer. A standard button's id is the event id itself.
    if (phase == kTouchNodeTapped)
        Answer(kPlacedButtonEvent, node->getUserData());
}

void vqDlgBox::OnStandardButtonTap(CCNode* node, int phase) {
    if (phase == kTouchNodeTapped)
        Answer(static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())), nullptr);
}
