/*
 * Publishes lessons, meetings and series through the lesson server's envelope route and checks
 * both the reply code and what reaches the live_lessons table. A form travels as "v1" of a JSON
 * envelope posted as "args"; 200 means it was taken, 600 that it was refused. Where a test needs
 * the lesson again, it finds the id by name in the database and sends that id in a getLiveinfo
 * call or a second form. The fixture gives each test a fresh platform, so a lesson's name need
 * only be unique within its test.
 */
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr const char* kPath = "/live2/newlive/newlive.ashx";
constexpr const char* kFirstDesignPath = "/newlive/newlive.ashx";
// Unix seconds, far in the future, so a lesson published with it has not started while the tests
// run.
constexpr int64_t kStart = 4102444800;

// Publishing live lessons on the demo's lesson server: who may, and what a form must hold.
class DemoLivePublishRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    vqtest::DemoPlatformUser& as(const std::string& login) { return users.as(login); }
    // The reply of the call with the form as "v1".
    int publish(const std::string& login, const char* method, const std::string& form, vqJson* reply,
                const char* path = kPath) {
        // The form is pasted in unquoted, so it may be any JSON value: "7" makes "v1" a bare
        // number. A reply without "c" gives 0, which is neither 200 nor 600.
        std::string text = std::string(R"({"m":")") + method + R"(","v":{"v1":)" + form + "}}";
        as(login).post(path, {{"args", text}}, reply);
        return reply->getInt("c", 0);
    }
    // Builds a full form whose end lies length seconds after kStart. An empty id leaves "id" out
    // and asks for a new lesson; a given one addresses a stored lesson. The name is not escaped,
    // so it must need no JSON escapes. The text ends with the form's closing brace, which some
    // tests cut off to add fields.
    static std::string course(const std::string& name, int64_t length, const std::string& id = "") {
        return R"({"basic_tag":{)" + (id.empty() ? std::string() : R"("id":")" + id + R"(",)") +
               R"("name":")" + name + R"(","begin_t":)" + std::to_string(kStart) + R"(,"end_t":)" +
               std::to_string(kStart + length) +
               R"(,"owner":1002,"introduce":""},"teacher_name":"Li","subject":2,"grade":[7],"liver":1002,)"
               R"("live_price":0,"rec_role":[1],"is_review":0})";
    }
    // Gives "owner:live_type", where the tests expect type 1 from newlive, 2 from newmeeting and 4
    // for a series; "(none)" tells that no row has the name.
    std::string stored(const std::string& name) {
        return platform.db().selectOne("SELECT owner || ':' || live_type FROM live_lessons WHERE name = ?",
                                       {name}, "(none)");
    }

    vqtest::DemoPlatform platform;
    // Must stay declared after platform: members are built in that order, and this initializer
    // calls platform.baseUrl().
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

// The lengths are seconds: 3600 and 1800 pass, while 8 * 3600 + 60 = 28860, a minute over eight
// hours, and 240, four minutes, are refused. The last form is not even an object.
TEST_F(DemoLivePublishRoutesTest, OnlyTeachersPublishValidLessons) {
    const struct {
        const char* login;
        const char* method;
        std::string form;
        int result;
    } cases[] = {
        {"teacher.li", "newlive", course("Shapes", 3600), 200},
        {"teacher.li", "newmeeting", course("Staff meeting", 1800), 200},
        {"pupil01", "newlive", course("Pupil lesson", 3600), 600},
        {"teacher.li", "newlive", course("Too long", 8 * 3600 + 60), 600},
        {"teacher.li", "newlive", course("Too short", 240), 600},
        {"teacher.li", "newlive", course("", 3600), 600},
        {"teacher.li", "newlive", "7", 600},
    };
    for (const auto& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, publish(c.login, c.method, c.form, &reply)) << c.login << " " << c.form;
        if (c.result == 200) {
            EXPECT_TRUE(reply.getObject("v", true)->getBool("v1", false));
        }
    }
    EXPECT_EQ("1002:1", stored("Shapes"));
    EXPECT_EQ("1002:2", stored("Staff meeting"));
    // A refusal must also leave no row behind, not just answer 600.
    EXPECT_EQ("(none)", stored("Pupil lesson"));
}

