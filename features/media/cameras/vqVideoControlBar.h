#pragma once

#include "engine/core/CCObject.h"

class CLCBase;

// The camera video's control bar ("Image_107" of the live video area): full screen in and out, and the
// quality menu. The same bar moves into the full-screen scene and back, keeping the distances of its
// right-hand items from the bar's right edge at every width.
class vqVideoControlBar : public cocos2d::CCObject {
public:
    static constexpr int kNormalQuality = 1;
    static constexpr int kHighQuality = 2;

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnFullScreenToggled() = 0;
        virtual void OnQualityChosen(int quality) = 0;
    };

    // Null when the bar lacks one of its buttons. The listener outlives the bar.
    static vqVideoControlBar* create(CLCBase* bar, Listener* listener, int quality);
    ~vqVideoControlBar() override;

    CLCBase* Node() const { return m_pBar; }
    void SetQuality(int quality);
    bool IsMenuShown() const;
    void CloseMenu();
    // Which of the two full-screen buttons shows, and the bar stretched to that width.
    void Place(bool fullScreen, float width);

private:
    bool Init(CLCBase* bar, Listener* listener, int quality);
    bool OnFullScreenClicked(int id, void*, void*, void*);
    bool OnQualityMenuClicked(int id, void*, void*, void*);
    bool OnNormalClicked(int id, void*, void*, void*);
    bool OnHighClicked(int id, void*, void*, void*);

    CLCBase* m_pBar = nullptr;
    Listener* m_pListener = nullptr;
    CLCBase* m_pEnter = nullptr;
    CLCBase* m_pLeave = nullptr;
    CLCBase* m_pQuality = nullptr;
    CLCBase* m_pMenu = nullptr;
    // From the bar's right edge to each item's left edge, as laid out.
    float m_fLeaveFromRight = 0;
    float m_fQualityFromRight = 0;
    float m_fMenuFromRight = 0;
};
