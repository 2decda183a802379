#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"

#include "runtime/vqGlobalParams.h"
#include "runtime/vqSceneServices.h"
#include "testing/ScopedAppServices.h"
#include "tests/runtime/InstalledTables.h"

#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "testing/ScopedService.h"
#include "testing/RecordingDialogs.h"
#include "testing/FakeApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using vqtest::FakeApp;
using vqtest::RecordingDialogs;

// Network error keys as the screen framework numbers them.
class NetErrorKeys : public vqSceneServices {
public:
    // Returns the bare key, while the tests expect it with a leading @, the form the text tables
    // look up. Codes outside 0 to 2 give error_unknown, so the array is not read out of range.
    const char* GetNetErrorKey(int code) override {
        static const char* const kKeys[] = {"error_ok", "error_connectfail", "error_timeout"};
        return code >= 0 && code < 3 ? kKeys[code] : "error_unknown";
    }
};

// Derives from CCObject so that it can be the target of a message box selector.
class Screen : public cocos2d::CCObject {
public:
    void onBox(int eventId, int buttonId, void*, void*) {
        lastEvent = eventId;
        lastButton = buttonId;
    }
    int lastEvent = 0;
    int lastButton = 0;
};

// Member order matters: a registration holds a pointer to the object declared just before it.
// Members are destroyed in reverse, so the registration ends while that object still exists.
class ReplyChecksTest : public ::testing::Test {
protected:
    // A response as the client hands it over: transfer result, status and body.
    std::unique_ptr<vqHttpResponse> response(int result, int status, const std::string& body) {
        auto made = std::make_unique<vqHttpResponse>();
        // The third argument is the transfer detail text, which reaches the user only in the test
        // that turns the log switch on.
        made->setResult(result, status, "http://api/x\r\nlibcurl says no");
        made->body = body;
        return made;
    }

    RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{&dialogs};
    NetErrorKeys keys;
    vqtest::ScopedService<vqSceneServices> keysRegistered{&keys};
    FakeApp app;
    vqtest::ScopedAppServices appRegistered{&app};
    runtime_test::InstalledTables tables{runtime_test::kTables};
};

// An existing result wins, otherwise code is taken, otherwise -1. The chosen value is also written
// back into the reply: for {} the second check reads -1, not its own default of -99, so the field
// must now exist.
TEST_F(ReplyChecksTest, NormalizeWritesTheResultItUses) {
    struct Case {
        const char* body;
        int result;
    };
    const Case cases[] = {
        {R"({"result":3,"code":5})", 3},
        {R"({"code":5})", 5},
        {R"({})", -1},
    };
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_TRUE(reply.parse(c.body));
        EXPECT_EQ(NormalizeReplyResult(&reply), c.result) << c.body;
        EXPECT_EQ(reply.getInt("result", -99), c.result) << c.body;
    }
}

TEST_F(ReplyChecksTest, CheckHttpResultAcceptsOnlyTheExpectedResult) {
    auto good = response(0, 200, R"({"result":0,"data":1})");
    // The last argument is the result that counts as success, and the one before it allows errors
    // to be shown.
    vqJson* reply = CheckHttpResult(200, good.get(), 0, nullptr, nullptr, true, 0);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->getInt("data", 0), 1);
    EXPECT_TRUE(dialogs.boxes.empty());
    // The waiting box is hidden on success too, and nothing else is logged.
    EXPECT_EQ(dialogs.log, std::vector<std::string>{"hide"});

    // There is no result field here, so code 5 becomes the result. It differs from the expected 0,
    // and the check returns null.
    auto coded = response(0, 200, R"({"code":5,"msg":"not allowed"})");
    EXPECT_EQ(CheckHttpResult(200, coded.get(), 0, nullptr, nullptr, true, 0), nullptr);
    // The response's own JSON now holds result 5, so later readers see the same value the check
    // judged.
    EXPECT_EQ(coded->getJson()->getInt("result", 0), 5);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    // The server's msg is shown as the box title. A body that is not JSON has no msg, and its
    // error key goes into the text instead.
    EXPECT_EQ(dialogs.boxes[0].title, "not allowed");
    EXPECT_EQ(dialogs.boxes[0].flags, 0x401);

    // Success is equality with the expected value, not zero: 7 passes because 7 is asked for.
    auto expectedSeven = response(0, 200, R"({"result":7})");
    EXPECT_NE(CheckHttpResult(200, expectedSeven.get(), 0, nullptr, nullptr, false, 7), nullptr);

    auto notJson = response(0, 200, "<html>");
    EXPECT_EQ(CheckHttpResult(200, notJson.get(), 0, nullptr, nullptr, true, 0), nullptr);
    EXPECT_EQ(dialogs.boxes.back().text, "@error_unknown");
}

