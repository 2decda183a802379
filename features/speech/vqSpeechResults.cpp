/*
 * Reduces the answer tree of one of five speech vendors to one flat result object.
 * ConvertSpeechResult makes the result and passes it, with the answer, to the converter picked by
 * vendor, which writes the scores and appends the words. The converters read through small helpers
 * that accept a null object and a missing member, so an absent branch carries on as 0, empty text
 * or no visit and needs no check at each level. Nothing is kept between calls.
 */
#include "features/speech/vqSpeechResults.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

// Scores far outside any scale are not scores: they count as 0, so no cast overflows.
constexpr double kLargestNumber = 1e9;

// A text is read by strtod, which takes the leading number and ignores the rest: "87.5%" gives
// 87.5, while "abc" leaves end at the start and gives 0. Nodes that are neither text nor number
// keep the initial 0.
double numberOfNode(const vqJsonNode* node) {
    if (!node)
        return 0;
    double value = 0;
    if (node->kind == vqJsonNode::kString && node->text) {
        char* end = nullptr;
        value = std::strtod(node->text, &end);
        if (end == node->text)
            return 0;
    } else if (node->kind == vqJsonNode::kInt || node->kind == vqJsonNode::kInt64 ||
               node->kind == vqJsonNode::kFloat || node->kind == vqJsonNode::kDouble) {
        value = node->getNumberAsDouble();
    }
    // strtod also accepts "nan" and "inf", so the check has to come after the parsing and cover
    // both sources.
    return std::isfinite(value) && std::fabs(value) <= kLargestNumber ? value : 0;
}

double numberOf(vqJson* object, const char* key) {
    return object ? numberOfNode(object->findNode(key, false)) : 0;
}

