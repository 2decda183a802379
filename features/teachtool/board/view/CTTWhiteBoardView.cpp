/*
 * Runs a scrollable whiteboard whose stroke panels, drawing objects and theme background live in
 * the scroll view's container. m_panels and m_objects own what is on the board, while undo and
 * redo hold groups of panels. visit compares the offset with the last one drawn, shifts the
 * background and adds or removes panels, so a panel can belong to the board without having a
 * parent. A pinch scales the container until CommitZoom moves that scale into the panels and
 * objects. WriteBoard and ReadBoard carry the state through JSON, and reading rescales it to the
 * present view size.
 */
#include "features/teachtool/board/view/CTTWhiteBoardView.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "ui/common/vqNodeRendering.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/settings/CTTDrawInfo.h"
#include "runtime/vqScreenStateServices.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCConfiguration.h"
#include "engine/core/CCTouch.h"
#include "features/teachtool/board/view/CTTBoardNavigator.h"
#include "ui/scene/CEasyScene.h"
#include "features/teachtool/board/objects/CTTDrawObjectBase.h"
#include "features/teachtool/board/objects/vqDrawObjectFactory.h"
#include "features/teachtool/board/themes/CTTWhiteBoardTheme.h"
#include "features/teachtool/board/view/CTTBoardEraser.h"
#include "ui/drawing/board/CDrawPanel.h"
#include "ui/drawing/board/CDrawView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace {

// kMenuCommand and kMouse share the value 2000 without a clash: OnCommand compares the first with
// the event number and the second with the command id.
enum Command {
    kMenuCommand = 2000,
    kMouse = 2000,
    kPen = 2001,
    kEraser = 2002,
    kPenSettings = 6100,
    kNavigator = 3030,
    kInsertPicture = 8001,
    kFirstObjectCommand = 8100,
    kLastObjectCommand = 8800,
    kThemePicker = 2005,
    kPreviousBoard = 2500,
    kNextBoard = 2501,
    kNewSet = 3031,
    kUndo = 7005,
    kRedo = 7006,
    kClear = 7007,
    kPictureToClassLog = 9001,
    kPictureToNetDisk = 9002,
    kPictureToFile = 9003,
    kClearAll = 7008,
    kSaveToDisk = 9012,
    kExport = 9013,
    kOpenFromDisk = 9022,
    kImport = 9023,
};

float Distance(const cocos2d::CCPoint& a, const cocos2d::CCPoint& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Replaces NaN and infinities, which a record or a product of its numbers can yield, before they
// reach a node's position or size.
float FiniteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

void Release(cocos2d::CCObject* object) {
    if (object)
        object->release();
}

enum Action { kCommandAction = 110 };
// The album picker, for one picture.
constexpr int kPicturesToPick = 1;
// A board picture never takes more pixels than this.
constexpr double kMaxPicturePixels = 32e6;

}  // namespace

