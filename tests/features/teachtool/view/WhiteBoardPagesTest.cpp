/*
 * Drives a page board through the functions that GetWhiteBoardPageServices() hands out, from
 * creation to clearing. One JSON record goes in through ReadBoard, and what WriteBoard gives back
 * shows what the board holds. The services refuse to create a board until a
 * vqTeachToolRegistration exists, so the order of the steps matters.
 */
#include "app/public/vqWhiteBoardPageServices.h"

#include "base/vqJson.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"
#include "features/teachtool/vqTeachToolRegistration.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const char* const kPageRecord =
    R"({"w":2000,"h":1600,"vw":1000,"vh":800,"ox":0,"oy":800,"draws":[{"lines":[{"s":4,)"
    R"("pts":"10.0,10.0,0,1.00,60.0,60.0,16,1.00"}],"x1":0,"y1":0,"x2":100,"y2":100,"x":20,"y":30}]})";

// Counts draws by writing the board out again. A refused write gives the largest size_t, so 0 can
// only mean a board that was written without draws.
size_t drawsOf(cocos2d::CCNode* board) {
    vqJson record;
    if (!GetWhiteBoardPageServices().WriteBoard(board, &record))
        return static_cast<size_t>(-1);
    return record.getArray("draws") ? record.getArray("draws")->size() : 0;
}

class WhiteBoardPages : public ::testing::Test {
protected:
    WhiteBoardPages() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    vqtest::EngineHarness harness{cocos2d::CCSize(1920, 1080)};
    vqtest::ScopedSourceResources resources;
};

// A textbook page reaches the board only through the registered face.
TEST_F(WhiteBoardPages, APageBoardReadsWritesAndClearsItsRecord) {
    // Has to run ahead of the registration below, which makes the same call succeed.
    EXPECT_EQ(GetWhiteBoardPageServices().CreatePageBoard(cocos2d::CCSize(500, 400)), nullptr)
        << "no drawing layer without the teaching tools";
    auto registration = std::make_unique<vqTeachToolRegistration>();
    vqWhiteBoardPageServices& pages = GetWhiteBoardPageServices();
    cocos2d::CCNode* board = pages.CreatePageBoard(cocos2d::CCSize(500, 400));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(static_cast<CTTWhiteBoardView*>(board)->pageMode);

    vqJson record;
    ASSERT_TRUE(record.parse(kPageRecord));
    ASSERT_TRUE(pages.ReadBoard(board, &record, true));
    EXPECT_EQ(drawsOf(board), 1u);
    vqJson written;
    ASSERT_TRUE(pages.WriteBoard(board, &written));
    // The record's view is 1000 x 800 and the board 500 x 400, so everything halves: the width
    // comes back as 500 and the draw's x of 20 as 10.
    EXPECT_FLOAT_EQ(written.getFloat("vw", 0), 500);
    EXPECT_FLOAT_EQ(written.getArray("draws")->front()->getObject()->getFloat("x", 0), 10);
    ASSERT_TRUE(pages.ClearBoard(board, false));
    EXPECT_EQ(drawsOf(board), 0u);

    // A plain node is no page board, and each function answers false for it.
    cocos2d::CCNode* other = cocos2d::CCNode::create();
    EXPECT_FALSE(pages.WriteBoard(other, &written));
    EXPECT_FALSE(pages.ReadBoard(other, &record, true));
    EXPECT_FALSE(pages.ClearBoard(other, true));
    EXPECT_FALSE(pages.SetPageMode(other, false));
    EXPECT_TRUE(pages.SetPageMode(board, false));
    registration.reset();
}

}  // namespace
