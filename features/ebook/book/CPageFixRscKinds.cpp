/*
 * Gives each kind of page resource its own content on top of the base class's corners: a chant's
 * texts and audio stretch, a word, or a dictation's list. Each ParseJson and ToJson handles the
 * corners through the base and then its own keys, and refuses content the kind cannot do without.
 * Times are seconds in memory and whole milliseconds in JSON. Each CopyFrom accepts only a
 * resource of its own class.
 */
#include "features/ebook/book/CPageFixRscKinds.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "base/vqText.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqTextTables.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kShortestTime = 0.1f;
constexpr const char* kDictationIcon = "ui/teachtool/dictation.png";

// A time past a day is no time of a page's audio: read as none, so that writing it back as an integer of
// milliseconds can never overflow.
constexpr float kLongestMs = 24 * 3600 * 1000.0f;

// Turns 1500 into 1.5. A missing key, a negative number and a non-finite one all give 0, the same
// value as no time.
float Seconds(vqJson* json, const char* key) {
    const float ms = json->getFloat(key, 0);
    return std::isfinite(ms) && ms > 0 && ms <= kLongestMs ? ms / 1000.0f : 0;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text would be found at every position and the loop would never end.
    if (from.empty())
        return text;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Writes the high byte first by shifting, so the bytes do not depend on the machine's byte order.
void AppendFloatBits(std::string* bytes, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes->push_back(static_cast<char>((bits >> shift) & 0xff));
}

// A new object starts with one reference, which is handed to the autorelease pool here. A caller
// that keeps the object must retain it.
template <typename Kind>
Kind* Autoreleased(Kind* kind) {
    kind->autorelease();
    return kind;
}

}  // namespace

CPageFixRscChant* CPageFixRscChant::create() {
    return Autoreleased(new CPageFixRscChant());
}

bool CPageFixRscChant::ParseJson(vqJson* json) {
    if (!CPageFixRscBase::ParseJson(json) || GetType() != kChant)
        return false;
    const char* quote = GetRscString("@common_lquote", "");
    org = ReplaceAll(json->getString("org", ""), quote ? quote : "", "'");
    text = json->getString("text", "");
    rsc = json->getString("rsc", "");
    start = Seconds(json, "start");
    end = Seconds(json, "end");
    // The area check needs the corners the base has just read. A chant without an audio reference
    // is refused; both texts may be empty.
    return IsAreaValid() && !rsc.empty();
}

bool CPageFixRscChant::ToJson(vqJson* out) {
    if (!IsAreaValid() || !WriteBase(out))
        return false;
    if (!org.empty())
        out->setStdString("org", org);
    if (!text.empty())
        out->setStdString("text", text);
    out->setStdString("rsc", rsc);
    // A time of 0.1 seconds or less is left out and reads back as 0 through the default in
    // Seconds; 1.5 is written as 1500.
    if (start > kShortestTime)
        out->setInt("start", static_cast<int>(start * 1000));
    if (end > kShortestTime)
        out->setInt("end", static_cast<int>(end * 1000));
    return true;
}

bool CPageFixRscChant::CopyFrom(const CPageFixRscBase* other) {
    // The cast gives null for a null pointer and for another kind, so a mismatch returns before
    // anything here has changed.
    const auto* chant = dynamic_cast<const CPageFixRscChant*>(other);
    if (!chant || !CPageFixRscBase::CopyFrom(other))
        return false;
    text = chant->text;
    org = chant->org;
    rsc = chant->rsc;
    start = chant->start;
    end = chant->end;
    return true;
}

// Covers the source text, the audio reference and both times, but neither the translation nor the
// corners: changing those keeps the hash. The zero bytes mark where each text ends, so "ab" with
// "c" differs from "a" with "bc".
uint32_t CPageFixRscChant::GetHash() const {
    std::string bytes = org;
    bytes.push_back('\0');
    bytes += rsc;
    bytes.push_back('\0');
    AppendFloatBits(&bytes, start);
    AppendFloatBits(&bytes, end);
    return vq_string_hash(bytes.data(), static_cast<int>(bytes.size()));
}

CPageFixRscWord* CPageFixRscWord::create() {
    return Autoreleased(new CPageFixRscWord());
}

// Asks for a word but, unlike the chant, does not test the size of the area.
bool CPageFixRscWord::ParseJson(vqJson* json) {
    if (!CPageFixRscBase::ParseJson(json))
        return false;
    word = json->getString("word", "");
    return !word.empty();
}

bool CPageFixRscWord::ToJson(vqJson* out) {
    if (!WriteBase(out))
        return false;
    if (!word.empty())
        out->setStdString("word", word);
    return true;
}

bool CPageFixRscWord::CopyFrom(const CPageFixRscBase* other) {
    const auto* area = dynamic_cast<const CPageFixRscWord*>(other);
    if (!area || !CPageFixRscBase::CopyFrom(other))
        return false;
    word = area->word;
    return true;
}

cocos2d::CCNode* CPageFixRscDictation::CreateIconNode(float side) {
    cocos2d::CCLayer* icon = cocos2d::CCLayer::create();
    icon->setContentSize(cocos2d::CCSize(side, side));
    if (cocos2d::CCSprite* picture = cocos2d::CCSprite::create(kDictationIcon)) {
        // Each axis is scaled by itself to fill the square: a picture 64 wide and 128 high gets
        // 0.5 and 0.25 for a side of 32. If the picture cannot be made, the empty layer still has
        // the right size.
        picture->setScaleX(side / picture->getContentSize().width);
        picture->setScaleY(side / picture->getContentSize().height);
        picture->setPosition(cocos2d::CCPoint(side / 2, side / 2));
        icon->addChild(picture);
    }
    return icon;
}

CPageFixRscDictation* CPageFixRscDictation::create() {
    return Autoreleased(new CPageFixRscDictation());
}

bool CPageFixRscDictation::ParseJson(vqJson* json) {
    if (!CPageFixRscBase::ParseJson(json))
        return false;
    list.clear();
    std::vector<vqJsonNode*>* entries = json->getArray("list");
    // An entry that is no object, or lacks its words or voice, is skipped and does not count
    // towards the limit. When none remains the parse fails, so CreateFromJson returns null.
    for (size_t i = 0; entries && i < entries->size() && list.size() < kMaxEntries; ++i) {
        vqJson* entry = (*entries)[i]->getObject();
        if (!entry)
            continue;
        CDictationInfo info{entry->getString("words", ""), entry->getString("voice", ""),
                            Seconds(entry, "d")};
        if (!info.words.empty() && !info.voice.empty())
            list.push_back(std::move(info));
    }
    return !list.empty();
}

bool CPageFixRscDictation::ToJson(vqJson* out) {
    // An empty list is refused before anything is written, matching ParseJson, which would not
    // read it back.
    if (list.empty() || !WriteBase(out))
        return false;
    out->setEmptyArray("list");
    for (const CDictationInfo& info : list) {
        auto* entry = new vqJson();
        entry->setStdString("words", info.words);
        entry->setStdString("voice", info.voice);
        entry->setInt("d", static_cast<int>(info.d * 1000));
        out->appendObjectToArray("list", entry, true);
    }
    return true;
}

bool CPageFixRscDictation::CopyFrom(const CPageFixRscBase* other) {
    const auto* mark = dynamic_cast<const CPageFixRscDictation*>(other);
    if (!mark || !CPageFixRscBase::CopyFrom(other))
        return false;
    list = mark->list;
    return true;
}