CTTWhiteBoardView* CTTWhiteBoardView::create() {
    auto* board = new CTTWhiteBoardView();
    if (!board->init()) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

CTTWhiteBoardView::~CTTWhiteBoardView() {
    // Goes first, because its destructor ends an open gesture on panels the board still holds.
    m_pEraser.reset();
    EndOverlayPinch();
    if (m_pOverlay) {
        m_pOverlay->ClearHandler();
        m_pOverlay->release();
    }
    ClearHistory(&m_undo);
    ClearHistory(&m_redo);
    for (CDrawPanel* panel : m_panels)
        panel->release();
    for (CTTDrawObjectBase* object : m_objects) {
        // An object may be retained elsewhere, so it is cut off from the board before the board's
        // reference goes.
        object->ClearHandler();
        object->release();
    }
    if (m_pCreating)
        m_pCreating->ClearHandler();
    Release(m_pCreating);
    Release(m_pTouchedObject);
    // The navigator has an unretained pointer to this board and must be closed while the board
    // still exists.
    CloseNavigator();
    Release(m_pTheme);
}

bool CTTWhiteBoardView::InitBoard(const cocos2d::CCSize& viewSize, CTTWhiteBoardTheme* theme,
                                  cocos2d::CCNode* fixedBackground) {
    if (!initWithViewSize(viewSize))
        return false;
    setDirection(cocos2d::extension::kCCScrollViewDirectionBoth);
    setTouchMode(cocos2d::kCCTouchesOneByOne);
    cocos2d::CCSize content(kContentViews * viewSize.width, kContentViews * viewSize.height);
    if (fixedBackground) {
        const cocos2d::CCSize shown(fixedBackground->getContentSize().width * fixedBackground->getScaleX(),
                                    fixedBackground->getContentSize().height * fixedBackground->getScaleY());
        // At least two views per axis, so there is room to write around a small page.
        content = cocos2d::CCSize(std::max(shown.width, 2 * viewSize.width),
                                  std::max(shown.height, 2 * viewSize.height));
        // At the left and top edges, centred in the first view where it is smaller than the view.
        const float x = shown.width < viewSize.width ? (viewSize.width - shown.width) / 2 : 0;
        const float gapTop = shown.height < viewSize.height ? (viewSize.height - shown.height) / 2 : 0;
        fixedBackground->setAnchorPoint(cocos2d::CCPoint(0, 0));
        // Measured from the content's top edge. In a 1000 by 600 view, a page shown at 800 by 400
        // gives a content of 2000 by 1200, x 100 and a top gap of 100, so y is 1200 - 400 - 100 =
        // 700.
        fixedBackground->setPosition(cocos2d::CCPoint(x, content.height - shown.height - gapTop));
        getContainer()->addChild(fixedBackground);
        m_pFixedBackground = fixedBackground;
    }
    setContentSize(content);
    setAnchorPoint(cocos2d::CCPoint(0, 0));
    setTouchEnabled(true);
    // Comes after the content size is set, since the starting offset is worked out from it.
    SetTheme(theme);
    return true;
}

void CTTWhiteBoardView::SetTheme(CTTWhiteBoardTheme* theme) {
    // Retained before the old theme is released, so that setting the current theme again cannot
    // destroy it in between.
    if (theme)
        theme->retain();
    Release(m_pTheme);
    m_pTheme = theme;
    // The board takes no reference of its own on the background, so the pointer is cleared
    // together with the removal.
    if (m_pBackground) {
        m_pBackground->removeFromParent();
        m_pBackground = nullptr;
    }
    const cocos2d::CCSize view = getViewSize();
    const cocos2d::CCSize content = getContentSize();
    if (!theme) {
        // Without a theme the view goes to the content's top-left corner: for a content 6000 high
        // and a view 600 high, y is -5400.
        setContentOffset(cocos2d::CCPoint(0, view.height - content.height), false);
        return;
    }
    m_pBackground = theme->BuildBackground(view);
    if (!m_pBackground)
        return;
    getContainer()->addChild(m_pBackground, kBackgroundZ);
    const float halfW = m_pBackground->getContentSize().width / 2;
    const float halfH = m_pBackground->getContentSize().height / 2;
    // Just an empty board is moved near the middle of its content; one that already has strokes or
    // objects keeps its place when the theme changes.
    if (m_panels.empty() && m_objects.empty() && halfW > 0 && halfH > 0) {
        // Whole halves of the background, counted from the left and from the top. For a 10000 by
        // 6000 content, a view 600 high and a 2400 by 1600 background, four halves of 1200 give x
        // -4800, and three of 800 from the top give y -(6000 - 2400 - 600) = -3000.
        const float x = -std::floor(content.width / 2 / halfW) * halfW;
        const float y = -(content.height - std::floor(content.height / 2 / halfH) * halfH - view.height);
        setContentOffset(cocos2d::CCPoint(x, y), false);
    }
    // The new background needs placing on the next visit even if the offset has not changed.
    m_bPlaceBackground = true;
}

void CTTWhiteBoardView::visit() {
    const cocos2d::CCPoint offset = getContentOffset();
    // The first visit counts as a move. CommitZoom and ReadBoard clear m_bVisited to force the
    // same full check after they change panels behind the offset's back.
    const bool moved = !m_bVisited || !offset.equals(m_visitedOffset);
    if (m_pBackground && (m_bPlaceBackground || moved)) {
        PlaceBackground();
        m_bPlaceBackground = false;
    }
    if (moved) {
        Cull();
        m_visitedOffset = offset;
        m_bVisited = true;
    }
    // Drawing comes last, so this frame already shows the shifted background and the culled
    // panels.
    CCScrollView::visit();
}

void CTTWhiteBoardView::PlaceBackground() {
    const cocos2d::CCSize size = m_pBackground->getContentSize();
    if (size.width <= 0 || size.height <= 0)
        return;
    const cocos2d::CCPoint o = getContentOffset();
    const float contentHeight = getContentSize().height;
    const float viewHeight = getViewSize().height;
    // Moves in steps of half its size, so that the tiles stay where they were drawn.
    const float x = -o.x - std::fmod(-o.x, size.width / 2);
    // Counted from the content's top edge, because the tiles are laid from the top. With a content
    // 6000 high, a view of 600, a background of 1600 and an offset of -2900, the remainder of 2500
    // by 800 is 100 and y is 100 + 2900 + 600 - 1600 = 2000. The background spans 2000 to 3600 and
    // covers the visible 2900 to 3500.
    const float y =
        std::fmod(contentHeight + o.y - viewHeight, size.height / 2) - o.y + viewHeight - size.height;
    m_pBackground->setPosition(cocos2d::CCPoint(x, y));
}

bool CTTWhiteBoardView::IsPanelVisible(CDrawPanel* panel, float margin) {
    return panel->IsVisibleInScrollView(margin, this);
}

void CTTWhiteBoardView::Cull() {
    // Panels are added when they touch the view but removed only beyond this wider margin, so one
    // near the edge is not taken in and out with small scrolls.
    const float far = 2 * getViewSize().width;
    for (size_t i = 0; i < m_panels.size(); ++i) {
        CDrawPanel* panel = m_panels[i];
        if (panel->getParent()) {
            if (!IsPanelVisible(panel, far))
                panel->removeFromParent();
        } else if (IsPanelVisible(panel, 0)) {
            // The index sets the z order, so a panel that returns lands at its old depth among the
            // strokes.
            AddPanelToContainer(panel, i);
        }
    }
}

void CTTWhiteBoardView::AddPanelToContainer(CDrawPanel* panel, size_t index) {
    // A panel read from a record holds its strokes but no pixels yet: it draws them the first time it
    // shows, so a large board draws only what is looked at.
    if (!panel->GetCanvas())
        panel->Redraw();
    getContainer()->addChild(panel, kPanelZ + static_cast<int>(index));
}

bool CTTWhiteBoardView::AdoptStroke(CDrawPanel* panel, const cocos2d::CCPoint& contentPosition) {
    if (!panel)
        return false;
    // The board's own reference is taken further down, so the caller must hold one across this
    // removal.
    panel->removeFromParent();
    panel->setPosition(contentPosition);
    panel->Redraw();
    // The size before push_back is the index the panel is about to get.
    AddPanelToContainer(panel, m_panels.size());
    panel->retain();
    m_panels.push_back(panel);
    m_bModified = true;
    // A group is one undo step; here it holds the single new panel.
    cocos2d::CCArray* group = cocos2d::CCArray::create();
    group->addObject(panel);
    PushGroup(&m_undo, group);
    RefreshHistoryItems();
    return true;
}

void CTTWhiteBoardView::PushGroup(std::vector<cocos2d::CCArray*>* history, cocos2d::CCArray* group) {
    // Groups come autoreleased from CCArray::create, so the history takes a reference of its own.
    group->retain();
    history->push_back(group);
}

void CTTWhiteBoardView::ClearHistory(std::vector<cocos2d::CCArray*>* history) {
    for (cocos2d::CCArray* group : *history)
        group->release();
    history->clear();
}

void CTTWhiteBoardView::DropPanel(CDrawPanel* panel) {
    auto found = std::find(m_panels.begin(), m_panels.end(), panel);
    // A panel that is no longer on the board is left alone, which keeps the board from releasing
    // it twice.
    if (found == m_panels.end())
        return;
    m_panels.erase(found);
    panel->removeFromParent();
    // Last, as this may be the final reference; a panel that is also in a history group lives on
    // there.
    panel->release();
}

bool CTTWhiteBoardView::Undo() {
    if (m_undo.empty())
        return false;
    cocos2d::CCArray* group = m_undo.back();
    // The history's reference on the group travels with it to the redo list, so there is no retain
    // or release here.
    m_undo.pop_back();
    for (unsigned i = 0; i < group->count(); ++i) {
        auto* panel = static_cast<CDrawPanel*>(group->objectAtIndex(i));
        if (!panel->Undo())
            continue;
        panel->Redraw();
        // A panel without strokes leaves the board, but the group now bound for the redo list
        // keeps it alive for Redo.
        if (panel->Strokes()->count() == 0)
            DropPanel(panel);
    }
    m_redo.push_back(group);
    m_bModified = true;
    RefreshHistoryItems();
    return true;
}

bool CTTWhiteBoardView::Redo() {
    if (m_redo.empty())
        return false;
    cocos2d::CCArray* group = m_redo.back();
    m_redo.pop_back();
    for (unsigned i = 0; i < group->count(); ++i) {
        auto* panel = static_cast<CDrawPanel*>(group->objectAtIndex(i));
        if (!panel->Redo())
            continue;
        panel->Redraw();
        // A panel culled off the container has no parent but still belongs to the board: once each.
        if (std::find(m_panels.begin(), m_panels.end(), panel) == m_panels.end()) {
            // Undo gave up the board's reference when it dropped the panel, so a returning one is
            // retained anew and goes to the end of the list.
            panel->retain();
            m_panels.push_back(panel);
        }
        if (!panel->getParent())
            AddPanelToContainer(panel, m_panels.size() - 1);
    }
    m_undo.push_back(group);
    m_bModified = true;
    RefreshHistoryItems();
    return true;
}

bool CTTWhiteBoardView::ClearBoard(bool visibleOnly) {
    // Selection, unfinished object and eraser gesture are ended first, while the panels and
    // objects they may refer to still exist.
    m_pJustAdopted = nullptr;
    Select(nullptr);
    DiscardCreating();
    if (m_pEraser)
        m_pEraser->End();
    if (!visibleOnly) {
        for (CDrawPanel* panel : m_panels) {
            panel->removeFromParent();
            panel->release();
        }
        m_panels.clear();
        // A full clear cannot be undone, as both histories go with the panels.
        ClearHistory(&m_undo);
        ClearHistory(&m_redo);
        for (CTTDrawObjectBase* object : m_objects) {
            object->ClearHandler();
            object->removeFromParent();
            object->release();
        }
        m_objects.clear();
        m_bModified = true;
        RefreshHistoryItems();
        return true;
    }
    // Collected in a list of its own because DropPanel erases from m_panels, which would upset a
    // loop over it.
    std::vector<CDrawPanel*> shown;
    for (CDrawPanel* panel : m_panels) {
        if (IsPanelVisible(panel, 0))
            shown.push_back(panel);
    }
    for (CDrawPanel* panel : shown) {
        // The panel leaves both histories too, so undo or redo cannot bring it back. The board's
        // reference keeps it alive until DropPanel.
        for (std::vector<cocos2d::CCArray*>* history : {&m_undo, &m_redo}) {
            for (cocos2d::CCArray* group : *history)
                group->removeObject(panel);
        }
        DropPanel(panel);
    }
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (isNodeVisible(*it)) {
            (*it)->ClearHandler();
            (*it)->removeFromParent();
            (*it)->release();
            // erase returns the next element, so the iterator advances in the other branch alone.
            it = m_objects.erase(it);
        } else {
            ++it;
        }
    }
    m_bModified = true;
    RefreshHistoryItems();
    return true;
}

