/*
 * Lets the teacher move, resize and zoom a bright rectangle over a dimmed picture, and sends what
 * it shows to boards, students, files or the clipboard. Setup stacks the picture, the dimming
 * overlay, the clip, frames, handles and bar. Touches become a new rectangle through
 * vqClipRectGrab, and ApplyRect brings the clip, frames, handles and bar into line with it. Bar
 * clicks arrive in OnToolBarEvent and go on to OnTool, which changes a state and refreshes the bar
 * or works on a fresh sprite from CutOut.
 */
#include "features/teachtool/focus/CRectClipEdit.h"

#include "app/public/CResourceRef.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTouch.h"
#include "features/teachtool/board/menu/CMenuBarCC.h"
#include "features/teachtool/board/menu/CMenuItemCC.h"
#include "features/teachtool/board/scene/CTTWhiteBoardParam.h"
#include "features/teachtool/board/scene/CTTWhiteBoardScene.h"
#include "features/teachtool/focus/CRectClip.h"
#include "features/teachtool/focus/vqClipRectGrab.h"
#include "features/teachtool/focus/vqPictureEnhance.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/common/vqNodeRendering.h"
#include "ui/common/vqShellTools.h"
#include "ui/layers/CCLayerRectangle.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr const char* kHandle = "ui/teachtool/new/focus/drag.png";
constexpr const char* kBackground = "ui/teachtool/new/bg9.png";

float DesignScale() {
    return GetScreenStateServices().GetDesignScales().x;
}

// The state digit comes last: folder "focus", name "copy" and state '1' give
// "ui/teachtool/new/focus/copy1.png".
std::string Picture(const char* folder, const char* name, char state) {
    return std::string("ui/teachtool/new/") + folder + "/" + name + state + ".png";
}

bool AddItem(CMenuBarCC* bar, const char* folder, int id, const char* name) {
    return bar->AddItem(id, Picture(folder, name, '1').c_str(), Picture(folder, name, '2').c_str(),
                        Picture(folder, name, '3').c_str());
}

}  // namespace

