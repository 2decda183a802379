#pragma once

#include "features/news_channels/vqNewsChannelRecords.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqNewsReporterColumnsForm;
class vqNewsPopupForm;

// The little reporters of the channel a manager keeps: listed with their avatar, name, gender and login
// name, added by login name, given all columns or a chosen set, and removed after a question. Every change
// goes to the news service at once and the list, followed by the channel's columns, is read again. One
// pop-up at a time. UI thread only.
class vqNewsReporterScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsScene/szxjz.json";
    static constexpr size_t kLargestReporterCount = 1000;
    static constexpr size_t kLargestColumnCount = 176;
    static constexpr int kPopupZ = 300;

    static vqNewsReporterScene* create();
    static cocos2d::CCScene* scene(int channelId);
    ~vqNewsReporterScene() override;

    void setChannel(int channelId) { m_nChannelId = channelId; }
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const std::vector<vqNewsReporterInfo>& Reporters() const { return m_reporters; }
    const std::vector<vqNewsColumnInfo>& Columns() const { return m_columns; }
    // The open pop-ups; at most one of them.
    vqNewsPopupForm* GetAddPopup() const { return m_pAdd; }
    vqNewsReporterColumnsForm* GetColumnsForm() const { return m_pColumnsForm; }
    // The reporter's row, null when the list has none at that index.
    CLCBase* RowOf(size_t index) const { return index < m_rows.size() ? m_rows[index] : nullptr; }

    void requestColumns();

private:
    vqNewsReporterScene() = default;
    bool OnBack(int id, void* p1, void* p2, void* userData);
    bool OnAdd(int id, void* p1, void* p2, void* userData);
    bool OnRowButton(int id, void* p1, void* p2, void* userData);
    bool Post(const char* path, vqHttpParams* form, SEL_HttpResponse handler);
    void requestReporters();
    void onReporterListReply(int status, vqHttpResponse* response, void* userData);
    void onColumnListReply(int status, vqHttpResponse* response, void* userData);
    void ShowReporters(std::vector<vqJsonNode*>* data);
    CLCBase* MakeRow(const vqNewsReporterInfo& reporter, size_t index);
    void onAddClicked();
    void onAddConfirmClicked();
    void onPopupCancelClicked();
    void onEditColumnsClicked(size_t index);
    void onSaveColumnsClicked();
    void onDeleteClicked(size_t index);
    void onDeleteConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onAddReply(int status, vqHttpResponse* response, void* userData);
    void onUpdateReply(int status, vqHttpResponse* response, void* userData);
    void onDeleteReply(int status, vqHttpResponse* response, void* userData);
    void onSuccessClosed(int eventId, int buttonId, void* box, void* sender);
    void OnChangeSaved(const char* message);
    void ClosePopup();

    int m_nChannelId = 0;
    std::vector<vqNewsReporterInfo> m_reporters;
    std::vector<vqNewsColumnInfo> m_columns;
    std::vector<CLCBase*> m_rows;  // the list's, one per reporter
    // A copy of the reporter being edited or deleted.
    vqNewsReporterInfo m_current;
    CLCListView* m_pList = nullptr;
    // Retained templates.
    CLCBase* m_pHeaderRow = nullptr;
    CLCBase* m_pReporterRow = nullptr;
    CLCBase* m_pAddPattern = nullptr;
    CLCBase* m_pColumnsPattern = nullptr;
    cocos2d::CCNode* m_pEmpty = nullptr;
    // Retained while open.
    vqNewsPopupForm* m_pAdd = nullptr;
    vqNewsReporterColumnsForm* m_pColumnsForm = nullptr;
};