cocos2d::CCSprite* CTTWhiteBoardView::RenderViewToSprite() {
    const cocos2d::CCSize view = getViewSize();
    return RenderNodeRegionToSprite(this, 0, 0, view.width, view.height);
}

cocos2d::CCSprite* CTTWhiteBoardView::RenderContentToSprite(float maxWidth, float maxHeight) {
    return RenderContent(maxWidth, maxHeight, true).sprite;
}

bool CTTWhiteBoardView::UsedContent(cocos2d::CCRect* used) {
    // The first part replaces the rectangle and does not join it; otherwise an empty rectangle at
    // the origin would stretch the result to there. With nothing on the board, the output is left
    // unwritten.
    bool any = false;
    const auto widen = [&](const cocos2d::CCRect& part) {
        *used = any ? used->unionWithRect(part) : part;
        any = true;
    };
    // A fixed page counts as content, the theme's background does not. Panels are taken from the
    // board's list, so ones culled off the container count as well.
    if (m_pFixedBackground)
        widen(m_pFixedBackground->boundingBox());
    for (CDrawPanel* panel : m_panels)
        widen(panel->boundingBox());
    for (CTTDrawObjectBase* object : m_objects)
        widen(object->boundingBox());
    return any;
}

// The picture's scale: within the size asked for, and never beyond what the renderer can hold, so a board
// drawn across many screens of its canvas gives a smaller picture instead of asking for gigabytes.
float CTTWhiteBoardView::PictureScale(float width, float height, float maxWidth, float maxHeight) {
    // A maxWidth of 0.1 or less means no size is asked for and starts from full scale. With a size
    // given, small content can come out enlarged. The sides must not be zero, which RenderContent
    // checks beforehand.
    float f = 1;
    if (maxWidth > 0.1f)
        f = std::min(maxWidth / width, maxHeight / height);
    const double side = cocos2d::CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    // The longer side must fit in one texture: 20000 by 5000 with a limit of 8192 gives 0.4096.
    f = static_cast<float>(std::min<double>(f, std::min(side / width, side / height)));
    const double pixels = static_cast<double>(width) * f * static_cast<double>(height) * f;
    // Both sides shrink by the square root of the excess. At 10000 by 8000 there are 80 million
    // pixels, so the factor is the root of 0.4, about 0.63, and the picture is about 6325 by 5060.
    if (pixels > kMaxPicturePixels)
        f *= static_cast<float>(std::sqrt(kMaxPicturePixels / pixels));
    return f;
}

