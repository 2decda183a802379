#pragma once

#include "engine/core/CCLayer.h"
#include "runtime/CVQEvent.h"

class CNDFileInfo;
class CTouchLayer;

// One whiteboard file of the network-disk picker: its thumbnail on grey under a frame, its date and time
// without the year, and a strip of delete (1001), download (1002) and append (1003) buttons over the
// thumbnail's bottom; a touch that ends on a button fires its number with the entry.
class CSelectWBFileCell : public cocos2d::CCLayer, public CVQEvent {
public:
    enum { kEventDelete = 1001, kEventDownload = 1002, kEventAppend = 1003 };
    static constexpr int kButtonPriority = -53;

    // Null when the entry's description is not a picture record.
    static CSelectWBFileCell* create(CNDFileInfo* entry, const cocos2d::CCSize& size);
    ~CSelectWBFileCell() override;

    CNDFileInfo* GetEntry() const { return m_pEntry; }
    // The button of that event, for tests and layout.
    cocos2d::CCNode* GetButton(int id) const;
    void OnButtonTouch(cocos2d::CCNode* button, int phase);

private:
    CSelectWBFileCell() = default;
    bool Init(CNDFileInfo* entry, const cocos2d::CCSize& size);
    bool AddThumbnail(const cocos2d::CCSize& area, float bottom);
    void AddDate(float width, float height);
    void AddButtons(float width, float bottom);

    CNDFileInfo* m_pEntry = nullptr;  // retained
    CTouchLayer* m_pStrip = nullptr;  // a child
};
