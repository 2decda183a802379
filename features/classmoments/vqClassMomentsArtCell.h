#pragma once

#include "features/classmoments/vqClassMomentsCell.h"

#include <string>

// One art-show work ("seltype" 4) or campaign work (any other "seltype") of the class feed: the post
// cell's frame with the work's content, and under it the comment block of the comment service, which likes,
// comments, shares and deletes.
class vqClassMomentsArtCell : public vqClassMomentsCell {
public:
    static constexpr int kArtShowKind = 4;
    static constexpr int kCampaignKind = 5;
    static constexpr int kArtShowApp = 1033;
    static constexpr int kCampaignApp = 1036;
    static constexpr int kPlainMask = 52;
    static constexpr int kManagerMask = 53;
    static constexpr int kAdminMask = 36;
    static constexpr const char* kTalentDeletePath = "/rest/talent/removetalent.ashx";
    static constexpr const char* kCampaignDeletePath = "/rest/activity/removewk.ashx";

    // Null when the work has no "row_id" or "user_id", or the templates lack what it needs.
    static vqClassMomentsArtCell* create(const vqClassMomentsCellArgs& args);
    ~vqClassMomentsArtCell() override;

    bool IsArtShow() const { return m_nSelType == kArtShowKind; }
    CLCBase* GetCommentBlock() const { return m_pBlock; }
    // The rights the block was made with.
    bool MayDelete() const { return m_bMayManage; }
    int GetFeatureMask() const { return m_nMask; }

    bool onCommentEvent(int id, void* sender, void* value, void* userData);
    void confirmDeleteWork();
    void shareWork();
    void openCampaign();
    void onWorkDeleted(int status, vqHttpResponse* response, void* userData);

private:
    vqClassMomentsArtCell() = default;
    bool readItem() override;
    bool HasFeedback() const override { return false; }
    void buildContent(int type) override;
    // The toolbar is not shown: its time label and width place the comment block that replaces it.
    void buildToolbar() override;
    bool ComputeMayDelete();
    void buildWorkHeader(int type);
    void buildPicturesIfAny();
    void addContentControl(CLCBase* control, const char* member);
    void addVoiceImage();
    void deleteWork(int eventId, int buttonId, void* box, void* sender);
    bool IsDeletedEntry(vqJson* entry) const;
    void shareArtShowWork();
    void shareCampaignWork();
    void onTextTouch(cocos2d::CCNode* node, int phase);

    int m_nSelType = 0;
    int m_nWork = 0;
    int m_nCampaign = 0;
    int m_nTalent = 0;
    int m_nMask = 0;
    CLCBase* m_pBlock = nullptr;  // retained
};
