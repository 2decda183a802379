/*
 * Feeds sample answers of five speech vendors to ConvertSpeechResult and compares the returned
 * JSON, as text, with the text its row expects. Each row of one table carries vendor, language,
 * answer and expected text; converted() parses the answer as XML or JSON, has it converted and
 * writes the result out. No state passes between rows, so a row can be added or moved freely. The
 * comparison is exact: key order, absent keys and number format all count.
 */
#include "features/speech/vqSpeechResults.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// One vendor answer and the common result it must become; the name is printed when the row fails.
struct ConversionCase {
    const char* name;
    vqSpeechVendor vendor;
    // Changes the result itself: with zh_cn the XunFei sentence and Tencent rows lose their words,
    // and Xiansheng takes a word from chn_char instead of char.
    const char* language;
    bool xml;
    const char* answer;
    // Written exactly as toString prints it, so a time_len of 2.5 stands as 2.500000.
    const char* expected;
};

std::string converted(const ConversionCase& row) {
    vqJson answer;
    // EXPECT and not ASSERT, because gtest's fatal macros return no value and cannot stand in a
    // function that returns a string; an answer that fails to parse is reported by name and still
    // goes to the converter.
    EXPECT_TRUE(row.xml ? answer.parseXml(row.answer) : answer.parse(row.answer)) << row.name;
    // The caller owns the converted object; answer is declared first and so outlives it.
    std::unique_ptr<vqJson> result(ConvertSpeechResult(row.vendor, &answer, row.language));
    std::string text;
    result->toString(&text);
    return text;
}

