/*
 * Builds a video control from small json items and measures the node it produces, and runs the
 * avatar routine on images with and without a parent. The video tests share one helper that fills
 * a new control, sets its width and height list and connects the fixture's event counter. The test
 * then calls Build itself and reads contentNode, so nothing is measured before Build has returned
 * true.
 */
#include "features/classmoments/ShowUserAvatar.h"
#include "features/classmoments/vqClassMomentsVideo.h"

#include "base/vqJson.h"
#include "tests/features/classmoments/ClassMomentsFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/content/CLCImage.h"

#include <gtest/gtest.h>

namespace {

using classmoments_test::ClassMomentsFixture;

// Counts the video's "content built" reports.
class BuiltReports : public cocos2d::CCObject {
public:
    bool OnVideoEvent(int id, void*, void*, void*) {
        // The comparison adds 1 for a content-built event and 0 for other ids.
        count += id == vqClassMomentsVideo::kEventContentBuilt;
        return true;
    }
    int count = 0;
};

class ClassMomentsVideo : public ClassMomentsFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601))); }
    vqClassMomentsVideo* video(const char* json, float width, CListView* list = nullptr) {
        // The json lives only until the helper returns, while Build runs later, so the control
        // must take what it needs during InitFromPostVideo.
        vqJson item;
        EXPECT_TRUE(item.parse(json));
        vqClassMomentsVideo* made = vqClassMomentsVideo::create();
        EXPECT_NE(nullptr, made);
        made->lazyBuild = true;
        made->contentOrigin = vqContentOrigin::Outside;
        EXPECT_TRUE(made->InitFromPostVideo(&item, width));
        made->SetLayoutWidth(width);
        made->SetHeightList(list);
        made->event.SetHandler(&reports, event_selector(BuiltReports::OnVideoEvent), nullptr);
        return made;
    }
    static CListView* listOfHeight(float height) {
        CListView* list = CListView::create();
        list->InitWithViewSize(cocos2d::CCSize(1080, height), CListView::kDirectionVertical, 0);
        return list;
    }
    BuiltReports reports;
};

TEST_F(ClassMomentsVideo, WithoutAnySizeItIsShownSixteenByNineAndEmpty) {
    vqClassMomentsVideo* control = video(R"({"rsc": "clip.mp4"})", 800);
    control->editable = true;
    ASSERT_TRUE(control->Build());
    ASSERT_NE(nullptr, control->contentNode);
    // Without "w" and "h" the height comes from the layout width: 800 * 9 / 16 = 450.
    EXPECT_FLOAT_EQ(800 * 9.0f / 16, control->contentNode->getContentSize().height);
    // Nothing to show: never the add-video picture.
    EXPECT_EQ(0u, control->contentNode->getChildrenCount());
    EXPECT_EQ(1, reports.count);
}

TEST_F(ClassMomentsVideo, ATallVideoIsLimitedOnceByItsListAndNarrowed) {
    CListView* list = listOfHeight(1000);
    // The test's own references keep list and control alive across both builds, until the releases
    // at the end.
    list->retain();
    vqClassMomentsVideo* control = video(R"({"rsc": "clip.mp4", "w": 100, "h": 400, "d": 5000})", 800, list);
    control->retain();
    ASSERT_TRUE(control->Build());
    // At width 800 a 100 x 400 video would be 3200 high, far above the list's 1000, so the limit
    // has to take effect.
    const float limit = control->maxHeight;
    EXPECT_GT(limit, 0);
    EXPECT_LE(limit, 1000);
    EXPECT_FLOAT_EQ(limit, control->contentNode->getContentSize().height);
    // A much lower list before the second Build shows that the first limit is kept and not worked
    // out again.
    list->setViewSize(cocos2d::CCSize(1080, 400));
    ASSERT_TRUE(control->Build());
    EXPECT_FLOAT_EQ(limit, control->maxHeight);
    EXPECT_FLOAT_EQ(limit, control->contentNode->getContentSize().height);
    control->release();
    list->release();
}

TEST_F(ClassMomentsVideo, TheAvatarRoutineHidesThePlaceholdersAndLeavesAnOrphanAlone) {
    CLCLayout* panel = CLCLayout::create();
    panel->retain();
    CLCImage* picture = CLCImage::create();
    picture->name = "_userImage";
    CLCImage* frame = CLCImage::create();
    frame->name = "Image_98";
    panel->addChild(picture);
    panel->addChild(frame);
    // The routine gets only the picture, so it has to reach the frame beside it through their
    // common parent.
    ShowUserAvatar(picture, 2002);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(2002, picture->userId);

    CLCImage* orphan = CLCImage::create();
    // Without a parent the image is left untouched and its userId stays 0.
    ShowUserAvatar(orphan, 2002);
    EXPECT_EQ(0, orphan->userId);
    panel->release();
}

}  // namespace
