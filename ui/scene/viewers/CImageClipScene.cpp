/*
 * Shows a picture under a crop frame and hands the chosen part to the listener of its event. The
 * picture, made by SetImageFile, SetImage or SetSprite, lies in the zoomable view, while the frame
 * is the scene's own child, so panning and zooming move the picture beneath a still frame.
 * SetSprite also connects the view to the scene, and touches there come back as frame sizes and
 * turns. Confirm turns the frame's place on screen into picture units, then either renders that
 * part or returns the source image untouched.
 */
#include "ui/scene/viewers/CImageClipScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/drawing/views/CImageEx.h"
#include "ui/layers/CCLayerRectangle.h"
#include "ui/scene/viewers/CClipImageView.h"
#include "ui/scene/viewers/vqWindowSpread.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr char kLayout[] = "ui/ImageClipScene/develop_photo.json";
constexpr int kWheelZoomKind = 3;
constexpr int kFrameZ = 11;
constexpr int kFrameLine = 2;
constexpr float kShownShare = 0.9f;
constexpr float kMinZoom = 0.2f;
constexpr float kMaxZoom = 5.0f;
enum ClipButton { kReturn = 1, kConfirm, kRotate, kReset };

CCLayerRectangle* MakeOutline(const ccColor3B& color) {
    CCLayerRectangle* outline = CCLayerRectangle::create();
    outline->setColor(color);
    outline->setOpacity(100);
    outline->m_nLineWidth = kFrameLine;
    return outline;
}

}  // namespace

CCScene* CImageClipScene::scene() {
    CImageClipScene* screen = create();
    if (!screen)
        return nullptr;
    CCScene* holder = CCScene::create();
    holder->addChild(screen);
    // The holder's user data leads callers back to the screen inside it.
    holder->setUserData(screen);
    return holder;
}

CImageClipScene::~CImageClipScene() {
    // The source is held by a reference of its own; it is null here if Confirm has handed it on.
    // The view is still alive at this point, since children are let go by the base class
    // afterwards.
    if (m_pSource)
        m_pSource->release();
    if (m_pView)
        GetPlatformInterface().UnregisterWheelScrollView(m_pView);
}

bool CImageClipScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout) || !FindControl("drag"))
        return false;
    // The spreading must come before the view is made, because the view copies the placeholder's
    // size and position and then takes its place under the same parent.
    SpreadOverWindow();
    if (CCNode* place = FindControl("Image_picture"); place && place->getParent()) {
        m_pView = CClipImageView::create();
        m_pView->setViewSize(place->getContentSize());
        m_pView->setContentSize(place->getContentSize());
        m_pView->setPosition(place->getPosition());
        m_pView->setTouchEnabled(true);
        m_pView->SetAspectRatio(m_fRatio);
        place->getParent()->addChild(m_pView, 0);
        GetPlatformInterface().RegisterWheelScrollView(m_pView, kWheelZoomKind);
        place->removeFromParent();
    }
    const std::pair<const char*, ClipButton> buttons[] = {
        {"return", kReturn}, {"Button_determine", kConfirm}, {"Button_rotating", kRotate}, {"Button_reset", kReset}};
    for (const auto& [name, action] : buttons) {
        // The action travels in the handler's user data as a plain number, and OnButton casts it
        // back.
        if (CLCBase* button = CLCBase::AsControl(FindControl(name)))
            button->event.SetHandler(this, event_selector(CImageClipScene::OnButton),
                                     reinterpret_cast<void*>(static_cast<intptr_t>(action)));
    }
    if (auto* title = dynamic_cast<CLCText*>(FindControl("top_tame")))
        title->SetText(GetRscString("@imageclip_title", ""));
    return true;
}

// The layout is drawn for one window shape: in another the bars keep to the window's edges, their
// middle parts to the middle, and the picture fills the space between them.
void CImageClipScene::SpreadOverWindow() {
    // The growth is taken first, as rootControl gets the window's size only at the end. If the
    // window is 100 wider, the middle parts move by 50, the confirm button by 100, and the
    // picture's place gains the whole 100.
    const CCPoint grow = WindowGrowth(rootControl);
    WidenToWindow(FindControl("top_menu"));
    WidenToWindow(FindControl("bottom_menu"));
    ShiftNode(FindControl("top_menu"), 0, grow.y);
    for (const char* middle : {"top_tame", "slider", "drag", "Button_reset"})
        ShiftNode(FindControl(middle), grow.x / 2, 0);
    ShiftNode(FindControl("Button_determine"), grow.x, 0);
    if (CCNode* place = FindControl("Image_picture"))
        place->setContentSize(place->getContentSize() + CCSize(grow.x, grow.y));
    rootControl->setContentSize(CCDirector::sharedDirector()->getWinSize());
}

