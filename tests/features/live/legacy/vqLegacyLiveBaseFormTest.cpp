/*
 * Checks how the base form of a lesson is carried onto its record. SetUp gives the form and the
 * record different values, so a field that was written can be told from one left alone. Each test
 * then changes a few of these, calls ApplyLegacyLiveBaseForm and reads both its answer and the
 * record. An empty answer means the form was taken; otherwise the answer is a message key and the
 * old values are expected to stand.
 */
#include "features/live/legacy/vqLegacyLiveBaseForm.h"

#include "features/live/legacy/vqLiveItemInfo.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class LegacyLiveBaseForm : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        record = vqLiveItemInfo::create();
        record->retain();
        record->name = "Stored";
        record->livePrice = 1250;
        record->scope = "{\"rec_range\":[]}";
        record->grade = {3};
        record->subject = 7;
        // The spaces around the name are there on purpose: an accepted form must store "Poetry"
        // without them.
        form.name = "  Poetry  ";
        // These flags say which rows the form has, apart from what the rows contain; the last test
        // turns them off.
        form.hasPrice = true;
        form.hasChannel = true;
        form.scope = "{\"rec_range\":[{\"id\":1}]}";
        form.grades = {1, 2};
        form.subject = 4;
    }
    void TearDown() override {
        record->release();
        LegacyLiveFixture::TearDown();
    }
    // The record's fields the editor writes, to tell a refused completion from a written one.
    std::string written() const {
        // Grades count only by their number, which is enough here: an accepted form takes it from
        // 1 to 2.
        return record->name + "|" + std::to_string(record->livePrice) + "|" + std::to_string(record->appId) +
               "|" + std::to_string(record->subTag) + "|" + record->scope + "|" +
               std::to_string(record->grade.size()) + "|" + std::to_string(record->subject);
    }

    vqLiveItemInfo* record = nullptr;
    vqLegacyLiveBaseForm form;
};

TEST_F(LegacyLiveBaseForm, PricesAreReadExactlyUpToAThousand) {
    struct Case {
        const char* text;
        const char* refusal;  // null when accepted
        int32_t stored;
    };
    // Prices are stored in hundredths, so "12.5" becomes 1250. Zero is accepted, but above it the
    // smallest price is 0.1, stored as 10. The row with 10000000000 does not fit an int32_t even
    // before it is multiplied, and must be refused as too big instead of wrapping.
    const Case cases[] = {
        {"1000", nullptr, 100000},
        {"1000.0", nullptr, 100000},
        {"12.0", nullptr, 1200},
        {"12.5", nullptr, 1250},
        {"0", nullptr, 0},
        {"", nullptr, 1250},  // an empty field keeps the stored price
        {"0.1", nullptr, 10},
        {"0.09", "@msg_livevideo_price_toosmall", 1250},
        {"1000.1", "@msg_livevideo_price_toobig", 1250},
        {"10000000000", "@msg_livevideo_price_toobig", 1250},
        {"abc", "@msg_livevideo_price_toosmall", 1250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // An accepted row overwrites the price, so it is put back each time; otherwise the empty
        // field would find the price of the row before.
        record->livePrice = 1250;
        form.price = c.text;
        // With the channel unticked no tag is asked for, so a message can only be about the price.
        form.channel = false;
        const std::string message = ApplyLegacyLiveBaseForm(form, record);
        EXPECT_EQ(c.refusal ? std::string(c.refusal) : std::string(), message);
        EXPECT_EQ(c.stored, record->livePrice);
    }
}

TEST_F(LegacyLiveBaseForm, TheReadingClubChannelNeedsATagAndARefusalWritesNothing) {
    struct Case {
        bool channel;
        bool tag0;
        bool tag1;
        int32_t storedTag;
        bool accepted;
        int32_t appId;
        int32_t subTag;
    };
    // The first tag is bit 1 and the second bit 2. A stored 4 with both ticked gives 4 + 1 + 2 =
    // 7. The last row stores 3 while the form ticks no tag: the form's ticks decide, so it is
    // refused and the 3 stays.
    const Case cases[] = {
        {false, false, false, 0, true, 1068, 0},
        {true, true, false, 0, true, 1133, 1},
        {true, false, true, 0, true, 1133, 2},
        {true, true, true, 4, true, 1133, 7},  // bits beyond the two tags are kept
        {true, false, false, 3, false, 1068, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << c.tag0 << c.tag1 << c.storedTag);
        record->name = "Stored";
        record->appId = 1068;
        record->subTag = c.storedTag;
        record->scope = "{\"rec_range\":[]}";
        form.channel = c.channel;
        form.tags[0] = c.tag0;
        form.tags[1] = c.tag1;
        // Taken after the resets above, so a difference can only come from the call.
        const std::string before = written();
        const std::string message = ApplyLegacyLiveBaseForm(form, record);
        if (!c.accepted) {
            EXPECT_EQ("@msg_livevideo_reader_tag_empty", message);
            EXPECT_EQ(before, written());
            continue;
        }
        EXPECT_EQ("", message);
        EXPECT_EQ("Poetry", record->name);
        EXPECT_EQ(c.appId, record->appId);
        EXPECT_EQ(c.subTag, record->subTag);
        EXPECT_EQ(form.scope, record->scope);
        EXPECT_EQ(form.grades, record->grade);
        EXPECT_EQ(4, record->subject);
    }
}

TEST_F(LegacyLiveBaseForm, AMeetingWithoutTheChannelRowGoesBackToItsOwnAppAndKeepsItsTeacher) {
    // The record starts inside the channel with a tag, so that 1068 and 0 below are real changes
    // and not values it already had.
    record->appId = 1133;
    record->subTag = 1;
    record->teacherName = "Ms Hale";
    form.hasPrice = false;
    form.hasChannel = false;
    form.hasTeacher = false;
    EXPECT_EQ("", ApplyLegacyLiveBaseForm(form, record));
    EXPECT_EQ(1068, record->appId);
    EXPECT_EQ(0, record->subTag);
    EXPECT_EQ("Ms Hale", record->teacherName);
    EXPECT_EQ(1250, record->livePrice);
}

}  // namespace