// Status 200 and status 7 are both tried, because the other checks do show a toast for a failed
// transfer without a response.
TEST_F(ReplyChecksTest, NullResponseShowsNothingEvenWithShowError) {
    EXPECT_EQ(CheckHttpResult(200, nullptr, 0, nullptr, nullptr, true, 0), nullptr);
    EXPECT_EQ(CheckHttpResult(7, nullptr, 0, nullptr, nullptr, true, 0), nullptr);
    EXPECT_TRUE(dialogs.boxes.empty());
    EXPECT_TRUE(dialogs.toasts.empty());
}

TEST_F(ReplyChecksTest, ShowHttpErrorChoosesTheMessageByTransferResult) {
    struct Case {
        int result;
        int status;
        const char* text;
        int flags;
        bool toast;
    };
    // Transfer result 0 means an answer arrived, so 404 and 503 give the unknown error. Results 28
    // and 7 both give the timeout text. The host timeout has its own key and its own flags, and
    // comes as a box even though toasts are allowed.
    const Case cases[] = {
        {0, 404, "@error_unknown", 0, true},
        {0, 503, "@error_unknown", 0, true},
        {28, 28, "@error_timeout", 0, true},
        {7, 7, "@error_timeout", 0, true},
        {kHostTimeoutResult, 28, "@error_hosttimeout", 0x481, false},
    };
    for (const Case& c : cases) {
        // The recordings pile up across calls, so they are emptied here for the size checks to
        // count this case alone.
        dialogs.boxes.clear();
        dialogs.toasts.clear();
        auto failed = response(c.result, c.status, "");
        ShowHttpError(c.status, failed.get(), nullptr, nullptr, true);
        if (c.toast) {
            ASSERT_EQ(dialogs.toasts.size(), 1u) << c.text;
            EXPECT_EQ(dialogs.toasts[0].text, c.text);
            EXPECT_EQ(dialogs.toasts[0].direction, 2);
            EXPECT_EQ(dialogs.toasts[0].seconds, 4.0f);
            EXPECT_EQ(dialogs.toasts[0].textColor, cocos2d::ccWHITE);
            EXPECT_EQ(dialogs.toasts[0].bgColor, cocos2d::ccBLACK);
        } else {
            ASSERT_EQ(dialogs.boxes.size(), 1u) << c.text;
            EXPECT_EQ(dialogs.boxes[0].text, c.text);
            EXPECT_EQ(dialogs.boxes[0].flags, c.flags);
        }
    }
    dialogs.toasts.clear();
    // Without a response the status argument decides: 28 gives the same timeout text as a response
    // with transfer result 28.
    ShowHttpError(28, nullptr, nullptr, nullptr, true);
    ASSERT_EQ(dialogs.toasts.size(), 1u);
    EXPECT_EQ(dialogs.toasts[0].text, "@error_timeout");
}

TEST_F(ReplyChecksTest, ShowHttpErrorWithAHandlerShowsABoxWhoseButtonReachesIt) {
    Screen screen;
    auto failed = response(28, 28, "");
    // A toast has no button to answer, so passing a handler selects a box although the last
    // argument allows toasts.
    ShowHttpError(28, failed.get(), &screen, msgbox_selector(Screen::onBox), true);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.toasts.empty());
    EXPECT_EQ(dialogs.boxes[0].flags, 0x401);
    // Pressing the recorded box calls the handler, so screen has to be alive at this point.
    dialogs.press(vqAnswers::kOk);
    EXPECT_EQ(screen.lastEvent, vqEvents::kClicked);
    EXPECT_EQ(screen.lastButton, vqAnswers::kOk);

    ShowHttpError(28, failed.get(), nullptr, nullptr, false);
    // Two, because the box from the first call is still in the recording after being pressed.
    EXPECT_EQ(dialogs.boxes.size(), 2u) << "toasts not allowed";
}

