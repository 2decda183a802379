/*
 * Checks how the book mall's records read JSON and how amounts, coupons, days and addresses turn
 * into text. Most tests walk a table of small inputs, parse each into a fresh record and compare
 * the members or the text. Tests that need wording use a fixture whose formats print their
 * arguments behind a short tag, so a result shows both which format was chosen and what it was
 * given. The address form is checked first for its messages and then for the record it sends.
 */
#include "app/public/CAreaInfo.h"
#include "base/vqJson.h"
#include "features/bookmall/records/vqBookMallAddressForm.h"
#include "features/bookmall/records/vqBookMallAddressInfo.h"
#include "features/bookmall/records/vqBookMallCouponInfo.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "features/bookmall/records/vqBookMallTexts.h"
#include "runtime/vqTextTables.h"
#include "testing/PinnedLocalTime.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Texts that show the arguments each format got.
class BookMallTexts : public ::testing::Test {
protected:
    void SetUp() override {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{
            "bookmall_price":"P%.10g", "bookmall_coupon_type0":"D0 %d %d", "bookmall_coupon_type1":"D1 %d %.1f",
            "bookmall_coupon_type2":"C2 %d %d", "bookmall_coupon_type3":"C3 %d %.2f",
            "bookmall_coupon_name1":"N1 %s", "bookmall_coupon_name2":"N2 %s",
            "bookmall_my_footmark_day":"M%d D%d", "labeltxt_common_today":"today",
            "labeltxt_common_yestoday":"yesterday", "currency_vexcoin_name":"coins",
            "bookmall_zhifubao":"wallet", "bookmall_weixin":"messenger"}, "MsgStrings":{}})");
        // The tables are handed over to the global text lookup, and TearDown takes them out again
        // so that other tests do not read these formats.
        vqSetTextTables(std::move(tables));
    }
    void TearDown() override { vqSetTextTables(nullptr); }
};

// The caller owns the result. Used as Parsed(text).get() in an argument, the object lives until
// the end of that full expression, so the reader may use it during the call but must not keep the
// pointer.
std::unique_ptr<vqJson> Parsed(const std::string& text) {
    std::unique_ptr<vqJson> json(new vqJson());
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

// A product object whose "ProductPics" member holds the pictures' JSON text, escaped.
std::string WithPics(const std::string& pics) {
    // Quotes alone are escaped, so the text passed in must not contain backslashes.
    std::string escaped;
    for (char c : pics)
        escaped += c == '"' ? std::string("\\\"") : std::string(1, c);
    return R"({"Id":7,"ProductPics":")" + escaped + "\"}";
}

TEST(BookMallProduct, PicturesOfTheProduct) {
    struct Case {
        std::string product;
        const char* main;
        std::vector<std::string> others;
    };
    // The last picture marked main wins, and marked ones stay out of the others: m1 and m2 give
    // m2, with b left over. With none marked, the first picture becomes the main one and also
    // stays in the list. The mark is case-sensitive, and nested arrays are not searched.
    const Case cases[] = {
        {R"({"Id":7})", "", {}},
        {WithPics(""), "", {}},
        {WithPics("[{not json"), "", {}},
        {WithPics(R"({"imagetype":"main","PicUrl":"m"})"), "", {}},
        {WithPics(R"([{"imagetype":"side","PicUrl":"a"},{"PicUrl":"b"}])"), "a", {"a", "b"}},
        {WithPics(R"([{"imagetype":"main","PicUrl":"m1"},{"PicUrl":"b"},{"imagetype":"main","PicUrl":"m2"}])"),
         "m2",
         {"b"}},
        {WithPics(R"([{"imagetype":"Main","PicUrl":"a"}])"), "a", {"a"}},
        {WithPics(R"([[{"imagetype":"main","PicUrl":"deep"}],7,"x"])"), "", {}},
    };
    for (const Case& c : cases) {
        vqBookMallProductInfo product;
        product.parse(Parsed(c.product).get());
        // Unreadable pictures must not cost the other members, so the id is checked in every row.
        EXPECT_EQ(product.Id, 7) << c.product;
        EXPECT_EQ(product.MainPicUrl, c.main) << c.product;
        EXPECT_EQ(product.PicUrls, c.others) << c.product;
    }
}

TEST(BookMallProduct, PurchaseLimitFollowsStock) {
    struct Case {
        const char* members;
        int limit;
    };
    // Without a limit the stock counts, up to 50: 120 gives 50. A limit within the stock is kept
    // even above 50, as 70 of 120 is. A limit above a positive stock falls back to the stock,
    // again up to 50, so 30 with 70 gives 30 and 80 with 100 gives 50. With no stock a limit of 4
    // stays 4, and negative values give 0. The last stock does not fit in 32 bits.
    const Case cases[] = {
        {R"("Stock":0,"LimitBuyNumber":0)", 0},   {R"("Stock":120)", 50},
        {R"("Stock":120,"LimitBuyNumber":70)", 70}, {R"("Stock":30,"LimitBuyNumber":70)", 30},
        {R"("Stock":80,"LimitBuyNumber":100)", 50}, {R"("Stock":0,"LimitBuyNumber":4)", 4},
        {R"("Stock":-5,"LimitBuyNumber":-3)", 0},  {R"("Stock":4294967296000,"LimitBuyNumber":2)", 2},
    };
    for (const Case& c : cases) {
        vqBookMallProductInfo product;
        product.parse(Parsed(std::string("{") + c.members + "}").get());
        EXPECT_EQ(product.LimitBuyNumber, c.limit) << c.members;
    }
}

