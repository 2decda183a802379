#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/views/CUserGridCell.h"

#include <string>
#include <vector>

class CGridView;
class CNoticeBaseInfo;
class vqHttpResponse;

namespace bean_notice {
class CNoticeUserResultInfo;
}

// One reader: the avatar and, below it, the name.
class CNoticeUserCell : public CUserGridCell {
public:
    static CNoticeUserCell* create();

    void SetReceiver(bean_notice::CNoticeUserResultInfo* receiver);
    bean_notice::CNoticeUserResultInfo* GetReceiver() const;

protected:
    void OnAvatarMade(CLCImage* avatar) override;
};

// The receivers of a notice in one zone (the record's statZoneId), grouped by the choice they answered,
// read without an answer, and not read; opened from the sender's statistics with the record. A tap on
// a receiver opens his person page.
class CNoticeUserList : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NoticeScene/NoticeUserList.json";

    // Null without a record or when the screen cannot be built; the record is retained.
    static CNoticeUserList* create(CNoticeBaseInfo* record);
    ~CNoticeUserList() override;

    bool init() override;
    void onEnter() override;

    void OnUsersReply(int status, vqHttpResponse* response, void* userData);
    void BuildGrid();
    bool OnGridEvent(int id, void* p1, void* p2, void* userData);

    // The group titles in order, and the group of a receiver.
    std::vector<std::string> GroupTitles() const;
    int GroupOf(const bean_notice::CNoticeUserResultInfo* receiver) const;
    CGridView* GetGrid() const { return grid; }
    cocos2d::CCArray* GetReceivers() const { return receivers; }
    std::string GetTitleText() const;

private:
    explicit CNoticeUserList(CNoticeBaseInfo* given);
    // The top bar's back and the back key close the screen.
    void OnBackClicked(cocos2d::CCObject* sender, int type) override;

    CNoticeBaseInfo* record = nullptr;      // retained
    cocos2d::CCArray* receivers = nullptr;  // retained
    CGridView* grid = nullptr;
    cocos2d::CCSize cellSize;
};