CRectClipEdit* CRectClipEdit::create() {
    auto* layer = new CRectClipEdit();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Releases what was retained by hand; the other nodes are children and go with the layer.
CRectClipEdit::~CRectClipEdit() {
    if (m_pSaveMenu)
        m_pSaveMenu->release();
    for (cocos2d::CCSprite* picture : m_collected)
        picture->release();
}

// How far from the rectangle's edge a touch still counts as a grab, in design units scaled to the
// screen.
float CRectClipEdit::Margin() const {
    return 20 * DesignScale();
}

// Must run once before touches or tools are used, since they rely on the clip made here. Children
// of equal order draw as added, so the order below is the stacking: the clip's bright copy has to
// come after the overlay that dims the source.
bool CRectClipEdit::Setup(cocos2d::CCSprite* picture, const cocos2d::CCRect& rect,
                          const cocos2d::CCSize& size) {
    setContentSize(size);
    m_minSize = cocos2d::CCSize(100 * DesignScale(), 70 * DesignScale());
    const cocos2d::CCSize screen = cocos2d::CCDirector::sharedDirector()->getWinSize();
    // Bars shrink on screens below 1920 x 1080 but do not grow on larger ones: 1280 x 720 gives
    // about 0.67, 3840 x 2160 gives 1.
    m_fBarScale = std::min({1.0f, screen.height / 1080, screen.width / 1920});
    m_pSource = picture;
    const cocos2d::CCSize own = picture->getContentSize();
    // Stretches the picture over the whole layer, each axis on its own; an empty picture keeps
    // scale 1 instead of dividing by zero.
    picture->setScaleX(own.width > 0 ? size.width / own.width : 1);
    picture->setScaleY(own.height > 0 ? size.height / own.height : 1);
    picture->setAnchorPoint(cocos2d::CCPoint(0, 0));
    picture->setPosition(cocos2d::CCPoint(0, 0));
    addChild(picture);
    m_pOverlay = cocos2d::CCLayerColor::create(cocos2d::ccc4(0, 0, 0, kDimOpacity), size.width, size.height);
    addChild(m_pOverlay);
    m_pClip = CRectClip::create();
    // A node can have only one parent, so the clip gets a second sprite on the same texture. The
    // empty sprite for a missing texture keeps GetPicture from being null just below.
    m_pClip->SetPicture(picture->getTexture() ? cocos2d::CCSprite::createWithTexture(picture->getTexture())
                                              : cocos2d::CCSprite::create());
    m_pClip->GetPicture()->setContentSize(own);
    // Same size, scale and origin as the source, so at zoom 1 the bright part lies exactly over
    // its dimmed counterpart.
    m_pClip->SetFitScale(picture->getScaleX(), picture->getScaleY());
    m_pClip->setAnchorPoint(cocos2d::CCPoint(0, 0));
    m_pClip->setPosition(cocos2d::CCPoint(0, 0));
    addChild(m_pClip);
    setTouchEnabled(true);
    setTouchMode(cocos2d::kCCTouchesOneByOne);
    m_pOuterFrame = CCLayerRectangle::create();
    m_pOuterFrame->setColor(cocos2d::ccc3(255, 255, 255));
    m_pInnerFrame = CCLayerRectangle::create();
    m_pInnerFrame->setColor(cocos2d::ccc3(1, 153, 255));
    addChild(m_pOuterFrame);
    addChild(m_pInnerFrame);
    for (int i = 0; i < 8; ++i) {
        cocos2d::CCSprite* handle = cocos2d::CCSprite::create(kHandle);
        // An empty sprite stands in for a missing image, because ApplyRect counts on exactly eight
        // handles.
        if (!handle)
            handle = cocos2d::CCSprite::create();
        handle->setScale(0.6f * DesignScale());
        addChild(handle);
        m_handles.push_back(handle);
    }
    // The bar is built first, as ApplyRect also places it.
    MakeToolBars();
    ApplyRect(rect);
    return true;
}

void CRectClipEdit::MakeToolBars() {
    m_pToolBar = CMenuBarCC::create();
    m_pToolBar->SetLayout(CMenuBarCC::kOneRow, m_fBarScale);
    m_pToolBar->spacing = 10 * DesignScale();
    m_pToolBar->SetBackground(kBackground);
    const struct {
        int id;
        const char* name;
    } tools[] = {{kLampOn, "openlamp"},
                 {kLampOff, "closelamp"},
                 {kZoomIn, "enlarge"},
                 {kZoomOut, "reduce"},
                 {kToWhiteboard, "fullscreen"},
                 {kEnhance, "enhance"},
                 {kRestore, "restore"},
                 {kInsertToBoard, "inserttowb"},
                 {kCollect, "inserttoexplain"},
                 {kExplain, "explain"},
                 {kSendToStudents, "sendstu"},
                 {kCopy, "copy"},
                 {kSave, "save"},
                 {kClose, "close"}};
    for (const auto& tool : tools)
        AddItem(m_pToolBar, "focus", tool.id, tool.name);
    m_pSaveMenu = CMenuBarCC::create();
    // The editor holds its own reference, since it does not add this menu as a child; the
    // destructor gives it back.
    m_pSaveMenu->retain();
    m_pSaveMenu->SetLayout(1, m_fBarScale);
    m_pSaveMenu->spacing = 10 * DesignScale();
    m_pSaveMenu->SetBackground(kBackground);
    AddItem(m_pSaveMenu, "save", kSaveToFile, "local");
    AddItem(m_pSaveMenu, "save", kSaveToClassSpace, "classspace");
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    // Saving to the class space needs a class, so the item is disabled without a menu or with
    // class id 0.
    if (!menu || menu->GetClassId() == 0)
        m_pSaveMenu->SetItemState(kSaveToClassSpace, CMenuItemCC::kDisabled);
    m_pSaveMenu->Layout();
    m_pToolBar->SetSubMenu(kSave, m_pSaveMenu);
    m_pToolBar->SetHandler(this, event_selector(CRectClipEdit::OnToolBarEvent), nullptr);
    addChild(m_pToolBar);
    UpdateCounter();
    UpdateToolBar();
}

// The one place where the rectangle changes, so that all the parts that follow it move together.
void CRectClipEdit::ApplyRect(const cocos2d::CCRect& r) {
    m_pClip->SetRect(r);
    m_pOuterFrame->setPosition(r.origin);
    m_pOuterFrame->setContentSize(r.size);
    // Inset by one unit on each side, hence two less in size: 480 x 270 gives an inner frame of
    // 478 x 268, and both outlines stay visible.
    m_pInnerFrame->setPosition(cocos2d::CCPoint(r.origin.x + 1, r.origin.y + 1));
    m_pInnerFrame->setContentSize(cocos2d::CCSize(r.size.width - 2, r.size.height - 2));
    const float xs[3] = {r.origin.x, r.origin.x + r.size.width / 2, r.origin.x + r.size.width};
    const float ys[3] = {r.origin.y, r.origin.y + r.size.height / 2, r.origin.y + r.size.height};
    size_t next = 0;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            // The 3 x 3 grid without its centre leaves the four corners and four edge middles,
            // which matches the eight handles.
            if (column == 1 && row == 1)
                continue;
            m_handles[next++]->setPosition(cocos2d::CCPoint(xs[column], ys[row]));
        }
    }
    UpdateToolBar();
}

