// A resource's content, and that of a resource copied into a pack, come from the library's server: each
// kind of the older editors loads its member, whatever it holds, takes it again as an import after its
// own content, and writes it back. None of it may crash, pass a kind's limits or write content that does
// not parse.
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/teaching_resources/older/edit/CRscEditTypeBase.h"
#include "features/teaching_resources/older/edit/vqRscEditKinds.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/widgets/CListView.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kKinds[] = {16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 0x4000};

void FuzzKind(int type, vqJson* member) {
    CListView* list = CListView::create();
    list->InitWithViewSize(cocos2d::CCSize(1000, 1600), CListView::kDirectionVertical, 0);
    CRscEditTypeBase* kind = MakeRscEditKind(type);
    if (!kind || !kind->Init(list, type, CRscEditTypeBase::kBandSize, member))
        return;
    kind->retain();
    kind->ImportItems(member);
    kind->IsEmpty();
    kind->HasEmptyPart();
    std::vector<std::string> ids;
    kind->CollectResIds(&ids);
    kind->Show(true);
    vqJson content;
    kind->SaveToJson(&content, "kind");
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