TEST(BookMallProduct, AmountsOutsideTheirRangeStayWithinIt) {
    vqBookMallProductInfo product;
    // The prices are clamped to the range from 0 to INT32_MAX instead of wrapping. The flag given
    // as the number 2 reads as false.
    product.parse(Parsed(R"({"RealPrice":-100,"OriginalPrice":99999999999,"Sales":"12",
        "StartDate":"2023-03-28 08:30:00","IsRecommended":2})").get());
    EXPECT_EQ(product.RealPrice, 0);
    EXPECT_EQ(product.OriginalPrice, INT32_MAX);
    EXPECT_EQ(product.Sales, 0) << "a number as text is no number";
    EXPECT_GT(product.StartDate, 0);
    EXPECT_FALSE(product.IsRecommended);
    vqBookMallProductInfo kept = product;
    product.parse(nullptr);
    EXPECT_EQ(product.OriginalPrice, kept.OriginalPrice) << "a null object changes nothing";
}

TEST_F(BookMallTexts, CouponValuesAndNames) {
    struct Case {
        int type;
        int value;
        int condition;
        const char* text;
    };
    // For type 1 the value is divided by ten: 80 gives a whole 8, while 85 gives 8.5 and takes the
    // format with a decimal. Type 2 does the same with hundredths, 1050 giving 10.50. The
    // condition loses its fraction, so 5050 prints as 50. Type 3 has no text.
    const Case values[] = {
        {1, 80, 9900, "D0 99 8"}, {1, 85, 9900, "D1 99 8.5"}, {2, 1050, 5050, "C3 50 10.50"},
        {2, 500, 0, "C2 0 5"},    {3, 500, 100, ""},
    };
    for (const Case& c : values) {
        vqBookMallCouponInfo coupon;
        coupon.couponType = c.type;
        coupon.couponValue = c.value;
        coupon.conditionValue = c.condition;
        EXPECT_EQ(vqBookMallCouponValueText(coupon), c.text) << c.type << " " << c.value;
    }
    // A filled NoApplyProductId selects the N1 format; otherwise an applyApp array gives N2, even
    // an empty one. App names are joined with commas, and an entry without a usable name adds an
    // empty one, so two such entries leave a lone comma.
    const std::pair<const char*, const char*> names[] = {
        {R"({"id":3})", ""},
        {R"({"applyApp":[{"appName":"Books","ApplyProductId":[]}]})", "N2 Books"},
        {R"({"applyApp":[{"appName":"Books","NoApplyProductId":[4]}]})", "N1 Books"},
        {R"({"applyApp":[{"appName":"Books"},{"appName":"Mall"}]})", "N2 Books,Mall"},
        {R"({"applyApp":[]})", "N2 "},
        {R"({"applyApp":[7,{"appName":9}]})", "N2 ,"},
    };
    for (const auto& [json, name] : names) {
        vqBookMallCouponInfo coupon;
        coupon.parse(Parsed(json).get());
        EXPECT_EQ(coupon.name, name) << json;
    }
}

TEST_F(BookMallTexts, FootprintDaysAndPaymentKinds) {
    // The clock stands at one minute past midnight, where calendar days and spans of 24 hours
    // differ most.
    vqtest::PinnedLocalTime pinned([] { return vqtest::PinnedLocalTime::kTodayStart + 60; });
    const int64_t now = vqtest::PinnedLocalTime::kTodayStart + 60;
    EXPECT_EQ(vqBookMallFootmarkDayText(now - 60 + 30, now), "today");
    // Just 120 seconds back is already yesterday, so the text goes by the date and not by the time
    // elapsed.
    EXPECT_EQ(vqBookMallFootmarkDayText(now - 120, now), "yesterday") << "23:59 yesterday seen at 00:01";
    EXPECT_EQ(vqBookMallFootmarkDayText(now - 3 * 86400, now), "M3 D25");
    // The kinds are bit flags: 7 is 6 with bit 1 added, which brings in the coins. The value 8
    // lies outside the known bits and gives no text.
    const std::pair<int, const char*> kinds[] = {{6, "wallet+messenger"}, {7, "coins+wallet+messenger"},
                                                 {0, ""},
                                                 {8, ""}};
    for (const auto& [flags, text] : kinds)
        EXPECT_EQ(vqBookMallPayKindsText(flags), text) << flags;
    // The price is in hundredths, and the general number format drops the closing zero of 59.70.
    EXPECT_EQ(vqBookMallPriceText(5970), "P59.7");
}

