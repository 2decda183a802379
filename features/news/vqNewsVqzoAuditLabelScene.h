#pragma once

#include "features/news/vqNewsArticle.h"
#include "features/news/vqNewsRecords.h"
#include "ui/scene/CEasyScene.h"
#include "ui/scene/vqTextEntryPopup.h"

#include <optional>
#include <string>
#include <vector>

namespace cocos2d {
class CCPoint;
class CCScene;
}  // namespace cocos2d
class CLCBase;
class CLCListView;
class vqHttpResponse;

// The auditors' reasons for rejecting a school-news article. In reject mode the labels come with check
// boxes, one at most checked, and the rejection goes with the checked label as its reason; in manage mode
// each label has a delete button. Both add labels through a pop-up.
class vqNewsVqzoAuditLabelScene : public CEasyScene, private vqTextEntryListener {
public:
    static constexpr const char* kLayout = "ui/NewsVqzoScene/auditLabel.json";
    static constexpr const char* kAddLayout = "ui/NewsVqzoScene/addAuditLabel.json";
    static constexpr int kMaxLabelChars = 50;
    enum Mode { kManage = 0, kReject = 1 };

    static vqNewsVqzoAuditLabelScene* create();
    // The screen in its scene, ready to push; the article is the one rejected (reject mode only). Null when
    // the layout is unusable.
    static cocos2d::CCScene* scene(Mode mode, const vqNewsArticle* article);
    ~vqNewsVqzoAuditLabelScene() override;

    bool init() override;
    void onEnter() override;
    // Leaves as the back button does.
    void keyBackClicked() override;

    const std::vector<vqNewsAuditLabel>& Labels() const { return labels; }
    // The texts of the checked rows (reject mode).
    std::vector<std::string> CheckedLabels() const;
    vqTextEntryPopup* GetAddPopup() const { return m_pAddPopup; }

private:
    vqNewsVqzoAuditLabelScene() = default;
    void requestLabels(bool checkLast);
    void onLabelsReply(int status, vqHttpResponse* response, void* userData);
    void showEmpty(bool shown);
    void buildRows(bool checkLast);
    CLCBase* makeRow(const vqNewsAuditLabel& label, bool checked);
    void fitLabel(CLCBase* row, const char* follower);
    void onRowTouched(CLCBase* row);
    void submitReject();
    void onRejectReply(int status, vqHttpResponse* response, void* userData);
    void onRejectBoxClosed(int, int buttonId, void*, void*);
    void showAddLabel();
    void OnTextEntered(const std::string& text) override;
    void onLabelCreated(int status, vqHttpResponse* response, void* userData);
    void askDelete(int labelId);
    void onDeleteAnswer(int, int buttonId, void*, void*);
    void onLabelDeleted(int status, vqHttpResponse* response, void* userData);
    bool onButton(int id, void* p1, void* p2, void* userData);
    bool onListEvent(int id, void* p1, void* p2, void* userData);

    Mode mode = kManage;
    // A copy of the rejected article (reject mode).
    std::optional<vqNewsArticle> article;
    std::vector<vqNewsAuditLabel> labels;
    CLCListView* m_pList = nullptr;
    // The label rows on the list, in their order.
    std::vector<CLCBase*> m_rows;
    // Retained hidden templates: the header, the manage row and the reject row.
    CLCBase* m_pHeader = nullptr;
    CLCBase* m_pManageRow = nullptr;
    CLCBase* m_pRejectRow = nullptr;
    vqTextEntryPopup* m_pAddPopup = nullptr;  // a child while open
    int m_nDeleting = 0;
};
