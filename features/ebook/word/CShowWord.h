#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayerColor.h"

#include <cstdint>
#include <string>
#include <vector>

class CBookPageInfo;
class CPageFixRscWord;
class vqHttpResponse;
class vqJson;

// One reading of a character with its pronunciation.
struct CShowWordChant {
    std::string reading;
    std::string audio;
};

// The word card over the screen for a tapped word area: the stroke-order animation on its writing grid,
// structure, radical and stroke count, the readings with their pronunciations, four example words, the
// other words of the page, and buttons for the dictionary page and for closing. At most one card shows.
class CShowWord : public CTouchLayerColor, public CVQEvent {
public:
    enum { kDictionaryButton = 1001, kCloseButton = 1002 };
    static constexpr int kEventClosed = 5001;
    static constexpr int kCloseTool = 1065;
    static constexpr size_t kMaxExamples = 4;
    // What the classroom phone tool is told: the word shown, the card closed, a reading played.
    enum { kPhoneShowsWord = 6, kPhoneClosesCard = 7, kPhonePlaysReading = 8 };
    static constexpr float kPhoneVolume = 0.01f;
    static constexpr const char* kDefaultDictionary = "https://dictionary.quillan.example/search?q=";

    static CShowWord* create();
    ~CShowWord() override;
    // The card that exists, or null.
    static CShowWord* Current();
    // "ui/teachtool/ico/laba<frame>.png" for frames 1 to 3, "" otherwise.
    static std::string GetSpeakerIcon(int frame);

    bool ShowWord(CBookPageInfo* page, CPageFixRscWord* word);
    void Close();
    bool PlayReading(int row);
    void OpenDictionary(const std::string& word);
    void visit() override;

    bool IsShown() const { return m_pLayer && m_pLayer->getParent(); }
    CPageFixRscWord* GetWord() const { return m_pWord; }
    const std::vector<std::string>& GetPageWords() const { return m_pageWords; }
    const std::vector<CShowWordChant>& GetReadings() const { return m_readings; }
    const std::vector<std::string>& GetExamples() const { return m_examples; }
    std::string IconOfRow(size_t row) const;
    cocos2d::CCNode* ReadingRow(size_t row) const;
    cocos2d::CCNode* PageWordRow(size_t row) const;
    cocos2d::CCNode* ExampleRow(size_t row) const;
    cocos2d::CCNode* Button(int id) const;

private:
    CShowWord() = default;
    void OnCharacterReply(int status, vqHttpResponse* response, void* userData);
    void Build(vqJson* character);
    void ClearCard();
    void ReleasePageWords();
    void RemoveLayer();
    void StopPronunciation();
    cocos2d::CCNode* AddLine(const std::string& text, float* y, float size);
    void SetRowIcon(size_t row, int frame);
    void OnTouched(cocos2d::CCNode* node, int phase);

    CPageFixRscWord* m_pWord = nullptr;  // retained
    std::vector<std::string> m_pageWords;
    std::vector<CPageFixRscWord*> m_pageWordAreas;  // retained: the page's first area of each word
    std::vector<CShowWordChant> m_readings;
    std::vector<std::string> m_examples;
    cocos2d::CCLayerColor* m_pLayer = nullptr;  // the shade over the scene holding the card, while shown
    std::vector<cocos2d::CCNode*> m_readingRows, m_readingIcons, m_pageWordRows, m_exampleRows, m_buttons;
    std::vector<int> m_iconFrames;
    int m_nPlayingRow = -1;
    int64_t m_nPlayStart = 0;
    int m_nRequest = 0;
};