TEST(BookMallCaption, CutDropsAWholeCharacter) {
    // The second row ends in a full-width colon of three UTF-8 bytes; cutting a single byte would
    // leave a broken text. The last row is a character missing its third byte, and both remaining
    // bytes go. An empty text stays empty.
    const std::pair<std::string, std::string> cases[] = {
        {"Coupon price:", "Coupon price"}, {"券后价：", "券后价"}, {"a", ""}, {"", ""}, {"\xe4\xbb", ""}};
    for (const auto& [text, cut] : cases)
        EXPECT_EQ(vqBookMallDropLastCharacter(text), cut) << text;
}

TEST(BookMallAddress, ReadsAndWritesAllMembers) {
    vqBookMallAddressInfo address;
    // The user id given as text and the city given as an array both fall back to 0, while the
    // members around them are still read.
    address.parse(Parsed(R"({"userid":"5","addressid":"a-1","uptime":1700,"isdefault":true,"username":"Li",
        "mobile":"","phone":"010-5566","province":11,"city":[1],"county":1101,"detail":"Road 1"})").get());
    EXPECT_EQ(address.userid, 0) << "a wrong-typed member reads as its default";
    EXPECT_EQ(address.city, 0);
    // The area is the county here, although the city failed to read.
    EXPECT_EQ(address.AreaId(), 1101);
    EXPECT_EQ(address.ReceiverText(), "Li 010-5566") << "the landline without a mobile number";
    address.phone.clear();
    EXPECT_EQ(address.ReceiverText(), "Li ");
    vqJson out;
    // The user id written is the argument, 42, not the one in the record.
    address.write(&out, 42);
    std::string text;
    out.toString(&text);
    // Compared as text, so the order of the members counts. The postal code, absent from the
    // input, is written as an empty text.
    EXPECT_EQ(text, R"({"userid":42,"addressid":"a-1","uptime":1700,"isdefault":true,"username":"Li",)"
                    R"("mobile":"","phone":"","postalcode":"","province":11,"city":0,"county":1101,"detail":"Road 1"})");
}

TEST(BookMallAddress, EditorChecksInTheOrderTheUserIsTold) {
    CAreaInfo nationArea;
    // An area of level 0 is the whole nation, which the form treats like no area chosen.
    nationArea.m_nId = 0;
    nationArea.m_nLevel = 0;
    CAreaInfo provinceArea;
    // Both ids are set because the province of the sent address is expected to be 11 further down.
    provinceArea.m_nId = provinceArea.m_nProvinceId = 11;
    provinceArea.m_nLevel = 1;
    const CAreaInfo* nation = &nationArea;
    const CAreaInfo* province = &provinceArea;
    struct Case {
        const char* name;
        const char* mobile;
        const char* street;
        const CAreaInfo* area;
        const char* message;
    };
    // The rows before the last each spoil one field, and blanks or tabs alone count as empty. A
    // leading +86 is accepted in the mobile number. The last row has blanks around valid values
    // and passes, shown by a null message.
    const Case cases[] = {
        {"   ", "13800138000", "Road 1", province, "msg_bookmall_input_name"},
        {"Li", " \t", "Road 1", province, "msg_lottery_input_phoneno"},
        {"Li", "12345", "Road 1", province, "msg_bookmall_wrong_phone"},
        {"Li", "+8613800138000", "\t\t", province, "msg_bookmall_input_address"},
        {"Li", "+8613800138000", "Road 1", nation, "msg_bookmall_select_area"},
        {"Li", "+8613800138000", "Road 1", nullptr, "msg_bookmall_select_area"},
        {" Li ", "+8613800138000 ", " Road 1", province, nullptr},
    };
    for (const Case& c : cases) {
        vqBookMallAddressForm form{c.name, c.mobile, c.street, true, c.area};
        const char* message = form.Validate().message;
        EXPECT_STREQ(message ? message : "(none)", c.message ? c.message : "(none)") << c.name << c.mobile;
    }
    vqBookMallAddressForm form{" Li ", "+8613800138000 ", " Road 1", true, province};
    vqBookMallAddressInfo edited;
    // Editing keeps the address id, so the same address is meant, but the old time of 77 is not
    // carried over and goes out as 0.
    edited.addressid = "a-9";
    edited.uptime = 77;
    const vqBookMallAddressInfo sent = form.ToAddress(&edited);
    EXPECT_EQ(sent.addressid, "a-9");
    EXPECT_EQ(sent.uptime, 0);
    EXPECT_EQ(sent.mobile, "+8613800138000") << "sent as typed, trimmed";
    EXPECT_EQ(sent.username, "Li");
    EXPECT_EQ(sent.province, 11);
}

}  // namespace
