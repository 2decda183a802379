#pragma once

#include "engine/core/CCObject.h"

#include <functional>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}
class CLCBase;
class CLCButton;
class CListView;

// The drop-down under a reward screen's title that lists the persons (the pupil, or the user's children)
// and then the classes the screen offers, and hands the chosen entry's index to the screen. It covers the
// screen below it with a dimming layer; a touch there closes it without a choice.
class vqPersonSelector : public cocos2d::CCObject {
public:
    static constexpr const char* kLayout = "ui/RedFlower/liebiao.json";
    static constexpr int kZ = 100;

    struct Entry {
        int id;
        bool isGroup;
    };
    struct Handlers {
        std::function<void(int index)> chosen;
        // true when the drop-down opens, false once it closed.
        std::function<void(bool open)> openChanged;
    };

    // Added to the screen, hidden; null with fewer than two entries or without its layout.
    static vqPersonSelector* create(cocos2d::CCNode* screen, const std::vector<Entry>& entries,
                                    const char* titleFormat, Handlers handlers);
    ~vqPersonSelector() override;

    void Open();
    void Close();
    bool IsOpen() const { return m_bOpen; }
    // A tap on the entry, as the user makes it.
    void TapEntry(int index);
    int EntryCount() const { return static_cast<int>(m_entries.size()); }
    std::string EntryText(int index) const;
    // The height the entry list takes: the entries' own, at most the layout's.
    float ListHeight() const;
    CLCBase* Panel() const { return m_pPanel; }
    CLCBase* DimLayer() const { return m_pDim; }

    static std::string TitleOf(const Entry& entry, const char* titleFormat);
    // Sets the title button's text; with the arrow shown, a wider text widens the button (centred, within
    // the screen) and the arrow moves just right of the text.
    static void PlaceTitle(CLCButton* title, CLCBase* arrow, float screenWidth, const char* text);

private:
    bool build(cocos2d::CCNode* screen);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void OnDimTouched(cocos2d::CCNode* node, int phase);

    std::vector<Entry> m_entries;
    std::string m_format;
    Handlers m_handlers;
    CLCBase* m_pTree = nullptr;
    CLCBase* m_pPanel = nullptr;
    CLCBase* m_pDim = nullptr;
    CListView* m_pList = nullptr;
    std::vector<std::string> m_texts;
    bool m_bOpen = false;
};
