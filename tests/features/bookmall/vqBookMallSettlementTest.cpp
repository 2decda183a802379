/*
 * Checks the settlement of a book order at two levels. Plain tests feed JSON and small structs to
 * the price, coupon and submission helpers; the Settlement fixture runs the real scene against
 * canned replies and reads its labels, dialogs and recorded requests. SetUp registers replies that
 * make a payable order, a test replaces the ones it cares about, open() pushes the scene and waits
 * until it is priced, and submit() taps the order bar. Work moves on only while the harness steps,
 * so a check on a reply needs a wait before it. Amounts are in hundredths: 5800 shows as P58.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/paid/vqBookMallPaySuccessScene.h"
#include "features/bookmall/settlement/vqBookMallCouponScene.h"
#include "features/bookmall/settlement/vqBookMallSettlementPrice.h"
#include "features/bookmall/settlement/vqBookMallSettlementScene.h"
#include "features/bookmall/share/vqBookMallShareBuyScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingAppEntries.h"
#include "ui/widgets/CListView.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// Malformed JSON is reported without ending the test, because EXPECT_TRUE is not fatal; the price
// is then still parsed from whatever the object holds. The result is returned by value and does
// not depend on the local JSON object.
vqBookMallSettlementPrice Price(const std::string& json) {
    vqJson object;
    EXPECT_TRUE(object.parse(json.c_str()));
    vqBookMallSettlementPrice price;
    price.parse(&object);
    return price;
}

// Sets just the fields the coupon rules are tested on; the others keep their defaults. The records
// are the user's own copies of the coupon, the ids that an order spends.
vqBookMallCouponInfo Coupon(int id, int reduction, std::vector<int> records = {}) {
    vqBookMallCouponInfo coupon;
    coupon.id = id;
    coupon.ralculationValue = reduction;
    coupon.userCouponIds = std::move(records);
    return coupon;
}

TEST(BookMallSettlementRules, AmountsDueLeaveOutTheFreightAndTheCouponAndNeverGoBelowZero) {
    struct Case {
        int reduction;
        int64_t goods;
        int64_t total;
    };
    // The goods amount is the total less freight and coupon: 5800 - 800 - 1000 = 4000, while the
    // total due is 5800 - 1000 = 4800. A coupon of 7000 exceeds the total, so both stop at 0 and
    // the freight of 800 is not left over as due.
    const vqBookMallSettlementPrice price = Price(R"({"TotalPrice":5800,"Freight":800})");
    for (const Case& c : {Case{0, 5000, 5800}, Case{1000, 4000, 4800}, Case{7000, 0, 0}}) {
        EXPECT_EQ(price.GoodsDue(c.reduction), c.goods) << c.reduction;
        EXPECT_EQ(price.TotalDue(c.reduction), c.total) << c.reduction;
    }
}

TEST(BookMallSettlementRules, BadPriceObjectsReadAsZeroAndTheNoticeIsBounded) {
    // Four kinds of bad value: a negative amount, a number written as a string, one too large for
    // an int, and an object. The oversized one is clamped to INT_MAX while the other three read as
    // 0; the string "800" is not converted.
    const vqBookMallSettlementPrice bad =
        Price(R"({"TotalPrice":-500,"Freight":"800","TotalProductPrice":99999999999,"ClassDiscountPrice":{}})");
    EXPECT_EQ(bad.TotalPrice, 0);
    EXPECT_EQ(bad.Freight, 0);
    EXPECT_EQ(bad.TotalProductPrice, INT_MAX);
    EXPECT_EQ(bad.ClassDiscountPrice, 0);
    std::string huge(1 << 20, 'x');
    // Puts a two-byte UTF-8 character across the limit: its first byte is the last one that would
    // fit and its second falls just outside. Cutting at exactly kMaxAreaMsg would leave half a
    // character, so the expected text is one byte shorter than the limit.
    huge.replace(vqBookMallSettlementPrice::kMaxAreaMsg - 1, 2, "\xc3\xa9");
    const vqBookMallSettlementPrice cut = Price(R"({"AreaMsg":")" + huge + R"("})");
    EXPECT_EQ(cut.AreaMsg, huge.substr(0, vqBookMallSettlementPrice::kMaxAreaMsg - 1))
        << "cut before the character that would not fit";
    vqBookMallSettlementPrice none;
    none.TotalPrice = 5;
    none.parse(nullptr);
    EXPECT_EQ(none.TotalPrice, 0) << "no price object: nothing of the last one stays";
}

using BookMallSettlementTexts = BookMallFixture;

TEST_F(BookMallSettlementTexts, TheDiscountTextNamesTheClassOrMemberDiscountAndItsRate) {
    struct Case {
        const char* price;
        const char* text;
        bool member;
    };
    // The class discount wins when both are given, as the second row shows. A rate is a percentage
    // written out of ten, so 85 becomes 8.5/10 and 80 becomes 8/10; at 100 the rate is dropped and
    // just the amount remains. The member caption goes with the member discount alone.
    const Case cases[] = {
        {R"({"ClassDiscountPrice":1200,"ClassDiscountValue":85})", "-P12 8.5/10", false},
        {R"({"ClassDiscountPrice":1200,"ClassDiscountValue":80,"VQZOVIPDiscountPrice":500})", "-P12 8/10", false},
        {R"({"VQZOVIPDiscountPrice":500,"VQZOVIPDiscountValue":80})", "-P5 8/10", true},
        {R"({"ClassDiscountPrice":1200,"ClassDiscountValue":100})", "-P12", false},
        {R"({"ClassDiscountPrice":0,"VQZOVIPDiscountPrice":0})", "none", false},
    };
    for (const Case& c : cases) {
        const vqBookMallDiscount discount = vqBookMallDiscountText(Price(c.price));
        EXPECT_EQ(discount.text, c.text) << c.price;
        EXPECT_EQ(discount.memberCaption, c.member) << c.price;
    }
}

TEST(BookMallSettlementRules, TheBestCouponIsTheFirstOfTheLargestReductions) {
    struct Case {
        std::vector<vqBookMallCouponInfo> usable;
        int chosen;
    };
    // Ties go to the earlier coupon, so 2 wins over 3 at 500. An entry with id 0 is passed over
    // even with the largest reduction, since 0 is the answer for "no coupon". A coupon that takes
    // off nothing is still chosen when it is the sole one.
    const Case cases[] = {
        {{Coupon(1, 300), Coupon(2, 500), Coupon(3, 500)}, 2},
        {{Coupon(0, 900), Coupon(4, 100)}, 4},
        {{Coupon(5, 0)}, 5},
        {{}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqBookMallBestCoupon(c.usable), c.chosen) << c.usable.size();
    const std::vector<vqBookMallCouponInfo> usable = {Coupon(1, 300)};
    // The result points into the vector that was passed in, so it is valid only as long as that
    // vector is alive and unchanged. Looking up 0, the "no coupon" answer of vqBookMallBestCoupon,
    // gives null.
    EXPECT_EQ(vqBookMallFindCoupon(usable, 1), &usable[0]);
    EXPECT_EQ(vqBookMallFindCoupon(usable, 2), nullptr);
    EXPECT_EQ(vqBookMallFindCoupon(usable, 0), nullptr);
}

TEST(BookMallSettlementRules, SubmissionForms) {
    struct Case {
        const char* address;
        int bargain;
        int sharer;
        const char* path;
    };
    // A bargain id decides the path and drops the sharer: with 9 and 77 no shareUserId is sent. A
    // sharer of 0 is left out, while an empty address keeps its empty parameter. The address id is
    // percent-encoded, so an & or = inside it stays part of the value and cannot add a second
    // isShare.
    const Case cases[] = {
        {"12", 0, 0, "/bookmall/SubmitOrder?userAddressId=12&isShare=0&version=3"},
        {"12", 0, 77, "/bookmall/SubmitOrder?userAddressId=12&isShare=0&shareUserId=77&version=3"},
        {"12", 9, 77, "/bookmall/SubmitOrderBargain?userAddressId=12&bargainId=9&version=3"},
        {"", 0, 0, "/bookmall/SubmitOrder?userAddressId=&isShare=0&version=3"},
        {"1&isShare=1", 0, 0, "/bookmall/SubmitOrder?userAddressId=1%26isShare%3D1&isShare=0&version=3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqBookMallSubmitPath(c.address, c.bargain, c.sharer), c.path);
    std::string text;
    vqJson plain;
    // Without coupon records the LstRecordId key is missing altogether rather than sent as an
    // empty array.
    vqBookMallSubmitBody(&plain, {{5, 2}}, {});
    plain.toString(&text);
    EXPECT_EQ(text, R"({"LstProduct":[{"ProductId":5,"Quantity":2}]})");
    text.clear();
    vqJson withCoupon;
    vqBookMallSubmitBody(&withCoupon, {{5, 2}, {6, 1}}, {31, 32});
    withCoupon.toString(&text);
    EXPECT_EQ(text, R"({"LstProduct":[{"ProductId":5,"Quantity":2},{"ProductId":6,"Quantity":1}],"LstRecordId":[31,32]})");
}

TEST(BookMallSettlementRules, OnlyAShortPrintableOrderNumberIsPaid) {
    struct Case {
        std::string number;
        bool ok;
    };
    // The length limit is inclusive: 64 characters pass and 65 fail. The last case passes its
    // length explicitly, because building the string from the literal alone would stop at the zero
    // byte and test plain "BM" instead.
    const Case cases[] = {{"BM-2002-1", true},          {"", false},
                          {std::string(65, '1'), false}, {std::string(64, '1'), true},
                          {"BM\n1", false},             {std::string("BM\0", 3), false}};
    for (const Case& c : cases)
        EXPECT_EQ(vqBookMallIsOrderNumber(c.number), c.ok) << c.number.size();
}

// The reply for one book, in the shape GetProductInfo is answered with. The id appears both as a
// number and in the name, so a row's text tells which book it was filled from.
std::string Book(int id, int price) {
    return R"({"result":0,"data":{"ProductBaseInfo":{"Id":)" + std::to_string(id) + R"(,"ProductName":"Book )" +
           std::to_string(id) + R"(","RealPrice":)" + std::to_string(price) + "}}}";
}

// Starts each test with an order that can be paid: a default address with id 31, a total of 5800
// including 800 freight, no coupons, and an order number as the answer to the submission.
class Settlement : public BookMallFixture {
protected:
    // The base SetUp has to be called by hand, since GoogleTest runs just the overriding one.
    void SetUp() override {
        BookMallFixture::SetUp();
        api.on("GET", "/bookmall/GetDefaultUserAddress",
               vqtest::jsonReply(R"({"result":0,"data":{"addressid":"31","username":"Ben","mobile":"13900002002",
                   "province":440000,"city":440100,"county":440106,"detail":"2 Park Lane"}})"));
        // Answers from the request itself, so one handler serves any number of books: book 12
        // costs 12 * 100 = 1200, shown as P12.
        api.on("GET", "/bookmall/GetProductInfo", [](const vqtest::RecordedRequest& request) {
            const int id = std::stoi(request.queryValue("productId"));
            return vqtest::jsonReply(Book(id, id * 100));
        });
        settlementReply(R"({"TotalProductPrice":5000,"Freight":800,"TotalPrice":5800,"AreaMsg":""})");
        couponReply("[]");
        api.on("POST", "/bookmall/SubmitOrder", vqtest::jsonReply(R"({"result":0,"data":"BM-2002-1"})"));
    }
    // Takes the data value as a complete JSON object. A later call takes the place of the earlier
    // reply, which lets a test change the outcome for the next address.
    void settlementReply(const std::string& data) {
        api.on("POST", "/bookmall/Settlement", vqtest::jsonReply(R"({"result":0,"data":)" + data + "}"));
    }
    // Both arguments are JSON arrays written out as text, so "[]" stands for no coupons.
    void couponReply(const std::string& usable, const std::string& unusable = "[]") {
        api.on("POST", "/coupon/coupon/appproductreceivecoupon",
               vqtest::jsonReply(R"({"result":0,"data":{"usableCouponInfos":)" + usable +
                                 R"(,"unableCouponInfos":)" + unusable + "}}"));
    }
    // Every settlement reply of these tests prices the order above 0.
    vqBookMallSettlementScene* open(const std::vector<vqBookMallOrderPair>& items, int bargain = 0) {
        // scene() gives null for an empty order, and that null is handed on for the caller's
        // ASSERT_NE to stop at.
        cocos2d::CCScene* scene = vqBookMallSettlementScene::scene(items, bargain);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = static_cast<vqBookMallSettlementScene*>(scene->getUserData());
        shown = screen;
        // One request for the address, one per book, then one for the settlement and one for the
        // coupons: 4 for a single book. In a test that opens several settlements the earlier
        // requests count too, so there the waits on books and price below do the real work.
        const size_t calls = 1 + items.size() + 2;
        // The waits run in order and the first that fails yields null. A total of 0 cannot be told
        // from a price that has not come yet, so a reply with that total would make open() fail.
        // The coupon reply has no wait of its own here; tests that need coupons wait for them.
        return harness.stepUntil([&] { return api.requests().size() >= calls; }) &&
                       harness.stepUntil([&] { return screen->books().size() == items.size(); }) &&
                       harness.stepUntil([&] { return screen->price().TotalPrice > 0; }) && settle()
                   ? screen
                   : nullptr;
    }
    // The settlement opened last.
    vqBookMallSettlementScene* shown = nullptr;
    CLCBase* root(vqBookMallSettlementScene* screen) { return static_cast<CLCBase*>(screen->rootControl); }
    // Returns the whole list cell that holds the named part, not the part itself, so callers can
    // read its other labels or tap it. Null means no cell has it, which is how the bargain test
    // shows that the coupon row is absent.
    CLCBase* row(vqBookMallSettlementScene* screen, const char* part) {
        for (int i = 0; i < screen->list()->GetCellCount(); ++i)
            if (CLCBase* cell = CLCBase::AsControl(screen->list()->GetNodeAt(i)); cell && cell->FindByName(part))
                return cell;
        return nullptr;
    }
    // Joins the goods amount from the list and the total from the root control into one string,
    // such as "P50 P58", so that one comparison covers both.
    std::string due(vqBookMallSettlementScene* screen) {
        return Text(row(screen, "Label_price2"), "Label_price2") + " " + Text(root(screen), "Label_116");
    }
    // The argument is the number of SubmitOrder requests expected since the test began, not how
    // many this tap adds; a test that submits repeatedly passes the current count plus one. The
    // second wait lets the reply be handled, so that what follows sees the payment or the dialog.
    // Bargain orders go to another path and cannot use this.
    bool submit(size_t submissions) {
        tap("Panel_113");
        return harness.stepUntil([&] { return api.requestsTo("/bookmall/SubmitOrder").size() == submissions; }) &&
               harness.stepUntil([&] { return !shown->isSubmitting(); }) && settle();
    }
};

TEST_F(Settlement, OneBookIsLoadedPricedForTheAddressAndOpensItsDetail) {
    vqBookMallSettlementScene* screen = open({{12, 2}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(api.requestsTo("/bookmall/GetProductInfo")[0].query, "productId=12");
    const auto settlements = api.requestsTo("/bookmall/Settlement");
    ASSERT_EQ(settlements.size(), 1u);
    EXPECT_EQ(settlements[0].query, "isShare=0&version=2");
    // The region codes come from the default address reply, so the settlement can be asked for
    // only after the address has arrived.
    EXPECT_EQ(settlements[0].body,
              R"({"LstProduct":[{"ProductId":12,"Quantity":2}],"province":440000,"city":440100,"county":440106})");
    const auto coupons = api.requestsTo("/coupon/coupon/appproductreceivecoupon");
    ASSERT_EQ(coupons.size(), 1u);
    // Each entry carries the price of a single copy, 1200, taken from the book's reply; two copies
    // therefore give two equal entries rather than one of 2400.
    EXPECT_EQ(coupons[0].body, R"({"appId":1165,"lstProduct":[{"productId":"12","productPrice":1200},)"
                               R"({"productId":"12","productPrice":1200}]})")
        << "one entry per copy";
    CLCBase* goods = row(screen, "Label_59");
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(Text(goods, "Label_59"), "Book 12");
    EXPECT_EQ(Text(goods, "Label_60"), "P12");
    EXPECT_TRUE(goods->FindByName("Image_goods")->isVisible());
    EXPECT_EQ(Text(row(screen, "Label_name"), "Label_name"), "Ben 13900002002");
    // The goods are 5800 - 800 = 5000 and the total 5800. Both come from the settlement reply, not
    // from adding up the book prices.
    EXPECT_EQ(due(screen), "P50 P58");
    EXPECT_EQ(Text(row(screen, "Label_price1"), "Label_price1"), "P8");
    EXPECT_EQ(Text(row(screen, "Panel_15_j"), "Label_16"), "none");
    tap(goods);
    ASSERT_TRUE(harness.stepUntil([&] {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        // User data is a void pointer, from which dynamic_cast cannot start, so it is first cast
        // to CCObject. Another kind of scene on top then gives null and the wait goes on.
        return top && dynamic_cast<vqBookMallDetailScene2*>(static_cast<cocos2d::CCObject*>(top->getUserData()));
    }));
}

TEST_F(Settlement, SeveralBooksShowTheirCountThreeThumbnailsAndArePricedOnceAllAreLoaded) {
    vqBookMallSettlementScene* screen = open({{1, 1}, {2, 1}, {3, 2}, {4, 1}});
    ASSERT_NE(screen, nullptr);
    // Four book replies arrive one by one, yet a single settlement request goes out, so pricing
    // waits for the last of them.
    EXPECT_EQ(api.requestsTo("/bookmall/Settlement").size(), 1u);
    CLCBase* goods = row(screen, "Button_80");
    ASSERT_NE(goods, nullptr);
    // Counts different books, not copies: the order has four books but 1 + 1 + 2 + 1 = 5 copies.
    EXPECT_EQ(Text(goods, "Label_54"), "4 books");
    int thumbnails = 0;
    // Starts below 0 so that a first thumbnail placed at x = 0 still passes the strictly
    // increasing check.
    float lastX = -1;
    cocos2d::CCArray* children = goods->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        if (CLCBase* part = CLCBase::AsControl(children->objectAtIndex(i));
            part && part->isVisible() && part->FindByName("Image_goods")) {
            ++thumbnails;
            EXPECT_GT(part->getPositionX(), lastX) << "side by side";
            lastX = part->getPositionX();
        }
    EXPECT_EQ(thumbnails, 3);
    click(CLCBase::AsControl(goods->FindByName("Button_80")));
    harness.steps(2);
    cocos2d::CCScene* top = harness.director().getRunningScene();
    auto* list = dynamic_cast<vqBookMallShareBuyScene*>(static_cast<cocos2d::CCObject*>(top->getUserData()));
    ASSERT_NE(list, nullptr) << "the goods list opens";
    EXPECT_EQ(list->books().size(), 4u);
    EXPECT_EQ(list->countOf(3), 2);
}

TEST_F(Settlement, TheLargestCouponIsChosenLowersTheAmountAndGoesWithTheOrder) {
    // Coupons 2 and 3 tie at 1000 and the earlier one is taken. It has two records, and both 21
    // and 22 must go with the order.
    couponReply(R"([{"id":1,"couponType":2,"couponValue":300,"ralculationValue":300,"userCouponIds":[11]},
                    {"id":2,"couponType":2,"couponValue":1000,"ralculationValue":1000,"userCouponIds":[21,22]},
                    {"id":3,"couponType":2,"couponValue":1000,"ralculationValue":1000,"userCouponIds":[31]}])");
    // Catches the payment that a successful submission opens, so it has to exist before submit()
    // and outlive it.
    vqtest::RecordingAppEntries payment({1048});
    vqBookMallSettlementScene* screen = open({{12, 1}});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->usableCoupons().size() == 3; }));
    EXPECT_EQ(screen->chosenCoupon(), 2);
    // The coupon lowers both amounts: 5000 - 1000 = 4000 and 5800 - 1000 = 4800.
    EXPECT_EQ(due(screen), "P40 P48");
    EXPECT_NE(Text(row(screen, "Panel_coupons"), "Label_82"), "no coupon");
    ASSERT_TRUE(submit(1));
    EXPECT_EQ(api.requestsTo("/bookmall/SubmitOrder")[0].body,
              R"({"LstProduct":[{"ProductId":12,"Quantity":1}],"LstRecordId":[21,22]})");
}

TEST_F(Settlement, ACouponPickedInTheChoiceIsKeptWhenTheCouponsComeBack) {
    couponReply(R"([{"id":1,"couponType":2,"couponValue":300,"ralculationValue":300,"userCouponIds":[11]},
                    {"id":2,"couponType":2,"couponValue":500,"ralculationValue":500,"userCouponIds":[21]},
                    {"id":3,"couponType":2,"couponValue":500,"ralculationValue":500,"userCouponIds":[31]}])");
    vqBookMallSettlementScene* screen = open({{12, 1}});
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->usableCoupons().size() == 3; }));
    // The automatic choice takes coupon 2, so the pick of coupon 1 below is one the scene would
    // not make by itself.
    EXPECT_EQ(screen->chosenCoupon(), 2);
    tap(row(screen, "Panel_coupons"));
    cocos2d::CCScene* top = harness.director().getRunningScene();
    auto* choice = dynamic_cast<vqBookMallCouponScene*>(static_cast<cocos2d::CCObject*>(top->getUserData()));
    ASSERT_NE(choice, nullptr);
    CLCBase* first = CLCBase::AsControl(choice->list()->GetNodeAt(0));
    ASSERT_NE(first, nullptr);
    click(CLCBase::AsControl(first->FindByName("CheckBox_29")));
    harness.steps(2);
    // Three coupons were already there before the pick, so the count alone proves nothing. The
    // amounts do: with 300 off they are 4700 and 5500, while falling back to the automatic choice
    // of 500 would show P45 P53.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->usableCoupons().size() == 3 && due(screen) == "P47 P55"; }))
        << due(screen);
    EXPECT_EQ(screen->chosenCoupon(), 1);
}

TEST_F(Settlement, AnAreaThatCannotBeDeliveredToRefusesSubmittingUntilAnotherAddressCan) {
    settlementReply(R"({"TotalPrice":5800,"AreaMsg":"We do not deliver there."})");
    vqBookMallSettlementScene* screen = open({{12, 1}});
    ASSERT_NE(screen, nullptr);
    // The notice appears once when the settlement arrives, before any tap; the tap below brings
    // the second.
    EXPECT_EQ(dialogs.toastTexts(), std::vector<std::string>{"We do not deliver there."});
    EXPECT_FALSE(screen->canSubmit());
    tap("Panel_113");
    // Gives a wrongly sent submission a few frames to show up before the check that there is none.
    harness.steps(3);
    EXPECT_EQ(dialogs.toastTexts().size(), 2u) << "said again at every tap";
    EXPECT_TRUE(api.requestsTo("/bookmall/SubmitOrder").empty());
    // Replaced before the address is chosen, because that choice is what asks for a new
    // settlement.
    settlementReply(R"({"TotalPrice":5800,"AreaMsg":""})");
    vqBookMallAddressInfo other = screen->address();
    other.addressid = "32";
    other.province = 110000;
    screen->chooseAddress(other);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->canSubmit(); }));
    ASSERT_TRUE(submit(1));
    EXPECT_EQ(api.requestsTo("/bookmall/SubmitOrder")[0].queryValue("userAddressId"), "32");
}

// Two address choices in a row: the settlement of the first comes back last and is dropped.
TEST_F(Settlement, ASettlementOfAnEarlierAddressChoiceIsDropped) {
    vqBookMallSettlementScene* screen = open({{12, 1}});
    ASSERT_NE(screen, nullptr);
    api.on("POST", "/bookmall/Settlement", [](const vqtest::RecordedRequest& request) {
        // The comma after the 1 matters: without it a longer code that starts with 1, such as
        // 110000, would match as well.
        const bool first = request.body.find(R"("province":1,)") != std::string::npos;
        vqtest::CannedReply reply = vqtest::jsonReply(
            first ? R"({"result":0,"data":{"TotalPrice":100,"AreaMsg":"not there"}})"
                  : R"({"result":0,"data":{"TotalPrice":9900,"AreaMsg":""}})");
        // Holds back just the reply for the first address until release(), which makes the replies
        // arrive in the opposite order to the requests.
        reply.holdUntilReleased = first;
        return reply;
    });
    vqBookMallAddressInfo a = screen->address();
    a.province = 1;
    vqBookMallAddressInfo b = screen->address();
    b.province = 2;
    screen->chooseAddress(a);
    screen->chooseAddress(b);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->price().TotalPrice == 9900; }));
    // Taken before the release, so that a higher count shows the late reply has been handled.
    // Without this wait the checks below could pass simply because it had not arrived. Had it been
    // applied, the total would be 100 and its notice would block submitting.
    const int hides = dialogs.waitingHides;
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.waitingHides > hides; })) << "the late reply was read";
    EXPECT_EQ(screen->price().TotalPrice, 9900) << "the late reply for the first address changed nothing";
    EXPECT_TRUE(screen->canSubmit());
    EXPECT_EQ(Text(root(screen), "Label_116"), "P99");
}

TEST_F(Settlement, ThePaymentsFinalStateDecidesWhetherTheSettlementStays) {
    struct Case {
        int state;
        bool stays;
    };
    // After state 0 the settlement stays, after 3 it closes, and after 7 it closes with the paid
    // page in its place.
    for (const Case& c : {Case{0, true}, Case{3, false}, Case{7, false}}) {
        SCOPED_TRACE(c.state);
        vqtest::RecordingAppEntries payment({1048});
        const int under = harness.director().getSceneStackCount();
        vqBookMallSettlementScene* screen = open({{12, 1}});
        ASSERT_NE(screen, nullptr);
        // Requests pile up over the three cases, so the expected count is the current one plus
        // one.
        ASSERT_TRUE(submit(api.requestsTo("/bookmall/SubmitOrder").size() + 1));
        ASSERT_EQ(payment.calls.size(), 1u);
        EXPECT_EQ(payment.calls[0].entry.text, "BM-2002-1");
        EXPECT_EQ(payment.calls[0].entry.numbers, std::vector<int>{0});
        // The payment reports its outcome through a pointer into the settlement screen. The test
        // plays that part by writing the state before popping the payment's scene, so the
        // settlement finds it on its return. The check is fatal because the next write goes
        // through this pointer.
        ASSERT_EQ(payment.calls[0].entry.statusSlot, screen->statusSlot());
        const size_t couponCalls = api.requestsTo("/coupon/coupon/appproductreceivecoupon").size();
        *payment.calls[0].entry.statusSlot = c.state;
        harness.director().popScene();
        harness.steps(3);
        cocos2d::CCObject* top = harness.director().getRunningScene()->getUserObject();
        const bool settlementShown = dynamic_cast<vqBookMallSettlementScene*>(top) != nullptr;
        // The paid page stands where the settlement was, so one pop brings the stack back to its
        // starting height, the same as for state 3.
        if (c.state == 7) {
            auto* paid = dynamic_cast<vqBookMallPaySuccessScene*>(top);
            ASSERT_NE(paid, nullptr) << "the paid page takes the settlement's place";
            ASSERT_EQ(paid->books().size(), 1u);
            EXPECT_EQ(paid->books()[0].Id, 12);
            harness.director().popScene();
            harness.steps(2);
        }
        EXPECT_EQ(harness.director().getSceneStackCount(), under + (c.stays ? 1 : 0));
        EXPECT_EQ(settlementShown, c.stays);
        // Past this point the settlement must still be on the stack, since screen is used again.
        if (!c.stays)
            continue;
        EXPECT_TRUE(harness.stepUntil(
            [&] { return api.requestsTo("/coupon/coupon/appproductreceivecoupon").size() == couponCalls + 1; }))
            << "back from the payment the coupons are asked for again";
        // The order number is kept after an unfinished payment: a second tap opens the payment
        // with the same number and sends no new order. Changing the address drops that number, so
        // the next tap submits again.
        const size_t submissions = api.requestsTo("/bookmall/SubmitOrder").size();
        tap("Panel_113");
        harness.steps(3);
        EXPECT_EQ(api.requestsTo("/bookmall/SubmitOrder").size(), submissions) << "the same order is paid again";
        ASSERT_EQ(payment.calls.size(), 2u);
        EXPECT_EQ(payment.calls[1].entry.text, "BM-2002-1");
        harness.director().popScene();
        harness.steps(2);
        vqBookMallAddressInfo other = screen->address();
        other.addressid = "40";
        screen->chooseAddress(other);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(submit(submissions + 1)) << "another address makes another order";
        // The first pop removes the payment and the second the settlement, so the next case starts
        // from the same stack.
        harness.director().popScene();
        harness.steps(2);
        harness.director().popScene();
        harness.steps(2);
    }
}

TEST_F(Settlement, ASubmissionWithoutAUsableOrderNumberOpensNoPayment) {
    for (const char* data : {R"("")", R"("BM\u0001")", "12"}) {
        SCOPED_TRACE(data);
        api.on("POST", "/bookmall/SubmitOrder", vqtest::jsonReply(std::string(R"({"result":0,"data":)") + data + "}"));
        vqtest::RecordingAppEntries payment({1048});
        const int under = harness.director().getSceneStackCount();
        ASSERT_NE(open({{12, 1}}), nullptr);
        const size_t boxes = dialogs.boxes.size();
        ASSERT_TRUE(submit(api.requestsTo("/bookmall/SubmitOrder").size() + 1));
        EXPECT_TRUE(payment.calls.empty());
        ASSERT_EQ(dialogs.boxes.size(), boxes + 1);
        EXPECT_EQ(dialogs.boxes.back().text, "no order");
        harness.director().popScene();
        harness.steps(2);
        EXPECT_EQ(harness.director().getSceneStackCount(), under);
    }
}

TEST_F(Settlement, ASharersLinkNamesHimInTheSubmission) {
    // The sharer is a global parameter, not an argument of the scene. It is set before opening and
    // removed after the submission so that it does not reach later tests.
    SetGlobalParam(vqBookMallTabHost::kShareUserParam, GlobalParamInt(77));
    vqtest::RecordingAppEntries payment({1048});
    ASSERT_NE(open({{12, 1}}), nullptr);
    ASSERT_TRUE(submit(1));
    RemoveGlobalParam(vqBookMallTabHost::kShareUserParam);
    EXPECT_EQ(api.requestsTo("/bookmall/SubmitOrder")[0].query, "userAddressId=31&isShare=0&shareUserId=77&version=3");
}

TEST_F(Settlement, ABargainShowsNoCouponAndSpendsNone) {
    couponReply(R"([{"id":2,"couponType":2,"couponValue":1000,"ralculationValue":1000,"userCouponIds":[21]}])");
    api.on("POST", "/bookmall/SettlementBargainProduct",
           vqtest::jsonReply(R"({"result":0,"data":{"TotalPrice":5800,"ReducePrice":700}})"));
    api.on("POST", "/bookmall/SubmitOrderBargain", vqtest::jsonReply(R"({"result":0,"data":"BM-2002-9"})"));
    vqtest::RecordingAppEntries payment({1048});
    vqBookMallSettlementScene* screen = open({{12, 1}}, 9);
    ASSERT_NE(screen, nullptr);
    // Waits until the coupon has really arrived; otherwise the missing row and the choice of 0
    // below would hold merely because nothing had come yet.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->usableCoupons().size() == 1; }));
    EXPECT_EQ(api.requestsTo("/bookmall/SettlementBargainProduct")[0].query, "bargainId=9&version=2");
    EXPECT_EQ(row(screen, "Panel_coupons"), nullptr);
    EXPECT_EQ(screen->chosenCoupon(), 0);
    // This reply names no freight, so goods and total are the same 5800.
    EXPECT_EQ(due(screen), "P58 P58");
    EXPECT_EQ(Text(row(screen, "Panel_share"), "Label_82"), "P7");
    EXPECT_FALSE(row(screen, "Label_60")->FindByName("Label_60")->isVisible()) << "a bargain shows no price";
    // Tapped directly because submit() counts requests to SubmitOrder, and a bargain order goes to
    // SubmitOrderBargain.
    tap("Panel_113");
    ASSERT_TRUE(harness.stepUntil([&] { return payment.calls.size() == 1; }));
    const auto submitted = api.requestsTo("/bookmall/SubmitOrderBargain");
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].query, "userAddressId=31&bargainId=9&version=3");
    EXPECT_EQ(submitted[0].body, R"({"LstProduct":[{"ProductId":12,"Quantity":1}]})");
}

TEST_F(Settlement, TheBackKeyAsksAndKeepBuyingStays) {
    // The stack height tells staying from leaving: one above this after Cancel, back to it after
    // Ok. Button_3 asks the same question as the back key.
    const int under = harness.director().getSceneStackCount();
    vqBookMallSettlementScene* screen = open({{12, 1}});
    ASSERT_NE(screen, nullptr);
    screen->keyBackClicked();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "leave?");
    dialogs.press(vqtest::DialogAnswer::Cancel);
    harness.steps(2);
    EXPECT_EQ(harness.director().getSceneStackCount(), under + 1);
    tap("Button_3");
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    EXPECT_EQ(harness.director().getSceneStackCount(), under);
    EXPECT_EQ(vqBookMallSettlementScene::scene({}, 0), nullptr);
}

}  // namespace
