/*
 * Tests how the list of key and value pairs in a login reply is taken over into the settings
 * document and the app values. Each test builds a reply, applies it to prepared settings, and
 * checks the returned status together with what changed. Entries are handled one after another, so
 * their order matters for some keys and must not matter for others. An exit notice ends the work
 * early, and a list that is too long is refused as a whole.
 */
#include "app/session/vqLoginSettings.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<vqJson> parse(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

std::string reply(const std::string& pairs) {
    return R"({"setting":[)" + pairs + "]}";
}

TEST(LoginSettings, ServerKeysLandInTheSettingsAndTheHttpsApiServerWins) {
    // The two API server keys are tried in both orders, and the https value must win each time.
    // Three notice keys share one member, where the last entry wins, giving "3". The third case
    // shows that keys match regardless of case. In the last case the number 7 is stored as an
    // empty text, while the "junk" entry and the unknown key are skipped without failing the
    // reply.
    struct Case {
        std::string pairs;
        const char* member;  // in "setting", or at top level when prefixed with '/'
        std::string text;
        int number;
    } cases[] = {
        {R"({"key":"servers.tolmo.api.https","value":"https://a"},{"key":"servers.tolmo.api","value":"http://b"})",
         "ApiServer", "https://a", 0},
        {R"({"key":"servers.tolmo.api","value":"http://b"},{"key":"servers.tolmo.api.https","value":"https://a"})",
         "ApiServer", "https://a", 0},
        {R"({"key":"SERVERS.TOLMO.API","value":"http://b"})", "ApiServer", "http://b", 0},
        {R"({"key":"varvar.notice.read","value":"1"},{"key":"varvar.notice.showmsg","value":"2"},)"
         R"({"key":"varvar.notice.showpop","value":"3"})",
         "varvar.notice.read", "3", 0},
        {R"({"key":"servers.help.pc","value":"https://help"})", "/LoginHelpURL", "https://help", 0},
        {R"({"key":"MaxImageSideLen","value":"1280"})", "/MaxImageSideLen", "", 1280},
        {R"({"key":"SocketTimeout","value":"15"})", "SocketTimeout", "", 15},
        {R"({"key":"servers.tolmo.im","value":"im.example:8082"})", "IMServer", "im.example:8082", 0},
        {R"({"key":"servers.pay","value":7},"junk",{"key":"unknown.key","value":"x"})", "PayServer", "", 0},
    };
    for (const Case& c : cases) {
        auto settings = parse(R"({"setting":{"varvar.notice.read":"old"}})");
        vqLoginAppValues app;
        std::string notice;
        // Starts as true, so the check at the end of the loop proves that Apply writes the flag
        // itself.
        bool classChanged = true;
        auto data = parse(reply(c.pairs));
        EXPECT_EQ(vqLoginSettings::Apply(data.get(), settings.get(), &app, &notice, &classChanged),
                  vqLoginSettings::kApplied)
            << c.pairs;
        // A leading slash selects the top level of the document; "/LoginHelpURL" is looked up
        // there as LoginHelpURL, other names inside "setting".
        vqJson* holder = c.member[0] == '/' ? settings.get() : settings->getObject("setting", false);
        const char* member = c.member[0] == '/' ? c.member + 1 : c.member;
        // With neither text nor number expected, the member must exist and be empty. A missing one
        // would give "(absent)" and fail.
        if (c.text.empty() && c.number == 0)
            EXPECT_STREQ(holder->getString(member, "(absent)"), "") << c.pairs;
        else if (c.text.empty())
            EXPECT_EQ(holder->getInt(member, -1), c.number) << c.pairs;
        else
            EXPECT_STREQ(holder->getString(member, ""), c.text.c_str()) << c.pairs;
        EXPECT_FALSE(classChanged);
    }
}

TEST(LoginSettings, AppValuesAndTheClassDataTimeAreTakenOver) {
    auto settings = parse(R"({"setting":{"LastUpgradeClassTime":5}})");
    vqLoginAppValues app;
    // The reply has no entry for this value, so it must survive.
    app.blogShareUrl = "kept";
    std::string notice;
    bool classChanged = false;
    auto data = parse(
        reply(R"({"key":"var.sign.show.title","value":"Motto"},)"
              R"({"key":"var.speech.company","value":"2"},{"key":"var.upgradeclass.lasttime","value":"6"},)"
              R"({"key":"var.notice.readexit","value":""})"));
    // The exit notice in this reply has an empty value, and an empty notice does not stop the
    // login.
    EXPECT_EQ(vqLoginSettings::Apply(data.get(), settings.get(), &app, &notice, &classChanged),
              vqLoginSettings::kApplied);
    EXPECT_EQ(app.signTitle, "Motto");
    EXPECT_EQ(app.speechCompany, 2);
    EXPECT_EQ(app.blogShareUrl, "kept");
    // The class data time moves from 5 to 6, and that difference sets the flag.
    EXPECT_TRUE(classChanged);
    EXPECT_EQ(settings->getChildInt("setting", "LastUpgradeClassTime", 0), 6);
}

TEST(LoginSettings, ExitNoticeStopsAtOnceAndOversizedListsChangeNothing) {
    auto settings = parse(R"({"setting":{}})");
    vqLoginAppValues app;
    std::string notice;
    bool classChanged = false;
    auto exit =
        parse(reply(R"({"key":"servers.pay","value":"p1"},{"key":"var.notice.readexit","value":"Closed"},)"
                    R"({"key":"servers.file.download","value":"f1"})"));
    EXPECT_EQ(vqLoginSettings::Apply(exit.get(), settings.get(), &app, &notice, &classChanged),
              vqLoginSettings::kExitNotice);
    EXPECT_EQ(notice, "Closed");
    // This entry comes after the notice and must not be applied. The one before it was, as the
    // last check of this test shows by finding "p1".
    EXPECT_STREQ(settings->getChildString("setting", "FileServer", "(absent)"), "(absent)");

    std::string many;
    // Counting up to and including kMaxEntries gives one entry more than the limit.
    for (size_t i = 0; i <= vqLoginSettings::kMaxEntries; ++i)
        many += std::string(i ? "," : "") + R"({"key":"servers.pay","value":"p2"})";
    auto huge = parse(reply(many));
    EXPECT_EQ(vqLoginSettings::Apply(huge.get(), settings.get(), &app, &notice, &classChanged),
              vqLoginSettings::kRefused);
    // The value from the first reply is still there, so the refusal came before any of the "p2"
    // entries was stored.
    EXPECT_STREQ(settings->getChildString("setting", "PayServer", ""), "p1");
}

}  // namespace
