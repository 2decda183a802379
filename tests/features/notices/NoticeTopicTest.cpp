#include "features/notices/CNoticeTopic.h"

#include "base/vqJson.h"
#include "tests/features/notices/NoticeScreens.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace vqtest;

class NoticeTopic : public NoticeScreenFixture {
protected:
    CNoticeTopic* makeTopic() {
        list = CListView::create();
        list->InitWithViewSize(cocos2d::CCSize(1080, 1600), CListView::kDirectionVertical, 10);
        scene->addChild(list);
        CNoticeTopic* topic = CNoticeTopic::create();
        EXPECT_TRUE(topic->Init(1, list, 1));
        return topic;
    }
    static std::string text(vqJson* json) {
        std::string out;
        if (json)
            json->toString(&out);
        return out;
    }

    CListView* list = nullptr;
};

TEST_F(NoticeTopic, TwentyAttachmentsOpenNoMenuUntilOneIsDeleted) {
    CNoticeTopic* topic = makeTopic();
    for (int i = 0; i < CNoticeTopic::kMaxAttachments; ++i)
        topic->AddImage();
    EXPECT_EQ(topic->GetAttachmentCount(), 20);
    EXPECT_EQ(list->GetCellCount(), 21);
    topic->OnEditorEvent(1000, topic->GetEditor(), nullptr, nullptr);
    EXPECT_FALSE(topic->IsMenuOffered());

    auto* last = static_cast<CLCBase*>(topic->GetAttachments()->lastObject());
    EXPECT_TRUE(topic->OnAttachmentEvent(1001, last, nullptr, nullptr));
    EXPECT_EQ(topic->GetAttachmentCount(), 19);
    EXPECT_EQ(list->GetCellCount(), 20);
    topic->OnEditorEvent(1000, topic->GetEditor(), nullptr, nullptr);
    EXPECT_TRUE(topic->IsMenuOffered());
}

TEST_F(NoticeTopic, ATopicWritesItsTextOrderAndAttachments) {
    CNoticeTopic* empty = makeTopic();
    EXPECT_TRUE(empty->IsEmpty());
    std::unique_ptr<vqJson> nothing(empty->ToJson());
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(nothing->getNodeAt(0), nullptr);

    CNoticeTopic* attachmentOnly = makeTopic();
    vqJson video;
    ASSERT_TRUE(video.parse(R"({"type":30,"rsc":"videos/a.mp4","w":640,"h":360,"d":5000})"));
    ASSERT_TRUE(attachmentOnly->AddVideo(&video));
    std::unique_ptr<vqJson> written(attachmentOnly->ToJson());
    ASSERT_NE(written, nullptr);
    const std::string json = text(written.get());
    EXPECT_EQ(json.rfind(R"({"content":"","order":1,"attachmentlist":[{)", 0), 0u) << json;
    EXPECT_NE(json.find("a.mp4"), std::string::npos) << json;
    // A picture with nothing in it is no attachment.
    attachmentOnly->AddImage();
    std::unique_ptr<vqJson> again(attachmentOnly->ToJson());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getArray("attachmentlist")->size(), 1u);
}

}  // namespace
