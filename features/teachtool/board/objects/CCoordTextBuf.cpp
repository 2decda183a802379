/*
 * Serves tick labels from a list ordered by last use and makes a label when the text and key pair
 * is not found. Each entry owns one reference, taken when it is stored and given back on eviction
 * or in Clear.
 */
#include "features/teachtool/board/objects/CCoordTextBuf.h"

#include "engine/core/CCLabelTTF.h"

namespace {

const char* const kSongTi = "\xE5\xAE\x8B\xE4\xBD\x93";

}  // namespace

CCoordTextBuf::~CCoordTextBuf() {
    Clear();
}

cocos2d::CCLabelTTF* CCoordTextBuf::GetLabel(const std::string& text, const std::string& key,
                                             const cocos2d::ccColor3B& colour, float fontSize) {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].text == text && m_entries[i].key == key) {
            // Copied first, because the erase destroys the entry.
            Entry found = m_entries[i];
            m_entries.erase(m_entries.begin() + static_cast<long>(i));
            m_entries.insert(m_entries.begin(), found);
            return found.label;
        }
    }
    cocos2d::CCLabelTTF* label = cocos2d::CCLabelTTF::create(text.c_str(), kSongTi, fontSize);
    if (!label)
        return nullptr;
    label->setColor(colour);
    label->retain();
    m_entries.insert(m_entries.begin(), Entry{label, text, key});
    // The newest entry is in front, so a 31st label pushes out the one unused for longest.
    while (m_entries.size() > kMaxLabels) {
        m_entries.back().label->release();
        m_entries.pop_back();
    }
    return label;
}

void CCoordTextBuf::Clear() {
    for (Entry& entry : m_entries)
        entry.label->release();
    m_entries.clear();
}
