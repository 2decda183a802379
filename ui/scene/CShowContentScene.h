#pragma once

#include "ui/scene/CCommonScene.h"

#include <climits>
#include <string>

class CListView;
class CLCBase;
class CLCText;
class CShowContentInfo;
class CShowContentUserInfo;
class vqImageViewerTool;
class vqJson;

// The read-only screen of one piece of user content: author header, deleted notice, text and content
// list from the record a feature set as "ShowContentInfo" while the screen was made. Feature screens
// derive from it and give the hooks their meaning.
class CShowContentScene : public CCommonScene {
public:
    static constexpr int kHeaderGroup = 1;
    static constexpr int kTextGroup = 2;
    static constexpr int kContentGroup = 10;

    ~CShowContentScene() override;

    bool init() override;
    void onEnter() override;

    // The header's tap (1005) and interest toggle (3001) go to the hooks; other ids are not handled.
    virtual bool OnContentEvent(int id, void* sender, void* p2, void* userData);
    virtual void OnAuthorTapped() {}
    virtual void OnInterestTapped() {}
    // The link a long press on the text copies; empty copies nothing.
    virtual std::string GetShareLink() { return std::string(); }

    CShowContentInfo* GetRecord() const { return m_pRecord; }
    CListView* GetListView() const { return m_pList; }
    CShowContentUserInfo* GetHeader() const { return m_pHeader; }

protected:
    CShowContentScene() = default;

    // The layout groups whose rows each build replaces.
    int firstRebuiltGroup = -INT_MAX;
    int lastRebuiltGroup = INT_MAX;

private:
    void Build(bool scrollToTop);
    void RemoveRebuiltRows();
    void AddHeader();
    void AddDeletedNotice();
    void AddText();
    void AddContent();
    void AddContentItem(vqJson* item, vqImageViewerTool* viewer, int* order, bool* audioStarted);
    void Append(CLCBase* control, int group, int order);
    CLCText* MakeText(const std::string& value, float size, bool bold) const;
    bool OnTextEvent(int id, void* sender, void* p2, void* userData);

    CShowContentInfo* m_pRecord = nullptr;  // retained
    CListView* m_pList = nullptr;
    CShowContentUserInfo* m_pHeader = nullptr;  // in the list while built
    float m_fWidth = 0;
};
