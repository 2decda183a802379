#include "features/chat/screens/vqWeChatCommandNode.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "tests/ui/common/ProgramResources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Owner : cocos2d::CCObject {
    void onReport(const std::string& key, int code) { reports.push_back(key + ":" + std::to_string(code)); }
    std::vector<std::string> reports;
};

// A note reads white within the cell's width less two and a half font sizes; only a note whose sending
// failed asks, a frame after the tap, to be sent again.
TEST(ChatCommandNote, OnlyAFailedNoteAsksToBeSentAgain) {
    vqtest::EngineHarness harness;
    uicommontest::ProgramResources resources;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    Owner owner;
    vqWeChatCommandNode* note = vqWeChatCommandNode::create(std::string(400, 'w'), 300, 20);
    ASSERT_NE(note, nullptr);
    scene->addChild(note);
    EXPECT_LE(note->textLabel()->getContentSize().width, 300 - 2.5f * 20);
    EXPECT_EQ(note->textLabel()->getColor().r, 255);
    note->setResourceCallback(&owner, static_cast<IWeChatContent::ResourceCallback>(&Owner::onReport), "k1");

    note->onResourceState(IWeChatContent::kDone);
    note->onTapped();
    harness.steps(3);
    EXPECT_TRUE(owner.reports.empty());

    note->onResourceState(IWeChatContent::kFailed);
    note->onTapped();
    EXPECT_TRUE(owner.reports.empty()) << "never from inside the tap";
    harness.step();
    EXPECT_EQ(owner.reports, std::vector<std::string>{"k1:1"});
    note->setResourceCallback(nullptr, nullptr, std::string());
}

}  // namespace