CTTWhiteBoardView::ContentPicture CTTWhiteBoardView::RenderContent(float maxWidth, float maxHeight,
                                                                   bool withTheme) {
    cocos2d::CCRect used;
    if (!UsedContent(&used))
        return {};
    const float margin = 10 * GetScreenStateServices().GetDesignScales().y;
    const cocos2d::CCSize content = getContainer()->getContentSize();
    // The margin is cut off at the content's edges, so the picture shows nothing from outside the
    // board.
    const float left = std::max(0.f, used.getMinX() - margin);
    const float bottom = std::max(0.f, used.getMinY() - margin);
    const float right = std::min(content.width, used.getMaxX() + margin);
    const float top = std::min(content.height, used.getMaxY() + margin);
    const float width = std::floor(right - left);
    const float height = std::floor(top - bottom);
    // The negated form also refuses NaN.
    if (!(width >= 1) || !(height >= 1))
        return {};
    const float f = PictureScale(width, height, maxWidth, maxHeight);
    const cocos2d::CCSize size(std::floor(width * f), std::floor(height * f));
    // Long thin content can shrink to less than one pixel on its short side, which leaves no
    // picture to make.
    if (!(size.width >= 1) || !(size.height >= 1))
        return {};
    // The board's own colour under the strokes, which are drawn on nothing.
    cocos2d::CCLayerColor* canvas =
        cocos2d::CCLayerColor::create(cocos2d::ccc4(22, 42, 33, 255), size.width, size.height);
    cocos2d::CCNode* container = getContainer();
    const float scale = container->getScale();
    // Remembered so that a background that was already hidden is not switched on afterwards.
    const bool themeShown = m_pBackground && m_pBackground->isVisible();
    if (m_pBackground && !withTheme)
        m_pBackground->setVisible(false);
    // The container itself is scaled for the render, so the region is given in scaled units, left
    // and bottom times f.
    container->setScale(scale * f);
    cocos2d::CCSprite* strokes =
        RenderNodeRegionToSprite(container, left * f, bottom * f, size.width, size.height);
    container->setScale(scale);
    if (m_pBackground)
        m_pBackground->setVisible(themeShown);
    // Tested after the scale and the background are restored, so a failed render leaves the board
    // as it was.
    if (!strokes)
        return {};
    strokes->setAnchorPoint(cocos2d::CCPoint(0, 0));
    canvas->addChild(strokes);
    // A second render merges the colour and the strokes into one sprite. The origin is the content
    // point at its lower-left corner, and with f it lets the navigator map a tap back to the
    // board.
    return {RenderNodeRegionToSprite(canvas, 0, 0, size.width, size.height), cocos2d::CCPoint(left, bottom),
            f};
}

