/*
 * Drives the row with the channel box and its two tag boxes through clicks and through loading a
 * record. The fixture builds a row of named children and binds the boxes to it; the tests then
 * compare the whole row as a three-character text. What the row hands on is checked by reading it
 * into a vqLegacyLiveBaseForm.
 */
#include "features/live/legacy/vqLegacyLiveChannelBoxes.h"

#include "features/live/legacy/vqLegacyLiveBaseForm.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the row shows: c for a ticked channel, then each tag as t (ticked), o (shown, not ticked) or -
// (hidden).
class LegacyLiveChannelBoxes : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        row = CLCLayout::create();
        row->retain();
        for (const char* name : {"CheckBox_g_1", "CheckBox_g_3", "CheckBox_g_2"}) {
            CLCCheckButton* box = CLCCheckButton::create();
            box->name = name;
            row->addChild(box);
        }
        for (const char* name : {"Label_j", "Label_x"}) {
            CLCText* label = CLCText::create();
            label->name = name;
            row->addChild(label);
        }
        // The row is complete before it is bound, as bind has to find the boxes and labels among
        // its children.
        ASSERT_TRUE(boxes.bind(row));
    }
    void TearDown() override {
        row->release();
        LegacyLiveFixture::TearDown();
    }
    // A hidden tag gives "-" whether it is ticked or not, so this text cannot show a tick left
    // behind under a hidden box; the tests use read for that. Each call also checks that a label
    // is shown exactly when its box is.
    std::string shown() const {
        std::string text = boxes.channel()->checked ? "c" : "_";
        for (int bit = 0; bit < 2; ++bit) {
            const bool visible = boxes.tag(bit)->isVisible();
            EXPECT_EQ(visible, boxes.tagLabel(bit)->isVisible());
            text += !visible ? "-" : boxes.tag(bit)->checked ? "t" : "o";
        }
        return text;
    }
    // The box's own click, as it reports it to the handler the row set.
    void press(CLCCheckButton* box) { click(box); }

    CLCLayout* row = nullptr;
    vqLegacyLiveChannelBoxes boxes;
};

TEST_F(LegacyLiveChannelBoxes, TheTagsFollowTheChannelAndTheLastTagUnticksIt) {
    EXPECT_EQ("_--", shown());
    press(boxes.channel());
    EXPECT_EQ("coo", shown());
    press(boxes.tag(0));
    press(boxes.tag(1));
    EXPECT_EQ("ctt", shown());
    press(boxes.tag(0));
    EXPECT_EQ("cot", shown());
    press(boxes.tag(1));
    EXPECT_EQ("_oo", shown());  // the last tag unticks the channel, the tags stay in view
    // The channel is unticked here but the tags are still in view; ticking one of them ticks the
    // channel again.
    press(boxes.tag(1));
    EXPECT_EQ("cot", shown());
    // Unticking the channel itself, unlike losing the last tag, hides the tags.
    press(boxes.channel());
    EXPECT_EQ("_--", shown());

    vqLegacyLiveBaseForm form;
    // The row is there, so hasChannel is true although nothing is ticked. The second tag was
    // ticked when the channel was unticked, so this also shows that its tick does not reach the
    // form.
    boxes.read(&form);
    EXPECT_TRUE(form.hasChannel);
    EXPECT_FALSE(form.channel || form.tags[0] || form.tags[1]);
}

TEST_F(LegacyLiveChannelBoxes, ARecordOpensWithItsChannelAndTags) {
    struct Case {
        int appId;
        int subTag;
        const char* shown;
    };
    // App 1133 ticks the channel and the bits of subTag tick the tags: 2 is the second bit alone,
    // hence "cot". All cases load into the same boxes, so each load must also clear what the one
    // before it left.
    for (const Case& c : {Case{1133, 2, "cot"}, Case{1133, 0, "coo"}, Case{1068, 0, "_--"}}) {
        SCOPED_TRACE(c.shown);
        boxes.load(c.appId, c.subTag);
        EXPECT_EQ(c.shown, shown());
    }
    boxes.load(1133, 3);
    vqLegacyLiveBaseForm form;
    boxes.read(&form);
    EXPECT_TRUE(form.channel && form.tags[0] && form.tags[1]);
}

}  // namespace
