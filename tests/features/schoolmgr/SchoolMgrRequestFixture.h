#pragma once

#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/schoolmgr/SchoolMgrAsker.h"

#include <string>
#include <vector>

namespace vqtest {

// A signed-in teacher of school 501 with a request object and a page that asks through it, against a
// loopback platform.
class SchoolMgrRequestFixture : public SignedInScreenFixture {
protected:
    static constexpr int kMe = 1002;
    static constexpr int kSchool = 501;
    static constexpr const char* kTexts = R"({"MsgStrings": {"error_unknown": "Something went wrong"}})";

    void SetUp() override {
        startSignedIn(app, server, SessionUser::teacher(kMe).inSchool(kSchool), kTexts);
        info = vqSchoolMgrInfo::create();
        info->retain();
    }
    ~SchoolMgrRequestFixture() override {
        CC_SAFE_RELEASE(asker);
        CC_SAFE_RELEASE(info);
    }
    void reply(const std::string& path, const std::string& body, int status = 200) {
        server.on("POST", path, jsonReply(body, status));
    }
    bool answered(size_t count) {
        return harness.stepUntil([&] { return asker->log->size() >= count; });
    }
    // The fields of the last request to the path, as "name=value" in their order.
    std::vector<std::string> formOf(const std::string& path) {
        std::vector<RecordedRequest> sent = server.requestsTo(path);
        std::vector<std::string> fields;
        if (!sent.empty())
            for (const auto& [name, value] : sent.back().form)
                fields.push_back(name + "=" + value);
        return fields;
    }

    FakeHttpServer server;
    TestAppBase app;
    vqSchoolMgrInfo* info = nullptr;
    SchoolMgrAsker* asker = new SchoolMgrAsker();
};

}  // namespace vqtest
