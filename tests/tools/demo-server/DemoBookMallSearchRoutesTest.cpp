/*
 * Tests the book search by running a table of query strings through one helper and comparing the
 * ids that come back. The helper turns a refusal into {-1}, so found, nothing found and refused
 * are all compared as plain lists, order included.
 */
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The book search of the demo platform as Ben (pupil02) uses it.
class DemoBookMallSearchRoutes : public vqtest::DemoHttpFixture {
protected:
    void SetUp() override {
        DemoHttpFixture::SetUp();
        ben = signIn("pupil02", "pupil123");
    }
    // The ids found, or {-1} when the search was refused.
    std::vector<int> found(const std::string& query, const httplib::Headers& who) {
        vqJson reply;
        if (get("/bookmall/SearchProductInfo?" + query, who, &reply) != 0 || reply.getArray("data") == nullptr)
            return {-1};
        // Stays empty when the search succeeds without a match, which is a different outcome from
        // the {-1} above.
        std::vector<int> ids;
        for (vqJsonNode* node : *reply.getArray("data"))
            ids.push_back(node->getObject()->getInt("Id", 0));
        return ids;
    }
    httplib::Headers ben;
};

TEST_F(DemoBookMallSearchRoutes, BooksAreFoundByNameInTheChosenOrderPageByPage) {
    // The expected lists fix these rules: type 1 reverses type 0, and for orderType 1 the order
    // values 1 and 0 reverse each other. Case and spaces do not matter, as "smallfox" finds "The
    // small fox". A percent sign or underscore is searched for literally and finds nothing, though
    // both are wildcards in SQL LIKE. A page size of 500 is accepted, while 0, a page of -1, an
    // unknown type and a keyword of 300 letters are refused.
    struct Case {
        std::string query;
        std::vector<int> ids;
    } cases[] = {
        {"keyWord=&type=0&pageSize=6&pageIndex=1", {501, 502, 503, 504, 505}},
        {"keyWord=&type=0&pageSize=2&pageIndex=2", {503, 504}},
        {"keyWord=&type=0&pageSize=6&pageIndex=2", {}},
        {"keyWord=&type=1&pageSize=6&pageIndex=1", {505, 504, 503, 502, 501}},
        {"keyWord=&orderType=0&order=0&pageSize=3&pageIndex=1", {503, 501, 502}},
        {"keyWord=&orderType=1&order=1&pageSize=6&pageIndex=1", {503, 501, 502, 504, 505}},
        {"keyWord=&orderType=1&order=0&pageSize=6&pageIndex=1", {505, 504, 502, 501, 503}},
        {"keyWord=the&type=0&pageSize=6&pageIndex=1", {501}},
        {"keyWord=smallfox&type=0&pageSize=6&pageIndex=1", {501}},
        {"keyWord=%25&type=0&pageSize=6&pageIndex=1", {}},
        {"keyWord=_&type=0&pageSize=6&pageIndex=1", {}},
        {"keyWord=x'%20OR%20'1'='1&type=0&pageSize=6&pageIndex=1", {}},
        {"keyWord=&type=2&pageSize=6&pageIndex=1", {-1}},
        {"keyWord=&orderType=1&order=desc&pageSize=6&pageIndex=1", {-1}},
        {"keyWord=&orderType=1%20OR%201=1&order=0&pageSize=6&pageIndex=1", {-1}},
        {"keyWord=&type=0&pageSize=0&pageIndex=1", {-1}},
        {"keyWord=&type=0&pageSize=500&pageIndex=1", {501, 502, 503, 504, 505}},
        {"keyWord=&type=0&pageSize=6&pageIndex=-1", {-1}},
        {"keyWord=" + std::string(300, 'a') + "&type=0&pageSize=6&pageIndex=1", {-1}},
    };
    // An expectation that fails does not end the loop, so one run reports all wrong queries by
    // name.
    for (const Case& c : cases)
        EXPECT_EQ(found(c.query, ben), c.ids) << c.query;
    EXPECT_EQ(found("keyWord=&type=0&pageSize=6&pageIndex=1", {}), std::vector<int>{-1}) << "signed-in users only";
}

}  // namespace