void CRectClipEdit::UpdateToolBar() {
    if (!m_pToolBar || !m_pClip)
        return;
    // Of each on/off pair only the item that leads out of the present state is shown, for example
    // "zoom out" while zoomed.
    m_pToolBar->ShowOnlyItems({m_bLampOn ? kLampOff : kLampOn, m_bZoomed ? kZoomOut : kZoomIn, kToWhiteboard,
                               m_bEnhanced ? kRestore : kEnhance, kInsertToBoard, kCollect, kExplain,
                               kSendToStudents, kCopy, kSave, kClose});
    // Set again at each refresh, after the items to show are chosen, so a full collection keeps
    // the item disabled.
    if (m_collected.size() >= kMaxCollected)
        m_pToolBar->SetItemState(kCollect, CMenuItemCC::kDisabled);
    m_pToolBar->Layout();
    const cocos2d::CCRect& r = m_pClip->GetRect();
    // Read after Layout, since the size depends on the items shown, and multiplied by the scale
    // because the content size is unscaled.
    const float height = m_pToolBar->getContentSize().height * m_pToolBar->getScaleY();
    const float gap = 10 * DesignScale();
    // Under the rectangle when it fits there, else above it.
    const float y = height <= r.origin.y ? r.origin.y - gap - height : r.origin.y + r.size.height + gap;
    m_pToolBar->setPosition(cocos2d::CCPoint(r.origin.x, y));
}

// Shows the number of collected cuts on the explain item; it has to be called whenever m_collected
// changes.
void CRectClipEdit::UpdateCounter() {
    CMenuItemCC* item = m_pToolBar ? m_pToolBar->FindItem(kExplain) : nullptr;
    if (!item)
        return;
    const std::string count = std::to_string(m_collected.size());
    item->SetLabel(count.c_str(), cocos2d::ccc3(33, 33, 33), cocos2d::ccc3(33, 33, 33),
                   cocos2d::ccc3(166, 166, 166), cocos2d::CCPoint(31, 40), 20 * m_fBarScale);
}

void CRectClipEdit::Collect() {
    cocos2d::CCSprite* cut = m_collected.size() < kMaxCollected ? CutOut() : nullptr;
    if (!cut)
        return;
    // CutOut returns an autoreleased sprite, which would be gone by a later click without this
    // reference.
    cut->retain();
    m_collected.push_back(cut);
    UpdateCounter();
}