// Every vendor's answer as the common result: scores scaled and truncated, the vendor's words in order,
// words of the kinds a vendor marks as not spoken left out, and only the keys the vendor supplies.
TEST(SpeechResults, EveryVendorAnswerBecomesTheCommonResult) {
    // XunFei's English and Chinese sentence scores are multiplied by 20 before the fraction is
    // cut, 3.61 giving 72.2 and then 72, and end_pos is divided by 100; its Chinese chapter score
    // stays unscaled, 88.9 giving 88. Chisheng's wavetime of 1530 is divided by 1000. Unisong
    // scales word scores by 10, 8.5 giving 85, but not the line's own 8.6, which gives 8. An
    // overall of 1e300 becomes 0, while a word score of 663579609.5 times 10 stops at 2147483647.
    const ConversionCase cases[] = {
        {"xunfei english: 32 is not a spoken word, the last sentence gives the time", vqSpeechVendor::XunFei,
         "en_us", true,
         "<xml_result><read_sentence><rec_paper><read_chapter total_score=\"3.61\">"
         "<sentence end_pos=\"120\"><word content=\"good\" total_score=\"4.0\" dp_message=\"0\"/>"
         "<word content=\"uh\" total_score=\"1.0\" dp_message=\"32\"/></sentence>"
         "<sentence end_pos=\"250\"><word content=\"morning\" total_score=\"3.5\" dp_message=\"16\"/>"
         "</sentence></read_chapter></rec_paper></read_sentence></xml_result>",
         R"({"total_score":72,"time_len":2.500000,"words":[{"word":"good","total_score":80},)"
         R"({"word":"morning","total_score":70}]})"},
        {"xunfei english rejected: words but no score", vqSpeechVendor::XunFei, "en_us", true,
         "<xml_result><read_word><rec_paper><read_word total_score=\"5\" is_rejected=\"true\">"
         "<sentence end_pos=\"40\"><word content=\"cat\" total_score=\"5\" dp_message=\"0\"/></sentence>"
         "</read_word></rec_paper></read_word></xml_result>",
         R"({"time_len":0.400000,"words":[{"word":"cat","total_score":100}]})"},
        {"xunfei chinese sentence: scaled, no words", vqSpeechVendor::XunFei, "zh_cn", true,
         "<xml_result><read_sentence><rec_paper><read_sentence total_score=\"4.21\">"
         "<sentence><word content=\"x\" total_score=\"1\" dp_message=\"0\"/></sentence>"
         "</read_sentence></rec_paper></read_sentence></xml_result>",
         R"({"total_score":84})"},
        {"xunfei chinese chapter: taken as it is", vqSpeechVendor::XunFei, "zh_cn", true,
         "<xml_result><read_chapter><rec_paper><read_chapter total_score=\"88.9\"/></rec_paper>"
         "</read_chapter></xml_result>",
         R"({"total_score":88})"},
        {"chisheng english: a detail without words is its own word", vqSpeechVendor::Chisheng, "en_us", false,
         R"({"result":{"overall":77.9,"wavetime":1530,"details":[)"
         R"({"words":[{"text":"red","score":80},{"text":"","char":"b","score":60}]},{"char":"ox","score":50}]}})",
         R"({"total_score":77,"time_len":1.530000,"words":[{"word":"red","total_score":80},)"
         R"({"word":"b","total_score":60},{"word":"ox","total_score":50}]})"},
        {"tencent chinese: a score but no words", vqSpeechVendor::Tencent, "zh_cn", false,
         R"({"PronAccuracy":91.7,"Words":[{"Word":"ni","PronAccuracy":90}]})", R"({"total_score":91})"},
        {"tencent english", vqSpeechVendor::Tencent, "en_us", false,
         R"({"PronAccuracy":65.2,"Words":[{"Word":"sun","PronAccuracy":70.9}]})",
         R"({"total_score":65,"words":[{"word":"sun","total_score":70}]})"},
        {"xiansheng chinese characters", vqSpeechVendor::Xiansheng, "zh_cn", false,
         R"({"result":{"overall":83,"details":[{"chn_char":"ren","char":"r","score":90}]}})",
         R"({"total_score":83,"words":[{"word":"ren","total_score":90}]})"},
        {"xiansheng english", vqSpeechVendor::Xiansheng, "en_us", false,
         R"({"result":{"overall":70,"details":[{"chn_char":"x","char":"dog","score":60}]}})",
         R"({"total_score":70,"words":[{"word":"dog","total_score":60}]})"},
        {"unisong: types 4 and 7 are not words, sub-scores scaled", vqSpeechVendor::Unisong, "en_us", false,
         R"({"lines":[{"score":8.6,"integrity":9.9,"fluency":7.1,"pronunciation":6.5,"words":[)"
         R"({"text":"hi","score":8.5,"type":2,"phonetic":"hai","subwords":[{"subtext":"h","score":9}]},)"
         R"({"text":",","score":0,"type":4},{"text":"sil","score":0,"type":7}]},{"score":1}]})",
         R"({"total_score":8,"integrity_score":9,"fluency_score":7,"pronunciation_score":6,"words":[)"
         R"({"word":"hi","total_score":85,"phonetic":"hai","subphonetic":[{"subphonetic":"h","total_score":90}]}]})"},
        {"numbers as texts, wrong kinds and absurd sizes count as 0", vqSpeechVendor::Xiansheng, "en_us", false,
         R"({"result":{"overall":"1e300","details":[{"char":7,"score":"abc"},"not an object",)"
         R"({"char":"ok","score":"42"}]}})",
         R"({"total_score":0,"words":[{"word":"","total_score":0},{"word":"ok","total_score":42}]})"},
        {"a word's score scaled past what an int holds stops at the bound", vqSpeechVendor::Unisong, "en_us",
         false, R"({"lines":[{"score":8.6,"words":[{"text":"hi","score":663579609.5,"type":2}]}]})",
         R"({"total_score":8,"integrity_score":0,"fluency_score":0,"pronunciation_score":0,)"
         R"("words":[{"word":"hi","total_score":2147483647,"phonetic":""}]})"},
        {"a missing member gives no score rather than a failure", vqSpeechVendor::Unisong, "en_us", false,
         R"({"lines":"none"})", ""},
    };
    for (const ConversionCase& row : cases)
        EXPECT_EQ(converted(row), row.expected) << row.name;
}

}  // namespace
