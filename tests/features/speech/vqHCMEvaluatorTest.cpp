#include "features/speech/vqHCMEvaluator.h"

#include "app/public/CReturnBuf.h"
#include "app/public/vqSessionPictures.h"
#include "base/vqBase64.h"
#include "base/vqJson.h"
#include "testing/FakeCloudApi.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kSecretId = "AKIDtest0000000000000000000000000000";
constexpr const char* kSecretKey = "test-secret-key-0000000000000000";

class Reports : public cocos2d::CCObject {
public:
    void OnReport(int, int, CReturnBuf* buf) { texts.emplace_back(buf->m_pData, static_cast<size_t>(buf->m_nLength)); }
    std::vector<std::string> texts;
};

class MathChecking : public vqtest::SignedInScreenFixture {
protected:
    MathChecking() {
        launch(app,
               R"({"speech":{"math_endpoint":")" + api.baseUrl() + R"(/","cloud_secret_id":")" + kSecretId +
                   R"(","cloud_secret_key":")" + kSecretKey + R"("}})",
               PlatformAnswer::None);
        app.GetReturnBufs().WaitForReturnBuf(vqMathEvaluator::kReportKind, 0, reports, (SEL_ReturnBuf)&Reports::OnReport);
        evaluator->retain();
    }
    ~MathChecking() override {
        app.GetReturnBufs().CancelWaitForReturnBuf(vqMathEvaluator::kReportKind, 0, reports);
        evaluator->release();
        reports->release();
    }
    // A picture this run took, named without an extension.
    std::string takenPicture(const std::string& bytes) {
        const std::string path = (settingsFile().parent_path() / "sheet").string();
        std::ofstream(path, std::ios::binary) << bytes;
        vqSessionPictures::Note(path);
        return path;
    }
    // The report of a check, as its text.
    std::string report(const std::string& request) {
        const size_t before = reports->texts.size();
        evaluator->Start(request);
        EXPECT_TRUE(harness.stepUntil([&] { return reports->texts.size() > before; }));
        return reports->texts.empty() ? std::string() : reports->texts.back();
    }

    vqtest::FakeCloudApi api{kSecretId, kSecretKey};
    vqtest::TestAppBase app;
    Reports* reports = new Reports();
    vqHCMEvaluator* evaluator = vqHCMEvaluator::create();
};

// The picture goes out in Base64 in one request that the fake API finds correctly signed and that
// carries no platform cookie; the marked formulas come back as the report, a "NO" as wrong and a
// missing box as zeros.
TEST_F(MathChecking, APhotographedSheetIsCheckedAndItsFormulasReported) {
    // Its Base64 holds "+" and "/", which only a strict encoding keeps intact.
    const std::string bytes = "\xfb\xff\x89PNG sheet";
    const std::string picture = takenPicture(bytes);
    api.onAction("Evaluation", [](const vqtest::FakeCloudApi::Params&) {
        return std::string(R"({"Items":[{"ItemString":"1+1=2","Item":"YES","ItemCoord":{"X":1,"Y":2,"Width":30,)"
                           R"("Height":10}},{"ItemString":"2+2=5","Item":"NO"}],"RequestId":"q"})");
    });
    EXPECT_EQ(report(R"({"vendor":1,"image":")" + picture + R"("})"), R"({"code":0,"msg":"success","vendor":1,"image":")" + picture +
                        R"(","topics":[{"formula":"1+1=2","correct":true,"coord":{"x":1,"y":2,"width":30,"height":10}},)"
                        R"({"formula":"2+2=5","correct":false,"coord":{"x":0,"y":0,"width":0,"height":0}}]})");
    ASSERT_EQ(api.accepted().size(), 1u);
    vqtest::FakeCloudApi::Params sent = api.accepted().front();
    int size = static_cast<int>(bytes.size());
    char* base64 = vq_base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), &size);
    EXPECT_EQ(sent["Image"], std::string(base64));
    std::free(base64);
    EXPECT_EQ(sent["Action"], "Evaluation");
    EXPECT_EQ(sent["Version"], "2018-11-06");
    EXPECT_EQ(sent["SessionId"], "");
    EXPECT_FALSE(api.sawCookie());
    EXPECT_EQ(vqHCMEvaluator::PictureType(picture), "png");
    EXPECT_EQ(vqHCMEvaluator::PictureType("/a.b/photo.jpeg"), "jpeg");
}

// Each failure gives its code and sends nothing it should not: a request that is not JSON, a local
// file this run did not make, an API error, an answer without items.
TEST_F(MathChecking, FailuresGiveTheirCodes) {
    const std::string picture = takenPicture("png bytes");
    int calls = 0;
    api.onAction("Evaluation", [&calls](const vqtest::FakeCloudApi::Params&) {
        return ++calls == 1 ? std::string(R"({"Error":{"Code":"FailedOperation","Message":"blurred"}})")
                            : std::string(R"({"RequestId":"q"})");
    });
    const struct {
        std::string request;
        int code;
        const char* msg;
    } cases[] = {
        {"not json", -1, "malformated json string"},
        {R"({"image":"/etc/passwd"})", -1, "convert image to base64 data failed"},
        {R"({"image":"../../share/settings.json"})", -1, "convert image to base64 data failed"},
        {R"({"image":")" + picture + R"("})", -2, "math evaluate failed"},
        {R"({"image":")" + picture + R"("})", -3, "math evaluate failed, no field items in response data"},
    };
    for (const auto& c : cases) {
        vqJson result;
        ASSERT_TRUE(result.parse(report(c.request).c_str())) << c.request;
        EXPECT_EQ(result.getInt("code", 0), c.code) << c.request;
        EXPECT_STREQ(result.getString("msg", ""), c.msg) << c.request;
    }
    EXPECT_EQ(api.accepted().size(), 2u) << "only the allowed picture was sent";
    EXPECT_EQ(api.refused(), 0);

    app.GetShareSettings()->setChildString("speech", "cloud_secret_key", "another key");
    vqJson result;
    ASSERT_TRUE(result.parse(report(R"({"image":")" + picture + R"("})").c_str()));
    EXPECT_EQ(result.getInt("code", 0), -2);
    EXPECT_EQ(api.refused(), 1) << "the API checks the signature";
}

}  // namespace
