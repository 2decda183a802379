/*
 * Tracks a dictation by moving word objects from the array of words to come to the array of words
 * done. Next moves one over, and Previous drops the last one done and works out the words to come
 * again from the list of the run. Start fixes that list and draws the random numbers, unless
 * TakePhoneList has just supplied both; it therefore has to be called before Start, and
 * ClearPhoneList before a start that should draw its own.
 */
#include "features/classroom/dictation/CDictationRun.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCArray.h"
#include "features/classroom/dictation/CDictationWord.h"

#include <string>

using cocos2d::CCArray;

namespace {

// The caller owns one reference, which the destructor gives back. A null source gives an empty
// array.
CCArray* retainedCopy(CCArray* from) {
    CCArray* copy = from ? CCArray::createWithArray(from) : CCArray::create();
    copy->retain();
    return copy;
}

void replace(CCArray* into, CCArray* from) {
    // Without this test, an array copied onto itself would be emptied before it was read.
    if (into == from)
        return;
    into->removeAllObjects();
    into->addObjectsFromArray(from);
}

}  // namespace

// Each array is a copy of its own, so taking words out of one leaves the others whole, while the
// word objects are shared.
CDictationRun::CDictationRun(CCArray* words)
    : m_pWords(retainedCopy(words)),
      m_pSelected(retainedCopy(words)),
      m_pRunWords(retainedCopy(words)),
      m_pRemaining(retainedCopy(words)),
      m_pDone(retainedCopy(nullptr)) {}

CDictationRun::~CDictationRun() {
    for (CCArray* array : {m_pWords, m_pSelected, m_pRunWords, m_pRemaining, m_pDone})
        array->release();
}

void CDictationRun::ResetToSelection() {
    replace(m_pRunWords, m_pSelected);
    replace(m_pRemaining, m_pSelected);
}

CDictationWord* CDictationRun::CurrentWord() const {
    return m_pDone->count() ? static_cast<CDictationWord*>(m_pDone->lastObject()) : nullptr;
}

bool CDictationRun::Previous() {
    // The last word done is the current one, so going back needs another before it.
    if (m_nState != kRunning || m_pDone->count() <= 1)
        return false;
    m_pDone->removeLastObject();
    // The words of this run only: words the teacher left out never come back.
    m_pRemaining->removeAllObjects();
    // Built from the run's list so that the words return to their old places. With A, B, C and A,
    // B done, going back leaves A as the current word and B, C to come.
    for (unsigned i = 0; i < m_pRunWords->count(); ++i) {
        cocos2d::CCObject* word = m_pRunWords->objectAtIndex(i);
        if (!m_pDone->containsObject(word))
            m_pRemaining->addObject(word);
    }
    return true;
}

bool CDictationRun::Next(int order) {
    if (m_nState != kRunning || m_pRemaining->count() == 0)
        return false;
    unsigned index = 0;
    if (order == 2 && !m_random.empty()) {
        // The number is reduced by the words still to come: 17 with five words left picks index 2.
        // It then goes to the back, so the list never runs out; with no numbers at all the first
        // word is taken.
        const uint32_t r = m_random.front();
        m_random.erase(m_random.begin());
        m_random.push_back(r);
        index = r % m_pRemaining->count();
    }
    cocos2d::CCObject* word = m_pRemaining->objectAtIndex(index);
    m_pDone->addObject(word);
    m_pRemaining->removeObjectAtIndex(index);
    return true;
}

void CDictationRun::Start(const std::function<uint32_t()>& random) {
    // After TakePhoneList the run's list and numbers are already in place, and drawing here would
    // part this screen from the phone's order.
    if (!m_bPhoneList) {
        replace(m_pRunWords, m_pRemaining);
        m_random.clear();
        for (unsigned i = 0; i < m_pRemaining->count(); ++i)
            m_random.push_back(random());
    }
    m_nState = kRunning;
}

void CDictationRun::TakePhoneList(vqJson& message) {
    m_pRemaining->removeAllObjects();
    std::vector<vqJsonNode*>* list = message.getArray("list");
    if (!list)
        return;
    for (size_t i = 0; i < list->size() && i < kMaxPhoneItems; ++i) {
        vqJson* record = (*list)[i] ? (*list)[i]->getObject() : nullptr;
        const char* text = record ? record->getString("words", "") : "";
        const char* voice = record ? record->getString("voice", "") : "";
        // A record needs both strings to count, but only the text is used to find the word.
        if (!*text || !*voice)
            continue;
        if (CDictationWord* word = FindSelected(text))
            m_pRemaining->addObject(word);
    }
    std::vector<int> numbers;
    message.getIntVector("random", &numbers);
    if (numbers.size() > kMaxPhoneItems)
        numbers.resize(kMaxPhoneItems);
    m_random.assign(numbers.begin(), numbers.end());
    replace(m_pRunWords, m_pRemaining);
    m_bPhoneList = true;
}

// Compares by text; of two selected words with the same text, the first is returned.
CDictationWord* CDictationRun::FindSelected(const char* text) const {
    for (unsigned i = 0; i < m_pSelected->count(); ++i) {
        auto* word = static_cast<CDictationWord*>(m_pSelected->objectAtIndex(i));
        if (word->words == text)
            return word;
    }
    return nullptr;
}
