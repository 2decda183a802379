// A test of the older library comes with its content from the resource service, written by any client:
// reading its questions, telling whether one carries an answer and building the rows a teacher and a pupil
// see must take any text.
#include "engine/core/CCAutoreleasePool.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/show/CNewTestItemInfo.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/widgets/base/CLCBase.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The record as the viewer has it once the content arrived.
class FuzzedTest : public CRscInfo {
public:
    void Read(const std::string& text) {
        content = text;
        ReadQuestions();
    }
};

// A teacher sees the answer key, a pupil the items alone.
void BuildRows(CNewTestItemInfo* item, bool pupil) {
    std::vector<CLCBase*> rows;
    int position = 0;
    if (pupil)
        item->BuildContentControls(&rows, 0, &position);
    else
        item->BuildControls(&rows, 0, &position);
    for (CLCBase* row : rows) {
        if (row == nullptr)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    auto* test = new FuzzedTest();
    test->Read(std::string(reinterpret_cast<const char*>(data), size));
    test->HasAnswerItems();
    cocos2d::CCArray* items = test->GetItems();
    for (unsigned i = 0; items && i < items->count(); ++i) {
        auto* item = static_cast<CNewTestItemInfo*>(items->objectAtIndex(i));
        BuildRows(item, i % 2 == 0);
    }
    test->release();
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
