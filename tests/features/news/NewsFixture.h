#pragma once

#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vqtest {

inline constexpr int kNewsUser = 1201;

inline constexpr const char* kNewsTexts =
    R"({"RscStrings":{"labeltxt_common_today":"Today","labeltxt_common_yestoday":"Yesterday",)"
    R"("notice_list_view":"reads","labeltxt_share_comment":"comments","btntxt_ok":"OK","news_recommend":"Recommended"},)"
    R"("MsgStrings":{"msg_news_server_erro_code_not_own":"Not yours","error_unknown":"Unknown error",)"
    R"("msg_news_refused":"Refused by the service"}})";

// A signed-in user whose API server is a loopback news service.
class NewsFixture : public SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, SessionUser::teacher(kNewsUser), kNewsTexts));
    }
    // The form fields of a request as "name=value" in their order.
    static std::vector<std::string> Fields(const RecordedRequest& request) {
        std::vector<std::string> fields;
        for (const auto& [name, value] : request.form)
            fields.push_back(name + "=" + value);
        return fields;
    }

    FakeHttpServer server;
    TestAppBase app;
};

}  // namespace vqtest
