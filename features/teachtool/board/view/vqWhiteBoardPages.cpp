#include "features/teachtool/board/view/vqWhiteBoardPages.h"

#include "features/teachtool/board/view/CTTWhiteBoardView.h"

cocos2d::CCNode* vqWhiteBoardPages::CreatePageBoard(const cocos2d::CCSize& viewSize) {
    CTTWhiteBoardView* board = CTTWhiteBoardView::create();
    if (!board || !board->InitBoard(viewSize, nullptr, nullptr))
        return nullptr;
    board->pageMode = true;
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
    view->pageMode = pageMode;
    return true;
}
