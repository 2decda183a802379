/*
 * Builds student records from JSON while a recorder answers the name lookups, then checks the id,
 * the initials and the name requests that creation caused. The recorder is filled before the
 * record is created, because the initials come from the name known at that moment.
 */
#include "features/homework/common/vqStudentObject.h"

#include "base/vqJson.h"
#include "testing/RecordingNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StudentRecord, WithoutJsonIsAnEmptyRecord) {
    vqtest::RecordingNames names;
    vqStudentObject* student = vqStudentObject::createFromJson(nullptr);
    ASSERT_NE(student, nullptr);
    EXPECT_EQ(student->id, 0);
    EXPECT_EQ(student->initials, "");
    EXPECT_TRUE(names.fetches.empty());
    student->retain();
    student->release();
}

TEST(StudentRecord, TakesTheInitialsOfTheNameKnownNowAndFetchesWhatIsNotFresh) {
    // A stale name still gives its initials at once, "LM" for user 41, and is requested again as
    // well. An unknown name gives empty initials and one request.
    struct Case {
        const char* name;
        bool known, stale;
        const char* initials;
        bool fetched;
    } const cases[] = {
        {"李明", true, false, "LM", false},
        {"李明", true, true, "LM", true},
        {"", false, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.stale ? " stale" : ""));
        vqtest::RecordingNames names;
        if (c.known)
            names.names[vqtest::RecordingNames::Key(41, false)] = c.name;
        if (c.stale)
            names.stale[vqtest::RecordingNames::Key(41, false)] = true;
        vqJson json;
        json.setInt("user_id", 41);
        vqStudentObject* student = vqStudentObject::createFromJson(&json);
        ASSERT_NE(student, nullptr);
        EXPECT_EQ(student->id, 41);
        EXPECT_EQ(student->initials, c.initials);
        // Stops the test on a wrong count, so that fetches[0] below is not read from an empty
        // list.
        ASSERT_EQ(names.fetches.size(), c.fetched ? 1u : 0u);
        if (c.fetched) {
            EXPECT_EQ(names.fetches[0].id, 41);
            EXPECT_FALSE(names.fetches[0].isGroup);
        }
    }
}

}  // namespace
