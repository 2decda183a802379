/*
 * Checks the chat list that shows each message as plain text after the sender's name. The view is
 * put into a running scene, messages are added, and the tests read the lines back by index, the
 * newest being last. Being in the scene matters: a message added while the view is out of it is
 * dropped and not kept for later.
 */
#include "features/live/legacy/vqLiveChatView.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "testing/LiveChatTemplates.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LegacyLiveChatView : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        scene = cocos2d::CCScene::create();
        cocos2d::CCDirector::sharedDirector()->runWithScene(scene);
        harness.step();
        // With 3 lines here the list does not grow further: in the second test a fourth shown
        // message lands at index 2 again.
        view =
            ::vqLiveChatView::create(vqtest::LiveChatLineTemplate(1050), vqtest::LiveChatLineTemplate(30), 3);
        ASSERT_NE(nullptr, view);
        view->InitList(1, 0, "", cocos2d::CCPointZero, cocos2d::CCSize(1080, 200));
        scene->addChild(view);
    }
    void TearDown() override {
        // The view is null if SetUp stopped before it was made.
        if (view)
            view->removeFromParent();
        harness.step();
        LegacyLiveFixture::TearDown();
    }

    cocos2d::CCScene* scene = nullptr;
    ::vqLiveChatView* view = nullptr;
};

// Every message is a text after the name, records of attachments and gifts included.
TEST_F(LegacyLiveChatView, ShowsEveryMessageAsTextAfterTheName) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"hello", "Ann:hello"},
        {R"({"Type":"gift","Name":"Rose","Gif":"https://cdn.example/r.gif","Display":1})",
         R"(Ann:{"Type":"gift","Name":"Rose","Gif":"https://cdn.example/r.gif","Display":1})"},
        {R"({"Type":"image","Name":"r/p.png","Width":640,"Height":480})",
         R"(Ann:{"Type":"image","Name":"r/p.png","Width":640,"Height":480})"},
    };
    for (const Case& c : cases) {
        view->addMessage(c.text, "Ann:");
        EXPECT_EQ(c.shown, view->lineText(view->lineCount() - 1)) << c.text;
        // No node of its own and no gift picture: the record was not turned into a picture, its
        // text is all there is.
        EXPECT_EQ(nullptr, view->lineNode(view->lineCount() - 1)) << c.text;
    }
    EXPECT_EQ(0, view->giftPictureCount());
}

// A message that comes while the view is away is not shown; the lines it had come back with it, and a
// reader who scrolled up is brought to the newest line by the next message.
TEST_F(LegacyLiveChatView, DropsWhatComesWhileAwayAndShowsTheNewestLine) {
    // The 120 extra letters make the lines long, so that the list has something to scroll through
    // further down.
    for (int i = 0; i < 3; ++i)
        view->addMessage("line " + std::to_string(i) + std::string(120, 'w'), "Ann:");
    // The scene may hold the last reference, so the view is retained while it has no parent and
    // released once it is back.
    view->retain();
    view->removeFromParent();
    view->addMessage("while away", "Ann:");
    EXPECT_EQ(0, view->pendingCount());
    scene->addChild(view);
    view->release();
    // Had the message been kept, this would bring it out as a line; the count and the last line
    // below show that it does not.
    view->flushPending();
    ASSERT_EQ(3, view->lineCount());
    EXPECT_EQ("Ann:line 2", view->lineText(2).substr(0, 10));

    CListView* list = view->listView;
    ASSERT_NE(nullptr, list);
    // Moves the list away from its end, so that IsShowingEnd below can only be true because the
    // new message brought it back.
    list->setContentOffset(cocos2d::CCPoint(0, list->getContentOffset().y - 100));
    view->addMessage("the newest", "Ann:");
    EXPECT_EQ("Ann:the newest", view->lineText(2));
    EXPECT_TRUE(list->IsShowingEnd());
}

}  // namespace
