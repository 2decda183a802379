#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>
#include <utility>
#include <vector>

class CLCInteraction;
class CListView;
class CRscInfo;
class vqHttpResponse;
class vqRscInteractions;
class vqRscReviewBox;
struct vqRshTemplateQuestion;

// A survey template of the older library ("RscInfo", type 5) read-only: title, author line, node, note,
// the questions with their options and the interaction bar. Its "more" menu starts a survey from it and
// lets the author (or a reviewer auditing it) edit, delete and audit it. "RscInfo" stays set while it
// lives, for the editors it opens.
class CRscRshShow : public CCommonScene {
public:
    enum MenuItem { kMenuReference = 0, kMenuEdit = 1, kMenuDelete = 2, kMenuAudit = 3 };
    static constexpr int kType = 5;

    // Null without a survey template in "RscInfo".
    static CRscRshShow* create();
    static cocos2d::CCScene* scene();
    ~CRscRshShow() override;

    bool init() override;
    void onEnter() override;
    void OnMoreButton(cocos2d::CCObject* sender, int event) override;

    // The menu the user is offered, in order, with the texts' keys.
    std::vector<std::pair<int, std::string>> MenuItems() const;
    void RunMenuItem(int item);
    bool SendAction(int action, int score, bool showWaiting);

    CListView* GetList() const { return listView; }
    CLCInteraction* GetBar() const { return interactionBar; }
    vqRscReviewBox* GetReviewBox() const { return reviewBox; }

private:
    CRscRshShow() = default;
    bool IsAuthor() const;
    bool IsPupilOrParent() const;
    void BuildContent();
    void AddInfoRows(const std::string& note);
    std::string InfoLine() const;
    void RenderQuestion(const vqRshTemplateQuestion& question);
    void Append(cocos2d::CCNode* row, int group, int position);
    void RebuildBar();
    void OnActionApplied(int action);
    bool OnBarEvent(int id, void* p1, void* p2, void* userData);
    bool OnMenuChosen(int id, void* menu, void* p2, void* userData);
    void OpenReference();
    void OpenEditor();
    bool OnDeleteConfirmed(int id, void* p1, void* p2, void* userData);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    bool OnDeletedClosed(int id, void* p1, void* p2, void* userData);
    void ShowAuditBox();

    CListView* listView = nullptr;
    CRscInfo* record = nullptr;                 // retained
    vqRscInteractions* interactions = nullptr;  // retained
    CLCInteraction* interactionBar = nullptr;
    vqRscReviewBox* reviewBox = nullptr;  // retained, the last one shown
    std::vector<int> menuIds;
    int nextPosition = 0;
    bool entered = false;
    // Set while a survey editor opened from here is shown: only the entry after it may count a use.
    bool referenceOpen = false;
    unsigned char editorSaved = 0;
};