bool CTTWhiteBoardView::ToggleNavigator() {
    if (m_pNavigator) {
        CloseNavigator();
        return true;
    }
    CTTBoardNavigator* navigator = CTTBoardNavigator::Open(this);
    if (!navigator)
        return false;
    // Open returns an autoreleased object; this reference is the one CloseNavigator gives back.
    navigator->retain();
    m_pNavigator = navigator;
    return true;
}

void CTTWhiteBoardView::CloseNavigator() {
    if (!m_pNavigator)
        return;
    CTTBoardNavigator* navigator = m_pNavigator;
    // Cleared before the calls below, so a nested call ends at the test above. The release may
    // destroy the navigator, also when its own touch handler led here.
    m_pNavigator = nullptr;
    navigator->Close();
    navigator->release();
}

// The scene's picture picker answers through InsertImage.
bool CTTWhiteBoardView::PickImage() {
    UseMouseTool();
    ResetInsertionPoint();
    CEasyScene* screen = CEasyScene::GetCurrentScene();
    if (!screen)
        return false;
    // Set before the action starts, so that the picker's answer finds its receiver.
    screen->SetInsertDelegate(this);
    screen->SetPickMode(kPicturesToPick);
    screen->OnInsertAction(vqInsertTargetScene::Action::InsertImage, nullptr, nullptr);
    return true;
}

void CTTWhiteBoardView::InsertImage(const char* path, int, int) {
    if (path)
        InsertPictureFile(path);
}

