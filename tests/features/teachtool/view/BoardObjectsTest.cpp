#include "features/teachtool/board/view/CTTWhiteBoardView.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/board/objects/CTTDrawInfoBase.h"
#include "features/teachtool/board/objects/CTTDrawObjectBase.h"
#include "features/teachtool/board/objects/CTTDrawObjectGroup.h"
#include "features/teachtool/board/view/CTTBoardNavigator.h"
#include "runtime/vqScreenStateServices.h"
#include "testing/EngineHarness.h"
#include "engine/core/CCConfiguration.h"
#include "testing/ScopedSourceResources.h"
#include "tests/features/teachtool/view/StrokePanels.h"
#include "ui/drawing/board/CDrawPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using cocos2d::CCPoint;

constexpr const char* kPicture = "ui/teachtool/new/erase/brush.png";

// A board of 400 x 300 at the scene's origin, showing its content's lower-left corner.
class BoardObjects : public ::testing::Test {
protected:
    BoardObjects() {
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
        view = CTTWhiteBoardView::create();
        if (view->InitBoard(cocos2d::CCSize(400, 300), nullptr, nullptr))
            scene->addChild(view);
        view->setContentOffset(CCPoint(0, 0), false);
        harness.step();
    }
    CTTDrawObjectBase* picture() {
        return view->InsertPictureNode(cocos2d::CCSprite::create(kPicture)) ? view->GetObjects().back()
                                                                            : nullptr;
    }
    // Objects from their records, at the record's places in the content.
    bool read(const std::string& objects) {
        vqJson record;
        return record.parse(
                   (R"({"w":800000,"h":600000,"vw":400,"vh":300,"ox":0,"oy":0,"objects":[)" + objects + "]}")
                       .c_str()) &&
               view->ReadBoard(&record, true);
    }
    static float verticalScale() { return GetScreenStateServices().GetDesignScales().y; }

    vqtest::EngineHarness harness{cocos2d::CCSize(1280, 800)};
    vqtest::ScopedSourceResources resources;
    cocos2d::CCScene* scene = nullptr;
    CTTWhiteBoardView* view = nullptr;
};

// Pictures inserted in a row go left to right from the visible top-left corner, each selected in turn.
TEST_F(BoardObjects, PicturesInARowGoLeftToRightFromTheTopLeft) {
    std::vector<CTTDrawObjectBase*> pictures;
    for (int i = 0; i < 3; ++i) {
        pictures.push_back(picture());
        ASSERT_NE(pictures.back(), nullptr);
        EXPECT_EQ(view->GetSelected(), pictures.back());
    }
    const float inset = 300.f / 20;
    EXPECT_NEAR(pictures[0]->boundingBox().getMinX(), inset, 0.5);
    for (CTTDrawObjectBase* shown : pictures)
        EXPECT_NEAR(shown->boundingBox().getMaxY(), 300 - inset, 0.5) << "tops on one line";
    for (size_t i = 1; i < pictures.size(); ++i)
        EXPECT_NEAR(pictures[i]->boundingBox().getMinX(), pictures[i - 1]->boundingBox().getMaxX() + inset,
                    0.5);
    EXPECT_FALSE(view->InsertPictureFile("no/such/picture.png"));
    EXPECT_EQ(view->GetObjects().size(), 3u);
}

// A copy is offset from its source however small that is, and becomes the selected object.
TEST_F(BoardObjects, ACopyNeverLandsOnItsSource) {
    CTTDrawObjectBase* source = picture();
    ASSERT_NE(source, nullptr);
    source->setScale(0.05f);
    ASSERT_TRUE(view->CopySelected());
    ASSERT_EQ(view->GetObjects().size(), 2u);
    CTTDrawObjectBase* copy = view->GetObjects().back();
    EXPECT_EQ(view->GetSelected(), copy);
    const float d = std::max(40 * verticalScale(), source->getContentSize().width / 4);
    EXPECT_NEAR(copy->getPositionX() - source->getPositionX(), d, 0.01);
    EXPECT_NEAR(copy->getPositionY() - source->getPositionY(), -d, 0.01);
    ASSERT_TRUE(view->DeleteSelected());
    EXPECT_EQ(view->GetObjects(), std::vector<CTTDrawObjectBase*>{source});
    EXPECT_EQ(view->GetSelected(), nullptr);
}

