// Board records of whiteboard files from the network disk or other teachers, read into a board. Whatever
// is read stays within the board's bounds and writes again into a record that reads back without growing.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/text/FixedMetricsFontProvider.h"
#include "engine/core/text/FontProvider.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void CheckBoard(const std::string& text, bool restoreView) {
    vqJson record;
    if (!record.parse(text.c_str()))
        return;
    CTTWhiteBoardView* board = CTTWhiteBoardView::create();
    if (!board || !board->InitBoard(cocos2d::CCSize(640, 480), nullptr, nullptr))
        std::abort();
    if (!board->ReadBoard(&record, restoreView))
        std::abort();
    if (board->GetStrokePanels().size() > CTTWhiteBoardView::kMaxPanels ||
        board->GetObjects().size() > CTTWhiteBoardView::kMaxObjects)
        std::abort();
    const cocos2d::CCSize content = board->getContentSize();
    if (!std::isfinite(content.width) || !std::isfinite(content.height))
        std::abort();
    vqJson again;
    if (!board->WriteBoard(&again, nullptr))
        std::abort();
    CTTWhiteBoardView* copy = CTTWhiteBoardView::create();
    if (!copy || !copy->InitBoard(cocos2d::CCSize(640, 480), nullptr, nullptr) ||
        !copy->ReadBoard(&again, true))
        std::abort();
    // Nothing appears that was not read; a panel of eraser strokes alone writes no lines to read back.
    if (copy->GetStrokePanels().size() > board->GetStrokePanels().size() ||
        copy->GetObjects().size() > board->GetObjects().size())
        std::abort();
}

}  // namespace

// Objects lay out text: fixed metrics keep the system's font cache (which the leak check reports) out of
// the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cocos2d::text::setFontProvider(std::make_shared<cocos2d::text::FixedMetricsFontProvider>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    CheckBoard(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), data[0] & 1);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
