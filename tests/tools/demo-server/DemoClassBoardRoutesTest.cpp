/*
 * Asks the class-board routes for card holders, user lists, names, face pictures and sign-in
 * codes, and checks which session gets an answer. The helpers turn a card or a user id into a JSON
 * post under a given session and return the reply's code, 0 for success. A sign-in code takes two
 * steps under one board session: look up a card, then ask for a grant for that card's user. The
 * tests write to the platform's database and move its clock to reach the cases of another school
 * and of expiry.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

// The class-board API asked straight over HTTP, as the board's own session and as any other caller could.
class DemoClassBoardRoutesTest : public vqtest::DemoHttpFixture {
protected:
    // A board signed in with the device account; each sign-in is another board's session.
    httplib::Headers boardSession() {
        // ASSERT_EQ works only in functions that return void, so a failed sign-in is recorded here
        // and the headers are returned as they are.
        httplib::Headers session;
        EXPECT_EQ(login({{"uid", "22298989898"}, {"auth_code", "board601-device"}}, &session), 0);
        return session;
    }
    int lookUp(const std::string& card, const httplib::Headers& session, vqJson* reply) {
        // The card is pasted into the JSON text unescaped, so it must hold no quote or backslash.
        // With "0028" the body is {"vendorid":1,"cardid":"0028"}.
        return postJson("/classshow/api/queryCardUserInfo", R"({"vendorid":1,"cardid":")" + card + R"("})",
                        session, reply);
    }
    int grant(int userId, const httplib::Headers& session, vqJson* reply) {
        return postJson("/classshow/api/grantUserLoginToken",
                        R"({"appid":1000,"userid":)" + std::to_string(userId) + "}", session, reply);
    }
    // A pupil of another school, with a card and a face picture.
    void seedPupilOfAnotherSchool() {
        // A failed ASSERT_TRUE leaves only this helper, which is why the caller wraps it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(platform.db().run(
            "INSERT INTO users(id, login_name, name, role, phone, school_id, class_id, "
            "password_hash) VALUES(2901, 'east01', 'East Pupil', 1, '13900002901', 502, 0, '')"));
        ASSERT_TRUE(
            platform.db().run("INSERT INTO class_cards(card_vendor, card, user_id) VALUES(1, '0901', 2901)"));
        // The face row reuses the picture that the board can download for user 2001, so a refusal
        // for user 2901 turns on the user and not on the file's name.
        ASSERT_TRUE(platform.db().run(
            "INSERT INTO board_faces(user_id, face, file_id) VALUES(2901, 'face-2001.png', 'face-2001')"));
    }
};

TEST_F(DemoClassBoardRoutesTest, RoutesThatNameUsersAnswerOnlyABoardsOwnSession) {
    const httplib::Headers none;
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    const httplib::Headers board = boardSession();
    // The bodies are good enough for the board to get 0, so the two refusals before it come from
    // the session alone: 10101 with none, 10301 with a pupil's.
    struct Route {
        const char* path;
        const char* body;
    } const routes[] = {
        {"/classshow/api/queryCardUserInfo", R"({"vendorid":1,"cardid":"0012"})"},
        {"/classshow/api/userbindlist",
         R"({"schoolid":501,"classid":0,"signid":0,"pagenum":1,"pagesize":100})"},
        {"/classshow/api/usernameList", R"({"userids":[2001]})"},
        {"/classshow/api/downloadImage", R"({"userid":2001,"image":"face-2001.png"})"},
    };
    for (const Route& route : routes) {
        vqJson reply;
        EXPECT_EQ(postJson(route.path, route.body, none, &reply), 10101)
            << route.path << " without a session";
        EXPECT_EQ(postJson(route.path, route.body, pupil, &reply), 10301) << route.path << " as a pupil";
        EXPECT_EQ(postJson(route.path, route.body, board, &reply), 0) << route.path << " as the board";
    }
    vqJson reply;
    // Granting stays out of the table because the board's own session would also be refused here:
    // no card has been presented.
    EXPECT_EQ(grant(2001, none, &reply), 10101);
    EXPECT_EQ(grant(2001, pupil, &reply), 10301);
}

TEST_F(DemoClassBoardRoutesTest, ABoardSeesTheUsersOfItsOwnSchoolOnly) {
    ASSERT_NO_FATAL_FAILURE(seedPupilOfAnotherSchool());
    const httplib::Headers board = boardSession();
    vqJson reply;
    // A foreign card answers 10404, while naming the foreign school outright in the user list
    // below answers 10301.
    EXPECT_EQ(lookUp("0901", board, &reply), 10404) << "a card of another school";
    EXPECT_NE(grant(2901, board, &reply), 0);
    EXPECT_EQ(postJson("/classshow/api/userbindlist", R"({"schoolid":502,"signid":0,"pagesize":100})", board,
                       &reply),
              10301);
    ASSERT_EQ(postJson("/classshow/api/userbindlist", R"({"schoolid":501,"signid":2000,"pagesize":100})",
                       board, &reply),
              0);
    ASSERT_NE(reply.getArray("data"), nullptr);
    for (vqJsonNode* user : *reply.getArray("data"))
        EXPECT_NE(user->getObject()->getInt("userid", 0), 2901);
    // A mixed request is not refused as a whole: two ids are asked, the code is 0, and the list
    // holds one name.
    ASSERT_EQ(postJson("/classshow/api/usernameList", R"({"userids":[2001,2901]})", board, &reply), 0);
    ASSERT_EQ(reply.getArray("namelist")->size(), 1u);
    EXPECT_EQ(
        postJson("/classshow/api/downloadImage", R"({"userid":2901,"image":"face-2001.png"})", board, &reply),
        10404);
}

TEST_F(DemoClassBoardRoutesTest, ASignInCodeIsGrantedOnceForTheCardThatBoardPresentedJustNow) {
    // Both sessions come from the same device account. That shows a presentation belongs to the
    // session it was made in, not to the account.
    const httplib::Headers board = boardSession();
    const httplib::Headers otherBoard = boardSession();
    vqJson reply;
    EXPECT_NE(grant(2028, board, &reply), 0) << "no card of the pupil was presented yet";
    EXPECT_NE(grant(1001, board, &reply), 0) << "nor of a teacher";

    // The lookup is what records the presentation, so it must come before the grant. The two
    // refused grants that follow must not use it up, since the third still needs it.
    ASSERT_EQ(lookUp("0028", board, &reply), 0);
    ASSERT_EQ(reply.getChildInt("userinfo", "user_id", 0), 2028);
    EXPECT_NE(grant(2001, board, &reply), 0) << "another pupil's card was not presented";
    EXPECT_NE(grant(2028, otherBoard, &reply), 0) << "the card was presented at another board";
    ASSERT_EQ(grant(2028, board, &reply), 0);
    const std::string code = reply.getString("authcode", "");
    EXPECT_FALSE(code.empty());
    EXPECT_NE(grant(2028, board, &reply), 0) << "one code per presentation";

    // The code signs its pupil in once, and nobody else.
    const std::string phone = platform.db().selectOne("SELECT phone FROM users WHERE id = 2028", {});
    // The wrong user tries first and must leave the code unused, or the rightful sign-in on the
    // next line would fail.
    EXPECT_EQ(login({{"uid", "pupil01"}, {"auth_code", code}}), 10004);
    EXPECT_EQ(login({{"uid", phone}, {"auth_code", code}}), 0);
    EXPECT_EQ(login({{"uid", phone}, {"auth_code", code}}), 10004);

    // A presentation older than a minute grants nothing; a code unused for a minute signs nobody in.
    ASSERT_EQ(lookUp("0028", board, &reply), 0);
    // Moving the clock 61 seconds passes the one-minute limit by a second without waiting.
    platform.advanceClock(61);
    EXPECT_NE(grant(2028, board, &reply), 0);
    // The card is looked up again because the earlier presentation has expired. The code granted
    // now ages by itself, so it takes a second move of the clock to outlive it.
    ASSERT_EQ(lookUp("0028", board, &reply), 0);
    ASSERT_EQ(grant(2028, board, &reply), 0);
    const std::string late = reply.getString("authcode", "");
    platform.advanceClock(61);
    EXPECT_EQ(login({{"uid", phone}, {"auth_code", late}}), 10004);
}

}  // namespace
