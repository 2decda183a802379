#pragma once

#include "ui/scene/CEasyScene.h"

#include <string>
#include <vector>

class CLCBase;
class CLCCheckButton;
class CListView;
class vqHttpResponse;
class vqMallSearchResultScene;

// The filter of the search results: the top categories, each with its brands as buttons in rows (the first
// row until the category is expanded); one brand at most is chosen, and confirming hands its category and
// brand to the results that opened the filter.
class vqMallScreenScene : public CEasyScene {
public:
    static constexpr const char* kLayout = "ui/Mall/shuaixuan.json";
    // Most categories kept (one brands request each, on the shared client) and brands kept per category.
    static constexpr size_t kMaxCategories = 100;
    static constexpr size_t kMaxBrands = 200;

    struct Brand {
        int Id = 0;
        std::string BrandName;
    };
    struct Category {
        int Id = 0;
        std::string CategoryName;
        std::vector<Brand> brands;
    };

    CREATE_FUNC(vqMallScreenScene);
    ~vqMallScreenScene() override;
    bool init() override;
    void onEnter() override;
    // The results screen told of the choice; held while the filter lives.
    void SetOwner(vqMallSearchResultScene* results);

    void onCategoriesReply(int status, vqHttpResponse* response, void* userData);
    void onBrandsReply(int status, vqHttpResponse* response, void* userData);
    bool onExpandClicked(int id, void* p1, void* p2, void* userData);
    bool onBrandClicked(int id, void* p1, void* p2, void* userData);
    void reset();
    void confirm();

    const std::vector<Category>& GetCategories() const { return categories; }
    const std::vector<CLCCheckButton*>& GetBrandButtons() const { return brandButtons; }
    CListView* GetList() const { return listView; }
    int GetBrandsPerRow() const { return brandsPerRow; }

private:
    bool bindLayout();
    CLCBase* headerOf(int categoryId) const;
    void removeCategoryRows(int categoryId);
    void layOutBrands(const Category& category, int index);
    void paint(CLCCheckButton* button, bool checked);
    void sortRows();
    void OnTouch(cocos2d::CCNode* node, int phase);

    std::vector<Category> categories;
    int brandsPerRow = 3;
    float brandMargin = 0;
    std::vector<CLCCheckButton*> brandButtons;
    cocos2d::ccColor3B normalColour{51, 51, 51};
    vqMallSearchResultScene* owner = nullptr;
    CListView* listView = nullptr;
    CLCBase* headerTemplate = nullptr;
    CLCBase* rowTemplate = nullptr;
    CLCBase* dividerTemplate = nullptr;
    CLCBase* buttonTemplate = nullptr;
    bool m_bEntered = false;
};
