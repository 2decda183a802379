#pragma once

#include "engine/core/CCArray.h"
#include "ui/widgets/CListView.h"

#include <string>

class CLCBase;
class CLCText;
class vqHttpResponse;
class vqJson;

namespace bean_notice {
class CNoticeInfo;
}

// One tab of the notice list: the notices the user received (kind 0, or 3 for the message centre's second
// kind), published (1) or manages (2), loaded 15 at a time, newest first, each shown as a cell made from
// the template of its state. A tap opens the notice's detail.
class CNewNoticeListView : public CListView {
public:
    enum Kind { kReceived = 0, kPublished = 1, kManaged = 2, kMessageCentre = 3 };
    // The cell templates in the order of their kinds.
    static constexpr int kTemplateCount = 6;
    static constexpr int kPageSize = 15;
    // A reply adds at most this many notices.
    static constexpr int kMaxPerReply = 30;
    // Receiver names that were not known are joined again once, this much later.
    static constexpr float kNamesRetrySeconds = 2;
    static constexpr int kNamesRetries = 15;

    static CNewNoticeListView* create();
    ~CNewNoticeListView() override;

    // templates: the six cell templates (held by the view); placeholder: shown while the view is empty.
    bool InitList(int listKind, cocos2d::CCArray* templates, CLCBase* placeholder,
                  const cocos2d::CCSize& viewSize);
    virtual void RequestPage(bool refresh);
    virtual void OnPageReply(int status, vqHttpResponse* response, void* refresh);
    bool RemoveAllCells() override;
    void onEnter() override;
    void setVisible(bool visible) override;

    // The template index a notice is shown with.
    int CellKindOf(const bean_notice::CNoticeInfo* notice) const;
    // The receivers' names joined by ","; unknown ones as their nickname codes. Kept in the notice.
    static std::string JoinReceiverNames(bean_notice::CNoticeInfo* notice);

    int GetKind() const { return kind; }
    int GetBegin() const { return begin; }
    bool IsLoading() const { return loading; }
    cocos2d::CCArray* GetNotices() const { return notices; }
    CLCBase* GetPlaceholder() const { return emptyPlaceholder; }
    // The cell showing the notice, or null.
    CLCBase* FindCell(const bean_notice::CNoticeInfo* notice);
    // Page one is asked for again at the next entry.
    void MarkForReload() { loaded = false; }

private:
    CNewNoticeListView();
    bool ApplyPage(vqJson* reply, bool refresh);
    bool ParseNotices(vqJson* reply);
    bool AcceptNotice(vqJson* element);
    CLCBase* CreateCell(bean_notice::CNoticeInfo* notice);
    void FillReceivers(CLCBase* cell, bean_notice::CNoticeInfo* notice);
    void RebuildCell(bean_notice::CNoticeInfo* notice);
    void SortNotices();
    void UpdatePlaceholder();
    void OpenNotice(bean_notice::CNoticeInfo* notice);
    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    void OnReceiverNamesTimer(float dt);

    int kind = kReceived;
    cocos2d::CCArray* notices = nullptr;    // retained
    cocos2d::CCArray* templates = nullptr;  // retained
    CLCBase* emptyPlaceholder = nullptr;    // retained
    int begin = 0;
    bool loading = false;
    bool loaded = false;
    bool initDone = false;
    int validTerm = 0;
    // Receiver labels waiting for their names: label, notice, label, notice, ... (retained).
    cocos2d::CCArray* pendingNames = nullptr;
    int namesRetries = 0;
};
