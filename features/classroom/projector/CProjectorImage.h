#pragma once

#include "runtime/CVQEvent.h"
#include "ui/layers/CTouchLayer.h"

namespace cocos2d {
class CCSprite;
}
class CDownloadImageNode;
class CProjectedImageRecord;

// One projected photo in the view: the picture fitted into the tile and turned by its angle; a tap
// selects it and shows its turn button, which turns it a quarter and tells the phone.
class CProjectorImage : public CTouchLayer, public CVQEvent {
public:
    static constexpr int kEventSelected = 3001;
    static constexpr int kNewsEvent = 1068;
    static constexpr int kNewsTurned = 8;

    static CProjectorImage* create();
    ~CProjectorImage() override;

    void SetRecord(CProjectedImageRecord* record);
    CProjectedImageRecord* GetRecord() const { return m_pRecord; }
    void Refresh();
    void onExit() override;
    void HideTurnIcon();
    void OnImageTap(cocos2d::CCNode* node, int phase);
    void OnRotateTap(cocos2d::CCNode* node, int phase);
    void OnIconFaded();

    int baseRotation = 0;
    bool selected = false;
    bool iconFading = false;
    CDownloadImageNode* GetPicture() const { return m_pPicture; }
    cocos2d::CCSprite* GetTurnIcon() const { return m_pIcon; }

private:
    CProjectorImage() = default;
    void DropPicture();

    CProjectedImageRecord* m_pRecord = nullptr;  // retained
    CDownloadImageNode* m_pPicture = nullptr;
    cocos2d::CCSprite* m_pIcon = nullptr;  // retained
};