// The other tests see the key @error_timeout. With the switch on, the key is resolved to its words
// first, since the detail text is appended to it and the sum is no longer a key.
TEST_F(ReplyChecksTest, WithTheLogSwitchOnTheMessageCarriesTheTransferDetails) {
    app.logEnabled = true;
    auto failed = response(28, 28, "");
    ShowHttpError(28, failed.get(), nullptr, nullptr, true);
    ASSERT_EQ(dialogs.toasts.size(), 1u);
    EXPECT_EQ(dialogs.toasts[0].text, "timed out\r\nhttp://api/x\r\nlibcurl says no");
}

// Unlike CheckHttpResult, this check reports status 7 with no response. A refusal shows the
// server's msg as a toast, so no box may appear in either case.
TEST_F(ReplyChecksTest, ToastCheckReportsFailedTransfersWithoutResponse) {
    EXPECT_EQ(CheckHttpResultToast(7, nullptr, 0, 0, 0, true), nullptr);
    ASSERT_EQ(dialogs.toasts.size(), 1u);
    EXPECT_EQ(dialogs.toasts[0].text, "@error_timeout");
    auto refused = response(0, 200, R"({"result":2,"msg":"busy"})");
    EXPECT_EQ(CheckHttpResultToast(200, refused.get(), 0, 0, 0, true), nullptr);
    EXPECT_EQ(dialogs.toasts.back().text, "busy");
    EXPECT_TRUE(dialogs.boxes.empty());
}

// A non-null return does not mean success here: a refused reply is returned as well, and the
// caller has to read its result field.
TEST_F(ReplyChecksTest, ParseHttpReplyReturnsFailedResultsAndKeepsTheWaitingBoxOnSuccess) {
    auto good = response(0, 200, R"({"result":0})");
    EXPECT_NE(ParseHttpReply(200, good.get(), 0, 0, 0, true, 0, false), nullptr);
    EXPECT_TRUE(dialogs.log.empty()) << "the waiting box stays";

    auto refused = response(0, 200, R"({"code":4,"msg":"later"})");
    // The last argument is true here and false in the table test below. A refusal logs one hide
    // followed by one box with either value.
    vqJson* reply = ParseHttpReply(200, refused.get(), 0, 0, 0, true, 0, true);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->getInt("result", 0), 4);
    EXPECT_EQ(dialogs.log, (std::vector<std::string>{"hide", "box"})) << "hidden once";
    EXPECT_EQ(dialogs.boxes.back().title, "later");
}

// This variant judges the field c, where 200 is success, and ignores result. ParseHttpJson judges
// no field and only needs the body to be JSON.
TEST_F(ReplyChecksTest, C200AndPlainJsonChecks) {
    auto good = response(0, 200, R"({"c":200,"d":1})");
    EXPECT_NE(CheckHttpResultC200(200, good.get(), 0, 0, 0, true), nullptr);
    auto bad = response(0, 200, R"({"c":500,"msg":"down"})");
    EXPECT_EQ(CheckHttpResultC200(200, bad.get(), 0, 0, 0, true), nullptr);
    EXPECT_EQ(dialogs.boxes.back().title, "down");
    EXPECT_EQ(CheckHttpResultC200(200, nullptr, 0, 0, 0, true), nullptr);
    EXPECT_EQ(dialogs.boxes.size(), 1u) << "nothing shown without a response";

    // The same refused response is used again, so checking a response once does not use it up.
    EXPECT_NE(ParseHttpJson(200, bad.get(), 0, 0, 0, true), nullptr) << "no result check";
    auto text = response(0, 200, "plain");
    EXPECT_EQ(ParseHttpJson(200, text.get(), 0, 0, 0, true), nullptr);
    EXPECT_EQ(dialogs.boxes.back().text, "@error_unknown");
}

