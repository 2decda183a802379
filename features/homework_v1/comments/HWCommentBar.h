#pragma once

#include "engine/core/CCObject.h"

#include <cstdint>

namespace cocos2d {
class CCArray;
}

class CHWInfo;
class CListView;
class CLCInteraction;
class vqHttpResponse;

// The comment bar of a homework view (the sender's and the pupil's): it lists the homework's comments
// page by page, sends and deletes them and gives "good", through the platform's comment service with the
// homework as topic. Only the reply to the latest page request is shown, and a view gives one good.
class HWCommentBar : public cocos2d::CCObject {
public:
    static constexpr int kAppId = 1044;
    // The longest comment text shown; a longer one is cut.
    static constexpr int kMaxShownChars = 2048;

    // owner: the view's user sends this homework (or manages it); the bar's rights follow.
    static HWCommentBar* create(CHWInfo* record, bool owner, CListView* list, float fontSize, float width);
    ~HWCommentBar() override;

    CLCInteraction* Bar() const { return bar; }
    // Adds the bar to a view's controls with the view's sort keys (the index grows by one).
    void AppendTo(cocos2d::CCArray* controls, int group, int* index);
    // Opens the panel at page 0, which loads it silently.
    void Open();

    bool OnInteractionEvent(int id, void* p1, void* p2, void* userData);
    bool LoadComments(bool silent);
    void OnCommentsReply(int status, vqHttpResponse* response, void* userData);
    void OnCommentSent(int status, vqHttpResponse* response, void* userData);
    void OnCommentDeleted(int status, vqHttpResponse* response, void* userData);
    void OnGoodReply(int status, vqHttpResponse* response, void* userData);

    bool IsLoaded() const { return loaded; }

private:
    enum class Good { None, Asked, Given };
    HWCommentBar(CHWInfo* record, bool owner, CListView* list);
    bool Send(const char* text);
    bool Delete(void* comment);
    bool GiveGood();
    bool Get(const char* url, void (HWCommentBar::*callback)(int, vqHttpResponse*, void*), void* userData);
    void ReloadFirstPage();
    void Rebuild();

    CHWInfo* record;  // retained
    bool owner;
    CListView* list;       // the view's, which outlives this object
    CLCInteraction* bar = nullptr;  // retained
    bool loaded = false;
    // Page requests are numbered; a reply to an earlier one than the latest is dropped.
    int64_t latestPage = 0;
    bool latestSilent = true;
    Good good = Good::None;
};