// Grouping takes in what lies within the margin of anything already collected; a lone object stays as it
// was, and ungrouping gives the members back where they were.
TEST_F(BoardObjects, GroupingIsTransitiveAndUngroupingGivesTheMembersBack) {
    std::vector<CTTDrawObjectBase*> row;
    for (int i = 0; i < 3; ++i)
        row.push_back(picture());
    CTTDrawObjectBase* far = picture();
    ASSERT_NE(far, nullptr);
    far->setPosition(far->getPosition() + CCPoint(0, -200));
    ASSERT_GT(row[2]->boundingBox().getMinX() - row[0]->boundingBox().getMaxX(), 40 * verticalScale())
        << "the third lies beyond the margin of the first";

    view->OnObjectEvent(CTTDrawObjectBase::kEventDuplicate, nullptr, nullptr, nullptr);
    view->DeleteSelected();  // the copy of the far one
    ASSERT_EQ(view->GetObjects().back(), far);
    EXPECT_FALSE(view->OnObjectEvent(CTTDrawObjectBase::kEventDelete, nullptr, nullptr, nullptr));

    // The lone far picture.
    harness.tap(
        far->convertToWorldSpace(CCPoint(far->getContentSize().width / 2, far->getContentSize().height / 2)));
    ASSERT_EQ(view->GetSelected(), far);
    EXPECT_FALSE(view->GroupSelected());
    EXPECT_EQ(view->GetObjects().size(), 4u);

    const CCPoint firstAt = row[0]->convertToWorldSpace(CCPoint(0, 0));
    harness.tap(row[0]->convertToWorldSpace(
        CCPoint(row[0]->getContentSize().width / 2, row[0]->getContentSize().height / 2)));
    ASSERT_EQ(view->GetSelected(), row[0]);
    ASSERT_TRUE(view->GroupSelected());
    ASSERT_EQ(view->GetObjects().size(), 2u);
    auto* group = dynamic_cast<CTTDrawObjectGroup*>(view->GetObjects().back());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->members->count(), 3u);
    EXPECT_EQ(view->GetSelected(), group);

    ASSERT_TRUE(view->UngroupSelected());
    EXPECT_EQ(view->GetObjects().size(), 4u);
    const CCPoint back = row[0]->convertToWorldSpace(CCPoint(0, 0));
    EXPECT_NEAR(back.x, firstAt.x, 0.5) << "members stay where they showed";
    EXPECT_NEAR(back.y, firstAt.y, 0.5);
}

// A point near another object's vertex goes to the vertex, near its edge onto the edge, else it stays.
TEST_F(BoardObjects, SnappingPrefersVerticesThenEdges) {
    ASSERT_TRUE(read(R"({"type":101,"pts":[0,0,200,0],"w":200,"h":0,"x":100,"y":150})"));
    ASSERT_EQ(view->GetObjects().size(), 1u);
    CTTDrawObjectBase* line = view->GetObjects()[0];
    line->RebuildNow();
    CTTDrawLineInfo* edge = nullptr;
    for (unsigned i = 0; i < line->primitives->count() && !edge; ++i) {
        auto* primitive = static_cast<CTTDrawInfoBase*>(line->primitives->objectAtIndex(i));
        if (primitive->IsLine() && primitive->tag != 0)
            edge = static_cast<CTTDrawLineInfo*>(primitive);
    }
    ASSERT_NE(edge, nullptr);
    const CCPoint a = line->convertToWorldSpace(edge->from);
    const CCPoint b = line->convertToWorldSpace(edge->to);
    const float near = 3 * GetScreenStateServices().GetDesignScales().x;
    struct Case {
        const char* name;
        CCPoint point;
        bool snapped;
        CCPoint expected;
    };
    const CCPoint middle = (a + b) * 0.5f;
    const Case cases[] = {
        {"near an end", a + CCPoint(near, near), true, a},
        {"near the edge", middle + CCPoint(0, near), true, middle},
        {"far from both", middle + CCPoint(0, 100), false, middle + CCPoint(0, 100)},
    };
    cocos2d::CCNode* node = view->getContainer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCPoint point = node->convertToNodeSpace(c.point);
        EXPECT_EQ(view->SnapPoint(&point, node), c.snapped);
        const CCPoint world = node->convertToWorldSpace(point);
        EXPECT_NEAR(world.x, c.expected.x, 0.01);
        EXPECT_NEAR(world.y, c.expected.y, 0.01);
    }
}

