// A resource's content comes from the library's server: each kind of the editor loads its member, whatever
// it holds, and writes it back. Loading, emptiness, the document paths and the written content must
// neither crash nor give a content that does not parse.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/teaching_resources/edit/CNewRscEditTypeBase.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/widgets/CListView.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kKinds[] = {16, 32, 64, 128, 256, 2048, 4096, 512, 1024};

void FuzzKind(int type, vqJson* member) {
    CListView* list = CListView::create();
    list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, 0);
    CNewRscEditTypeBase* kind = CNewRscEditTypeBase::CreateForType(type);
    if (!kind || !kind->Init(list, type, 0x1000, member))
        return;
    kind->retain();
    kind->IsEmpty();
    kind->HasEmptyPart();
    std::vector<std::string> paths;
    kind->CollectDocPaths(paths);
    kind->Show(true);
    vqJson content;
    if (!kind->SaveToJson(&content, "kind"))
        std::abort();
    std::string text;
    vqJson again;
    if (content.toString(&text) && !text.empty() && !again.parse(text.c_str()))
        std::abort();
    kind->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    UseFixedMetricFonts();
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    vqJson json;
    if (!json.parse(text.c_str()))
        return 0;
    FuzzKind(kKinds[data[0] % std::size(kKinds)], &json);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
