/*
 * Takes one folder on a teacher's network disk through its life over HTTP: looked up in vain,
 * created, found again and given a file. A second teacher tries the same routes on that disk and
 * is refused. The folder id from the creating reply is carried into the later requests, so the
 * steps must stay in this order.
 */
#include "base/vqJson.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

namespace {

// The personal network disk asked straight over HTTP: a user's id is the zone of the user's own disk.
class DemoSkyDriveRoutesTest : public vqtest::DemoHttpFixture {};

TEST_F(DemoSkyDriveRoutesTest, AFolderIsFoundByNameOnlyOnTheOwnDisk) {
    const httplib::Headers wang = signIn("teacher.wang", "teach123");
    const httplib::Headers li = signIn("teacher.li", "teach123");
    vqJson reply;
    ASSERT_EQ(get("/rest/skydrive/getidbyname.ashx?zone_id=1001&folder=0&name=TTWhiteBoard", wang, &reply),
              0);
    // A name that is not found is no error: the result is 0 and only the data object is absent.
    EXPECT_EQ(reply.getObject("data", false), nullptr) << "no such folder yet";
    ASSERT_EQ(
        get("/rest/skydrive/addfolder.ashx?zone_id=1001&pfolder=0&folder_name=TTWhiteBoard", wang, &reply),
        0);
    // The new folder's id comes back in the reply's msg field.
    const std::string id = reply.getString("msg", "");
    ASSERT_EQ(get("/rest/skydrive/getidbyname.ashx?zone_id=1001&folder=0&name=ttwhiteboard", wang, &reply),
              0);
    EXPECT_STREQ(reply.getChildString("data", "obj_id", ""), id.c_str()) << "names ignore letter case";

    // Another teacher neither finds, lists, fills nor empties it.
    const char* refused[] = {
        "/rest/skydrive/getidbyname.ashx?zone_id=1001&folder=0&name=TTWhiteBoard",
        "/rest/skydrive/addfolder.ashx?zone_id=1001&pfolder=0&folder_name=Mine",
        "/rest/skydrive/getrsc.ashx?zone_id=1001&folder_id=0",
        "/rest/skydrive/getidbyname.ashx?zone_id=1001&folder=0&name=",
    };
    // Compares pointers, not texts: only the last path is asked by the owner, and it is refused
    // for its empty name.
    for (const char* path : refused)
        EXPECT_NE(get(path, path == refused[3] ? wang : li, &reply), 0) << path;
    EXPECT_NE(postForm("/rest/skydrive/addrsc.ashx",
                       {{"zone_id", "1001"}, {"folder_id", id}, {"res_id", "wbx"}, {"res_name", "x.json"}},
                       li, &reply),
              0);
    // The same form that was just refused, so only the user decides.
    EXPECT_EQ(postForm("/rest/skydrive/addrsc.ashx",
                       {{"zone_id", "1001"}, {"folder_id", id}, {"res_id", "wbx"}, {"res_name", "x.json"}},
                       wang, &reply),
              0);
    EXPECT_NE(postForm("/rest/skydrive/removersc.ashx",
                       {{"zone_id", "1001"}, {"folder", id}, {"rscs", "wbx"}}, li, &reply),
              0);
    // The row is still there, so the refused removal deleted nothing.
    EXPECT_EQ(platform.db().selectOne(
                  "SELECT name FROM skydrive_files WHERE zone_id = 1001 AND res_id = 'wbx'", {}, "-"),
              "x.json");
}

}  // namespace