// The checks share one path but differ in when the waiting box goes and how a failure reaches the user.
TEST_F(ReplyChecksTest, EachCheckHidesTheWaitingBoxAndReportsFailuresItsOwnWay) {
    using Check = vqJson* (*)(int status, vqHttpResponse* response, bool showError);
    // Lambdas without captures convert to plain function pointers, which lets checks with
    // different parameter lists share one table.
    const Check result = [](int s, vqHttpResponse* r, bool e) {
        return CheckHttpResult(s, r, 0, nullptr, nullptr, e, 0);
    };
    const Check toast = [](int s, vqHttpResponse* r, bool e) {
        return CheckHttpResultToast(s, r, 0, 0, 0, e);
    };
    const Check reply = [](int s, vqHttpResponse* r, bool e) {
        return ParseHttpReply(s, r, 0, 0, 0, e, 0, false);
    };
    const Check c200 = [](int s, vqHttpResponse* r, bool e) { return CheckHttpResultC200(s, r, 0, 0, 0, e); };
    const Check json = [](int s, vqHttpResponse* r, bool e) { return ParseHttpJson(s, r, 0, 0, 0, e); };
    using Log = std::vector<std::string>;
    // The log lists dialog calls in order, so a hide that came after the box or toast would fail
    // the comparison.
    struct Case {
        const char* what;
        Check check;
        int status;
        const char* body;  // null: no response at all
        bool showError;
        bool returned;
        Log log;
    };
    // Refused under both schemes: result 3 for the checks that expect 0, and c 500 for the one
    // that expects 200.
    const char* kRefused = R"({"result":3,"c":500,"msg":"no"})";
    // The rows pin differences that are easy to lose when the shared path changes. With no
    // response, status 200 and errors off, the result check leaves the waiting box up while the
    // reply check hides it. The reply check also leaves it up for a silent body that is not JSON,
    // yet hides it for a silent refusal.
    const Case cases[] = {
        {"result, failed transfer without response", result, 7, nullptr, true, false, {"hide"}},
        {"toast, failed transfer without response", toast, 7, nullptr, true, false, {"hide", "toast"}},
        {"reply, failed transfer without response", reply, 7, nullptr, true, false, {"hide", "toast"}},
        {"c200, failed transfer without response", c200, 7, nullptr, true, false, {"hide", "toast"}},
        {"json, failed transfer without response", json, 7, nullptr, true, false, {"hide", "toast"}},
        {"result, silent, no response", result, 200, nullptr, false, false, {}},
        {"reply, silent, no response", reply, 200, nullptr, false, false, {"hide"}},
        {"reply, silent, not JSON", reply, 200, "<html>", false, false, {}},
        {"toast, not JSON", toast, 200, "<html>", true, false, {"hide", "toast"}},
        {"reply, not JSON", reply, 200, "<html>", true, false, {"hide", "box"}},
        {"result, refused", result, 200, kRefused, true, false, {"hide", "box"}},
        {"toast, refused", toast, 200, kRefused, true, false, {"hide", "toast"}},
        {"reply, refused", reply, 200, kRefused, true, true, {"hide", "box"}},
        {"c200, refused", c200, 200, kRefused, true, false, {"hide", "box"}},
        {"json, no result check", json, 200, kRefused, true, true, {"hide"}},
        {"result, silent, refused", result, 200, kRefused, false, false, {}},
        {"reply, silent, refused", reply, 200, kRefused, false, true, {"hide"}},
        {"c200, silent, refused", c200, 200, kRefused, false, false, {}},
        {"result, good", result, 200, R"({"result":0})", true, true, {"hide"}},
        {"reply, good", reply, 200, R"({"result":0})", true, true, {}},
    };
    for (const Case& c : cases) {
        // The fixture lives for the whole loop, so the log must start empty for each row.
        dialogs.log.clear();
        auto made = c.body ? response(0, c.status, c.body) : nullptr;
        EXPECT_EQ(c.check(c.status, made.get(), c.showError) != nullptr, c.returned) << c.what;
        EXPECT_EQ(dialogs.log, c.log) << c.what;
    }
}

// The table outlives a test and stores the pointers it is given. Both names are therefore gone
// again before the locals a and b end.
TEST(GlobalParams, SetGetReplaceAndRemove) {
    int a = 1;
    int b = 2;
    EXPECT_EQ(GetGlobalParam("appid"), nullptr);
    EXPECT_TRUE(SetGlobalParam("appid", &a));
    EXPECT_TRUE(SetGlobalParam("AppID", &b));
    EXPECT_EQ(GetGlobalParam("appid"), &a) << "names differing in case are different entries";
    EXPECT_EQ(GetGlobalParam("AppID"), &b);
    EXPECT_TRUE(SetGlobalParam("appid", &b));
    EXPECT_EQ(GetGlobalParam("appid"), &b);
    EXPECT_TRUE(SetGlobalParam("appid", nullptr));
    EXPECT_EQ(GetGlobalParam("appid"), nullptr);
    // Setting null already took the entry out, so there is nothing left to remove and the call
    // returns false.
    EXPECT_FALSE(RemoveGlobalParam("appid"));
    EXPECT_TRUE(RemoveGlobalParam("AppID"));
}

}  // namespace
