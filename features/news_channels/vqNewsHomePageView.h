#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCGeometry.h"
#include "features/news_channels/vqNewsHomeTemplate.h"

#include <functional>
#include <memory>

namespace cocos2d {
class CCNode;
}
class vqJson;

// The channel's home page shown read-only in the column home while its home-page column is selected:
// read from the key-value store on every selection, built on the page's template. Only the answer to the
// newest read counts, and a new page replaces the one shown. UI thread only.
class vqNewsHomePageView : public cocos2d::CCObject {
public:
    // Told when the read has been answered, whatever it brought.
    using Answered = std::function<void()>;

    static vqNewsHomePageView* create();
    ~vqNewsHomePageView() override;

    // Reads the channel's page and shows it in the parent at x, the size given; false when it cannot ask.
    bool Show(cocos2d::CCNode* parent, float x, const cocos2d::CCSize& size, int channelId,
              Answered answered);
    // Takes the page away; an answer still to come is dropped.
    void Remove();

    bool IsShown() const { return m_pView != nullptr; }
    // How many answers came for a read that was no longer the newest.
    int GetDroppedAnswers() const { return m_nDropped; }
    // The template of the page shown, for its tests.
    vqNewsHomeTemplate& Template() { return m_template; }

    // Builds the page of a stored document into the parent; false (nothing added) for a document that is
    // no page of a known template.
    bool Build(cocos2d::CCNode* parent, float x, const cocos2d::CCSize& size, const char* text);

private:
    vqNewsHomePageView() = default;
    void onHomePageValue(int result, void* userData, const char* text);

    cocos2d::CCNode* m_pParent = nullptr;
    float m_fX = 0;
    cocos2d::CCSize m_size;
    int m_nRead = 0;
    int m_nDropped = 0;
    Answered m_answered;
    std::unique_ptr<vqJson> m_pPage;
    vqNewsHomeTemplate m_template;
    cocos2d::CCNode* m_pView = nullptr;  // retained
};
