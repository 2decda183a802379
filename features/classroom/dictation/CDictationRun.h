#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CDictationWord;
class vqJson;

// Where a dictation stands: the words chosen for it, those still to come and those dictated so far (the
// last one the current word), the random numbers that pick the next word, and the state (1 ready,
// 2 running, 3 finished). The word objects are those of the resource. UI thread.
class CDictationRun {
public:
    enum State { kReady = 1, kRunning = 2, kFinished = 3 };
    // A phone's start carries at most this many words and random numbers.
    static constexpr size_t kMaxPhoneItems = 1000;

    explicit CDictationRun(cocos2d::CCArray* words);
    ~CDictationRun();
    CDictationRun(const CDictationRun&) = delete;
    CDictationRun& operator=(const CDictationRun&) = delete;

    // The selection changed: the words to come are the selection again.
    void ResetToSelection();
    bool Previous();
    // order: 2 takes the word at the first random number (which moves to the back), else the first word.
    bool Next(int order);
    // A start of the PC draws one random number per word to come; a phone's start brings its own.
    void Start(const std::function<uint32_t()>& random);
    void Stop() { m_nState = kFinished; }
    // The phone's words, as far as they are selected words, in the phone's order, with its numbers.
    void TakePhoneList(vqJson& message);
    void ClearPhoneList() { m_bPhoneList = false; }

    State GetState() const { return m_nState; }
    cocos2d::CCArray* Words() const { return m_pWords; }
    cocos2d::CCArray* Selected() const { return m_pSelected; }
    cocos2d::CCArray* Remaining() const { return m_pRemaining; }
    cocos2d::CCArray* Done() const { return m_pDone; }
    CDictationWord* CurrentWord() const;
    const std::vector<uint32_t>& RandomNumbers() const { return m_random; }
    void SetRandomNumbers(std::vector<uint32_t> numbers) { m_random = std::move(numbers); }

private:
    CDictationWord* FindSelected(const char* text) const;

    cocos2d::CCArray* m_pWords;      // the resource's, retained
    cocos2d::CCArray* m_pSelected;   // retained; the word selection writes into it
    cocos2d::CCArray* m_pRunWords;   // the words of this run: the selection, or the phone's; retained
    cocos2d::CCArray* m_pRemaining;  // retained
    cocos2d::CCArray* m_pDone;       // retained
    std::vector<uint32_t> m_random;
    bool m_bPhoneList = false;
    State m_nState = kReady;
};