// A score scaled up from the largest number read can pass what an int holds: it stops at the bound.
int truncated(double value) {
    // Casting a double outside the range of int is undefined, hence the clamp first: 1e9 * 20 ends
    // at 2147483647. The cast drops the fraction, so 87.4 becomes 87.
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

std::string textOf(vqJson* object, const char* key) {
    vqJsonNode* node = object ? object->findNode(key, false) : nullptr;
    return node && node->kind == vqJsonNode::kString && node->text ? node->text : "";
}

// Null for a missing member and for one that is not an object, which lets lookups be chained
// without checks between them.
vqJson* objectOf(vqJson* object, const char* key) {
    vqJsonNode* node = object ? object->findNode(key, false) : nullptr;
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

// The objects of a member that holds one object or an array of them.
void forEachObject(vqJson* object, const char* key, const std::function<void(vqJson*)>& visit) {
    vqJsonNode* node = object ? object->findNode(key, false) : nullptr;
    if (!node)
        return;
    if (node->kind == vqJsonNode::kObject) {
        if (vqJson* child = node->getObject())
            visit(child);
        return;
    }
    if (node->kind != vqJsonNode::kArray || !node->elements)
        return;
    // Array elements that are null or not objects are passed over; the others are visited in
    // order.
    for (vqJsonNode* element : *node->elements) {
        if (element && element->kind == vqJsonNode::kObject && element->getObject())
            visit(element->getObject());
    }
}

// Once a key is missing, object is null and the remaining steps hand that null on to the end.
vqJson* objectPath(vqJson* object, std::initializer_list<const char*> keys) {
    for (const char* key : keys)
        object = objectOf(object, key);
    return object;
}

void appendWord(vqJson* result, const std::string& word, int score) {
    auto* entry = new vqJson();
    entry->setStdString("word", word);
    entry->setInt("total_score", score);
    result->appendObjectToArray("words", entry, true);
}

bool rejected(vqJson* node) {
    return textOf(node, "is_rejected") == "true";
}

// A rejected or absent node leaves "total_score" unset, which differs from a score of 0. For
// "zh_cn" only the total is written; other languages also get time and words.
void convertXunFei(vqJson* answer, const std::string& language, vqJson* result) {
    vqJson* root = objectOf(answer, "xml_result");
    if (language == "zh_cn") {
        if (vqJson* chapter = objectPath(root, {"read_chapter", "rec_paper", "read_chapter"});
            chapter && !rejected(chapter))
            result->setInt("total_score", truncated(numberOf(chapter, "total_score")));
        // Chapter totals are taken as they stand, sentence totals are multiplied by 20, so 4.5
        // becomes 90. If both nodes are present, this later one overwrites the chapter's total.
        if (vqJson* sentence = objectPath(root, {"read_sentence", "rec_paper", "read_sentence"});
            sentence && !rejected(sentence))
            result->setInt("total_score", truncated(numberOf(sentence, "total_score") * 20));
        return;
    }
    vqJson* outer = objectOf(root, "read_sentence");
    if (!outer)
        outer = objectOf(root, "read_word");
    vqJson* paper = objectOf(outer, "rec_paper");
    vqJson* node = objectOf(paper, "read_chapter");
    if (!node)
        node = objectOf(paper, "read_word");
    if (!node)
        return;
    // Rejection withholds the total only; the time and the words below are still written.
    if (!rejected(node))
        result->setInt("total_score", truncated(numberOf(node, "total_score") * 20));
    forEachObject(node, "sentence", [&](vqJson* sentence) {
        // Each sentence overwrites the value, so the last one's end position stands: 350 gives
        // 3.5.
        result->setDouble("time_len", numberOf(sentence, "end_pos") / 100);
        forEachObject(sentence, "word", [&](vqJson* word) {
            // A word without "dp_message" reads as 0 and is therefore kept; values other than 0
            // and 16 drop the word.
            const double message = numberOf(word, "dp_message");
            if (message == 0 || message == 16)
                appendWord(result, textOf(word, "content"), truncated(numberOf(word, "total_score") * 20));
        });
    });
}

// Total and time are written even when "result" is missing, then as 0. A "wavetime" of 2500
// becomes a "time_len" of 2.5.
void convertChisheng(vqJson* answer, const std::string& language, vqJson* result) {
    vqJson* scores = objectOf(answer, "result");
    result->setInt("total_score", truncated(numberOf(scores, "overall")));
    result->setDouble("time_len", numberOf(scores, "wavetime") / 1000);
    if (language == "zh_cn")
        return;
    forEachObject(scores, "details", [&](vqJson* detail) {
        auto appendOne = [&](vqJson* word) {
            std::string text = textOf(word, "text");
            appendWord(result, text.empty() ? textOf(word, "char") : text, truncated(numberOf(word, "score")));
        };
        // A detail either holds its words in a nested member or is itself the word. The kind is
        // checked here because forEachObject would silently visit nothing for a member of another
        // kind. An empty array counts as nested and adds no word.
        vqJsonNode* words = detail->findNode("words", false);
        if (words && (words->kind == vqJsonNode::kArray || words->kind == vqJsonNode::kObject))
            forEachObject(detail, "words", appendOne);
        else
            appendOne(detail);
    });
}

// The scores sit at the top level of this answer, without a "result" object around them. For
// "zh_cn" the conversion ends with the total.
void convertTencent(vqJson* answer, const std::string& language, vqJson* result) {
    result->setInt("total_score", truncated(numberOf(answer, "PronAccuracy")));
    if (language == "zh_cn")
        return;
    forEachObject(answer, "Words", [&](vqJson* word) {
        appendWord(result, textOf(word, "Word"), truncated(numberOf(word, "PronAccuracy")));
    });
}

void convertXiansheng(vqJson* answer, const std::string& language, vqJson* result) {
    vqJson* scores = objectOf(answer, "result");
    result->setInt("total_score", truncated(numberOf(scores, "overall")));
    // The language changes only the member that holds a word's text; the words are appended for
    // both.
    const char* wordKey = language == "zh_cn" ? "chn_char" : "char";
    forEachObject(scores, "details", [&](vqJson* detail) {
        appendWord(result, textOf(detail, wordKey), truncated(numberOf(detail, "score")));
    });
}

// Works for a single object as well as an array, since forEachObject treats them alike; null when
// there is no object at all.
vqJson* firstObjectOf(vqJson* object, const char* key) {
    vqJson* first = nullptr;
    forEachObject(object, key, [&](vqJson* element) {
        if (!first)
            first = element;
    });
    return first;
}

// Only the first line is converted, and without one the result stays empty. Line scores are taken
// as they stand, but word and subword scores are multiplied by 10: 8.5 becomes 85.
void convertUnisong(vqJson* answer, vqJson* result) {
    vqJson* line = firstObjectOf(answer, "lines");
    if (!line)
        return;
    result->setInt("total_score", truncated(numberOf(line, "score")));
    result->setInt("integrity_score", truncated(numberOf(line, "integrity")));
    result->setInt("fluency_score", truncated(numberOf(line, "fluency")));
    result->setInt("pronunciation_score", truncated(numberOf(line, "pronunciation")));
    forEachObject(line, "words", [&](vqJson* word) {
        const double type = numberOf(word, "type");
        // A word without a "type" reads as 0 and is kept.
        if (type == 4 || type == 7)
            return;
        auto* entry = new vqJson();
        entry->setStdString("word", textOf(word, "text"));
        entry->setInt("total_score", truncated(numberOf(word, "score") * 10));
        entry->setStdString("phonetic", textOf(word, "phonetic"));
        forEachObject(word, "subwords", [&](vqJson* sub) {
            auto* part = new vqJson();
            // "subphonetic" names two things in the result: the array inside the word and the text
            // inside each of its elements.
            part->setStdString("subphonetic", textOf(sub, "subtext"));
            part->setInt("total_score", truncated(numberOf(sub, "score") * 10));
            entry->appendObjectToArray("subphonetic", part, true);
        });
        result->appendObjectToArray("words", entry, true);
    });
}

}  // namespace

vqJson* ConvertSpeechResult(vqSpeechVendor vendor, vqJson* answer, const std::string& language) {
    auto* result = new vqJson();
    // A value outside the enum matches no case and yields an empty result, so callers still get an
    // object.
    switch (vendor) {
        case vqSpeechVendor::XunFei:
            convertXunFei(answer, language, result);
            break;
        case vqSpeechVendor::Chisheng:
            convertChisheng(answer, language, result);
            break;
        case vqSpeechVendor::Tencent:
            convertTencent(answer, language, result);
            break;
        case vqSpeechVendor::Xiansheng:
            convertXiansheng(answer, language, result);
            break;
        case vqSpeechVendor::Unisong:
            convertUnisong(answer, result);
            break;
    }
    return result;
}
