#pragma once

#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
}

// The tick labels a coordinate system made last, most recently used first, so that panning and zooming do
// not make a label per tick on every rebuild. A label keeps the colour it was made with.
class CCoordTextBuf {
public:
    static constexpr size_t kMaxLabels = 30;

    CCoordTextBuf() = default;
    ~CCoordTextBuf();
    CCoordTextBuf(const CCoordTextBuf&) = delete;
    CCoordTextBuf& operator=(const CCoordTextBuf&) = delete;
    // The label of the text and format key, made when missing.
    cocos2d::CCLabelTTF* GetLabel(const std::string& text, const std::string& key,
                                  const cocos2d::ccColor3B& colour, float fontSize);
    void Clear();
    size_t GetCount() const { return m_entries.size(); }

private:
    struct Entry {
        cocos2d::CCLabelTTF* label;  // retained
        std::string text;
        std::string key;
    };
    std::vector<Entry> m_entries;
};
