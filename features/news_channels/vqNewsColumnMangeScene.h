#pragma once

#include "base/vqJson.h"
#include "features/news_channels/vqNewsChannelRecords.h"
#include "runtime/CVQHttpClient.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/vqListRowOrder.h"

#include <memory>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}
class CLCBase;
class CLCListView;
class vqHttpResponse;
class vqNewsColumnForm;

// The columns of the channel a manager keeps: adding one, changing a column's name, visibility,
// contributions and readers in a pop-up, deleting one, dragging them into a new order (sent after every
// drag) and opening the home-page template editor from the home-page column. Every change goes to the
// server at once; the list is read again on every entry. UI thread only.
class vqNewsColumnMangeScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/NewsScene/lmgl.json";
    static constexpr size_t kLargestColumnCount = 44;
    static constexpr int kHomePageType = 1;
    static constexpr int kLiftedZ = 200;

    static vqNewsColumnMangeScene* create();
    static cocos2d::CCScene* scene(int channelId, const std::string& channelName);
    ~vqNewsColumnMangeScene() override;

    void setChannel(int channelId, const std::string& channelName);
    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    const std::vector<vqNewsColumnInfo>& Columns() const { return m_columns; }
    // The column ids as the user put them, a JSON array ("[12,7,30]").
    std::string buildColumnOrderText() const;
    vqNewsColumnForm* GetForm() const { return m_pForm; }
    CLCBase* RowOf(int columnId) const { return m_rows.Row(columnId); }

private:
    vqNewsColumnMangeScene() = default;
    bool OnButton(int id, void* p1, void* p2, void* userData);
    bool onListTouchEvent(int id, void* p1, void* p2, void* userData);
    void onColumnRowTouched(cocos2d::CCNode* node, int phase);
    void ListenToPresses(CLCBase* row);
    bool OnRowAction(int id, void* p1, void* p2, void* userData);
    void RequestColumns();
    void onColumnListReply(int status, vqHttpResponse* response, void* userData);
    CLCBase* MakeRow(const vqNewsColumnInfo& column);
    const vqNewsColumnInfo* Find(int columnId) const;
    void onAddColumnClicked();
    void OpenForm(const vqNewsColumnInfo* column);
    void CloseForm();
    void onSaveClicked();
    void onSaveReply(int status, vqHttpResponse* response, void* userData);
    void onDeleteColumnClicked(int columnId);
    void onDeleteColumnConfirmed(int eventId, int buttonId, void* box, void* sender);
    void onDeleteColumnReply(int status, vqHttpResponse* response, void* userData);
    void sendColumnOrder();
    void onOrderReply(int status, vqHttpResponse* response, void* userData);
    void onEditHomeTemplateClicked(int columnId);
    void onHomeTemplateReply(int result, void* userData, const char* text);
    bool Post(const char* path, vqHttpParams* form, SEL_HttpResponse handler, void* userData);
    void PostChange(const char* path, vqHttpParams* form, SEL_HttpResponse handler, void* userData);
    void EndChange();

    int m_nChannelId = 0;
    std::string m_strChannelName;
    std::vector<vqNewsColumnInfo> m_columns;
    CLCListView* m_pList = nullptr;
    CLCBase* m_pHomeRow = nullptr;  // retained templates
    CLCBase* m_pColumnRow = nullptr;
    CLCBase* m_pFormPattern = nullptr;
    vqNewsColumnForm* m_pForm = nullptr;  // retained while open
    vqListRowOrder m_rows{this, kLiftedZ};
    // A list asked for before a change of ours was answered may not hold it: it is asked for again once
    // no change is under way and no row is being dragged.
    int m_nChangeEpoch = 0;
    int m_nChangesUnderWay = 0;
    bool m_bListWanted = false;
    int m_nDeleting = -1;
    // The home-page template as last read; none until then.
    std::unique_ptr<vqJson> m_pHomePage;
};