// Swaps only the clip's picture. The source stays as captured, so turning enhancement off just
// makes a new sprite from its texture, and turning it on again does not enhance twice.
void CRectClipEdit::Enhance(bool on) {
    cocos2d::CCSprite* picture = nullptr;
    if (on) {
        int length = 0, width = 0, height = 0;
        const float scaleX = m_pSource->getScaleX(), scaleY = m_pSource->getScaleY();
        // At the picture's own size, not the screen's.
        m_pSource->setScale(1);
        unsigned char* pixels = RenderNodeToPixels(m_pSource, &length, false, 0, 0, &width, &height);
        // Restored before the result is checked, so a failed rendering does not leave the source
        // at the wrong size.
        m_pSource->setScaleX(scaleX);
        m_pSource->setScaleY(scaleY);
        if (!pixels)
            return;
        vqEnhancePixels(pixels, width, height, 1);
        picture = CreateSpriteWithRGBA(pixels, width, height);
        // The pixels are freed by hand, and only after the sprite has been made from them.
        std::free(pixels);
    } else if (m_pSource->getTexture()) {
        picture = cocos2d::CCSprite::createWithTexture(m_pSource->getTexture());
    }
    if (!picture)
        return;
    m_pClip->SetPicture(picture);
    // Reached only when the picture was swapped; after a failure the bar goes on offering the same
    // action.
    m_bEnhanced = on;
}

void CRectClipEdit::AddToWhiteBoard(const std::vector<cocos2d::CCSprite*>& pictures) {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    if (!menu)
        return;
    // The command runs before the scene is looked up, so that a board it brings up is found; with
    // no board the pictures are not added.
    menu->DoCommand(1002);
    CTTWhiteBoardScene* board = CTTWhiteBoardScene::GetNormalScene();
    if (!board)
        return;
    CTTWhiteBoardParam* param = CTTWhiteBoardParam::create();
    for (cocos2d::CCSprite* picture : pictures)
        param->AddPicture(picture);
    board->AddPictureBoards(param);
}

bool CRectClipEdit::ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    const cocos2d::CCPoint at = convertToNodeSpace(touch->getLocation());
    // The zone is fixed at the press, so the drag goes on as the same move or resize wherever the
    // finger goes. Outside the rectangle and its margin the touch is not claimed.
    m_nZone = vqClipRectGrab::ZoneAt(m_pClip->GetRect(), at, Margin());
    if (m_nZone == vqClipRectGrab::kNone)
        return false;
    m_touchStart = at;
    // Each move is worked out from this rectangle and the whole distance since the press, not from
    // the last step. A press at x 100 moved to 130 and then to 120 gives 30 and then 20, so limits
    // met on the way leave no error behind.
    m_startRect = m_pClip->GetRect();
    return true;
}

void CRectClipEdit::ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent*) {
    const cocos2d::CCPoint at = convertToNodeSpace(touch->getLocation());
    ApplyRect(vqClipRectGrab::Drag(m_nZone, m_startRect, at.x - m_touchStart.x, at.y - m_touchStart.y,
                                   getContentSize(), m_minSize));
}

void CRectClipEdit::ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) {
    // The release point may differ from the last move, so it is applied as well.
    ccTouchMoved(touch, event);
}

// Gives a new autoreleased sprite that shows the selected part of the clip's texture, or null
// without a texture. No pixels are copied.
cocos2d::CCSprite* CRectClipEdit::CutOut() {
    // What the clip shows: the desktop, or the desktop enhanced.
    cocos2d::CCSprite* shown = m_pClip ? m_pClip->GetPicture() : nullptr;
    cocos2d::CCTexture2D* texture = shown ? shown->getTexture() : nullptr;
    if (!texture)
        return nullptr;
    const cocos2d::CCRect part = m_pClip->GetPictureRect();
    // Turns a height from the bottom into a row from the top: in a picture 1080 high, a part at y
    // 270 and 270 high starts at row 1080 - 270 - 270 = 540.
    const float height = shown->getContentSize().height;
    // The texture counts rows from the top.
    return cocos2d::CCSprite::createWithTexture(
        texture, cocos2d::CCRect(part.origin.x, height - part.origin.y - part.size.height, part.size.width,
                                 part.size.height));
}

