/*
 * Supplies placeholder nodes in answer to control requests and logs the names asked for, so a test
 * can check which trees were converted and which controls were looked up.
 */
#pragma once

#include "testing/ScopedService.h"
#include "ui/scene/vqControlServices.h"
#include "engine/core/CCNode.h"
#include "engine/core/ui/Widget.h"

#include <string>
#include <vector>

namespace vqtest {

// Stands in for the widget library: controls are plain nodes named after the tree they came from.
class FakeControls : public vqControlServices {
public:
    cocos2d::CCNode* CreateRootLayout(const cocos2d::CCSize& size) override {
        cocos2d::CCNode* node = cocos2d::CCNode::create();
        node->setContentSize(size);
        return node;
    }
    cocos2d::CCNode* CreateFromWidget(cocos2d::ui::Widget* tree, const cocos2d::CCPoint&) override {
        converted.push_back(tree->getName());
        return cocos2d::CCNode::create();
    }
    // Each search succeeds with the root itself, whatever the name, so callers never take their
    // "not found" path here.
    cocos2d::CCNode* FindControl(cocos2d::CCNode* root, const char* name) override {
        searched.push_back(name);
        return root;
    }
    std::vector<std::string> converted;
    std::vector<std::string> searched;

private:
    // Declared last, so it is constructed after both logs and destroyed before them.
    vqtest::ScopedService<vqControlServices> registration_{this};
};

}  // namespace vqtest
