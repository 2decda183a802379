#pragma once

#include "engine/core/CCObject.h"
#include "features/ebook/book/CPageFixRscBase.h"

#include <cstdint>
#include <string>
#include <vector>

// A sentence of the text with its read-aloud stretch of audio and an optional translation.
class CPageFixRscChant : public CPageFixRscBase {
public:
    static CPageFixRscChant* create();
    bool ParseJson(vqJson* json) override;
    bool ToJson(vqJson* out) override;
    bool CopyFrom(const CPageFixRscBase* other) override;
    uint32_t GetHash() const;

    std::string text;  // the translation
    std::string org;   // the source text
    std::string rsc;   // the audio reference
    float start = 0;   // seconds
    float end = 0;     // seconds; 0 plays to the end of the file

private:
    CPageFixRscChant() : CPageFixRscBase(kChant) {}
};

// A character or word that opens its word card.
class CPageFixRscWord : public CPageFixRscBase {
public:
    static CPageFixRscWord* create();
    bool ParseJson(vqJson* json) override;
    bool ToJson(vqJson* out) override;
    bool CopyFrom(const CPageFixRscBase* other) override;

    std::string word;

private:
    CPageFixRscWord() : CPageFixRscBase(kWord) {}
};

// One word to write in a dictation, with its recorded voice.
struct CDictationInfo {
    std::string words;
    std::string voice;
    float d = 0;  // seconds
};

// A list of words with recorded voices for a classroom dictation, shown as an icon.
class CPageFixRscDictation : public CPageFixRscBase {
public:
    static constexpr size_t kMaxEntries = 500;
    static CPageFixRscDictation* create();
    bool ParseJson(vqJson* json) override;
    bool ToJson(vqJson* out) override;
    bool CopyFrom(const CPageFixRscBase* other) override;
    bool IsMarker() const override { return true; }
    cocos2d::CCNode* CreateIconNode(float side) override;

    std::vector<CDictationInfo> list;

private:
    CPageFixRscDictation() : CPageFixRscBase(kDictation) {}
};
