#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}  // namespace cocos2d

// Style bits of a cached label.
constexpr int kLabelStyleBold = 1;
constexpr int kLabelStyleItalic = 2;
// The weight a cached label is rendered with when bold.
constexpr int kLabelBoldWeight = 700;

// Rendered labels of (text, font, size, style), shared by every sprite that shows them: the same text in
// the same style is rendered once. New labels collect in a short recent list; when it overflows they join a
// list sorted by key, which is cut back to the most recently used labels when it grows too long.
// UI thread only.
class vqLabelCache {
public:
    static constexpr size_t kRecentLimit = 50;
    static constexpr size_t kMainLimit = 2250;
    static constexpr size_t kMainKept = 1500;

    struct Counts {
        size_t recent = 0;
        size_t main = 0;
        int64_t requests = 0;
        int64_t hits = 0;
    };

    vqLabelCache();
    ~vqLabelCache();
    vqLabelCache(const vqLabelCache&) = delete;
    vqLabelCache& operator=(const vqLabelCache&) = delete;

    // An autoreleased sprite sharing the cached label's texture, sized as the label; null when the label
    // cannot be made.
    cocos2d::CCSprite* GetSprite(const char* text, const char* fontName, float fontSize, int style);
    // Shows the cached label on a sprite that showed another, sized as the label; false when the label
    // cannot be made.
    bool ShowOn(cocos2d::CCSprite* sprite, const char* text, const char* fontName, float fontSize, int style);
    void Clear();
    Counts GetCounts() const;

    // What a label is cached by.
    struct Key;

private:
    struct Entry;

    Entry* Find(const Key& key);
    Entry* Add(const Key& key);
    void MoveRecentToMain(const Entry* added);
    void CountRequest(bool hit);

    std::vector<std::unique_ptr<Entry>> m_recent;
    std::vector<std::unique_ptr<Entry>> m_main;
    int64_t m_requests = 0;
    int64_t m_hits = 0;
};

// The program's label cache.
cocos2d::CCSprite* GetCachedLabelSprite(const char* text, const char* fontName, float fontSize, int style);
bool ShowCachedLabelOn(cocos2d::CCSprite* sprite, const char* text, const char* fontName, float fontSize,
                       int style);
// Releases every cached label (going to the background and at shut-down).
void ClearLabelCache();
vqLabelCache& GetLabelCache();