bool CTTWhiteBoardView::OnCommand(int event, void* command, void*, void*) {
    if (event != kMenuCommand)
        return false;
    // The id travels in the pointer's value; it is not an address and must not be dereferenced.
    const int id = static_cast<int>(reinterpret_cast<intptr_t>(command));
    // A listener gets the command first; if it returns true, the board neither logs nor carries it
    // out.
    if (Fire(kMenuCommand, command, this))
        return true;
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->LogAction(kCommandAction, id, nullptr);
    switch (id) {
        case kMouse:
            return UseMouseTool();
        case kPen:
            return UsePenTool();
        case kEraser:
            return UseEraserTool();
        case kPenSettings:
            // Others listen to the settings too.
            ApplyPenSettings();
            return false;
        case kThemePicker:
        case kPreviousBoard:
        case kNextBoard:
        case kSaveToDisk:
        case kExport:
        case kOpenFromDisk:
        case kImport:
            // These concern more than this one board, so they go out as events of their own id,
            // and the listener's answer is the result.
            return Fire(id, this, nullptr);
        case kNewSet:
        case kClearAll:
            // A textbook page has no set: both clear the page.
            if (pageMode)
                return ClearBoard(false);
            // The pen is selected only if a listener handled the command.
            return Fire(id, this, nullptr) && SelectPen();
        case kUndo:
            return Undo();
        case kRedo:
            return Redo();
        case kClear:
            // On a page just the visible part is cleared and the tool stays as it is; elsewhere
            // the whole board is cleared and the pen becomes current.
            return ClearBoard(pageMode) && (pageMode || SelectPen());
        case kPictureToClassLog:
        case kPictureToNetDisk:
        case kPictureToFile:
            return SavePicture(id);
        case kNavigator:
            return ToggleNavigator();
        case kInsertPicture:
            return PickImage();
        default:
            // Ids from 8100 to 8800 start a new drawing object; other unknown ids are reported as
            // not handled.
            return id >= kFirstObjectCommand && id <= kLastObjectCommand && StartCreating(id);
    }
}

// After a clear the teacher writes again: the pen becomes current, on the menu too.
bool CTTWhiteBoardView::SelectPen() {
    if (CTeachToolMenu* menu = CTeachToolMenu::GetCurrent())
        menu->MarkSelected(kPen);
    return UsePenTool();
}

bool CTTWhiteBoardView::SavePicture(int command) {
    CTeachToolMenu* menu = CTeachToolMenu::GetCurrent();
    // Zero sizes ask for full scale, reduced just as far as PictureScale's limits require.
    cocos2d::CCSprite* picture = menu ? RenderContentToSprite(0, 0) : nullptr;
    // The command counts as handled even when there is no menu or nothing to draw.
    if (!picture)
        return true;
    CTTDrawInfo& info = menu->GetDrawInfo();
    if (command == kPictureToClassLog)
        info.LogBoardPicture(picture);
    else if (command == kPictureToNetDisk)
        info.SaveImageToNetDisk(picture, true);
    else
        info.SavePictureAsJpeg(picture);
    return true;
}

void CTTWhiteBoardView::ApplyPinch(const cocos2d::CCPoint& a0, const cocos2d::CCPoint& b0,
                                   const cocos2d::CCPoint& a, const cocos2d::CCPoint& b,
                                   const cocos2d::CCPoint& offsetAtStart) {
    const float d0 = Distance(a0, b0);
    // The distance is a divisor below, so fingers that start almost on one point do not zoom.
    if (d0 < 1)
        return;
    const float diff = Distance(a, b) - d0;
    // Spreading works more gently than closing. From a distance of 100, spreading to 200 gives 1 +
    // 10 / 100 = 1.1, while closing to 70 already gives 1 - 10 / 100 = 0.9.
    float f = std::clamp(1 + (diff > 0 ? diff / 10 : diff / 3) / d0, kMinStep, kMaxStep);
    // m_fZoom holds the zoom of earlier gestures, so the limits apply to the total. Past them the
    // container keeps the scale it has.
    const float total = m_fZoom * f;
    if (total < kMinZoom || total > kMaxZoom)
        f = getContainer()->getScale();
    // Boards with a paper picture do not zoom; the two fingers still move them.
    if (m_pTheme && (!m_pTheme->backgroundPath.empty() || !m_pTheme->underlayPath.empty()))
        f = 1;
    getContainer()->setScale(f);
    const cocos2d::CCPoint m0 = (a0 + b0) * 0.5f;
    const cocos2d::CCPoint m = (a + b) * 0.5f;
    // Keeps the content under the first midpoint below the present one. With the midpoint going
    // from x 200 to 210, an offset of -100 and f 1.1, the new offset is 200 - 330 + 10 = -120, and
    // the content at 300, now 330, appears at 210.
    setContentOffset(m0 - (m0 - offsetAtStart) * f - (m0 - m), false);
}

bool CTTWhiteBoardView::ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) {
    // A second finger starts a pinch only while the first one scrolls the board, not while an
    // object is being handled.
    if (m_pFirstTouch && !m_pSecondTouch && touch != m_pFirstTouch && !m_pObjectTouch) {
        m_pSecondTouch = touch;
        // Both starting points are read now, not when the first finger landed, so the pinch begins
        // at factor 1 without a jump.
        m_firstStart = convertTouchToNodeSpace(m_pFirstTouch);
        m_secondStart = convertTouchToNodeSpace(touch);
        m_pinchOffset = getContentOffset();
        m_bPinching = true;
        return true;
    }
    // Refuses further fingers, and touches on a hidden board or outside it.
    if (m_pFirstTouch || m_pObjectTouch || !isVisible() || !isTouchInNode(touch))
        return false;
    // Objects are asked before the scroll view, so a touch on one does not scroll the board.
    if (BeginObjectTouch(touch))
        return true;
    if (!CCScrollView::ccTouchBegan(touch, event))
        return false;
    m_pFirstTouch = touch;
    return true;
}

