#include "base/vqJson.h"
#include "base/vqJsonArena.h"
#include "base/vqJsonKeptHugeBlocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Carves pieces of the size until the arena refuses one; the bytes carved.
size_t carveUntilRefused(vqJsonArena* arena, size_t piece) {
    size_t carved = 0;
    while (arena->allocate(piece) != nullptr) {
        carved += piece;
    }
    return carved;
}

// A tree of several huge pages, with a text that takes pages of its own: it reads back whole, and a member
// taken out of it keeps its memory after the document is gone.
TEST(JsonReadArena, ALargeTreeReadsBackWholeAndAMemberTakenOutOutlivesIt) {
    constexpr int kRecords = 60000;
    const std::string longText(size_t{3} << 20, 'x');
    std::string text = R"({"list":[)";
    for (int i = 0; i < kRecords; ++i) {
        text += (i > 0 ? R"(,{"id":)" : R"({"id":)") + std::to_string(i) + R"(,"name":"n)" +
                std::to_string(i) + R"("})";
    }
    text += R"(],"long":")" + longText + R"(","last":7})";

    auto json = std::make_unique<vqJson>();
    ASSERT_TRUE(json->parse(text.c_str()));
    std::vector<vqJsonNode*>* list = json->getArray("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), size_t{kRecords});
    for (const int i : {0, kRecords / 2, kRecords - 1}) {
        vqJson* record = (*list)[static_cast<size_t>(i)]->getObject();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->getInt("id", -1), i);
        EXPECT_STREQ(record->getString("name", ""), ("n" + std::to_string(i)).c_str());
    }
    EXPECT_EQ(json->getString("long", ""), longText);
    EXPECT_EQ(json->getInt("last", 0), 7);

    vqJsonNode* kept = list->back();
    list->pop_back();
    json.reset();
    EXPECT_STREQ(kept->getObject()->getString("name", ""), ("n" + std::to_string(kRecords - 1)).c_str());
    delete kept;
}

TEST(JsonWriteArena, CarvesAtMostItsLimitUntilARewindWhenNothingCarvedIsInUse) {
    for (const size_t piece : {size_t{40}, size_t{1000}, size_t{20000}}) {
        SCOPED_TRACE(piece);
        vqJsonArena* arena = vqJsonArena::createForWriting();
        void* first = arena->allocate(piece);
        ASSERT_NE(first, nullptr);
        const size_t carved = piece + carveUntilRefused(arena, piece);
        EXPECT_LE(carved, vqJsonArena::kWriteLimit);
        EXPECT_GT(carved, vqJsonArena::kWriteLimit / 4);

        // A piece still held keeps what was carved where it is.
        arena->retain();
        EXPECT_FALSE(arena->rewind());
        EXPECT_EQ(arena->allocate(piece), nullptr);
        arena->release();

        ASSERT_TRUE(arena->rewind());
        EXPECT_EQ(arena->allocate(piece), first);
        EXPECT_EQ(piece + carveUntilRefused(arena, piece), carved);
        arena->release();
    }
}

TEST(JsonWriteArena, AMemberLargerThanTheArenaHoldsIsSetAllTheSame) {
    vqJson json;
    const std::string large(vqJsonArena::kWriteLimit * 2, 'x');
    for (int i = 0; i < 100; ++i) {
        json.setStdString(("key" + std::to_string(i)).c_str(), large);
    }
    EXPECT_EQ(json.getString("KEY99", ""), large);
    std::string text;
    ASSERT_TRUE(json.toString(&text));
    vqJson read;
    ASSERT_TRUE(read.parse(text.c_str()));
    EXPECT_EQ(read.getString("key0", ""), large);
    EXPECT_EQ(read.getString("key99", ""), large);
}

TEST(JsonWriteArena, ARecordWrittenOnOneThreadKeepsWritingWhileAnotherDropsWhatItTook) {
    vqJson record;
    std::vector<vqJsonNode*> taken;
    for (int round = 0; round < 50; ++round) {
        record.clear(true);
        for (int i = 0; i < 20; ++i) {
            record.setString(("name" + std::to_string(i)).c_str(), "a text of a member");
        }
        record.setInt("round", round);
        vqJsonNode* node = record.getNodeAt(0);
        ASSERT_TRUE(record.removeAt(0, false));
        taken.push_back(node);
    }
    std::thread dropper([nodes = std::move(taken)] {
        for (vqJsonNode* node : nodes) {
            EXPECT_STREQ(node->text, "a text of a member");
            delete node;
        }
    });
    for (int round = 0; round < 50; ++round) {
        record.clear(true);
        record.setString("name", "written again");
    }
    dropper.join();
    EXPECT_STREQ(record.getString("name", ""), "written again");
}

// A large tree's huge blocks wait for the next large tree once it is dropped, up to a bound, so a client
// reading large replies again and again does not fault its huge pages in every time.
TEST(JsonReadArena, HugeBlocksOfDroppedTreesWaitForTheNextWithinABound) {
    constexpr size_t kPiece = size_t{3} << 20;  // one block of its own, past a huge page
    const size_t before = vqJsonKeptHugeBlocks::Shared().bytes();
    std::vector<vqJsonArena*> arenas;
    for (int i = 0; i < 40; ++i) {
        vqJsonArena* arena = vqJsonArena::create(0);
        ASSERT_NE(arena->allocate(kPiece), nullptr);
        arenas.push_back(arena);
    }
    for (vqJsonArena* arena : arenas) {
        arena->finishReading();
        arena->release();
    }
    const size_t kept = vqJsonKeptHugeBlocks::Shared().bytes();
    EXPECT_GT(kept, before);
    EXPECT_LE(kept, vqJsonKeptHugeBlocks::kMostBytes);
    vqJsonArena* next = vqJsonArena::create(0);
    ASSERT_NE(next->allocate(kPiece), nullptr);
    EXPECT_LT(vqJsonKeptHugeBlocks::Shared().bytes(), kept) << "the next tree takes a kept block";
    next->finishReading();
    next->release();
    EXPECT_EQ(vqJsonKeptHugeBlocks::Shared().bytes(), kept);
}

}  // namespace
