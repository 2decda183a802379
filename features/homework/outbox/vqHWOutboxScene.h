#pragma once

#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <cstdint>
#include <map>
#include <string>

namespace cocos2d {
class CCArray;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCLayout;
class CLCListView;
class vqHomework;
class vqHttpResponse;

// The teacher's homework that is not out yet, page by page: the outbox (homework waiting for its start
// time) or the draft box. A row re-opens its homework in the editor, sends a waiting one at once, or
// deletes a draft after asking. Each row carries its record, and every action works on the record of the
// row it came from. Every entry reloads from the first page.
class vqHWOutboxScene : public CEasyScene {
public:
    enum Mode { kOutbox = 0, kDrafts = 1 };
    static constexpr const char* kLayout = "ui/NewHomeWork/dfs.json";
    static constexpr int kAppId = 1146;

    static vqHWOutboxScene* create(int mode);
    // The screen in its scene (also the scene's user data); null when it cannot be made.
    static cocos2d::CCScene* scene(int mode);
    ~vqHWOutboxScene() override;

    void onEnter() override;
    // Leaves as the back button does.
    void keyBackClicked() override;

    int GetMode() const { return m_nMode; }
    CLCListView* GetList() const { return m_pList; }
    // The records shown, in row order.
    cocos2d::CCArray* GetRecords() const { return m_pRecords; }
    // The record of the last row acted on, or of the homework edited last once its page came back.
    vqHomework* GetSelected() const { return m_pSelected; }
    bool IsPlaceholderShown() const;
    // The row's text of the delay until the start time, in whole hours and minutes from now.
    static std::string DelayText(int64_t startTime, int64_t now);

    bool OnListEvent(int id, void* p1, void* p2, void* userData);
    bool OnRowButton(int id, void* p1, void* p2, void* userData);
    bool OnBackEvent(int id, void* p1, void* p2, void* userData);
    bool OnSendResult(int id, void* p1, void* p2, void* userData);
    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void OnDeleteReply(int status, vqHttpResponse* response, void* userData);
    void OnDeleteAnswered(int eventId, int buttonId, void* box, void* sender);

private:
    explicit vqHWOutboxScene(int mode) : m_nMode(mode) {}
    bool init() override;
    void Reload();
    void RequestPage();
    CLCLayout* MakeRow(vqHomework* record);
    void FillRow(CLCLayout* row, vqHomework* record);
    void RemoveRecord(vqHomework* record);
    void ShowPlaceholder(bool shown);
    void Select(vqHomework* record);
    void Edit(vqHomework* record);
    void SendNow(vqHomework* record);

    int m_nMode;
    cocos2d::CCArray* m_pRecords = nullptr;  // retained
    vqHomework* m_pSelected = nullptr;       // retained
    // Asked to be deleted, by request ticket; retained.
    std::map<intptr_t, vqHomework*> m_deletes;
    intptr_t m_nextTicket = 1;
    // Replies of an earlier load are dropped.
    intptr_t m_nLoad = 0;
    std::string m_editedId;
    int m_nPage = 1;
    CLCListView* m_pList = nullptr;
    CLCLayout* m_pRowTemplate = nullptr;  // retained
    CLCLayout* m_pPlaceholder = nullptr;  // retained
    bool m_bPlaceholderShown = false;
};
