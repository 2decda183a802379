#include "base/vqJson.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The class space's file service asked straight over HTTP. Class 601's seeded tree: "Maths" (9101) holds
// "Worksheets" (9102), which holds "Week 1" (9103); "Teachers only" (9104) lies at the root.
class DemoClassSpaceRoutesTest : public vqtest::DemoHttpFixture {
protected:
    std::string parentOf(int folder) {
        return platform.db().selectOne("SELECT parent_id FROM skydrive_folders WHERE id = ?",
                                       {int64_t{folder}}, "-");
    }
};

TEST_F(DemoClassSpaceRoutesTest, AFolderNeverMovesIntoItselfOrBelowItself) {
    const httplib::Headers teacher = signIn("teacher.wang", "teach123");
    struct Case {
        const char* folders;
        const char* target;
        bool moved;
    } cases[] = {
        {"9101", "9101", false}, {"9101", "9102", false}, {"9104|9101", "9103", false},
        {"9102", "9104", true},  {"9102", "0", true},
    };
    for (const Case& c : cases) {
        const std::string before[] = {parentOf(9101), parentOf(9102), parentOf(9104)};
        vqJson reply;
        const int result =
            postForm("/rest/skydrive/moversc.ashx",
                     {{"zone_id", "601"}, {"target", c.target}, {"folder_id", "0"}, {"folders", c.folders}},
                     teacher, &reply);
        EXPECT_EQ(c.moved, result == 0) << c.folders << " into " << c.target;
        if (c.moved) {
            EXPECT_EQ(c.target, parentOf(9102));
        } else {
            const std::string after[] = {parentOf(9101), parentOf(9102), parentOf(9104)};
            EXPECT_TRUE(std::equal(std::begin(before), std::end(before), std::begin(after)))
                << c.folders << ": nothing moved";
        }
    }
    EXPECT_EQ("9102", parentOf(9103)) << "a moved folder keeps its own folders";
}

TEST_F(DemoClassSpaceRoutesTest, ANewFolderIsNamedByItsIdAndOnlyTeachersChangeTheTree) {
    const httplib::Headers teacher = signIn("teacher.wang", "teach123");
    const httplib::Headers pupil = signIn("pupil01", "pupil123");
    vqJson reply;
    ASSERT_EQ(postForm("/rest/skydrive/addfolder.ashx",
                       {{"zone_id", "601"}, {"pfolder", "9101"}, {"folder_name", "Term 2"}}, teacher, &reply),
              0);
    const std::string id = reply.getString("msg", "");
    EXPECT_EQ(id, platform.db().selectOne(
                      "SELECT id FROM skydrive_folders WHERE name = 'Term 2' AND parent_id = 9101", {}, "-"));
    struct Route {
        const char* path;
        httplib::Params form;
    } routes[] = {
        {"/rest/skydrive/setrole.ashx",
         {{"zone_id", "601"}, {"role", "7"}, {"obj_id", "9101"}, {"type", "1"}}},
        {"/rest/skydrive/moversc.ashx", {{"zone_id", "601"}, {"target", "9104"}, {"folders", "9101"}}},
        {"/rest/skydrive/addfolder.ashx", {{"zone_id", "601"}, {"pfolder", "0"}, {"folder_name", "Mine"}}},
        {"/rest/skydrive/addfolder.ashx", {{"zone_id", "602"}, {"pfolder", "0"}, {"folder_name", "Theirs"}}},
    };
    for (const Route& route : routes)
        EXPECT_NE(postForm(route.path, route.form, pupil, &reply), 0) << route.path;
    EXPECT_NE(postForm("/rest/skydrive/addfolder.ashx",
                       {{"zone_id", "602"}, {"pfolder", "0"}, {"folder_name", "x"}}, teacher, &reply),
              0)
        << "a class the teacher does not teach";
    EXPECT_EQ("9101", parentOf(9102));
}

// The profession space "Maths teachers of Tianhe" (880001) holds teacher.wang and teacher.zhao.
TEST_F(DemoClassSpaceRoutesTest, AProfessionSpacesFilesAreOpenToItsMembersOnly) {
    struct Case {
        const char* login;
        bool listed;
    } cases[] = {{"teacher.wang", true}, {"teacher.zhao", true}, {"teacher.li", false}, {"pupil01", false}};
    for (const Case& c : cases) {
        const httplib::Headers user = signIn(c.login, c.login[0] == 'p' ? "pupil123" : "teach123");
        vqJson reply;
        const int result =
            postForm("/rest/skydrive/getrsc.ashx", {{"zone_id", "880001"}, {"folder_id", "0"}}, user, &reply);
        EXPECT_EQ(c.listed, result == 0) << c.login;
    }
}

}  // namespace
