#include "ui/common/vqLabelCache.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCLabelTTF.h"
#include "ui/common/vqUiClock.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int64_t kCountsLogInterval = 1000;

int64_t NowSeconds() {
    return UiNowMs() / 1000;
}

}  // namespace

struct vqLabelCache::Key {
    const char* text;
    const char* fontName;
    float fontSize;
    int style;
};

struct vqLabelCache::Entry {
    Entry(const Key& key, cocos2d::CCLabelTTF* rendered)
        : text(key.text),
          fontName(key.fontName),
          fontSize(key.fontSize),
          style(key.style),
          label(rendered),
          lastUse(NowSeconds()) {
        label->retain();
    }
    ~Entry() { label->release(); }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    Key GetKey() const { return Key{text.c_str(), fontName.c_str(), fontSize, style}; }

    std::string text;
    std::string fontName;
    float fontSize;
    int style;
    cocos2d::CCLabelTTF* label;
    int64_t lastUse;
};

namespace {

// Text bytes as unsigned (strcmp), then size, style and font name.
int CompareKeys(const vqLabelCache::Key& a, const vqLabelCache::Key& b) {
    if (int byText = std::strcmp(a.text, b.text))
        return byText;
    if (a.fontSize != b.fontSize)
        return a.fontSize < b.fontSize ? -1 : 1;
    if (a.style != b.style)
        return a.style < b.style ? -1 : 1;
    return std::strcmp(a.fontName, b.fontName);
}

// Equality for the scan of the recent list: the numbers and the first byte first, as they differ most
// cheaply (most labels are single characters).
bool SameKey(const vqLabelCache::Key& a, const vqLabelCache::Key& b) {
    return a.fontSize == b.fontSize && a.style == b.style && a.text[0] == b.text[0] &&
           std::strcmp(a.text, b.text) == 0 && std::strcmp(a.fontName, b.fontName) == 0;
}

}  // namespace

vqLabelCache::vqLabelCache() = default;
vqLabelCache::~vqLabelCache() = default;

cocos2d::CCSprite* vqLabelCache::GetSprite(const char* text, const char* fontName, float fontSize,
                                           int style) {
    cocos2d::CCSprite* sprite = cocos2d::CCSprite::create();
    return ShowOn(sprite, text, fontName, fontSize, style) ? sprite : nullptr;
}

bool vqLabelCache::ShowOn(cocos2d::CCSprite* sprite, const char* text, const char* fontName, float fontSize,
                          int style) {
    const Key key{text ? text : "", fontName ? fontName : "", fontSize, style};
    Entry* entry = Find(key);
    const bool hit = entry != nullptr;
    if (!hit)
        entry = Add(key);
    if (!entry || !sprite)
        return false;
    CountRequest(hit);
    entry->lastUse = NowSeconds();
    cocos2d::CCLabelTTF* label = entry->label;
    sprite->setTexture(label->getTexture());
    sprite->setTextureRect(label->getTextureRect(), false, label->getContentSize());
    return true;
}

vqLabelCache::Entry* vqLabelCache::Find(const Key& key) {
    for (const std::unique_ptr<Entry>& entry : m_recent) {
        if (SameKey(entry->GetKey(), key))
            return entry.get();
    }
    auto found = std::lower_bound(m_main.begin(), m_main.end(), key,
                                  [](const std::unique_ptr<Entry>& entry, const Key& wanted) {
                                      return CompareKeys(entry->GetKey(), wanted) < 0;
                                  });
    if (found != m_main.end() && CompareKeys((*found)->GetKey(), key) == 0)
        return found->get();
    return nullptr;
}

vqLabelCache::Entry* vqLabelCache::Add(const Key& key) {
    cocos2d::CCLabelTTF* label =
        cocos2d::CCLabelTTF::create(key.text, key.fontName, key.fontSize, (key.style & kLabelStyleBold) != 0,
                                    (key.style & kLabelStyleItalic) != 0, kLabelBoldWeight);
    if (!label)
        return nullptr;
    m_recent.push_back(std::make_unique<Entry>(key, label));
    Entry* added = m_recent.back().get();
    if (m_recent.size() > kRecentLimit)
        MoveRecentToMain(added);
    return added;
}

void vqLabelCache::MoveRecentToMain(const Entry* added) {
    for (std::unique_ptr<Entry>& entry : m_recent)
        m_main.push_back(std::move(entry));
    m_recent.clear();
    if (m_main.size() > kMainLimit) {
        cocos2d::CCLog("ttfcache overflow");
        std::stable_sort(m_main.begin(), m_main.end(),
                         [added](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
                             // The label being handed out stays, however many share its time.
                             if (a.get() == added || b.get() == added)
                                 return a.get() == added && b.get() != added;
                             return a->lastUse > b->lastUse;
                         });
        m_main.resize(kMainKept);
    }
    std::sort(m_main.begin(), m_main.end(),
              [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
                  return CompareKeys(a->GetKey(), b->GetKey()) < 0;
              });
}

void vqLabelCache::CountRequest(bool hit) {
    ++m_requests;
    if (hit)
        ++m_hits;
    if (m_requests % kCountsLogInterval == 0) {
        cocos2d::CCLog("cnLabelTTFCache: %d, cnGetLabelTTFCache: %d, cnHitLabelTTFCache: %d",
                       static_cast<int>(m_recent.size() + m_main.size()), static_cast<int>(m_requests),
                       static_cast<int>(m_hits));
    }
}

void vqLabelCache::Clear() {
    m_recent.clear();
    m_main.clear();
}

vqLabelCache::Counts vqLabelCache::GetCounts() const {
    return Counts{m_recent.size(), m_main.size(), m_requests, m_hits};
}

vqLabelCache& GetLabelCache() {
    static vqLabelCache cache;
    return cache;
}

cocos2d::CCSprite* GetCachedLabelSprite(const char* text, const char* fontName, float fontSize, int style) {
    return GetLabelCache().GetSprite(text, fontName, fontSize, style);
}

bool ShowCachedLabelOn(cocos2d::CCSprite* sprite, const char* text, const char* fontName, float fontSize,
                       int style) {
    return GetLabelCache().ShowOn(sprite, text, fontName, fontSize, style);
}

void ClearLabelCache() {
    GetLabelCache().Clear();
}
