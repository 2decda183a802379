/*
 * Tests pictures and groups on the drawing board: fitting a picture to an area, scaling it by a
 * corner, storing it and nesting groups. The fixture joins GoogleTest with the shared host, so a
 * test creates an object, adopts it into the host and then drives it with simulated drags and
 * frame steps. Record tests write an object as JSON text, read it back through ReadDrawObject and
 * compare the two. Groups are adopted before they get members, and SetMembers tells by its result
 * whether it took them.
 */
#include "base/vqJson.h"
#include "engine/core/CCSprite.h"
#include "features/teachtool/board/objects/CTTDrawObjectGroup.h"
#include "features/teachtool/board/objects/CTTDrawObjectSprite.h"
#include "runtime/vqAppFolderServices.h"
#include "testing/RecordingAppFolders.h"
#include "testing/ScopedService.h"
#include "tests/features/teachtool/objects/DrawObjectHost.h"

#include <gtest/gtest.h>

#include <string>

using cocos2d::CCPoint;
using drawobjects_test::HostFixture;
using drawobjects_test::near;

namespace {

// Empty text stands for failure of either step; toString runs only once WriteJson has succeeded,
// so a half-written record is not returned.
std::string written(CTTDrawObjectBase* object) {
    vqJson json;
    std::string text;
    return object->WriteJson(&json, nullptr) && json.toString(&text) ? text : "";
}

// No image file is loaded: the content size set by hand gives the scaling tests exact dimensions
// to work from.
cocos2d::CCSprite* picture(float width, float height) {
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::create();
    sprite->setContentSize(cocos2d::CCSize(width, height));
    return sprite;
}

class DrawObjectImageGroup : public ::testing::Test, public HostFixture {
protected:
    // The node goes in before the object is adopted and placed, and Redraw(true) rebuilds at once,
    // so callers can read scale and size without stepping a frame.
    CTTDrawObjectSprite* image(float width, float height, bool fit, cocos2d::CCSize area) {
        auto* object = static_cast<CTTDrawObjectSprite*>(CreateDrawObject(1));
        EXPECT_TRUE(object->InitWithNode(picture(width, height), fit, area));
        host->Adopt(object);
        object->setPosition(CCPoint(500, 500));
        object->Redraw(true);
        return object;
    }
    CTTDrawObjectBase* line(CCPoint from, CCPoint to) {
        CTTDrawObjectBase* object = host->Start(101);
        drag(from, to);
        return object;
    }
};

TEST_F(DrawObjectImageGroup, InsertedPicturesFitTheArea) {
    // A 2000 x 1000 picture in a 1000 x 1000 area gets scale 0.3: 2000 * 0.3 = 600 wide and 1000 *
    // 0.3 = 300 high, so the proportions hold and a margin remains.
    CTTDrawObjectSprite* large = image(2000, 1000, true, cocos2d::CCSize(1000, 1000));
    EXPECT_FLOAT_EQ(large->sprite->getScale(), 0.3f);
    EXPECT_FLOAT_EQ(large->getContentSize().width, 600);
    EXPECT_FLOAT_EQ(large->getContentSize().height, 300);
    // Fitting does not enlarge: 100 x 50 already lies inside the area and keeps scale 1.
    CTTDrawObjectSprite* small = image(100, 50, true, cocos2d::CCSize(1000, 1000));
    EXPECT_FLOAT_EQ(small->sprite->getScale(), 1);
    EXPECT_EQ(small->flags, CTTDrawObjectBase::kDuplicateItem | CTTDrawObjectBase::kRotateHandle);
    EXPECT_EQ(small->state, CTTDrawObjectBase::kCreated);
}

TEST_F(DrawObjectImageGroup, DraggedCornersScaleAboutTheOppositeCorner) {
    CTTDrawObjectSprite* object = image(200, 100, false, cocos2d::CCSize(1000, 1000));
    host->Select(object);
    harness.step();
    std::vector<CCPoint> before = HostFixture::placed(object);
    // The drag takes 100 off the width of 200 and 50 off the height of 100, leaving 100 x 50,
    // which is scale 0.5 with the ratio still 2.
    drag(before[0], CCPoint(before[0].x + 100, before[0].y + 50));
    std::vector<CCPoint> after = HostFixture::placed(object);
    EXPECT_TRUE(near(after[2], before[2], 0.05f)) << "the upper-right corner stays";
    EXPECT_NEAR(object->sprite->getScale(), 0.5, 0.001);
    EXPECT_NEAR(object->getContentSize().width / object->getContentSize().height, 2, 0.001);
}

TEST_F(DrawObjectImageGroup, PicturesAreStoredOnceAndReferencesComeFromOutside) {
    CTTDrawObjectSprite* object = image(200, 100, false, cocos2d::CCSize(1000, 1000));
    vqtest::RecordingAppFolders folders(harness.home().root().string());
    // The scoped service holds a pointer to folders, so folders is declared first and therefore
    // destroyed last.
    vqtest::ScopedService<vqAppFolderServices> scoped(&folders);
    object->resource = "imfile:abc123.jpg";
    std::string text = written(object);
    EXPECT_NE(text.find("\"rsc\":\"imfile:abc123.jpg\""), std::string::npos);
    EXPECT_TRUE(folders.copies.empty()) << "a stored picture is not rendered again";

    // With no resource name the object has to store its picture before it can be written. The copy
    // is made to fail here, and the whole record is given up rather than written without a
    // picture.
    object->resource.clear();
    folders.copySucceeds = false;
    EXPECT_EQ(written(object), "") << "a picture that cannot be stored leaves the image out";

    // The rest of the record is the same in each pass, so the outcomes differ by rsc alone: names
    // without the imfile: prefix, a name that climbs out of its folder, and a well-formed name
    // with no stored picture behind it.
    for (const char* rsc : {"", "/etc/passwd", "imfile:../../secret.jpg", "imfile:missing-picture.jpg"}) {
        vqJson record;
        std::string json = std::string(R"({"type":1,"pts":[0,0,0,10,10,10,10,0],"w":10,"h":10,"rsc":")") +
                           rsc + R"(","isx":1,"isy":1})";
        ASSERT_TRUE(record.parse(json.c_str()));
        EXPECT_EQ(ReadDrawObject(&record, 1, 1), nullptr) << rsc;
    }
}

