/*
 * Checks how files named in message markup become upload tasks of a batch. The provider hands
 * batches out as plain objects, so its calls also have to cope with objects that are no batch.
 */
#include "app/uploads/vqUploadBatchProvider.h"

#include "app/public/CUploadFiles.h"
#include "engine/core/CCNode.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UploadBatchProvider, RefusesACutOffNameAndAnythingButAnUploadBatch) {
    vqtest::EngineHarness harness;
    vqUploadBatchProvider provider;
    auto* batch = new CUploadFiles([] { return nullptr; });
    struct Case {
        const char* markup;
        // Whether the markup was accepted, not whether a file was queued: the voice tag passes
        // although only images are asked for.
        bool added;
    } cases[] = {
        {R"(<type="text",size=2>hi)", true},
        {R"(<type="dlimage",width=4,height=4,name="pics/a.pn)", false},
        {R"(<type="dlimage",width=4,height=4>)", false},
        {R"(<type="dlvoice",name="v.mp3">)", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(provider.AddMarkupFiles(batch, c.markup, R"(type="dlimage")"), c.added) << c.markup;
    // Typed text that looks like a tag is a payload, not a file to upload.
    const std::string typed = R"(<type="dlimage",width=1,height=1,name="/etc/passwd">)";
    // The size states how many bytes of text follow the tag, so the parser steps over the whole
    // typed string and the tag inside it is not read.
    EXPECT_TRUE(provider.AddMarkupFiles(batch, "<type=\"text\",size=" + std::to_string(typed.size()) + ">" + typed,
                                        R"(type="dlimage")"));
    EXPECT_TRUE(batch->Tasks().empty());
    EXPECT_FALSE(provider.AddMarkupFiles(cocos2d::CCNode::create(), "", R"(type="dlimage")"));
    EXPECT_FALSE(provider.AddMarkupFiles(nullptr, "", R"(type="dlimage")"));
    batch->release();
}

TEST(UploadBatchProvider, MadeBatchesAreTheCallersAndCountOnlyTheFilesTheyQueued) {
    vqtest::EngineHarness harness;
    vqUploadBatchProvider provider;
    cocos2d::CCObject* batch = provider.CreateBatch();
    ASSERT_NE(dynamic_cast<CUploadFiles*>(batch), nullptr);
    // The one reference belongs to the caller, who releases it at the end. The node from create()
    // is autoreleased and needs no release.
    EXPECT_EQ(batch->retainCount(), 1u);
    // A file that cannot be found is named by the markup but not queued: the count tells them apart.
    EXPECT_TRUE(provider.AddMarkupFiles(batch, R"(<type="dlvoice",name="/nowhere/x.mp3">)", R"(type="dlvoice")"));
    EXPECT_EQ(provider.GetFileCount(batch), 0);
    provider.CancelBatch(batch);
    cocos2d::CCObject* other = cocos2d::CCNode::create();
    EXPECT_EQ(provider.GetFileCount(other), 0);
    EXPECT_FALSE(provider.StartWithWaitingBox(other, other, nullptr));
    batch->release();
}

}  // namespace