// The first design's form names no end: its lesson lasts two hours, and a course keeps its channel.
TEST_F(DemoLivePublishRoutesTest, TheFirstDesignsLessonsLastTwoHoursInTheirChannel) {
    const std::string start = std::to_string(kStart);
    // This local string hides the fixture's course(). It has no "end_t", and its
    // "additionalContext" names the channel.
    const std::string course = R"({"basic_tag":{"name":"Poems","begin_t":)" + start +
                               R"(,"owner":1002,"introduce":""},"teacher_name":"Li","live_price":0,)"
                               R"("subject":2,"grade":[7],"rec_role":[1],"liver":1002,)"
                               R"("additionalContext":{"channelAppid":1133,"subtag":3}})";
    const std::string meeting =
        R"({"basic_tag":{"name":"Parents","begin_t":)" + start + R"(,"owner":1002,"introduce":""}})";
    vqJson reply;
    ASSERT_EQ(200, publish("teacher.li", "newlive", course, &reply, kFirstDesignPath));
    ASSERT_EQ(200, publish("teacher.li", "newmeeting", meeting, &reply, kFirstDesignPath));
    ASSERT_EQ(600, publish("pupil01", "newlive", course, &reply, kFirstDesignPath));
    const std::string ends = "SELECT end_t - begin_t FROM live_lessons WHERE name = ?";
    EXPECT_EQ("7200", platform.db().selectOne(ends.c_str(), {std::string("Poems")}, ""));
    EXPECT_EQ("7200", platform.db().selectOne(ends.c_str(), {std::string("Parents")}, ""));
    const std::string channel =
        "SELECT c.app_id || ':' || c.sub_tag FROM live_channels c JOIN live_lessons l "
        "ON l.id = c.live_id WHERE l.name = ?";
    // channelAppid and subtag end up in the course's channel row, read here as "1133:3"; the
    // meeting sent no context and gets no row.
    EXPECT_EQ("1133:3", platform.db().selectOne(channel.c_str(), {std::string("Poems")}, "(none)"));
    EXPECT_EQ("(none)", platform.db().selectOne(channel.c_str(), {std::string("Parents")}, "(none)"));
}

// What a form attaches comes back with the lesson's detail in either design; unknown kinds, too many
// entries or an oversized text refuse the form.
TEST_F(DemoLivePublishRoutesTest, AttachedIntroductionsAndCoursewareComeBackWithTheDetail) {
    // Replaces the closing brace of course() with an "att_tag" array and a new brace.
    const auto withAttachments = [](const std::string& name, const std::string& tags) {
        std::string form = course(name, 3600);
        form.pop_back();
        return form + R"(,"att_tag":[)" + tags + "]}";
    };
    // att_value is a string that itself holds JSON, so its quotes are escaped here; the detail is
    // expected to give the inner text back with plain quotes.
    const std::string introduction = R"({"att_type":2,"att_value":"{\"list\":[]}"})";
    const std::string courseware =
        R"({"att_type":4,"att_value":"{\"attach\":[{\"name\":\"a.pdf\",\"unique\":\"k1\"}]}"})";
    std::string many;
    // Nine copies of an entry that is accepted in the first case, so it is their number that
    // refuses the form.
    for (int i = 0; i < 9; ++i)
        many += std::string(i ? "," : "") + introduction;
    const struct {
        std::string name;
        std::string tags;
        int result;
    } cases[] = {
        {"Attached", introduction + "," + courseware, 200},
        {"Odd kind", R"({"att_type":5,"att_value":"x"})", 600},
        {"Too many", many, 600},
        {"Too long", R"({"att_type":2,"att_value":")" + std::string(70 * 1024, 'a') + R"("})", 600},
    };
    for (const auto& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, publish("teacher.li", "newlive", withAttachments(c.name, c.tags), &reply))
            << c.name;
    }
    const std::string id =
        platform.db().selectOne("SELECT id FROM live_lessons WHERE name = 'Attached'", {}, "");
    // The lesson was published through the second design's path alone; reading it through both
    // shows that they serve the same stored lesson.
    for (const char* path : {kPath, kFirstDesignPath}) {
        vqJson reply;
        as("teacher.li").post(path, {{"args", R"({"m":"getLiveinfo","v":{"v1":")" + id + R"("}})"}}, &reply);
        std::vector<vqJsonNode*>* tags =
            reply.getObject("v", true)->getObject("v1", true)->getArray("att_tag");
        ASSERT_TRUE(tags && tags->size() == 2) << path;
        EXPECT_EQ(2, (*tags)[0]->getObject()->getInt("att_type", 0)) << path;
        EXPECT_EQ(std::string(R"({"list":[]})"), (*tags)[0]->getObject()->getString("att_value", "")) << path;
        EXPECT_EQ(4, (*tags)[1]->getObject()->getInt("att_type", 0)) << path;
    }
}

