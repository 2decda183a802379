#pragma once

#include "features/moments/records/vqMomentsShareItem.h"
#include "ui/scene/CEasyScene.h"

namespace cocos2d {
class CCScene;
}
class CLCEdit;
class CLCImage;
class CLCText;
class vqHttpResponse;
class vqJson;

// Posts an item another feature shares into the viewer's moments: a link post with the item's picture,
// title and link, and an optional comment of up to 140 characters.
class vqMomentsShare : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Moments/share_pengyouquan.json";
    static constexpr int kMostCommentCharacters = 140;
    static constexpr const char* kMomentsHost = "moment";

    static vqMomentsShare* create();
    // Null for an item moments cannot take (see vqMomentsShareItem::Read).
    static cocos2d::CCScene* scene(const vqJson* share);
    ~vqMomentsShare() override;
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    void SetItem(const vqMomentsShareItem& item) { m_item = item; }
    void send();
    void onSent(int status, vqHttpResponse* response, void* userData);
    void onToldClosed(int eventId, int buttonId, void* box, void* sender);

    CLCEdit* GetComment() const { return m_pComment; }
    CLCText* GetTitleLabel() const { return m_pTitle; }
    bool IsSending() const { return m_bSending; }

private:
    vqMomentsShare() = default;
    bool isMomentsTitle() const;
    bool onButtonEvent(int id, void* sender, void* p2, void* userData);

    vqMomentsShareItem m_item;
    CLCEdit* m_pComment = nullptr;
    CLCImage* m_pPicture = nullptr;
    CLCText* m_pTitle = nullptr;
    bool m_bSending = false;
    bool m_bShared = false;
    bool m_bEntered = false;
};
