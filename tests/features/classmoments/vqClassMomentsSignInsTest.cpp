#include "tests/features/classmoments/ClassMomentsFixture.h"

#include "base/vqJson.h"
#include "features/classmoments/signin/vqClassMomentsSignIns.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace {

using classmoments_test::ClassMomentsFixture;

std::string LocalText(int64_t seconds) {
    const time_t at = static_cast<time_t>(seconds);
    struct tm clock {};
    localtime_r(&at, &clock);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &clock);
    return text;
}

std::string Row(int student, int signer, int type, int64_t seconds) {
    return R"({"stu_user_id":)" + std::to_string(student) + R"(,"user_id":)" + std::to_string(signer) +
           R"(,"sign_type":)" + std::to_string(type) + R"(,"sign_datetime":"/Date()" +
           std::to_string(seconds * 1000) + R"(+0800)/"})";
}

TEST(ClassSignRows, OnlyArrivalsCountAndTheServersDatesBecomeLocalTimes) {
    constexpr int64_t kAt = 1767152730;
    vqJson data;
    ASSERT_TRUE(data.parse(("{\"detailed_inf\":[" + Row(2001, 3001, 1, kAt) + "," + Row(2002, 2002, 2, kAt) +
                            ",7,\"x\"," + Row(2003, 2003, 1, kAt + 60) + "]}")
                               .c_str()));
    const std::vector<vqClassSignRecord> rows = vqClassMomentsSignIns::ParseRows(&data);
    ASSERT_EQ(2u, rows.size()) << "a leave (type 2) and non-objects are left out";
    EXPECT_EQ(2001, rows[0].studentId);
    EXPECT_EQ(3001, rows[0].userId);
    EXPECT_EQ(LocalText(kAt), rows[0].signTime);
    EXPECT_EQ(2003, rows[1].studentId);
    vqJson none;
    EXPECT_TRUE(vqClassMomentsSignIns::ParseRows(&none).empty());

    std::string many;
    for (int i = 0; i < 250; ++i)
        many += (i ? "," : "") + Row(2001 + i, 2001 + i, 1, kAt);
    vqJson flood;
    ASSERT_TRUE(flood.parse(("{\"detailed_inf\":[" + many + "]}").c_str()));
    EXPECT_EQ(static_cast<size_t>(vqClassMomentsSignIns::kRequestRows),
              vqClassMomentsSignIns::ParseRows(&flood).size())
        << "a reply longer than asked for keeps the rows asked for";
}

// The sign-in tab against a loopback platform that answers with a given number of arrivals.
class ClassSignIns : public ClassMomentsFixture {
protected:
    void answerWith(int arrivals) {
        server.on("GET", vqClassMomentsSignIns::kPath, [arrivals](const vqtest::RecordedRequest&) {
            std::string rows;
            for (int i = 0; i < arrivals; ++i)
                rows += (i ? "," : "") + Row(2001 + i, 2001 + i, 1, 1767150000 - i * 60);
            return vqtest::CannedReply{200, "application/json",
                                       R"({"result":0,"data":{"total_rows":)" + std::to_string(arrivals) +
                                           R"(,"detailed_inf":[)" + rows + "]}}"};
        });
    }
    // The names of the nodes in the main list, in order.
    std::vector<std::string> shown(vqClassMomentsScene* screen) {
        std::vector<std::string> names;
        CListView* list = listOf(screen);
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (CLCBase* node = CLCBase::AsControl(list->GetNodeAt(i)))
                names.push_back(node->name);
        return names;
    }
    int rowsShown(vqClassMomentsScene* screen) {
        int count = 0;
        for (const std::string& name : shown(screen))
            count += name == "Button_28" ? 1 : 0;
        return count;
    }
    CLCText* headerLabel(vqClassMomentsScene* screen, const char* name) {
        CListView* list = listOf(screen);
        CLCBase* header = list->GetCellCount() ? CLCBase::AsControl(list->GetNodeAt(0)) : nullptr;
        return header ? dynamic_cast<CLCText*>(header->FindByName(name)) : nullptr;
    }
};

TEST_F(ClassSignIns, TodaysArrivalsShowTenAtATimeUnderTheFirstArrival) {
    answerWith(25);
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(harness.stepUntil([&] { return rowsShown(screen) == 10; }));
    ASSERT_TRUE(settle());
    const auto asked = server.requestsTo(vqClassMomentsSignIns::kPath);
    ASSERT_EQ(1u, asked.size());
    const time_t now = std::time(nullptr);
    char today[16];
    std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
    EXPECT_EQ("601", asked[0].queryValue("zid"));
    EXPECT_EQ(today, asked[0].queryValue("signdt1"));
    EXPECT_EQ(today, asked[0].queryValue("signdt2"));
    EXPECT_EQ("1", asked[0].queryValue("pidx"));
    EXPECT_EQ("200", asked[0].queryValue("psize"));
    CLCText* first = headerLabel(screen, "Label_23");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(2025, first->userId) << "the last row of the reply arrived first";
    EXPECT_NE(nullptr, listOf(screen)->GetBottomSpinner()) << "a full page pages on";

    struct Step {
        int rows;
        bool more;
    };
    for (const Step& step : {Step{20, true}, Step{25, false}}) {
        EXPECT_TRUE(screen->GetSignIns()->showNextPage());
        EXPECT_EQ(step.rows, rowsShown(screen));
        EXPECT_EQ(step.more, listOf(screen)->GetBottomSpinner() != nullptr) << step.rows;
    }
    EXPECT_FALSE(screen->GetSignIns()->showNextPage()) << "nothing is left";
    EXPECT_EQ(25, rowsShown(screen));
    EXPECT_EQ(1u, server.requestsTo(vqClassMomentsSignIns::kPath).size()) << "one request serves the pages";
}

TEST_F(ClassSignIns, WithoutArrivalsTheHeaderSaysSoOverTheEmptyPanel) {
    answerWith(0);
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    vqClassMomentsScene* screen = open(true);
    ASSERT_TRUE(harness.stepUntil([&] { return shown(screen).size() == 2; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ((std::vector<std::string>{"Image_20", "Panel_ nothing"}), shown(screen));
    CLCBase* empty = CLCBase::AsControl(listOf(screen)->GetNodeAt(1));
    EXPECT_TRUE(ClassMomentsFixture::shown(empty, "Label_qiaodao"));
    EXPECT_FALSE(ClassMomentsFixture::shown(empty, "Label_shezi"));
}

}  // namespace
