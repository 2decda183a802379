#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUsers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr const char* kService = "/gecomment/comment.ashx";

// The comment service over HTTP, signed in as the seeded users.
class DemoCommentRoutesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }
    vqtest::DemoPlatformUser& as(const std::string& login) { return users.as(login); }
    int call(const std::string& login, httplib::Params form, vqJson* reply = nullptr) {
        return as(login).post(kService, form, reply);
    }
    int comment(const std::string& login, const char* app, const std::string& item, const std::string& text,
                const char* parent = "0") {
        return call(login, {{"m", "add_comment"}, {"app_id", app}, {"content_id", item}, {"comment", text},
                            {"comment_id", parent}, {"to_user", "0"}, {"level", "0"}});
    }
    std::string count(const std::string& item) {
        return platform.db().selectOne("SELECT COUNT(*) FROM comments WHERE content_id = ?", {item});
    }

    vqtest::DemoPlatform platform;
    vqtest::DemoPlatformUsers users{platform.baseUrl()};
};

// A notice takes comments from those who may see it (its receivers, its author, the administrators of the
// author's school) once its author opened it to comments; a school news article from the users of its
// school; an art-show or campaign work from the members of its class; a live lesson or meeting from every
// signed-in user; no other item takes any. A refused comment is not kept.
TEST_F(DemoCommentRoutesTest, OnlyThoseWhoMaySeeAnItemOpenToCommentsWriteOnIt) {
    struct Case {
        const char* login;
        const char* app;
        const char* item;
        int result;
    } const cases[] = {
        {"pupil01", "1005", "n-601-sports", 0},       // a receiver
        {"teacher.wang", "1005", "n-601-sports", 0},  // the author
        {"teacher.li", "1005", "n-601-library", 0},   // administers the author's school
        {"pupil16", "1005", "n-601-sports", 10404},   // another class's pupil
        {"pupil01", "1005", "n-602-evening", 10404},  // not a receiver
        {"pupil16", "1005", "n-602-evening", 10301},  // a receiver, but the notice takes no comments
        {"pupil01", "1005", "n-none", 10404},
        {"pupil01", "1041", "news-01", 0},
        {"easy.pass", "1041", "news-01", 10404},  // of no school
        {"pupil01", "1041", "n-601-sports", 10404},
        {"pupil01", "1104", "news-01", 0},  // the same article in the news portal
        {"easy.pass", "1104", "news-01", 10404},
        {"pupil01", "9999", "n-601-sports", 10404},
        {"pupil02", "1036", "31", 0},       // a campaign work of the pupil's class
        {"teacher.wang", "1036", "31", 0},  // teaches the class
        {"pupil16", "1036", "31", 10404},   // another class's pupil
        {"pupil01", "1036", "33", 10404},   // a withdrawn work
        {"pupil01", "1036", "34", 10404},   // a work of another class
        {"pupil01", "1033", "1", 0},        // an art-show work of the pupil's class
        {"pupil16", "1033", "1", 10404},
        {"pupil01", "1033", "3", 10404},       // a work of no class
        {"pupil01", "1036", "1", 10404},       // the art-show work's id in the campaign works' app
        {"pupil16", "1068", "L105", 0},        // a live lesson: anyone signed in opens its detail
        {"parent01", "1068", "M302", 0},       // a meeting
        {"pupil01", "1068", "S201-1", 10404},  // a series' part, shown inside its series
        {"pupil01", "1068", "L999", 10404},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("from ") + c.login + " on " + c.item + " of " + c.app;
        EXPECT_EQ(comment(c.login, c.app, c.item, text), c.result) << c.login << " on " << c.item;
        EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM comments WHERE comment = ?", {text}),
                  c.result == 0 ? "1" : "0")
            << c.login << " on " << c.item;
    }
}

// On a class's work a comment is deleted by its writer, the work's author or a teacher of the class.
TEST_F(DemoCommentRoutesTest, ACommentOnAClassesWorkIsDeletedByItsWriterTheAuthorOrATeacher) {
    struct Case {
        const char* login;
        int result;
    } const cases[] = {
        {"pupil03", 10301},   // another member of the class
        {"pupil16", 10404},   // not of the class
        {"pupil02", 0},       // the writer
        {"pupil01", 0},       // the work's author
        {"teacher.wang", 0},  // teaches the class
    };
    for (const Case& c : cases) {
        const std::string text = std::string("for ") + c.login + " to delete";
        ASSERT_EQ(comment("pupil02", "1036", "31", text), 0);
        const std::string id = platform.db().selectOne("SELECT id FROM comments WHERE comment = ?", {text});
        EXPECT_EQ(call(c.login, {{"m", "del_comment"}, {"app_id", "1036"}, {"comment_id", id}}), c.result)
            << c.login;
        EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM comments WHERE id = ?", {id}),
                  c.result == 0 ? "0" : "1")
            << c.login;
    }
}