void CTTWhiteBoardView::ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) {
    if (MoveObjectTouch(touch))
        return;
    if (!m_bPinching) {
        CCScrollView::ccTouchMoved(touch, event);
        return;
    }
    // After one finger lifts, the pinch flag stays set and the remaining finger neither zooms nor
    // scrolls.
    if (m_pFirstTouch && m_pSecondTouch)
        ApplyPinch(m_firstStart, m_secondStart, convertTouchToNodeSpace(m_pFirstTouch),
                   convertTouchToNodeSpace(m_pSecondTouch), m_pinchOffset);
}

void CTTWhiteBoardView::ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) {
    if (EndObjectTouch(touch))
        return;
    if (touch == m_pSecondTouch) {
        m_pSecondTouch = nullptr;
    } else if (touch == m_pFirstTouch) {
        m_pFirstTouch = nullptr;
        // The scroll view was told about the first touch alone, so only that one is ended there.
        CCScrollView::ccTouchEnded(touch, event);
    }
    // The zoom is committed once both fingers are up, which spares the panels a rescale at each
    // move.
    if (m_bPinching && !m_pFirstTouch && !m_pSecondTouch) {
        m_bPinching = false;
        CommitZoom();
    }
}

void CTTWhiteBoardView::ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) {
    // A cancelled touch ends like a lifted one, so a pinch cut short still commits its zoom.
    ccTouchEnded(touch, event);
}

void CTTWhiteBoardView::CommitZoom() {
    const float s = getContainer()->getScale();
    // Nothing to commit at scale 1; the second test refuses zero, negative values and NaN, by
    // which the offset would be divided.
    if (s == 1 || !(s > 0))
        return;
    m_fZoom *= s;
    const cocos2d::CCPoint o = getContentOffset();
    // Chosen so that nothing jumps when the scale goes back to 1. With s 2, offset -100 and
    // position 300, a node shows at -100 + 600 = 500. Its new position is 600 + 50 - 100 = 550,
    // and with the new offset of -50 it shows at 500 again.
    const auto move = [&](cocos2d::CCNode* node) { node->setPosition(node->getPosition() * s - o / s + o); };
    // Every distinct panel of the board and of the redo history once, or a panel held twice would be
    // scaled twice.
    std::set<CDrawPanel*> panels(m_panels.begin(), m_panels.end());
    // Panels dropped by Undo live only here; left out, they would come back at their old size and
    // place.
    for (cocos2d::CCArray* group : m_redo) {
        for (unsigned i = 0; i < group->count(); ++i)
            panels.insert(static_cast<CDrawPanel*>(group->objectAtIndex(i)));
    }
    for (CDrawPanel* panel : panels) {
        panel->Scale(s);
        move(panel);
    }
    // Detached so that the next visit, forced by clearing m_bVisited, decides afresh which panels
    // show at their new sizes.
    for (CDrawPanel* panel : m_panels)
        panel->removeFromParent();
    for (CTTDrawObjectBase* object : m_objects) {
        object->Scale(s);
        move(object);
    }
    getContainer()->setScale(1);
    // The offset belongs to the unscaled container, so it follows the reset of the scale.
    setContentOffset(o / s, false);
    m_bVisited = false;
}

bool CTTWhiteBoardView::WriteBoard(vqJson* json, cocos2d::CCArray* resources) {
    if (!json)
        return false;
    json->clear(true);
    const cocos2d::CCSize content = getContentSize();
    const cocos2d::CCSize view = getViewSize();
    const cocos2d::CCPoint offset = getContentOffset();
    json->setFloat("w", content.width);
    json->setFloat("h", content.height);
    // The view size is the reference for the lengths in the record; ReadBoard divides by it.
    json->setFloat("vw", view.width);
    json->setFloat("vh", view.height);
    // Stored with the sign turned, as the distance scrolled into the content; ReadBoard turns it
    // back.
    json->setFloat("ox", -offset.x);
    json->setFloat("oy", -offset.y);
    json->setFloat("ms", m_fZoom);
    // Only the theme's name is written, not its colour or pictures.
    if (m_pTheme)
        json->setString("name", m_pTheme->name.c_str());
    for (CDrawPanel* panel : m_panels) {
        auto* record = new vqJson();
        // A panel that cannot be saved is left out, and the board still counts as written. Its
        // record was not appended, so it is deleted here.
        if (!panel->SaveJson(record)) {
            delete record;
            continue;
        }
        record->setFloat("x", panel->getPositionX());
        record->setFloat("y", panel->getPositionY());
        json->appendObjectToArray("draws", record, true);
    }
    for (CTTDrawObjectBase* object : m_objects) {
        auto* record = new vqJson();
        if (!object->WriteJson(record, resources)) {
            delete record;
            continue;
        }
        record->setFloat("x", object->getPositionX());
        record->setFloat("y", object->getPositionY());
        json->appendObjectToArray("objects", record, true);
    }
    return true;
}

