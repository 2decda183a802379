/*
 * Reads a lesson from JSON and opens its pictures in the picture scene. Reading flattens the
 * pictures of the materials into the single preview_url list, and both the row tap and the button
 * click hand that list over, so they show whatever the last read left in it.
 */
#include "features/foreignteacher/records/CForeignTeacherLessonInfo.h"

#include "base/vqJson.h"
#include "features/foreignteacher/records/vqForeignTeacherObjects.h"
#include "base/vqJsonNode.h"
#include "features/foreignteacher/screens/vqForeignTeacherPictureViewScene.h"
#include "runtime/vqEventIds.h"
#include "ui/layers/CTouchNodeInfo.h"

#include <algorithm>

CForeignTeacherLessonInfo* CForeignTeacherLessonInfo::CreateWithJson(vqJson* json) { return vqForeignTeacherObjects::Create<CForeignTeacherLessonInfo>(json); }

bool CForeignTeacherLessonInfo::InitWithJson(vqJson* json) {
    if (json == nullptr) {
        return false;
    }
    id = json->getInt64("id", 0);
    name = json->getString("name", "");
    preview_url.clear();
    std::vector<vqJson*> materials;
    if (const std::vector<vqJsonNode*>* elements = json->getArray("material")) {
        for (const vqJsonNode* element : *elements) {
            // Elements of another kind are skipped, since value.object is read only where the node
            // is an object.
            if (element->kind == vqJsonNode::kObject) {
                materials.push_back(element->value.object);
            }
        }
    }
    // The smallest order first, the first of equal ones: a stable sort by order.
    std::stable_sort(materials.begin(), materials.end(),
                     [](vqJson* a, vqJson* b) { return a->getInt("order", 0) < b->getInt("order", 0); });
    // With orders 2, 1, 2 the pictures of 1 come first, then those of the first 2, then those of
    // the second. A material without an order counts as 0 and so precedes 1.
    for (vqJson* material : materials) {
        if (const std::vector<vqJsonNode*>* pictures = material->getArray("preview_url")) {
            for (const vqJsonNode* picture : *pictures) {
                preview_url.emplace_back(vqJson::StringOf(picture, ""));
            }
        }
    }
    return true;
}

void CForeignTeacherLessonInfo::OnViewMaterialTouch(cocos2d::CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        vqForeignTeacherPictureViewScene::Open(preview_url);
}

bool CForeignTeacherLessonInfo::OnViewMaterialEvent(int id, void*, void*, void*) {
    // False leaves other events unhandled; true reports the click as taken.
    if (id != vqEvents::kClicked)
        return false;
    vqForeignTeacherPictureViewScene::Open(preview_url);
    return true;
}