// What a comment names is bounded and must exist: the text, the item's id, the comment answered (on the same
// item), the user answered and the level; nothing refused is kept.
TEST_F(DemoCommentRoutesTest, ACommentOutsideItsBoundsIsRefusedAndNotKept) {
    struct Case {
        const char* what;
        httplib::Params changes;
        int result;
    } const cases[] = {
        {"a text of 4000 bytes", {{"comment", std::string(4000, 'a')}}, 0},
        {"a text of 4001 bytes", {{"comment", std::string(4001, 'a')}}, 1},
        {"no text", {{"comment", ""}}, 1},
        {"an item id of 65 bytes", {{"content_id", std::string(65, 'n')}}, 1},
        {"a reply to a comment of another item", {{"comment_id", "1"}}, 10404},
        {"a reply to no comment", {{"comment_id", "999"}}, 10404},
        {"an answer to nobody", {{"to_user", "987654"}}, 1},
        {"level 2", {{"level", "2"}}, 1},
        {"level x", {{"level", "x"}}, 1},
    };
    for (const Case& c : cases) {
        httplib::Params form = {{"m", "add_comment"}, {"app_id", "1005"}, {"content_id", "n-601-sports"},
                                {"comment_id", "0"},  {"to_user", "1001"}, {"level", "0"},
                                {"comment", c.what}};
        for (const auto& [name, value] : c.changes)
            form.find(name)->second = value;
        EXPECT_EQ(call("pupil01", form), c.result) << c.what;
        EXPECT_EQ(count("n-601-sports"), c.result == 0 ? "1" : "0") << c.what;
        platform.db().run("DELETE FROM comments WHERE content_id = 'n-601-sports'");
    }
}

// Reading, counting and liking need the item in sight as writing does; a comment is deleted by its writer
// or by a manager of its notice, by nobody else.
TEST_F(DemoCommentRoutesTest, ReadsLikesAndDeletionsNeedTheItemInSight) {
    ASSERT_EQ(comment("pupil01", "1005", "n-601-sports", "See you there"), 0);
    const std::string id = platform.db().selectOne("SELECT id FROM comments WHERE comment = 'See you there'", {});
    struct Case {
        const char* login;
        httplib::Params form;
        int result;
    } const cases[] = {
        {"pupil02", {{"m", "get_comments"}, {"app_id", "1005"}, {"content_id", "n-601-sports"}, {"page_size", "10"}}, 0},
        {"pupil16", {{"m", "get_comments"}, {"app_id", "1005"}, {"content_id", "n-601-sports"}, {"page_size", "10"}}, 10404},
        {"pupil16",
         {{"m", "get_comments_by_thumb"}, {"app_id", "1005"}, {"content_id", "n-601-sports"}, {"page_size", "10"}},
         10404},
        {"pupil16", {{"m", "get_content_cnt_bat"}, {"app_id", "1005"}, {"content_ids", "'n-602-evening','n-601-sports'"}}, 10404},
        {"pupil16", {{"m", "get_content_cnt_bat"}, {"app_id", "1005"}, {"content_ids", "'n-602-evening'"}}, 0},
        {"pupil16", {{"m", "get_thumbs"}, {"app_id", "1005"}, {"content_id", "n-601-sports"}}, 10404},
        {"pupil16", {{"m", "add_thumb"}, {"app_id", "1005"}, {"content_id", "n-601-sports"}}, 10404},
        {"pupil16", {{"m", "add_thumb_cmt"}, {"app_id", "1005"}, {"comment_id", id}}, 10404},
        {"pupil02", {{"m", "add_thumb_cmt"}, {"app_id", "1005"}, {"comment_id", id}}, 0},
        {"pupil16", {{"m", "del_comment"}, {"app_id", "1005"}, {"comment_id", id}}, 10404},
        {"pupil02", {{"m", "del_comment"}, {"app_id", "1005"}, {"comment_id", id}}, 10301},
        {"teacher.li", {{"m", "del_comment"}, {"app_id", "1005"}, {"comment_id", id}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(c.login, c.form), c.result) << c.login << " " << c.form.find("m")->second;
    EXPECT_EQ(count("n-601-sports"), "0") << "the manager deleted it";

    std::string ids;
    for (int i = 0; i <= 100; ++i)
        ids += (i ? ",'" : "'") + std::string("news-01'");
    EXPECT_EQ(call("pupil01", {{"m", "get_content_cnt_bat"}, {"app_id", "1041"}, {"content_ids", ids}}), 1)
        << "101 items in one count";
}

}  // namespace
