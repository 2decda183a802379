#pragma once

#include "features/ads/vqADViewNode.h"

#include <cstdint>
#include <functional>
#include <string>

class vqJson;

namespace AD {

// The view of a zone a web page shows itself: never drawn, it runs the zone's queries and sends the
// chosen ad to the page it is bound to, which reports clicks back. It lives while bound, and only while
// its web view is open on the origin it was bound from.
class vqADWebViewNode : public vqADViewNode {
public:
    using PageAnswer = std::function<void(const std::string&)>;
    static constexpr float kTickSeconds = 0.2f;

    // Not attached anywhere; autoreleased.
    static vqADWebViewNode* createForSlot(vqADSlot* slot);
    ~vqADWebViewNode() override;

    // Binds the node to the web view: it keeps itself, tells the page its name and starts its tick.
    bool bindWebView(int64_t webId, PageAnswer toPage);
    // The page closed the view: the tick stops and the node lets itself go. False when not bound.
    bool unbindWebView();
    // What the page did with an ad: type 1 is a click on the ad shown (other ids change nothing).
    bool onWebEvent(const std::string& adId, int type);
    void tick(float seconds);

    bool isBound() const { return m_bound; }
    bool isBoundTo(int64_t webId) const { return m_bound && m_webId == webId; }
    // "<zone>_<node>": how the page names the view.
    std::string objectName() const;

protected:
    void showItem(vqADViewItemInfo* item) override;

private:
    explicit vqADWebViewNode(vqADSlot* slot);
    bool initWithSlot();
    void callPage(vqJson& message);
    // The web view is gone or shows a page of another origin.
    bool pageLeft() const;

    int64_t m_webId = 0;
    PageAnswer m_toPage;
    std::string m_origin;
    bool m_bound = false;
};

}  // namespace AD
