#pragma once

#include "features/comment/vqComment.h"
#include "ui/scene/CEasyScene.h"

#include <memory>

// The action sheet of one comment: reply, delete, ban the writer, cancel. It slides up over a dimmed
// background and down again when a button or the background is tapped; taps while it moves do nothing.
class vqComment::vqCommentPopMenu : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/widgets/comment/tanchuang.json";
    static constexpr float kSlideSeconds = 0.5f;
    enum Code { kReply = 0, kDelete = 1, kBan = 2, kCancel = 3 };

    // The manager is the widget that opened the sheet; it is held while the sheet lives.
    static vqCommentPopMenu* create(vqJson* record, vqCommentManager* manager);
    ~vqCommentPopMenu() override;

    bool init() override;
    void onEnter() override;
    void visit() override;
    void keyBackClicked() override;

    bool IsAnimating() const { return m_bAnimating; }
    CLCBase* GetSheet() const { return m_pSheet; }
    CLCBase* GetButton(int code) const { return code >= 0 && code <= kCancel ? m_pButtons[code] : nullptr; }

private:
    vqCommentPopMenu(vqJson* record, vqCommentManager* manager);
    bool onButton(int id, void* data1, void* data2, void* userData);
    void onBackgroundTouched(cocos2d::CCNode* node, int phase);
    void hideButton(int code);
    void startClosing();

    vqCommentDelegate* m_pDelegate = nullptr;
    vqCommentManager* m_pManager = nullptr;
    cocos2d::CCObject* m_pHeldManager = nullptr;
    std::unique_ptr<vqJson> m_record;
    bool m_bAnimating = false;
    bool m_bClosing = false;
    float m_fElapsed = 0;
    CLCBase* m_pSheet = nullptr;
    CLCBase* m_pBackground = nullptr;
    cocos2d::CCPoint m_restPosition;
    cocos2d::CCSize m_sheetSize;
    CLCBase* m_pButtons[4] = {};
    cocos2d::GLubyte m_restOpacity = 255;
};
