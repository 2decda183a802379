#pragma once

#include "engine/core/CCNode.h"
#include "testing/AdvertModeApp.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/ui/UiTestClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vqtest {

inline constexpr int kNewsUser = 1201;

inline constexpr const char* kNewsTexts =
    R"({"RscStrings":{"labeltxt_common_today":"Today","labeltxt_common_yestoday":"Yesterday",)"
    R"("notice_list_view":"reads","labeltxt_share_comment":"comments","btntxt_ok":"OK","news_recommend":"Recommended","common_error_unknown":"Unknown error","wrong_new_type":"Why: ","news_have_delete":"Deleted","news_no_collection":"Nothing collected","news_no_berecommend_news":"Nothing recommended",)"
    R"("news_edit_channle_scroll_image":"Carousel of %s",)"
    R"("labeltxt_common_all":"Everyone","labeltxt_common_teacher":"Teachers","labeltxt_common_parent":"Parents",)"
    R"("labeltxt_common_student":"Pupils","btntxt_common_none":"Nobody","news_vqzo_app_name":"News",)"
    R"("mysetup_select_btn":"Choose","btntxt_save":"Save","classspace_btn_select_all":"All",)"
    R"("classspace_btn_notselect_all":"None"},)"
    R"("MsgStrings":{"msg_news_server_erro_code_not_own":"Not yours","msg_news_server_erro_code_have_audit":"Audited already","msg_news_have_delete":"It was deleted","error_unknown":"Unknown error",)"
    R"("msg_news_refused":"Refused by the service"}})";

// A signed-in user whose API server is a loopback news service.
class NewsFixture : public SignedInScreenFixture {
protected:
    explicit NewsFixture(cocos2d::CCSize frameSize = cocos2d::CCSize(1080, 1920))
        : SignedInScreenFixture(frameSize) {}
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

    static cocos2d::CCPoint centreOf(cocos2d::CCNode* node) {
        const cocos2d::CCSize& size = node->getContentSize();
        return node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2));
    }
    // A long press at the first point, then the finger over each further point in turn, then up.
    void longPressDrag(UiTestClock& clock, const std::vector<cocos2d::CCPoint>& points) {
        harness.touchBegin(points.front());
        clock.advance(1000);
        harness.step();
        for (size_t i = 1; i < points.size(); ++i) {
            harness.touchMove(points[i]);
            harness.step();
        }
        harness.touchEnd(points.back());
        harness.steps(2);
    }

    // A picture file the platform's picker hands back, in the test's data folder.
    static std::string WritePicture(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::filesystem::path path = std::filesystem::path(std::getenv("QUILLAN_HOME")) / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    FakeHttpServer server;
    // Without adverts, as the client runs, unless a test says so.
    AdvertModeApp app;
};

}  // namespace vqtest
