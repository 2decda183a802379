#pragma once

#include "ui/layers/CTouchLayerColor.h"

#include <cstdint>

class CLCBase;
class CLCText;
class vqHttpResponse;

namespace vqLiveVideoV2 {

class vqLiveItemInfo;
class vqLiveItemListView;

// One lesson's card in a lesson list: cover, title, owner, counts, state, time, the current sub-lesson of
// a series and, on lists with edit bars, the owner's edit and delete buttons. A tap opens the lesson.
class vqLiveItemView : public CTouchLayerColor {
public:
    // The widgets the card takes from the item template.
    static constexpr const char* kFrame = "Panel_kuang";
    static constexpr const char* kSeries = "Panel_series";
    static constexpr const char* kEditBar = "Panel_edit";

    ~vqLiveItemView() override;
    // Null when the template has no frame.
    static vqLiveItemView* create(vqLiveItemListView* list, vqLiveItemInfo* record, CLCBase* itemTemplate,
                                  bool editBars);
    bool initWithItem(vqLiveItemListView* list, vqLiveItemInfo* record, CLCBase* itemTemplate, bool editBars);
    void onEnter() override;

    // The open rule: a draft's preview, the live room or the detail screen; direct skips the question of a
    // series on air.
    void openLesson(bool direct);
    void onFrameTouched(cocos2d::CCNode* node, int phase);
    void onSeriesTouched(cocos2d::CCNode* node, int phase);
    bool onEditClicked(int id, void* sender, void* data, void* userData);
    bool onDeleteClicked(int id, void* sender, void* data, void* userData);
    // The start button: hands the lesson to the outside broadcaster.
    bool onOpenLiveClicked(int id, void* sender, void* data, void* userData);

    vqLiveItemInfo* record() const { return m_pRecord; }
    CLCBase* frame() const { return m_pFrame; }
    CLCBase* seriesPanel() const { return m_pSeries; }
    CLCBase* editBar() const { return m_pEditBar; }
    int32_t ownerZone() const { return m_nOwnerZone; }

protected:
    // The start button of the cover; the embedded list hides it.
    virtual void setupOpenLiveButton(CLCBase* coverPanel);

private:
    void layoutCard();
    void showStatePictures(CLCBase* cover);
    void showTimeText();
    void fillSeriesPanel();
    void showOwner();
    void requestOwnerZone();
    void onOwnerZoneReply(int status, vqHttpResponse* response, void* userData);
    void addOwnerInZone(CLCText* name);
    void refreshAndOpen(bool direct);
    void onLiveInfoReply(int status, vqHttpResponse* response, void* userData);
    void onDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onSeriesAnswer(int eventId, int buttonId, void* box, void* sender);
    void onDeleteReply(int status, vqHttpResponse* response, void* userData);
    bool refusesChangeOnAir(const char* message) const;

    vqLiveItemInfo* m_pRecord = nullptr;
    CLCBase* m_pFrame = nullptr;
    CLCBase* m_pEditBar = nullptr;
    CLCBase* m_pSeries = nullptr;
    vqLiveItemListView* m_pList = nullptr;
    CLCBase* m_pCover = nullptr;
    // The zone the owner teaches in, as a supervisor's card learnt it; 0 before.
    int32_t m_nOwnerZone = 0;
};

}  // namespace vqLiveVideoV2
