#pragma once

#include "engine/core/CCArray.h"
#include "features/notices/current/CMyEasyScene.h"

class CLCCheckButton;
class CLCListView;
class CLCText;
class vqHttpResponse;

namespace bean_notice {
class CNoticeInfo;
class CNoticeStat;
class CNoticeUserResultInfo;
}  // namespace bean_notice

// The readers of one scope of a notice (a class, a group, or the users addressed directly) in three
// foldable groups: not read, read (and confirmed), read but not confirmed; each with its count, its share
// of all readers and the readers as rows of avatars with names. Made with the notice and the statistics
// node of the scope.
class CNoticeUserListOld : public CMyEasyScene {
public:
    static constexpr const char* kLayout = "ui/NoticeScene2/head.json";
    static constexpr int kGroups = 3;
    static constexpr int kGroupKeyStep = 1000000;

    // The readers of the statistics node of the notice; null without both or when the screen cannot be
    // built. Both are retained.
    static CNoticeUserListOld* create(bean_notice::CNoticeInfo* notice, bean_notice::CNoticeStat* node);
    static cocos2d::CCScene* scene(bean_notice::CNoticeInfo* notice, bean_notice::CNoticeStat* node);
    ~CNoticeUserListOld() override;

    bool init() override;
    void onEnter() override;

    void OnStatReply(int status, vqHttpResponse* response, void* builder);
    bool OnGroupHeaderClicked(int id, void* p1, void* p2, void* userData);
    void OnAvatarTouched(cocos2d::CCNode* node, int phase);
    void OnNameArrived(int status, cocos2d::CCObject* userData);

    // 0 not read; 2 read but not confirmed where confirmation is asked; else 1.
    int GroupOf(const bean_notice::CNoticeUserResultInfo* reader) const;
    cocos2d::CCArray* GetReaders() const { return readers; }
    CLCListView* GetList() const { return list; }
    CLCBase* GetHeader(int group) const;
    CLCText* GetCountLabel(int group) const { return countLabels[group]; }
    CLCText* GetPercentLabel(int group) const { return percentLabels[group]; }
    CLCCheckButton* GetHeaderButton(int group) const { return headerButtons[group]; }

private:
    CNoticeUserListOld(bean_notice::CNoticeInfo* notice, bean_notice::CNoticeStat* node);
    void LoadOthersReaders();
    bean_notice::CNoticeUserResultInfo* ReaderOf(int userId);
    void BuildList();
    void LayoutGroups(bool rebuild);
    void AddGroupRows(int group, const std::vector<bean_notice::CNoticeUserResultInfo*>& members);
    void FillUserCell(CLCBase* cell, bean_notice::CNoticeUserResultInfo* reader);
    void ShowName(CLCText* label, const std::string& name);
    void AppendRow(CLCBase* row, int orderKey);

    bean_notice::CNoticeInfo* notice = nullptr;  // retained
    bean_notice::CNoticeStat* node = nullptr;    // retained
    cocos2d::CCArray* readers = nullptr;         // retained
    CLCListView* list = nullptr;
    cocos2d::CCArray* groupHeaders = nullptr;  // retained
    CLCCheckButton* headerButtons[kGroups] = {};
    CLCText* countLabels[kGroups] = {};
    CLCText* percentLabels[kGroups] = {};
    CLCBase* rowTemplate = nullptr;   // retained
    CLCBase* cellTemplate = nullptr;  // retained
};