void CImageClipScene::SetAspectRatio(float ratio) {
    // Kept here as well, so a ratio given before init still reaches the view. A frame already
    // shown keeps its shape until it is next resized or a picture is set.
    m_fRatio = ratio;
    if (m_pView)
        m_pView->SetAspectRatio(ratio);
}

bool CImageClipScene::SetImageFile(const char* path, bool fixedFrame, CCSize clipSize) {
    CImageEx* image = CImageEx::create();
    int width = 0, height = 0;
    // The pixels are read already turned upright, so the rest of the scene needs no knowledge of
    // the file's orientation. A failed read leaves null, which the free below accepts and the
    // return reports as false.
    unsigned char* pixels = image->InitWithFile(path) ? image->ReadOrientedPixels(image->GetOrientation(), &width, &height) : nullptr;
    CImageEx* upright = pixels ? CImageEx::createWithRGBA(pixels, width, height) : nullptr;
    std::free(pixels);
    return upright && SetImage(upright, fixedFrame, clipSize);
}

bool CImageClipScene::SetImage(CCImage* image, bool fixedFrame, CCSize clipSize) {
    CCSprite* sprite = image ? CreateSpriteWithImage(image) : nullptr;
    if (!sprite)
        return false;
    // Retained before the old one is released, so that setting the same image again cannot destroy
    // it in between.
    image->retain();
    if (m_pSource)
        m_pSource->release();
    m_pSource = image;
    return SetSprite(sprite, fixedFrame, clipSize);
}

bool CImageClipScene::SetSprite(CCSprite* sprite, bool fixedFrame, CCSize clipSize) {
    const CCSize picture = sprite ? sprite->getContentSize() : CCSize();
    // Refuses before anything is changed, so a failed call leaves the former picture and frame in
    // place. It also keeps zero sizes out of the divisions below.
    if (!m_pView || picture.width <= 0 || picture.height <= 0)
        return false;
    const CCSize view = m_pView->getViewSize();
    // The smaller factor makes the whole picture fit in nine tenths of the view. A 1000 x 500
    // picture in a 400 x 300 view gives min(0.36, 0.54) = 0.36 and is shown at 360 x 180.
    const float scale = std::min(view.width * kShownShare / picture.width, view.height * kShownShare / picture.height);
    const CCSize shown(picture.width * scale, picture.height * scale);
    // A square four times the longer shown side leaves room to pan and turn the picture. For 360 x
    // 180 the side is 1440, and in a 400 x 300 view the offset (-520, -570) puts its middle in the
    // view's middle.
    const float side = 4 * std::max(shown.width, shown.height);
    if (m_pPicture)
        m_pPicture->removeFromParent();
    m_pPicture = sprite;
    m_pView->setContentSize(CCSize(side, side));
    m_pView->setMinScale(kMinZoom);
    m_pView->setMaxScale(kMaxZoom);
    m_initialOffset = CCPoint(-(side - view.width) / 2, -(side - view.height) / 2);
    m_pView->setContentOffset(m_initialOffset);
    sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    sprite->setScale(scale);
    sprite->setPosition(CCPoint(side / 2, side / 2));
    m_pView->addChild(sprite);
    // A clip width of 0 means that no size was asked for, and the frame then covers the shown
    // picture.
    CCSize frame = clipSize.width != 0 ? clipSize : shown;
    // One side of the frame is cut to meet the ratio. At 360 x 180 a ratio of 3 needs height 120,
    // which is less than 180, so the height shrinks; a ratio of 1 would need 360, so the width
    // becomes 180 instead.
    if (m_fRatio > 0) {
        if (shown.height > frame.width / m_fRatio)
            frame.height = frame.width / m_fRatio;
        else
            frame.width = m_fRatio * frame.height;
    }
    if (m_bFrameEnabled) {
        // The outlines are made once and used again for later pictures. The black one is a child
        // of the white one and moves with it.
        if (!m_pFrame) {
            m_pFrame = MakeOutline(ccWHITE);
            m_pInnerFrame = MakeOutline(ccBLACK);
            m_pFrame->addChild(m_pInnerFrame);
            addChild(m_pFrame, kFrameZ);
        }
        SetFrameSize(frame);
        const CCPoint at = m_pView->getPosition();
        m_pFrame->setPosition(CCPoint(at.x + (view.width - frame.width) / 2, at.y + (view.height - frame.height) / 2));
        // Reset goes back to these values, and IsEdited compares the frame's position with the one
        // kept here.
        m_initialFrameSize = frame;
        m_initialFramePosition = m_pFrame->getPosition();
    }
    CCNode* slider = FindControl("slider");
    // Comes last because the view keeps the frame's pointer, which is null when frames are
    // disabled; the view then only pans, zooms and turns.
    m_pView->Attach(this, m_pFrame, fixedFrame, FindControl("drag"), slider ? slider->getContentSize().width : 0);
    return true;
}