// An object command starts creating its type on the next touch; a triangle clears the type once made.
TEST_F(BoardObjects, InsertCommandsCreateObjectsByTouch) {
    const auto command = [&](int id) {
        return view->OnCommand(2000, reinterpret_cast<void*>(static_cast<intptr_t>(id)), nullptr, nullptr);
    };
    ASSERT_TRUE(command(8503));
    EXPECT_EQ(view->GetCreationType(), 501);
    ASSERT_TRUE(command(8101));
    EXPECT_EQ(view->GetCreationType(), 101);
    harness.touchBegin(CCPoint(50, 50));
    ASSERT_NE(view->GetCreating(), nullptr);
    harness.touchMove(CCPoint(150, 60));
    harness.touchMove(CCPoint(250, 80));
    harness.touchEnd(CCPoint(250, 80));
    ASSERT_EQ(view->GetObjects().size(), 1u);
    EXPECT_EQ(view->GetObjects()[0]->type, 101);
    EXPECT_EQ(view->GetCreating(), nullptr);
    EXPECT_EQ(view->GetCreationType(), 0) << "without the insert menu open the line tool ends";
    EXPECT_TRUE(view->IsModified());
}

// The navigator of an empty board does not open; a tap on its picture brings that point to the view's
// centre, and one outside its panel closes it.
TEST_F(BoardObjects, TheNavigatorJumpsToTheTappedPoint) {
    EXPECT_FALSE(view->ToggleNavigator());
    CTTDrawObjectBase* shown = picture();
    ASSERT_NE(shown, nullptr);
    shown->setPosition(shown->getPosition() + CCPoint(2000, 0));
    ASSERT_TRUE(view->ToggleNavigator());
    CTTBoardNavigator* navigator = view->GetNavigator();
    ASSERT_NE(navigator, nullptr);
    cocos2d::CCSprite* overview = navigator->GetPicture();
    const CCPoint inPicture(overview->getContentSize().width * 0.75f, overview->getContentSize().height / 2);
    const CCPoint target = navigator->ContentPoint(inPicture);
    harness.tap(overview->convertToWorldSpace(inPicture));
    // The layer reports a tap after the release.
    ASSERT_TRUE(
        harness.stepUntil([&] { return std::abs(-view->getContentOffset().x + 200 - target.x) < 1; }));
    EXPECT_NEAR(-view->getContentOffset().y + 150, target.y, 1);
    ASSERT_EQ(view->GetNavigator(), navigator) << "a tap on the picture leaves it open";
    harness.tap(CCPoint(5, 5));
    EXPECT_TRUE(harness.stepUntil([&] { return view->GetNavigator() == nullptr; }));
}

// A full-size picture keeps the board's size while the renderer can hold it, and is scaled down to fit
// when the strokes lie many screens apart.
TEST_F(BoardObjects, FullSizePicturesStayWithinTheRenderersLimits) {
    ASSERT_TRUE(view->AdoptStroke(whiteboard_test::panelWithLines(1), CCPoint(100, 100)));
    cocos2d::CCSprite* small = view->RenderContentToSprite(0, 0);
    ASSERT_NE(small, nullptr);
    const float margin = 10 * verticalScale();
    EXPECT_NEAR(small->getContentSize().width, std::floor(100 + 2 * margin), 1) << "drawn at its own size";

    ASSERT_TRUE(view->AdoptStroke(whiteboard_test::panelWithLines(1), CCPoint(60000, 40000)));
    const CTTWhiteBoardView::ContentPicture large = view->RenderContent(0, 0, true);
    ASSERT_NE(large.sprite, nullptr);
    const float side = cocos2d::CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    EXPECT_LE(large.sprite->getContentSize().width, side);
    EXPECT_LE(large.sprite->getContentSize().height, side);
    EXPECT_LT(large.scale, 1);
}

}  // namespace