void CTTWhiteBoardView::AddObject(CTTDrawObjectBase* object) {
    object->retain();
    m_objects.push_back(object);
    // Uses the size after push_back, so the first object gets kObjectZ + 1 and later ones lie
    // above it.
    getContainer()->addChild(object, kObjectZ + static_cast<int>(m_objects.size()));
}

bool CTTWhiteBoardView::ReadBoard(vqJson* json, bool restoreView) {
    // Runs before the null test, so reading no record gives an empty board.
    ClearBoard(false);
    // ClearBoard marks the board as modified, which is undone here for the early returns below.
    m_bModified = false;
    m_bVisited = false;
    if (!json)
        return true;
    const float w = json->getFloat("w", 0);
    const float h = json->getFloat("h", 0);
    const float vw = json->getFloat("vw", 0);
    const float vh = json->getFloat("vh", 0);
    const float zoom = json->getFloat("ms", 1);
    // A zoom that is not a positive number counts as 1, since later zooms multiply it.
    m_fZoom = std::isfinite(zoom) && zoom > 0 ? zoom : 1;
    // Lengths are scaled only from a usable view size.
    if (!std::isfinite(vw) || !std::isfinite(vh) || vw < 0.1f || vh < 0.1f)
        return true;
    const cocos2d::CCSize view = getViewSize();
    // The axes scale separately: a board saved with a view 500 wide and opened in one 1000 wide
    // has sx 2, and a panel at x 300 goes to 600.
    const float sx = view.width / vw;
    const float sy = view.height / vh;
    const auto place = [&](cocos2d::CCNode* node, vqJson* record) {
        node->setPosition(cocos2d::CCPoint(FiniteOr(record->getFloat("x", 0) * sx, 0),
                                           FiniteOr(record->getFloat("y", 0) * sy, 0)));
    };
    std::vector<vqJsonNode*>* draws = json->getArray("draws");
    for (size_t i = 0; draws && i < draws->size(); ++i) {
        // Bounds what one record can make the board allocate; the panels read so far stay.
        if (m_panels.size() >= kMaxPanels) {
            cocos2d::CCLog("whiteboard: a board holds more than %zu stroke panels; the rest is skipped",
                           kMaxPanels);
            break;
        }
        vqJsonNode* node = (*draws)[i];
        if (!node || node->kind != vqJsonNode::kObject)
            continue;
        CDrawPanel* panel = CDrawPanel::create();
        if (!panel || !panel->LoadJson(node->getObject(), sx, sy))
            continue;
        place(panel, node->getObject());
        panel->retain();
        // Not added to the container here: the next visit counts as a move, and Cull adds the
        // panels that are in view.
        m_panels.push_back(panel);
    }
    std::vector<vqJsonNode*>* objects = json->getArray("objects");
    for (size_t i = 0; objects && i < objects->size(); ++i) {
        if (m_objects.size() >= kMaxObjects) {
            cocos2d::CCLog("whiteboard: a board holds more than %zu objects; the rest is skipped",
                           kMaxObjects);
            break;
        }
        vqJsonNode* node = (*objects)[i];
        if (!node || node->kind != vqJsonNode::kObject)
            continue;
        CTTDrawObjectBase* object = ReadDrawObject(node->getObject(), sx, sy);
        if (!object)
            continue;
        place(object, node->getObject());
        AttachObject(object);
    }
    // Otherwise the board keeps its present content size and offset.
    if (restoreView) {
        // Outside input: the content keeps between one and 2000 view sizes per axis.
        const auto bounded = [](float value, float viewSide) {
            return std::clamp(FiniteOr(value, viewSide), viewSide, kContentViews * viewSide);
        };
        setContentSize(cocos2d::CCSize(bounded(w * sx, view.width), bounded(h * sy, view.height)));
        setContentOffset(cocos2d::CCPoint(-FiniteOr(json->getFloat("ox", 0) * sx, 0),
                                          -FiniteOr(json->getFloat("oy", 0) * sy, 0)),
                         false);
    }
    // Cleared again at the end, so that filling the board from a record does not count as a
    // change.
    m_bModified = false;
    return true;
}
