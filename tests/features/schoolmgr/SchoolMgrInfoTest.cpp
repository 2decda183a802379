#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "tests/features/schoolmgr/SchoolMgrRequestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using vqtest::CannedReply;
using vqtest::jsonReply;
using vqtest::RecordedRequest;

constexpr const char* kBranchPath = "/platform/school/getbranchschoollist";
constexpr const char* kAreaPath = "/platform/school/getschoollistbyarea";
constexpr const char* kClassPath = "/platform/school/getclasslist";

class SchoolMgrInfoRequests : public vqtest::SchoolMgrRequestFixture {
protected:
    std::vector<std::string> schoolNames() const {
        std::vector<std::string> names;
        for (vqSchoolInfo* school : info->schools)
            names.push_back(school->name);
        return names;
    }
    std::vector<std::string> classNames() const {
        std::vector<std::string> names;
        for (vqClassInfo* classInfo : info->classes)
            names.push_back(classInfo->name);
        return names;
    }
};

TEST_F(SchoolMgrInfoRequests, EachListRequestPostsItsPathAndFields) {
    struct Case {
        const char* path;
        std::function<bool()> send;
        std::vector<std::string> fields;
    } cases[] = {
        {kBranchPath, [&] { return info->getBranchSchoolList(501, asker, asker->callback()); }, {"zone_id=501"}},
        {kAreaPath,
         [&] { return info->getSchoolListByArea(asker, asker->callback(), nullptr, 440106, 2); },
         {"area_id=440106", "sch_mode=2"}},
        {kClassPath, [&] { return info->getClassList(502, asker, asker->callback()); }, {"zone_id=502"}},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        reply(c.path, R"({"result":0,"data":{}})");
        ASSERT_TRUE(c.send()) << c.path;
        ASSERT_TRUE(answered(++count)) << c.path;
        EXPECT_EQ(c.fields, formOf(c.path)) << c.path;
        EXPECT_EQ("POST", server.requestsTo(c.path).back().method);
    }
}

TEST_F(SchoolMgrInfoRequests, SchoolListsKeepObjectEntriesOfGoodRepliesAndShowWhyOthersFailed) {
    struct Case {
        int httpStatus;
        std::string body;
        int status;
        std::vector<std::string> names;
        bool loaded;
        std::vector<std::string> shown;
    } cases[] = {
        {200, R"({"result":0,"data":{"school_infos":[{"zone_id":7,"name":"North"},3,"x",{"name":"South"}]}})",
         200, {"North", "South"}, true, {}},
        {200, R"({"code":0,"data":{"school_infos":{"zone_id":7}}})", 200, {}, true, {}},
        {200, R"({"result":0,"data":{}})", 200, {}, true, {}},
        {200, R"({"result":0})", 400, {}, false, {}},
        {200, R"({"result":10005,"msg":"Not your area","data":{"school_infos":[{"name":"North"}]}})", 400, {},
         false, {"Not your area"}},
        {200, R"({"data":{"school_infos":[{"name":"North"}]}})", 400, {}, false, {"Something went wrong"}},
        {200, "not json", 400, {}, false, {"Something went wrong"}},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        info->schoolsLoaded = false;
        dialogs.boxes.clear();
        reply(kBranchPath, c.body, c.httpStatus);
        ASSERT_TRUE(info->getBranchSchoolList(501, asker, asker->callback()));
        ASSERT_TRUE(answered(++count)) << c.body;
        EXPECT_EQ(c.status, asker->log->back().first) << c.body;
        EXPECT_EQ(c.names, schoolNames()) << c.body;
        EXPECT_EQ(c.loaded, info->schoolsLoaded) << c.body;
        EXPECT_EQ(c.shown, dialogs.boxTexts()) << c.body;
        EXPECT_EQ(0, vqClassMgrWaiting::Count()) << c.body;
        EXPECT_FALSE(dialogs.waitingShown) << c.body;
    }
}

TEST_F(SchoolMgrInfoRequests, AFailedTransferIsShownAndAnswered400) {
    reply(kAreaPath, R"({"result":0,"data":{"school_infos":[{"name":"North"}]}})", 500);
    ASSERT_TRUE(info->getSchoolListByArea(asker, asker->callback(), nullptr, 11, 1));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(400, asker->log->back().first);
    EXPECT_TRUE(info->schools.empty());
    EXPECT_FALSE(dialogs.boxTexts().empty() && dialogs.toastTexts().empty());
}

