#pragma once

#include "ui/scene/CCommonScene.h"

#include <string>

class CLCBase;
class CLCEdit;
class CListView;
class CResearchBaseInfo;
class CRshCond;
class vqHttpResponse;
class vqJson;

// The base of the result screens opened with "ResearchInfo" and "RshCond": the survey record and an own
// copy of the condition held while the screen lives, and one vertical list on the main area, published as
// "curlistview" at every entry, whose rectangle is the screen's content.
class CRshListScene : public CCommonScene {
public:
    ~CRshListScene() override;
    void onEnter() override;
    void UpdateContentRect() override;

    CListView* GetList() const { return list; }
    CRshCond* GetCondition() const { return condition; }

    // Saved through the platform's save dialog (1 saved, 0 cancelled, -1 failed, which tells the user);
    // the chosen path in `path`.
    static int SaveDocument(const char* name, const std::string& text, std::string* path = nullptr);
    // The "no data" answer ("result" 101), which the common check would show as a failure.
    static bool IsNoData(int status, vqHttpResponse* response);
    // The text of the message key in a touch-to-close box.
    static void ShowMessage(const char* key);
    static void ShowWaiting();
    // A read-only markup text (or plain text when it is no markup) in the given size.
    static CLCEdit* ReadOnlyEdit(const std::string& text, float size);

protected:
    // False without either parameter.
    bool TakeParams();
    // After CCommonScene::init: the list, with the spacing the result screens use or none.
    bool InitList(bool spaced);
    // Once, at the first entry.
    virtual void OnFirstEnter() {}
    float Scale() const;
    float TextSize() const;
    // Appended in order to the list's content; a control already laid out keeps its size.
    void Append(CLCBase* control, bool sized = false);
    void ClearList();
    // Sorted by layout order and laid out; `toTop` scrolls to the first row.
    void FinishList(bool toTop);
    // The kind name of a question on its light green band, with `suffix` after it.
    void AppendKindTitle(vqJson* question, const std::string& suffix);
    void AppendSpacer(const cocos2d::ccColor3B& colour);
    // The posted form's client, null while there is no server.
    static class CVQHttpClient* Client();

    CResearchBaseInfo* record = nullptr;  // retained
    CRshCond* condition = nullptr;        // retained
    CListView* list = nullptr;

private:
    bool entered = false;
    int layoutPosition = 0;
};
