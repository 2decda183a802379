/*
 * Lets pages use a whiteboard as a plain CCNode, without knowing its class. CreatePageBoard makes
 * the board; the other calls cast the node back and return false when it is null or some other
 * kind of node. A page board takes no touches until SetBoardTool chooses the pen or the eraser,
 * and FollowPages keeps its content in step with the pages beneath.
 */
#include "features/teachtool/board/view/vqWhiteBoardPages.h"

#include "features/teachtool/board/view/CTTWhiteBoardView.h"

cocos2d::CCNode* vqWhiteBoardPages::CreatePageBoard(const cocos2d::CCSize& viewSize) {
    CTTWhiteBoardView* board = CTTWhiteBoardView::create();
    if (!board || !board->InitBoard(viewSize, nullptr, nullptr))
        return nullptr;
    // Must be set before the board enters the scene, since onEnter reads it to decide whether to
    // listen to the menu.
    board->pageMode = true;
    // Touches reach the pages until a drawing tool is chosen.
    board->setTouchEnabled(false);
    return board;
}

bool vqWhiteBoardPages::WriteBoard(cocos2d::CCNode* board, vqJson* record) {
    auto* view = dynamic_cast<CTTWhiteBoardView*>(board);
    return view && view->WriteBoard(record, nullptr);
}

bool vqWhiteBoardPages::ReadBoard(cocos2d::CCNode* board, vqJson* record, bool restoreView) {
    auto* view = dynamic_cast<CTTWhiteBoardView*>(board);
    return view && view->ReadBoard(record, restoreView);
}

bool vqWhiteBoardPages::ClearBoard(cocos2d::CCNode* board, bool visibleOnly) {
    auto* view = dynamic_cast<CTTWhiteBoardView*>(board);
    return view && view->ClearBoard(visibleOnly);
}

bool vqWhiteBoardPages::SetPageMode(cocos2d::CCNode* board, bool pageMode) {
    auto* view = dynamic_cast<CTTWhiteBoardView*>(board);
    if (!view)
        return false;
    // Only the flag changes; the menu handler follows at the next onEnter or onExit.
    view->pageMode = pageMode;
    return true;
}

bool vqWhiteBoardPages::RubOutRect(cocos2d::CCNode* board, const cocos2d::CCPoint& corner1,
                                   const cocos2d::CCPoint& corner2) {
    auto* view = dynamic_cast<CTTWhiteBoardView*>(board);
    return view && view->RubOutRect(corner1, corner2);
}

namespace {
enum PageTool { kNoPageTool = 1, kPagePen = 2, kPageEraser = 3 };
}

bool vqWhiteBoardPages::SetBoardTool(cocos2d::CCNode* board, int tool, cocos2d::ccColor3B colour, float width,
                                     int opacity, int rubberSize) {
    auto* view = dynamic_cast<CTTWhiteBoardView*>(board);
    if (!view)
        return false;
    if (tool == kPagePen || tool == kPageEraser) {
        // Set before the tool, so the overlay is installed with these values and not with the
        // menu's.
        view->SetOwnPen(colour, width, static_cast<float>(rubberSize), opacity);
        return tool == kPagePen ? view->UsePenTool() : view->UseEraserTool();
    }
    view->UseMouseTool();
    // Without a drawing tool the page under the board takes the touches, and the board never scrolls.
    view->setTouchEnabled(false);
    // An unknown number, such as 5, still puts the drawing tool away but is reported as false.
    return tool == kNoPageTool;
}

bool vqWhiteBoardPages::SetBoardTarget(cocos2d::CCNode* board, cocos2d::CCObject* target,
                                       SEL_EventHandler handler) {
    auto* view = dynamic_cast<CTTWhiteBoardView*>(board);
    if (!view)
        return false;
    view->SetHandler(target, handler, nullptr);
    return true;
}

bool vqWhiteBoardPages::FollowPages(cocos2d::CCNode* board, const cocos2d::CCSize& content,
                                    const cocos2d::CCPoint& offset) {
    auto* view = dynamic_cast<CTTWhiteBoardView*>(board);
    if (!view)
        return false;
    // Equal values are skipped, so frequent calls cost little while the pages rest. The offset is
    // set without animation to stay level with the pages.
    if (!view->getContentSize().equals(content))
        view->setContentSize(content);
    if (!view->getContentOffset().equals(offset))
        view->setContentOffset(offset, false);
    return true;
}