TEST_F(DemoLivePublishRoutesTest, OnlyTheOwnerChangesALessonBeforeItStarts) {
    vqJson reply;
    ASSERT_EQ(200, publish("teacher.li", "newlive", course("Mine", 3600), &reply));
    const std::string id = platform.db().selectOne("SELECT id FROM live_lessons WHERE name = 'Mine'", {}, "");
    ASSERT_FALSE(id.empty());
    // The id makes this a change of the stored lesson. The form still names owner 1002, so the
    // refusal has to come from who is signed in, not from what the form claims.
    EXPECT_EQ(600, publish("teacher.wang", "newlive", course("Taken", 3600, id), &reply));
    EXPECT_EQ("1002:1", stored("Mine"));
    EXPECT_EQ(200, publish("teacher.li", "newlive", course("Renamed", 3600, id), &reply));
    EXPECT_EQ("1002:1", stored("Renamed"));
    // The old name is gone, so the change rewrote the row instead of adding a second lesson.
    EXPECT_EQ("(none)", stored("Mine"));
}

// A recorded broadcast is named by its resource name, which the detail gives back; an address or a path
// refuses the form.
TEST_F(DemoLivePublishRoutesTest, ARecordingIsKeptByItsResourceNameForTheDetail) {
    // is_rec decides whether the name counts: with 0 the form is accepted, but the detail gives an
    // empty rec_url. For the refused forms isRec is not read.
    const struct {
        const char* name;
        const char* recording;
        int result;
        int isRec;  // as the detail gives it
    } cases[] = {
        {"Recorded", R"("is_rec":1,"rec_url":"3f2ac1.mp4")", 200, 1},
        {"Live", R"("is_rec":0,"rec_url":"3f2ac1.mp4")", 200, 0},
        {"Addressed", R"("is_rec":1,"rec_url":"https://cdn.example/a.mp4")", 600, 0},
        {"Local", R"("is_rec":1,"rec_url":"/home/li/a.mp4")", 600, 0},
    };
    for (const auto& c : cases) {
        std::string form = course(c.name, 3600);
        form.pop_back();
        form += std::string(",") + c.recording + "}";
        vqJson reply;
        ASSERT_EQ(c.result, publish("teacher.li", "newlive", form, &reply)) << c.name;
        if (c.result != 200)
            continue;
        const std::string id =
            platform.db().selectOne("SELECT id FROM live_lessons WHERE name = ?", {std::string(c.name)}, "");
        vqJson detail;
        as("pupil01").post(kPath, {{"args", R"({"m":"getLiveinfo","v":{"v1":")" + id + R"("}})"}}, &detail);
        vqJson* lesson = detail.getObject("v", true)->getObject("v1", true);
        EXPECT_EQ(c.isRec, lesson->getInt("is_rec", 0)) << c.name;
        EXPECT_EQ(std::string(c.isRec ? "3f2ac1.mp4" : ""), lesson->getString("rec_url", "")) << c.name;
    }
}

// A lesson left on air (or not started) past its end is ended in both designs' lists and details.
TEST_F(DemoLivePublishRoutesTest, ALessonWhoseEndHasPassedHasEnded) {
    // Only end_t moves, to a minute ago, so the state 3 of L101 and L102 has to follow from the
    // passed end. L108 and L104 stay as seeded and show 2 (on air) and 1 (not started).
    ASSERT_TRUE(
        platform.db().run("UPDATE live_lessons SET end_t = strftime('%s', 'now') - 60 "
                          "WHERE id IN ('L101', 'L102')"));
    const struct {
        const char* id;
        int state;
    } cases[] = {{"L101", 3}, {"L102", 3}, {"L108", 2}, {"L104", 1}};
    for (const char* path : {kPath, kFirstDesignPath}) {
        for (const auto& c : cases) {
            vqJson reply;
            as("pupil01").post(
                path, {{"args", R"({"m":"getLiveinfo","v":{"v1":")" + std::string(c.id) + R"("}})"}}, &reply);
            vqJson* tag = reply.getObject("v", true)->getObject("v1", true)->getObject("basic_tag", true);
            EXPECT_EQ(c.state, tag->getInt("live_state", 0)) << path << " " << c.id;
        }
        vqJson list;
        // Asks for lessons in state 2, so a lesson whose end has passed must be left out of the
        // list as well as shown as ended in its detail.
        as("pupil01").post(path, {{"args", R"({"m":"livelist","v":{"v1":1,"v2":20,"v6":[2]}})"}}, &list);
        std::vector<vqJsonNode*>* onAir = list.getObject("v", true)->getArray("v1");
        ASSERT_NE(nullptr, onAir) << path;
        for (vqJsonNode* lesson : *onAir)
            EXPECT_NE(std::string("L101"),
                      lesson->getObject()->getObject("basic_tag", true)->getString("id", ""))
                << path;
    }
}

// The form sends 0 for the series' own begin and end; the stored row takes the first part's begin
// and the last part's end, 4102444800 and 4102534800. Each part is a live_lessons row of its own
// whose series_id holds the series' id, so the count of 2 does not include the series.
TEST_F(DemoLivePublishRoutesTest, ASeriesStoresItsPartsAndSpansThem) {
    const std::string form =
        R"({"basic_tag":{"name":"Water week","begin_t":0,"end_t":0,"owner":1002,"introduce":""},)"
        R"("live_price":0,"live_price_one":0,"rec_role":[1],"is_review":0,"sub_live":[)"
        R"({"sub_id":1,"name":"Rain","begin_t":4102444800,"end_t":4102448400},)"
        R"({"sub_id":2,"name":"Rivers","begin_t":4102531200,"end_t":4102534800}]})";
    vqJson reply;
    ASSERT_EQ(200, publish("teacher.li", "newlive", form, &reply));
    EXPECT_EQ("1002:4", stored("Water week"));
    EXPECT_EQ("4102444800-4102534800",
              platform.db().selectOne(
                  "SELECT begin_t || '-' || end_t FROM live_lessons WHERE name = 'Water week'", {}, ""));
    EXPECT_EQ("2",
              platform.db().selectOne(
                  "SELECT COUNT(*) FROM live_lessons WHERE series_id = (SELECT id FROM live_lessons WHERE "
                  "name = 'Water week')",
                  {}, ""));
}

// A meeting's author proves the account's number: the code sent for publishing, to the signed-in
// account's own number, is good once; another account's number is refused without looking at the code.
TEST_F(DemoLivePublishRoutesTest, TheNumberCheckTakesThePublishingCodeOfTheOwnNumberOnce) {
    // The test picks this code itself and sends it with the MD5 of the code followed by the
    // platform's salt, which it reads from the database.
    const std::string vcode = "8080";
    const std::string salted = vcode + platform.db().meta("vericode_salt");
    char md5[33];
    vq_md5_hex(salted.data(), static_cast<int>(salted.size()), md5);
    vqJson sent;
    ASSERT_EQ(0, as("teacher.li")
                     .post("/api/sendvericode1.ashx",
                           {{"app_id", "1068"},
                            {"sub_id", "1"},
                            {"phone", "13900001002"},
                            {"check_phoneno", "1"},
                            {"op", "publive"},
                            {"vcode", vcode},
                            {"md5", md5}},
                           &sent));
    // Read only after the sending has succeeded, since this is where the platform keeps the code
    // it sent.
    const std::string code = platform.db().meta("sms_check_code");
    // The order matters, as the sent code is good once. The first row pairs it with another
    // account's number and the second sends a wrong code; neither uses it up, since the third row
    // succeeds. The fourth gets 200 and not 600, so the number counts as the account's own with or
    // without +86. A 600 refuses the call, while 200 with 0 says only that the code was not
    // accepted.
    const struct {
        const char* shown;
        std::string code;
        int status;
        int accepted;
    } cases[] = {
        {"13900001001", code, 600, 0},         // teacher.wang's number
        {"%2B8613900001002", "0000", 200, 0},  // the call's "args" are decoded once more
        {"%2B8613900001002", code, 200, 1},
        {"13900001002", code, 200, 0},  // used up
    };
    for (const auto& c : cases) {
        vqJson reply;
        const std::string args =
            std::string(R"({"m":"checknum","v":{"v1":")") + c.shown + R"(","v2":")" + c.code + R"("}})";
        as("teacher.li").post(kPath, {{"args", args}}, &reply);
        EXPECT_EQ(c.status, reply.getInt("c", 0)) << c.shown << " " << c.code;
        EXPECT_EQ(c.accepted, reply.getObject("v", true)->getInt("v1", 0)) << c.shown << " " << c.code;
    }
}

}  // namespace
