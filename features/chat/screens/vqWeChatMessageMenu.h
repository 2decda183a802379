#pragma once

#include "engine/core/CCGeometry.h"
#include "runtime/CVQEvent.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
class CCObject;
}  // namespace cocos2d
class CLCBase;

// The action bar over a long-pressed message: which actions the message offers, laid out in flag order
// on one or two pages that fit seven tenths of the screen, placed above the bubble inside the list's view
// with its arrow pointing at the bubble. The screen runs the actions; the bar only shows and reports them.
class vqWeChatMessageMenu {
public:
    enum Flag : int {
        kRight = 0x1,
        kDeleteOther = 0x2,
        kAddExpression = 0x4,
        kCopy = 0x8,
        kShare = 0x10,
        kForward = 0x20,
        kDelete = 0x40,
        kWithdraw = 0x80,
        kSave = 0x100,
        kStick = 0x200,
        kBanned = 0x400,
        kTeacherDelete = 0x800,
        kMore = 0x1000,
        kLeft = 0x2000,
    };
    // Own messages may be withdrawn this long after they were sent.
    static constexpr int64_t kWithdrawSeconds = 120;
    // The arrow stays this far inside the bar's end.
    static constexpr float kArrowInset = 50;

    struct Facts {
        int kind = -1;  // vqWeChatContentBaseInfor::ContentKind
        bool own = false;
        int64_t sentSeconds = 0;
        int64_t nowSeconds = 0;
        // The server has numbered the record: only such records can be withdrawn.
        bool numbered = false;
        bool canManage = false;
        // The sender is a member of the zone who does not manage it.
        bool senderMutable = false;
    };
    // The actions for the message; 0 for no menu.
    static int FlagsFor(const Facts& facts);

    vqWeChatMessageMenu() = default;
    vqWeChatMessageMenu(const vqWeChatMessageMenu&) = delete;
    vqWeChatMessageMenu& operator=(const vqWeChatMessageMenu&) = delete;
    ~vqWeChatMessageMenu();
    // The overlay "Panel_9_0" holding the bar "chat_copy"; false when either is missing.
    bool bind(cocos2d::CCNode* overlay, cocos2d::CCObject* target, SEL_EventHandler handler);
    // Shows the first page for the message of that key; bubble is its bubble node and view the list's
    // visible rectangle in world space.
    void open(int flags, const std::string& key, cocos2d::CCNode* bubble, bool own,
              const cocos2d::CCRect& view, float screenWidth);
    // 1 or 2; nothing for a page that is shown or missing.
    void showPage(int page);
    void close();
    // The message's row was built again: the bar moves by its new bubble.
    void follow(cocos2d::CCNode* bubble);
    bool isOpen() const;
    const std::string& key() const { return m_strKey; }
    // The buttons laid out on that page (1 or 2), in order.
    const std::vector<CLCBase*>& page(int page) const { return page == 2 ? m_second : m_first; }
    int shownPage() const { return m_nPage; }
    cocos2d::CCNode* bar() const { return m_pBar; }
    cocos2d::CCNode* arrow() const { return m_pArrow; }

private:
    void place();

    cocos2d::CCNode* m_pOverlay = nullptr;  // retained; in the screen only while open
    cocos2d::CCNode* m_pOverlayParent = nullptr;
    int m_nOverlayZ = 0;
    cocos2d::CCNode* m_pBar = nullptr;
    cocos2d::CCNode* m_pArrow = nullptr;
    std::map<int, CLCBase*> m_buttons;
    std::vector<CLCBase*> m_first;
    std::vector<CLCBase*> m_second;
    int m_nPage = 1;
    std::string m_strKey;
    cocos2d::CCNode* m_pBubble = nullptr;  // a node of the list, used only while the menu is open
    bool m_bOwn = false;
    cocos2d::CCRect m_view;
};
