/*
 * Moves retained panels in and out of a vertical list and supplies small helpers for icons,
 * numbers and scaling. Keep gives a panel its layout order, and Put and Take then re-sort the list
 * by control order and lay it out again after a change.
 */
#include "features/scores/stats/vqStatisticSections.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCDirector.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"

namespace {

constexpr float kDesignWidth = 1080.0f;
constexpr float kDesignHeight = 1920.0f;
// Indexed by kind minus 1, so the order of the names matters.
constexpr const char* kIcons[] = {"qimo", "qizhong", "danyuan", "moni", "yuekao", "zhoukao", "suitang"};

}  // namespace

// Null arguments give false, which Take relies on as its only null check.
bool vqStatisticSections::Holds(CLCListView* list, CLCBase* section) {
    return list && section && list->listView->GetNodeIndex(section) >= 0;
}

void vqStatisticSections::Put(CLCListView* list, CLCBase* section) {
    if (!list || !section || Holds(list, section))
        return;
    section->setVisible(true);
    // Added at -1 without regard to its place; the sort that follows positions it, so it must come
    // before Relayout.
    list->AddItem(section, -1);
    list->listView->SortCells(CompareControlOrder);
    list->Relayout(0);
}

void vqStatisticSections::Take(CLCListView* list, CLCBase* section) {
    if (!Holds(list, section))
        return;
    list->listView->RemoveNode(section);
    list->listView->SortCells(CompareControlOrder);
    list->Relayout(0);
}

std::string vqStatisticSections::KindIcon(int kind) {
    // Kind 1 gives "qimo" and 7 gives "suitang"; 0 and 8 fall to "qita" before the array is
    // indexed.
    const char* name = kind >= 1 && kind <= 7 ? kIcons[kind - 1] : "qita";
    return std::string("ui/ScoreQuery/") + name + ".png";
}

bool vqStatisticSections::ShowKindIcon(CLCBase* panel, int kind) {
    auto* icon = panel ? dynamic_cast<CLCImage*>(panel->FindByName("Image_49")) : nullptr;
    if (!icon)
        return false;
    icon->SetImageFile(KindIcon(kind).c_str());
    return true;
}

CLCBase* vqStatisticSections::Keep(CLCBase* found, int order) {
    CLCBase* kept = CLCBase::TakeOut(found);
    if (kept) {
        kept->SetLayoutOrder(order, 0, 0);
        kept->setVisible(true);
    }
    return kept;
}

// A missing entry, a missing key and a non-numeric value such as the text "95" all give 0,
// indistinguishable from a real 0.
double vqStatisticSections::Number(vqJson* entry, const char* key) {
    vqJsonNode* node = entry ? entry->findNode(key, false) : nullptr;
    if (!node)
        return 0;
    switch (node->kind) {
        case vqJsonNode::kInt:
        case vqJsonNode::kInt64:
        case vqJsonNode::kFloat:
        case vqJsonNode::kDouble:
            return node->getNumberAsDouble();
        default:
            return 0;
    }
}

// A visible width of 720 gives 720 / 1080, about 0.67.
float vqStatisticSections::ScaleX() {
    return cocos2d::CCDirector::sharedDirector()->getVisibleSize().width / kDesignWidth;
}

float vqStatisticSections::ScaleY() {
    return cocos2d::CCDirector::sharedDirector()->getVisibleSize().height / kDesignHeight;
}