TEST_F(DrawObjectImageGroup, GroupsRoundTripTheirMembersAndNest) {
    CTTDrawObjectBase* a = line(CCPoint(100, 100), CCPoint(200, 100));
    CTTDrawObjectBase* b = line(CCPoint(100, 200), CCPoint(200, 250));
    auto* group = static_cast<CTTDrawObjectGroup*>(CreateDrawObject(900));
    host->Adopt(group);
    group->setPosition(CCPoint(100, 100));
    // The argument list ends at nullptr, as CCArray::create requires. SetMembers makes the group
    // the parent of the lines, so their positions are relative to the group from then on.
    cocos2d::CCArray* both = cocos2d::CCArray::create(a, b, nullptr);
    ASSERT_TRUE(group->SetMembers(both, cocos2d::CCSize(100, 150)));
    group->Redraw(true);
    EXPECT_EQ(group->members->count(), 2u);
    EXPECT_EQ(a->getParent(), group);
    host->Select(group);
    harness.step();
    int handles = 0;
    for (unsigned i = 0; i < group->getChildren()->count(); ++i) {
        // Tags above 9999 mark handles; the comparison adds 1 for a handle and 0 for another
        // child.
        handles += static_cast<cocos2d::CCNode*>(group->getChildren()->objectAtIndex(i))->getTag() > 9999;
    }
    EXPECT_EQ(handles, 0) << "a group has no handles";

    auto* outer = static_cast<CTTDrawObjectGroup*>(CreateDrawObject(900));
    host->Adopt(outer);
    ASSERT_TRUE(outer->SetMembers(cocos2d::CCArray::create(group, nullptr), cocos2d::CCSize(200, 200)));
    std::string text = written(outer);
    ASSERT_NE(text, "");
    vqJson record;
    ASSERT_TRUE(record.parse(text.c_str()));
    auto* read = static_cast<CTTDrawObjectGroup*>(ReadDrawObject(&record, 1, 1));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->members->count(), 1u);
    auto* inner = dynamic_cast<CTTDrawObjectGroup*>(read->members->objectAtIndex(0));
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->members->count(), 2u);
    // Writing the object that was read must give the same text again, which covers the nested
    // lists as well as the outer record.
    EXPECT_EQ(written(read), text);
    // Index 1 is b, so member order survives. Both positions are relative to their own group and
    // can be compared directly.
    auto* member = static_cast<CTTDrawObjectBase*>(inner->members->objectAtIndex(1));
    EXPECT_TRUE(near(member->getPosition(), b->getPosition()));
}

TEST_F(DrawObjectImageGroup, GroupingStopsAtTheDeepestLevel) {
    CTTDrawObjectBase* innermost = line(CCPoint(100, 100), CCPoint(200, 100));
    CTTDrawObjectBase* current = innermost;
    int levels = 0;
    for (int i = 0; i < 20; ++i) {
        auto* group = static_cast<CTTDrawObjectGroup*>(CreateDrawObject(900));
        host->Adopt(group);
        // A refused group leaves current at the last accepted one, so the chain that is saved
        // below is as deep as allowed. The bound of 20 merely ends the loop if no group is
        // refused.
        if (!group->SetMembers(cocos2d::CCArray::create(current, nullptr), cocos2d::CCSize(100, 100))) {
            break;
        }
        current = group;
        ++levels;
    }
    EXPECT_EQ(levels, CTTDrawObjectGroup::kMaxDepth);
    std::string text = written(current);
    vqJson record;
    ASSERT_TRUE(record.parse(text.c_str()));
    auto* read = static_cast<CTTDrawObjectGroup*>(ReadDrawObject(&record, 1, 1));
    ASSERT_NE(read, nullptr);
    // Depth counts groups and not the line inside them: levels groups around one line give a depth
    // of levels.
    EXPECT_EQ(read->Depth(), CTTDrawObjectGroup::kMaxDepth) << "a board the program saved reads back whole";
}

TEST_F(DrawObjectImageGroup, RecordsNestedPastTheDeepestLevelKeepTheOuterGroups) {
    std::string text = R"({"type":101,"pts":[0,0,10,0],"w":10,"h":0,"x":0,"y":0})";
    // Each pass wraps the previous text as the single list member, so the line ends up under 40
    // groups and the last pass makes the outermost one.
    for (int i = 0; i < 40; ++i) {
        text = R"({"type":900,"pts":[0,0,0,1,1,1,1,0],"w":1,"h":1,"x":0,"y":0,"list":[)" + text + "]}";
    }
    vqJson record;
    ASSERT_TRUE(record.parse(text.c_str()));
    auto* read = static_cast<CTTDrawObjectGroup*>(ReadDrawObject(&record, 1, 1));
    ASSERT_NE(read, nullptr);
    // Groups below the limit are cut off, but the record as a whole is still accepted.
    EXPECT_EQ(read->Depth(), CTTDrawObjectGroup::kMaxDepth);
}

}  // namespace
