/*
 * Checks the rules behind editing a chant by calling them directly, with no book, scene or
 * network. They cover which start and end texts make a valid stretch, how a position is written,
 * how the translation request is signed and encoded, and how its reply is read. A small parser of
 * its own takes the request's address apart again.
 */
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "features/ebook/edit/vqChantEditRules.h"
#include "features/ebook/edit/vqChantTranslator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using vqChantEditRules::Verdict;

TEST(ChantEdit, TheStretchMustBeForwardAndATranslatedOneShorterThanThirtySeconds) {
    // From 1 to 31 is 30 seconds, which is too long only when both source and translation are set,
    // while 29.99 passes. The refused rows show that the ends may not be equal or reversed and
    // that the whole text must be a number of at least 0.
    const struct {
        const char* start;
        const char* end;
        bool source;
        bool translation;
        Verdict verdict;
    } cases[] = {
        {"2.50", "2.50", true, false, Verdict::Refused}, {"0", "0.01", false, false, Verdict::Accepted},
        {"1", "31", true, true, Verdict::TooLong},       {"1", "31", true, false, Verdict::Accepted},
        {"0", "29.99", true, true, Verdict::Accepted},   {"", "3", false, false, Verdict::Refused},
        {"-1", "3", false, false, Verdict::Refused},     {"1x", "3", false, false, Verdict::Refused},
        {"nan", "3", false, false, Verdict::Refused},    {"3", "1", false, false, Verdict::Refused},
    };
    for (const auto& c : cases) {
        // Equal starting values make the later check fail if Check accepts a stretch without
        // filling them in, as -5 is not less than -5.
        float start = -5;
        float end = -5;
        EXPECT_EQ(c.verdict, vqChantEditRules::Check(c.start, c.end, c.source, c.translation, &start, &end))
            << c.start << " " << c.end;
        if (c.verdict == Verdict::Accepted) {
            EXPECT_LT(start, end) << c.start;
        }
    }
    // A position below a hundredth of a second is written as empty text, not as 0.00.
    EXPECT_EQ("", vqChantEditRules::PositionText(0.009f));
    EXPECT_EQ("", vqChantEditRules::PositionText(0));
    EXPECT_EQ("2.50", vqChantEditRules::PositionText(2.5f));
    // The confirmed end is kept between calls, so it is read back without passing anything along.
    vqChantEditRules::ConfirmEnd(4.25f);
    EXPECT_FLOAT_EQ(4.25f, vqChantEditRules::LastConfirmedEnd()) << "the next new chant starts there";
}

std::map<std::string, std::string> Query(const std::string& url) {
    std::map<std::string, std::string> values;
    // Without a question mark, find gives npos, and adding 1 wraps to 0, so the whole text is read
    // as parameters.
    std::string rest = url.substr(url.find('?') + 1);
    while (!rest.empty()) {
        const size_t amp = rest.find('&');
        const std::string pair = rest.substr(0, amp);
        const size_t eq = pair.find('=');
        // The text is split before it is decoded, so an encoded & or = stays within its value. A
        // repeated name would keep its last value.
        values[pair.substr(0, eq)] = vq_url_decode(pair.substr(eq + 1));
        rest = amp == std::string::npos ? "" : rest.substr(amp + 1);
    }
    return values;
}

TEST(ChantEdit, TheTranslationRequestIsSignedAndItsTextEncodedOnItsOwn) {
    // The ampersand, equals sign, question mark, percent sign and spaces would each upset the
    // query if they were sent unencoded.
    const std::string text = "Tom & Jerry = friends? 100% yes";
    const std::string url = vqChantTranslator::BuildUrl("https://t.test/translate", "20260101000000001",
                                                        "testsecret", text, "777");
    EXPECT_EQ(0u, url.find("https://t.test/translate?from=en&to=zh&appid=20260101000000001&q="));
    const auto values = Query(url);
    ASSERT_EQ(6u, values.size()) << "a text holding & and = adds no parameter";
    EXPECT_EQ(text, values.at("q"));
    EXPECT_EQ("777", values.at("salt"));
    // The signature covers the plain text, not its encoded form, in the order id, text, salt,
    // secret.
    const std::string signedText = "20260101000000001" + text + "777" + "testsecret";
    // An MD5 digest takes 32 hex digits, plus one place for the closing zero.
    char sign[33];
    vq_md5_hex(signedText.data(), static_cast<int>(signedText.size()), sign);
    EXPECT_EQ(sign, values.at("sign"));
    EXPECT_EQ(std::string::npos, url.find("testsecret"));
}

TEST(ChantEdit, OnlyAStringDestinationFillsTheTranslation) {
    // The first entry's dst is taken. A missing list, an empty one, one of the wrong type or a
    // number as dst gives empty text.
    const struct {
        const char* reply;
        const char* translation;
    } cases[] = {
        {R"({"trans_result":[{"src":"Hi","dst":"你好"},{"dst":"x"}]})", "你好"},
        {R"({"error_code":"54001"})", ""},
        {R"({"trans_result":[{"dst":7}]})", ""},
        {R"({"trans_result":[]})", ""},
        {R"({"trans_result":"你好"})", ""},
    };
    for (const auto& c : cases) {
        vqJson reply;
        // Each reply must parse, so that an empty translation comes from reading the reply and not
        // from broken JSON.
        ASSERT_TRUE(reply.parse(c.reply)) << c.reply;
        EXPECT_EQ(c.translation, vqChantTranslator::ReadReply(reply)) << c.reply;
    }
}

}  // namespace