void CImageClipScene::SetFrameSize(CCSize size) {
    if (!m_pFrame)
        return;
    m_pFrame->setContentSize(size);
    // The inner outline sits one line width inside the outer: a 200 x 100 frame holds one of 196 x
    // 96 at (2, 2).
    m_pInnerFrame->setContentSize(CCSize(size.width - 2 * kFrameLine, size.height - 2 * kFrameLine));
    m_pInnerFrame->setPosition(CCPoint(kFrameLine, kFrameLine));
}

float CImageClipScene::GetRotation() const {
    // The sum of three parts in degrees: the button's turns, the finished slider drags and the
    // drag under way. After one press, 2 settled and 1 being dragged it is 273.
    return static_cast<float>(m_nQuarterTurns) + m_fSettledTurn + m_fSliderTurn;
}

void CImageClipScene::ApplyRotation() {
    if (m_pPicture)
        m_pPicture->setRotation(GetRotation());
}

void CImageClipScene::SetSliderTurn(float degrees) {
    m_fSliderTurn = degrees;
    ApplyRotation();
}

void CImageClipScene::SettleSliderTurn() {
    // The running turn moves into the settled one and is cleared in the same step, so the sum and
    // the picture's angle stay the same.
    m_fSettledTurn += m_fSliderTurn;
    m_fSliderTurn = 0;
    ApplyRotation();
}

void CImageClipScene::Rotate() {
    // Adding 270 steps back by a quarter while the value stays from 0 to 359: 0, 270, 180, 90, 0.
    // Slider turns are kept apart and survive the press.
    m_nQuarterTurns = (m_nQuarterTurns + 270) % 360;
    ApplyRotation();
}

void CImageClipScene::Reset() {
    m_nQuarterTurns = 0;
    m_fSettledTurn = 0;
    m_fSliderTurn = 0;
    ApplyRotation();
    if (m_pView) {
        m_pView->setZoomScale(1);
        // Set after the zoom, so that the starting offset is what remains whatever the zoom change
        // did to it.
        m_pView->setContentOffset(m_initialOffset);
    }
    if (m_pFrame) {
        SetFrameSize(m_initialFrameSize);
        m_pFrame->setPosition(m_initialFramePosition);
    }
}

bool CImageClipScene::OnButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return false;
    switch (static_cast<ClipButton>(reinterpret_cast<intptr_t>(userData))) {
        case kReturn: Cancel(); break;
        case kConfirm: Confirm(); break;
        case kRotate: Rotate(); break;
        case kReset: Reset(); break;
    }
    return true;
}

bool CImageClipScene::IsEdited(const CCSize& crop) const {
    // Needs both the picture and the frame, which Confirm has checked. The crop is in picture
    // units, so a frame that covers the whole picture matches its own size; half a unit allows for
    // rounding in the scaling. Without a source image there is nothing to hand back, so the answer
    // is then true.
    const CCSize own = m_pPicture->getContentSize();
    return !m_pSource || m_nQuarterTurns != 0 || m_fSettledTurn != 0 || m_pView->getZoomScale() != 1 ||
           std::fabs(crop.width - own.width) > 0.5f || std::fabs(crop.height - own.height) > 0.5f ||
           !m_pView->getContentOffset().equals(m_initialOffset) || !m_pFrame->getPosition().equals(m_initialFramePosition);
}

