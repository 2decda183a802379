#include "features/teaching_resources/older/edit/vqRscEditItem.h"

#include "features/teaching_resources/older/edit/vqRscStandInItem.h"

vqRscEditItem::Maker& vqRscEditItem::Factory() {
    static Maker maker = [](int itemType) -> vqRscEditItem* { return vqRscStandInItem::create(itemType); };
    return maker;
}

vqRscEditItem* vqRscEditItem::Make(int itemType) {
    if (itemType < kNotice || itemType > kFill)
        return nullptr;
    return Factory() ? Factory()(itemType) : nullptr;
}