TEST_F(SchoolMgrInfoRequests, ClassListsEmptyTheOldClassesAndShowNoFailure) {
    struct Case {
        std::string body;
        int status;
        std::vector<std::string> names;
    } cases[] = {
        {R"({"result":0,"data":{"classes":[{"zone_id":601,"name":"Class 1"},[1],{"zone_id":602,"name":"Class 2"}]}})",
         200, {"Class 1", "Class 2"}},
        {R"({"result":0,"data":{"classes":[]}})", 200, {}},
        {R"({"result":0,"data":{"classes":[{"zone_id":601,"name":"Class 1"}]}})", 200, {"Class 1"}},
        {R"({"result":0})", 400, {}},
        {R"({"result":0,"data":{"classes":[{"zone_id":601,"name":"Class 1"}]}})", 200, {"Class 1"}},
        {R"({"result":3,"msg":"Only administrators"})", 400, {}},
        {"[]", 400, {}},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        reply(kClassPath, c.body);
        ASSERT_TRUE(info->getClassList(501, asker, asker->callback()));
        ASSERT_TRUE(answered(++count)) << c.body;
        EXPECT_EQ(c.status, asker->log->back().first) << c.body;
        EXPECT_EQ(c.names, classNames()) << c.body;
        EXPECT_EQ(0, vqClassMgrWaiting::Count()) << c.body;
    }
    EXPECT_TRUE(dialogs.boxTexts().empty());
    EXPECT_TRUE(dialogs.toastTexts().empty());
}

TEST_F(SchoolMgrInfoRequests, AReplyOfAnEarlierRequestOfTheListIsNeitherWrittenNorAnswered) {
    server.on("POST", kBranchPath, [](const RecordedRequest& request) {
        const bool first = request.formValue("zone_id") == "501";
        CannedReply answer = jsonReply(std::string(R"({"result":0,"data":{"school_infos":[{"name":")") +
                                       (first ? "Of 501" : "Of 502") + "\"}]}}");
        answer.holdUntilReleased = first;
        return answer;
    });
    ASSERT_TRUE(info->getBranchSchoolList(501, asker, asker->callback()));
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(info->getBranchSchoolList(502, asker, asker->callback()));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(std::vector<std::string>{"Of 502"}, schoolNames());
    EXPECT_EQ(1, vqClassMgrWaiting::Count());
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return vqClassMgrWaiting::Count() == 0; }));
    EXPECT_EQ(std::vector<std::string>{"Of 502"}, schoolNames());
    EXPECT_EQ(1u, asker->log->size());
}

TEST_F(SchoolMgrInfoRequests, TheIndicatorStaysUpWhileAnotherRequestIsPending) {
    CannedReply held = jsonReply(R"({"result":0,"data":{"classes":[{"name":"Class 1"}]}})");
    held.holdUntilReleased = true;
    server.on("POST", kClassPath, held);
    reply(kBranchPath, R"({"result":7,"msg":"Refused"})");
    ASSERT_TRUE(info->getClassList(501, asker, asker->callback()));
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(info->getBranchSchoolList(501, asker, asker->callback()));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(std::vector<std::string>{"Refused"}, dialogs.boxTexts());
    EXPECT_TRUE(dialogs.waitingShown);
    EXPECT_EQ(1, vqClassMgrWaiting::Count());
    server.release();
    ASSERT_TRUE(answered(2));
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_EQ(std::vector<std::string>{"Class 1"}, classNames());
}

TEST_F(SchoolMgrInfoRequests, AReplyForAGonePageFillsTheListAndCallsNobody) {
    CannedReply held = jsonReply(R"({"result":0,"data":{"school_infos":[{"name":"North"}]}})");
    held.holdUntilReleased = true;
    server.on("POST", kAreaPath, held);
    ASSERT_TRUE(info->getSchoolListByArea(asker, asker->callback(), nullptr, 11, 1));
    ASSERT_TRUE(server.waitForRequests(1));
    const auto heard = asker->log;
    asker->release();
    asker = new vqtest::SchoolMgrAsker();
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return info->schoolsLoaded; }));
    EXPECT_EQ(std::vector<std::string>{"North"}, schoolNames());
    EXPECT_TRUE(heard->empty());
    EXPECT_EQ(0, vqClassMgrWaiting::Count());
}

}  // namespace