CCImage* CImageClipScene::RenderCrop(const CCSize& crop, const CCPoint& place) {
    // A crop past the engine's limits is scaled down evenly.
    double shrink = std::min({1.0, kMaxSide / static_cast<double>(crop.width), kMaxSide / static_cast<double>(crop.height)});
    const double pixels = crop.width * shrink * crop.height * shrink;
    // The area is measured after the side limits are applied. Each side takes the square root of
    // the excess: four times too many pixels halves both sides.
    if (pixels > static_cast<double>(kMaxPixels))
        shrink *= std::sqrt(static_cast<double>(kMaxPixels) / pixels);
    const float s = static_cast<float>(shrink);
    CCNode* layer = CCNode::create();
    layer->setContentSize(CCSize(crop.width * s, crop.height * s));
    const float rotation = m_pPicture->getRotation();
    // The extra reference keeps the picture alive between leaving the view and joining the layer,
    // which then holds it.
    m_pPicture->retain();
    m_pPicture->removeFromParent();
    m_pPicture->setScale(s);
    m_pPicture->setRotation(rotation);
    // The layer's origin stands for the frame's corner, so placing the picture's centre relative
    // to that corner leaves the wanted part within the layer's bounds.
    m_pPicture->setPosition(CCPoint(place.x * s, place.y * s));
    layer->addChild(m_pPicture);
    m_pPicture->release();
    int length = 0, width = 0, height = 0;
    unsigned char* rgba = RenderNodeToPixels(layer, &length, false, 0, 0, &width, &height);
    CImageEx* image = rgba && length > 0 ? CImageEx::createWithRGBA(rgba, width, height) : nullptr;
    std::free(rgba);
    return image;
}

void CImageClipScene::Confirm() {
    if (!m_pPicture) {
        GetDialogServices().ShowMsgBox(GetRscString("@imageclip_error_image", ""), nullptr, kMsgBoxOk | kMsgBoxFailIcon,
                                       nullptr, nullptr);
        return;
    }
    if (!m_pFrame) {
        // Without a frame there is no crop to make: listeners get a null image along with the
        // scene.
        event.Fire(kEventConfirmed, nullptr, this);
        Close();
        return;
    }
    // The frame and the picture have different parents, so both points go to world space before
    // they are compared.
    const CCPoint corner = m_pFrame->getParent()->convertToWorldSpace(m_pFrame->getPosition());
    const CCPoint centre = m_pPicture->getParent()->convertToWorldSpace(m_pPicture->getPosition());
    // One picture unit covers s units on screen, so dividing by s goes back to the picture's own
    // scale. With 0.36 and zoom 2, s is 0.72, and a 180 x 180 frame takes 250 x 250 of the
    // picture.
    const float s = m_pPicture->getScale() * m_pView->getZoomScale();
    const CCSize crop(m_pFrame->getContentSize().width / s, m_pFrame->getContentSize().height / s);
    const CCPoint place((centre.x - corner.x) / s, (centre.y - corner.y) / s);
    CCImage* result = nullptr;
    if (IsEdited(crop)) {
        result = RenderCrop(crop, place);
        if (!result) {
            // Nothing could be made: the user may try again.
            GetDialogServices().ShowMsgBox(GetRscString("@imageclip_error_image", ""), nullptr,
                                           kMsgBoxOk | kMsgBoxFailIcon, nullptr, nullptr);
            return;
        }
    } else {
        result = m_pSource;
        // The scene's reference passes to the autorelease pool, and the pointer is cleared so that
        // the destructor does not release it a second time. A listener that wants to keep the
        // image has to retain it.
        result->autorelease();
        m_pSource = nullptr;
    }
    event.Fire(kEventConfirmed, result, this);
    Close();
}

void CImageClipScene::Cancel() {
    // The listener has a say: the screen closes only if Fire returns true. Confirm closes without
    // asking.
    if (event.Fire(kEventCancelled, nullptr, this))
        Close();
}

void CImageClipScene::OnBackClicked(CCObject*, int) {
    Cancel();
}

void CImageClipScene::Close() {
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only while this screen's holder is the running scene and another lies beneath it. If a
    // listener has already changed the scene, the new one is not popped by mistake.
    if (director->getSceneStackCount() > 1 && getParent() == static_cast<CCNode*>(director->getRunningScene()))
        director->popScene();
}
