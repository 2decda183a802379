#pragma once

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADViewNode.h"
#include "features/ads/vqadNodeImp.h"
#include "testing/AppTestFixture.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace ads_test {

// A zone's view in a running scene at the origin, so that node and world coordinates agree; show() runs
// the view's real road from an answered item to its layout node.
class AdNodeFixture : public vqtest::AppTestFixture {
protected:
    explicit AdNodeFixture(cocos2d::CCSize size = cocos2d::CCSize(600, 400))
        : AppTestFixture(vqtest::kTestAppDataFolder, cocos2d::CCSize(1280, 720)) {
        scene->retain();
        harness.director().runWithScene(scene);
        parent->InitWithSize(size, cocos2d::CCPointZero, cocos2d::ccc3(0, 0, 0));
        scene->addChild(parent);
        harness.step();
    }
    ~AdNodeFixture() override {
        if (slot)
            slot->release();
        scene->release();
    }

    // The node made for one item of the zone; the item's texts are set by fill.
    AD::vqadNodeImp* show(const std::string& zoneJson, const std::function<void(AD::vqADViewItemInfo&)>& fill,
                          const vqJson* style = nullptr) {
        if (slot)
            slot->release();
        slot = new AD::vqADSlot();
        vqJson zone;
        EXPECT_TRUE(zone.parse(zoneJson.c_str())) << zoneJson;
        slot->parse(&zone);
        slot->setViewStyle(style);
        parent->removeAllChildren();
        view = AD::vqADViewNode::createForSlot(slot, parent);
        if (!view)
            return nullptr;
        auto* item = new AD::vqADViewItemInfo(slot->zoneId, view->nodeId(), 4);
        fill(*item);
        item->adId = "ad-1";
        view->startQuery(0, 0, 0);
        view->appendItem(item);
        item->result = 0;
        view->onItemResult(item);
        item->release();
        return view->contentView();
    }

    // The picture of that address anywhere under root, or null.
    static CLCImage* picture(cocos2d::CCNode* root, const std::string& url) {
        if (auto* image = dynamic_cast<CLCImage*>(root); image && image->GetTypeText() == url)
            return image;
        if (!root->getChildren())
            return nullptr;
        for (cocos2d::CCObject* child : *root->getChildren()) {
            if (CLCImage* found = picture(static_cast<cocos2d::CCNode*>(child), url))
                return found;
        }
        return nullptr;
    }
    // The layout holding the first text under root, or null.
    static cocos2d::CCNode* textBlock(cocos2d::CCNode* root) {
        if (!root->getChildren())
            return nullptr;
        for (cocos2d::CCObject* object : *root->getChildren()) {
            auto* child = static_cast<cocos2d::CCNode*>(object);
            if (dynamic_cast<CLCText*>(child))
                return root;
            if (cocos2d::CCNode* found = textBlock(child))
                return found;
        }
        return nullptr;
    }
    // The rectangle a child covers, in the coordinates of node.
    static cocos2d::CCRect rectIn(cocos2d::CCNode* node, cocos2d::CCNode* child) {
        const cocos2d::CCPoint low = node->convertToNodeSpace(child->convertToWorldSpace(cocos2d::CCPointZero));
        const cocos2d::CCPoint high =
            node->convertToNodeSpace(child->convertToWorldSpace(cocos2d::CCPoint(child->getContentSize().width,
                                                                                 child->getContentSize().height)));
        return cocos2d::CCRect(low.x, low.y, high.x - low.x, high.y - low.y);
    }

    vqtest::ScopedSourceResources resources;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    CLCLayout* parent = CLCLayout::create();
    AD::vqADSlot* slot = nullptr;
    AD::vqADViewNode* view = nullptr;
};

}  // namespace ads_test
