/*
 * Turns stored homework content into display nodes and stacks them. Controls makes one node per
 * usable list entry, with ReadOnlyText serving the plain text ones, and Column places such nodes
 * from top to bottom in a single layout.
 */
#include "features/homework/checking/vqHWContentControls.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "ui/common/CRichAnalyse.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

namespace vqHWContentControls {
namespace {

constexpr int kTextEntry = 10;
constexpr int kPartZ = 100;
constexpr ccColor3B kBlack = {0, 0, 0};

}  // namespace

CCNode* ReadOnlyText(const std::string& stored, float fontSize, float width) {
    const std::string text = CRichAnalyse::PlainTextOf(stored);
    CLCText* label = CLCText::create();
    label->InitText("", fontSize, 0, kBlack, width);
    label->multiLine = true;
    label->fixedSize = true;
    label->SetText(text.c_str());
    // Half a font size is added below the measured text: 200 at font size 40 gives 220.
    label->setContentSize(CCSize(width, label->MeasureHeight(text.c_str()) + fontSize / 2));
    label->LayoutLabel();
    return label;
}

// Null content or a missing list gives an empty result. Entries that hold no object or yield no
// control are skipped, and the rest keep their order.
std::vector<CCNode*> Controls(vqJson* content, float width, float fontSize) {
    std::vector<CCNode*> parts;
    const std::vector<vqJsonNode*>* list = content ? content->getArray("list") : nullptr;
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* entry = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        if (!entry)
            continue;
        if (entry->getInt("type", 0) == kTextEntry) {
            parts.push_back(ReadOnlyText(entry->getString("content", ""), fontSize, width));
        } else if (CLCBase* control = CLCBase::CreateFromJson(entry, width)) {
            control->Build();
            parts.push_back(control);
        }
    }
    return parts;
}

CCNode* Column(const std::vector<CCNode*>& parts, float width) {
    float height = 0;
    for (CCNode* part : parts)
        height += part->getContentSize().height;
    CLCLayout* column = CLCLayout::CreateClear(CCSize(width, height));
    // Positions count from the bottom, so the column is filled downwards from its full height:
    // parts 30 and 50 high make 80, with the first at 50 and the second at 0.
    float top = height;
    for (CCNode* part : parts) {
        top -= part->getContentSize().height;
        part->setAnchorPoint(CCPointZero);
        part->setPosition(CCPoint(part->getPositionX(), top));
        column->addChild(part, kPartZ);
    }
    return column;
}

}  // namespace vqHWContentControls
