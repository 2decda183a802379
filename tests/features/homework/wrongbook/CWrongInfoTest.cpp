/*
 * Checks how a question record is read from JSON and how request paths are built from it, with no
 * server or screen involved. Parse makes the record for a given viewer, and the tests read its
 * fields or pass it to the static path builders. The common thread is which of the record's ids a
 * request names.
 */
#include "features/homework/wrongbook/older/CWrongInfo.h"

#include "base/vqJson.h"
#include "features/homework/wrongbook/older/vqOlderWrongRequests.h"
#include "features/homework/wrongbook/older/vqWrongViewer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A failed check in here doesn't stop the caller: the record comes back all the same, and the test
// goes on with it.
CWrongInfo* Parse(const std::string& text, const vqWrongViewer& viewer = {}) {
    vqJson item;
    EXPECT_TRUE(item.parse(text.c_str())) << text;
    CWrongInfo* record = CWrongInfo::create();
    EXPECT_TRUE(record->ParseJson(&item, viewer));
    return record;
}

TEST(OlderWrongRecord, ReadsItsFieldsWithDefaults) {
    CWrongInfo* empty = Parse("{}");
    EXPECT_EQ(empty->commId, 0);
    EXPECT_EQ(empty->state, CWrongInfo::kNotHandled);
    EXPECT_FALSE(empty->collected);
    EXPECT_TRUE(empty->content.empty());

    CWrongInfo* full = Parse(R"({"comm_id":12,"src_comm_id":5,"my_id":40,"user_id":7,"proxy_user_id":8,
        "class_id":601,"school_id":3,"course":2,"ext_state":3,"cnt_collect":4,"common_type":5,"cnt_comment":6,
        "content":"{\"note\":\"n\"}","content_ext":"x","range":2})");
    EXPECT_EQ(full->commId, 12);
    EXPECT_EQ(full->srcCommId, 5);
    EXPECT_EQ(full->TargetId(), 5);
    EXPECT_TRUE(full->collected);
    EXPECT_EQ(full->state, 3);
    EXPECT_EQ(full->reasonType, 5);
    EXPECT_EQ(full->cntComment, 6);
    // content is JSON carried inside a JSON string: one level of escaping is removed and the inner
    // text stays unparsed.
    EXPECT_EQ(full->content, R"({"note":"n"})");
    EXPECT_EQ(full->contentExt, "x");
}

TEST(OlderWrongRecord, ManagementRightFollowsOwnerAndPowers) {
    struct Case {
        const char* name;
        vqWrongViewer viewer;
        bool canManage;
    };
    // Viewers 7 and 8 match by id, so their area of -1 doesn't matter. Viewer 9 needs power: area
    // 0 is enough alone, 130000 counts with the last flag set, and that flag alone gives nothing.
    const Case cases[] = {
        {"the question's user", {7, 1, -1, false}, true},
        {"its proxy user", {8, 4, -1, false}, true},
        {"a stranger without power", {9, 4, -1, true}, false},
        {"power in some area", {9, 4, 130000, false}, false},
        {"power in some area, lobby everywhere", {9, 4, 130000, true}, true},
        {"power in zone 0", {9, 4, 0, false}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(R"({"comm_id":1,"user_id":7,"proxy_user_id":8})", c.viewer)->canManage, c.canManage)
            << c.name;
}

TEST(OlderWrongRecord, TextsOfStatesAndReasons) {
    EXPECT_STREQ(CWrongInfo::StateTextKey(2), "wrong_new_status_handled");
    EXPECT_STREQ(CWrongInfo::StateTextKey(9), "wrong_new_type_other");
    EXPECT_STREQ(CWrongInfo::ReasonTextKey(1), "wrong_new_type_careless");
    EXPECT_STREQ(CWrongInfo::ReasonTextKey(5), "wrong_new_type_calc");
    EXPECT_STREQ(CWrongInfo::ReasonTextKey(0), "wrong_new_type_other");
    EXPECT_STREQ(CWrongInfo::ReasonTextKey(-1), "wrong_new_type_other");
}

TEST(OlderWrongRequests, ActionPathsNameTheSourceOfCollectedQuestions) {
    CWrongInfo* own = Parse(R"({"comm_id":12})");
    CWrongInfo* collected = Parse(R"({"comm_id":12,"src_comm_id":5,"my_id":40})");
    struct Case {
        std::string path;
        std::string expected;
    };
    // The collected record holds id 12, source 5 and collection 40. State and reason changes go to
    // 5, collecting to 12, and deleting to 40 with 12 as src_id.
    const Case cases[] = {
        {vqOlderWrongRequests::StatePath(*own, 2), "/rest/wrong/setstate.ashx?id=12&state=2&"},
        {vqOlderWrongRequests::StatePath(*collected, 3), "/rest/wrong/setstate.ashx?id=5&state=3&"},
        {vqOlderWrongRequests::ReasonPath(*collected, 4), "/rest/common/modifycommtype.ashx?id=5&type=4&"},
        {vqOlderWrongRequests::CoursePath(*own, 7), "/rest/wrong/setcourse.ashx?id=12&course=7&"},
        {vqOlderWrongRequests::CollectPath(*collected), "/rest/wrong/collect.ashx?id=12"},
        {vqOlderWrongRequests::DeletePath(*own), "/rest/common/deletecomm.ashx?id=12"},
        {vqOlderWrongRequests::DeletePath(*collected),
         "/rest/common/deletecomm.ashx?id=40&range=2&src_id=12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.path, c.expected);
}

TEST(OlderWrongRequests, CollectionIdsAreDecimalIntegersAboveZero) {
    struct Case {
        const char* message;
        int id;
    };
    // The whole text must be digits: 12abc isn't cut to 12, a leading space is refused, and
    // 99999999999, too big for a 32-bit int, gives 0 rather than a wrapped number.
    const Case cases[] = {{"41", 41}, {"0", 0},     {"-3", 0},          {"12abc", 0},
                          {"", 0},    {nullptr, 0}, {"99999999999", 0}, {" 5", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(vqOlderWrongRequests::CollectionIdOf(c.message), c.id) << (c.message ? c.message : "null");
}

TEST(OlderWrongRequests, UncollectingWithoutCollectionIdSendsNothing) {
    CWrongInfo* record = Parse(R"({"comm_id":12})");
    // The text gives 0, so the record counts as collected without knowing its collection; the
    // empty path tells a caller that there is nothing to send.
    record->OnCollected(vqOlderWrongRequests::CollectionIdOf("not a number"));
    EXPECT_TRUE(record->collected);
    EXPECT_EQ(record->cntCollect, 1);
    EXPECT_TRUE(vqOlderWrongRequests::DeletePath(*record).empty());
    record->OnCollected(41);
    EXPECT_EQ(vqOlderWrongRequests::DeletePath(*record),
              "/rest/common/deletecomm.ashx?id=41&range=2&src_id=12");
    record->OnUncollected();
    EXPECT_FALSE(record->collected);
    // DeletePath now names question 12 itself, so an un-collect path has to be built before
    // OnUncollected, or it would delete the question.
    EXPECT_EQ(vqOlderWrongRequests::DeletePath(*record), "/rest/common/deletecomm.ashx?id=12");
}

}  // namespace
