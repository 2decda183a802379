#pragma once

#include "engine/core/CCLayer.h"
#include "features/newcampaign/templates/vqTemplateCatalog.h"
#include "features/newcampaign/templates/vqTemplateViewList.h"

#include <functional>

class CGradeMenubar;
class CampaignData;
class vqHttpResponse;

// The templates tab of the campaign home: the server's campaign templates as cards, filtered by category
// and subcategory and ordered by time or by use, from which a publisher starts a new campaign. It holds
// the campaign layout kit while it lives. UI thread only.
class vqCampageTemplet : public cocos2d::CCLayer, public vqTemplateViewList::vqTemplateViewListDelegate {
public:
    static constexpr int kPageSize = 10;
    enum FilterItem { kCategoryItem, kSubcategoryItem, kOrderItem, kFilterItems };
    enum CountKind { kCountOpened = 1, kCountUsed = 2 };

    static vqCampageTemplet* create();
    ~vqCampageTemplet() override;
    bool init() override;
    void onEnter() override;

    // vqTemplateViewListDelegate
    void loadPage(vqTemplateViewList* list, int page) override;
    void onTemplateAction(vqTemplateViewList* list, vqTemplateData* templateData, int action, int value) override;

    void RequestCatalog();
    // False when nothing was sent.
    bool ReadPage(vqTemplateViewList* list, int page);
    void OnCatalogReply(int status, vqHttpResponse* response, void* userData);
    void OnPageReply(int status, vqHttpResponse* response, void* userData);
    void OnTemplateAction(vqTemplateViewList* list, vqTemplateData* templateData, int action);
    bool OnCategorySelected(int index, int extra);
    bool OnSubcategorySelected(int index, int extra);
    bool OnOrderSelected(int index, int extra);

    CGradeMenubar* filterBar() const { return m_pFilterBar; }
    vqTemplateViewList* cardList() const { return m_pList; }
    const vqTemplateCatalog& catalog() const { return m_catalog; }
    int type() const { return m_nType; }
    int stype() const { return m_nStype; }
    bool sortByTime() const { return m_bSortByTime; }

private:
    vqCampageTemplet() = default;
    void BuildMenu();
    void ShowSubcategories();
    void CountTemplate(const vqTemplateData& templateData, int kind);
    void UseTemplate(const vqTemplateData& templateData);

    CGradeMenubar* m_pFilterBar = nullptr;
    vqTemplateViewList* m_pList = nullptr;
    vqTemplateCatalog m_catalog;
    int m_nType = 0;
    int m_nStype = 0;
    int m_nChosenCategory = -1;
    bool m_bSortByTime = true;
};

// A new campaign record (autoreleased) prepared from the template: the defaults of the signed-in user with
// the template's name, content, poster, who may join and the kinds of works.
CampaignData* NewCampaignFromTemplate(const vqTemplateData& templateData);
