/*
 * Checks the record that carries one row's value, without any list around it. A record answers
 * only through the getter of the kind it was created with, copies JSON in depth, and holds one
 * reference to a node until that node is replaced.
 */
#include "tests/ui/CListViewTestSupport.h"

#include "base/vqJson.h"

#include <cstdlib>
#include <cstring>
#include <string>

using namespace cocos2d;

TEST(ListViewRowData, GettersAnswerOnlyForTheirKind) {
    CCNode* node = CCNode::create();
    // This is a CCNode too, so the object case shows that the record's kind, not the type of the
    // value, decides which getter answers: GetNode must still return null for it.
    CCObject* object = CCNode::create();
    vqJson json;
    ASSERT_TRUE(json.parse("{\"a\":1}"));
    struct Case {
        const char* name;
        vqListViewCellNodeData* data;
        int kind;
    };
    const Case cases[] = {
        {"id", vqListViewCellNodeData::createWithId(7), vqListViewCellNodeData::kId},
        {"empty", vqListViewCellNodeData::createEmpty(), vqListViewCellNodeData::kBuffer},
        {"json", vqListViewCellNodeData::createWithJson(&json), vqListViewCellNodeData::kJson},
        {"null json", vqListViewCellNodeData::createWithJson(nullptr), vqListViewCellNodeData::kNone},
        {"node", vqListViewCellNodeData::createWithNode(node), vqListViewCellNodeData::kNode},
        {"object", vqListViewCellNodeData::createWithObject(object), vqListViewCellNodeData::kObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqListViewCellNodeData* data = c.data;
        EXPECT_EQ(c.kind, data->GetKind());
        EXPECT_EQ(c.kind == vqListViewCellNodeData::kId ? 7 : 0, data->GetId());
        EXPECT_EQ(c.kind == vqListViewCellNodeData::kJson, data->GetJson() != nullptr);
        EXPECT_EQ(c.kind == vqListViewCellNodeData::kNode ? node : nullptr, data->GetNode());
        EXPECT_EQ(c.kind == vqListViewCellNodeData::kNode, data->GetNodeRef() != nullptr);
        EXPECT_EQ(c.kind == vqListViewCellNodeData::kObject ? object : nullptr, data->GetObject());
        // Null for the "empty" case as well: its kind is kBuffer, but it was created without a
        // buffer.
        EXPECT_EQ(nullptr, data->GetBuffer());
        // Only a ready node comes without the delegate.
        EXPECT_EQ(c.kind == vqListViewCellNodeData::kNode ? node : nullptr, data->CreateNode());
    }
}

TEST(ListViewRowData, JsonRowKeepsItsOwnDeepCopy) {
    vqListViewCellNodeData* data = nullptr;
    {
        // The source is changed after the copy and then destroyed at the end of this block, so a
        // record that shared any part of it would show 9 instead of 3, or read freed memory.
        vqJson json;
        ASSERT_TRUE(json.parse("{\"name\":\"Ann\",\"child\":{\"n\":3},\"list\":[1,2]}"));
        data = vqListViewCellNodeData::createWithJson(&json);
        json.setString("name", "Bob");
        json.setChildInt("child", "n", 9);
    }

    vqJson* copy = data->GetJson();
    ASSERT_NE(nullptr, copy);
    EXPECT_STREQ("Ann", copy->getString("name", ""));
    EXPECT_EQ(3, copy->getChildInt("child", "n", 0));
    ASSERT_NE(nullptr, copy->getArray("list"));
    EXPECT_EQ(2u, copy->getArray("list")->size());
}

TEST(ListViewRowData, ClearReleasesTheValueAndEmptiesTheRecord) {
    CCNode* node = CCNode::create();
    // The test's own reference keeps the node alive after the record lets go, so its count can
    // still be read.
    node->retain();
    const unsigned int held = node->retainCount();
    vqListViewCellNodeData* data = vqListViewCellNodeData::createWithNode(node);
    EXPECT_EQ(held + 1, node->retainCount());
    data->SetNode(nullptr);
    EXPECT_EQ(held, node->retainCount());
    EXPECT_FALSE(data->IsVisible()) << "a ready-node row without a node does not show";
    data->Clear();
    EXPECT_EQ(vqListViewCellNodeData::kNone, data->GetKind());
    node->release();
}