bool CRectClipEdit::OnToolBarEvent(int event, void* p1, void*, void*) {
    // Of the other events only a close request is answered with true.
    if (event != CMenuBarCC::kItemClicked)
        return event == CMenuBarCC::kCloseRequested;
    // The item's id travels as a number inside the pointer argument; it does not point to
    // anything.
    return OnTool(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
}

// True means the id was handled. Cases that change what the bar offers, or that leave the scene
// open after a failure, break out to the refresh at the end; those that are finished return
// directly.
bool CRectClipEdit::OnTool(int id) {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    if (menu)
        menu->LogAction(kLogAction, id, "");
    switch (id) {
        case kLampOn:
        case kLampOff:
            m_bLampOn = id == kLampOn;
            // With the lamp off the overlay is fully opaque, so only the rectangle remains
            // visible.
            m_pOverlay->setOpacity(m_bLampOn ? kDimOpacity : 255);
            break;
        case kZoomIn:
        case kZoomOut:
            m_bZoomed = id == kZoomIn;
            // Zooming also changes what CutOut returns: at 2 it covers half the picture's width
            // and height that it does at 1.
            m_pClip->SetZoom(m_bZoomed ? 2 : 1);
            break;
        case kToWhiteboard: {
            cocos2d::CCSprite* cut = CutOut();
            if (!cut)
                break;
            CTTWhiteBoardParam* param = CTTWhiteBoardParam::create();
            param->AddPicture(cut);
            param->fitRatio = 1;
            param->selectPen = true;
            // The board gets its pictures through a global parameter, set just for the create call
            // and removed right after, so that a board made later does not pick it up.
            SetGlobalParam(CTTWhiteBoardScene::kParamName, param);
            CTTWhiteBoardScene* board = CTTWhiteBoardScene::create();
            RemoveGlobalParam(CTTWhiteBoardScene::kParamName);
            if (board) {
                cocos2d::CCScene* holder = cocos2d::CCScene::create();
                holder->addChild(board);
                // Pushed, not replaced: this scene stays on the stack and comes back when the
                // board is popped.
                cocos2d::CCDirector::sharedDirector()->pushScene(holder);
            }
            break;
        }
        case kEnhance:
        case kRestore:
            Enhance(id == kEnhance);
            break;
        case kInsertToBoard:
            if (cocos2d::CCSprite* cut = CutOut())
                AddToWhiteBoard({cut});
            return true;
        case kCollect:
            Collect();
            break;
        case kExplain:
            // With nothing collected the current cut is taken first, so one click is enough to
            // explain what is shown. The collection is not emptied, so a later click sends the
            // same pictures again.
            if (m_collected.empty())
                Collect();
            AddToWhiteBoard(m_collected);
            return true;
        case kCopy: {
            cocos2d::CCSprite* cut = CutOut();
            std::string reference;
            int width = 0;
            int height = 0;
            // Copying takes three steps: save the cut as a local picture, find its path, put that
            // file on the clipboard. The scene closes only if all succeed; otherwise it stays open
            // for another try.
            if (!cut || !SaveNodeAsDownloadPicture(cut, &reference, &width, &height))
                break;
            const std::string path = CResourceRef(reference.c_str()).GetLocalPath();
            if (!path.empty() && CopyFileToClipboard(path.c_str())) {
                cocos2d::CCDirector::sharedDirector()->popScene();
                return true;
            }
            break;
        }
        case kClose:
            cocos2d::CCDirector::sharedDirector()->popScene();
            // Returns without the refresh, as the scene is on its way out.
            return true;
        case kSendToStudents:
            // Publishing goes through the menu's draw info, so without a menu no cut is made at
            // all.
            if (cocos2d::CCSprite* cut = menu ? CutOut() : nullptr)
                menu->GetDrawInfo().PublishPicture(cut);
            break;
        case kSaveToFile:
        case kSaveToClassSpace:
        case kSaveToNetDisk: {
            cocos2d::CCSprite* cut = menu ? CutOut() : nullptr;
            // Covers both a missing menu and a failed cut, so menu is not null below.
            if (!cut)
                return true;
            CTTDrawInfo& info = menu->GetDrawInfo();
            id == kSaveToFile         ? info.SavePictureAsJpeg(cut)
            : id == kSaveToClassSpace ? info.LogBoardPicture(cut)
                                      : info.SaveImageToNetDisk(cut, true);
            return true;
        }
        default:
            // An unknown id is reported as not handled, and the bar is left as it is.
            return false;
    }
    UpdateToolBar();
    return true;
}
