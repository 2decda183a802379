// What the older viewer shows comes from the library's server: each kind of a resource's content, drawn by
// its show kind, and the resource masters of a textbook node. Whatever they hold, the kinds must build
// rows of a finite size, and only masters reaching past the course may be listed.
#include "app/public/CNewRscInfo.h"
#include "app/public/CRscMasterInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCAutoreleasePool.h"
#include "features/teaching_resources/older/vqRscMastersBox.h"
#include "features/teaching_resources/show/CNewRscShowTypeBase.h"
#include "tests/fuzz/ControlFuzzing.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void FuzzKinds(vqJson& content) {
    CLCListView* list = CLCListView::create();
    list->InitList(1, 0, "list", cocos2d::CCPoint(0, 0), cocos2d::CCSize(1000, 1600));
    CLCText* header = CLCText::create();
    header->InitText("", 35, 0, {33, 33, 33}, 1000);
    header->name = "Label_47";
    int group = 0x1000;
    for (int kind : CNewRscInfo::kKindOrder) {
        const char* word = RscTypeName(kind);
        vqJson* member = word ? content.getObject(word, false) : nullptr;
        CNewRscShowTypeBase* shown = member ? CNewRscShowTypeBase::CreateForType(kind) : nullptr;
        if (shown && shown->Init(kind, group, member, header, nullptr)) {
            shown->Show(list, true);
            for (CLCBase* row : shown->GetRows()) {
                row->Build();
                CheckBuiltSize(row);
            }
            shown->Show(list, false);
        }
        group += 0x1000;
    }
}

void FuzzMasters(vqJson& reply) {
    for (const CRscMasterInfo& master : vqRscMastersBox::Counted(&reply)) {
        if (master.user_id == 0 || master.course == 0 ||
            master.ScopeLevel() < vqRscMastersBox::kLeastScopeLevel)
            std::abort();
    }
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
    if (data[0] % 2 == 0)
        FuzzKinds(json);
    else
        FuzzMasters(json);
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
    return 0;
}
