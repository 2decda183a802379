/*
 * Builds the filter list from two kinds of replies and reports the chosen brand to the results
 * screen. The first onEnter asks for the categories; each one kept gets a header, a divider and a
 * brands request of its own, whose reply finds its category by the id sent along as user data.
 * Brand replies may come in any order, so rows are simply added and then sorted by the order
 * fields written on them. Those fields also carry the ids and the expanded state that the click
 * handlers read back, so their meaning differs between rows, expand buttons and brand buttons.
 */
#include "features/mall/goods/vqMallScreenScene.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "features/mall/goods/vqMallProductInfo.h"
#include "features/mall/goods/vqMallRequests.h"
#include "features/mall/goods/vqMallScreen.h"
#include "features/mall/goods/vqMallSearchResultScene.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kEllipsis = "..";
constexpr ccColor3B kWhite{255, 255, 255};

}  // namespace

// The templates came from TakeOut with a reference each; those that bindLayout never reached are
// still null.
vqMallScreenScene::~vqMallScreenScene() {
    for (CLCBase* kept : {headerTemplate, rowTemplate, dividerTemplate, buttonTemplate})
        if (kept)
            kept->release();
    if (owner)
        owner->release();
}

// The new owner is retained before the old one is released, so that setting the same owner twice
// cannot destroy it in between.
void vqMallScreenScene::SetOwner(vqMallSearchResultScene* results) {
    if (results)
        results->retain();
    if (owner)
        owner->release();
    owner = results;
}

bool vqMallScreenScene::init() {
    return CEasyScene::init() && LoadLayoutAsControls(kLayout) && bindLayout();
}

// The templates are taken out before the list is emptied, so any of them lying inside it survive.
// The button leaves the row template too, so cloned rows start without it and get their brands one
// by one.
bool vqMallScreenScene::bindLayout() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* panel = root->FindByName("Panel_94");
    auto* list = panel ? FindChildAs<CLCListView>(panel, "ListView_99") : nullptr;
    headerTemplate = panel ? CLCBase::TakeOut(panel->FindByName("Panel_95")) : nullptr;
    rowTemplate = panel ? CLCBase::TakeOut(panel->FindByName("Panel_95_0")) : nullptr;
    dividerTemplate = panel ? CLCBase::TakeOut(panel->FindByName("Panel_65")) : nullptr;
    buttonTemplate = rowTemplate ? CLCBase::TakeOut(rowTemplate->FindByName("CheckBox_107")) : nullptr;
    // rowTemplate needs no test of its own: buttonTemplate can only be set when it was found.
    if (!list || !list->listView || !headerTemplate || !dividerTemplate || !buttonTemplate)
        return false;
    listView = list->listView;
    listView->RemoveAllCells();
    // The button's x in the layout serves as the gap before each button. A button 150 wide at x 20
    // gives a step of 170, so a list 520 wide holds 520 / 170 = 3 per row. Both max calls matter:
    // the inner one prevents a division by zero, the outer one keeps brandsPerRow usable as a
    // divisor in layOutBrands.
    const int step = static_cast<int>(buttonTemplate->getContentSize().width + buttonTemplate->getPositionX());
    brandsPerRow = std::max(1, static_cast<int>(listView->getContentSize().width) / std::max(1, step));
    brandMargin = buttonTemplate->getPositionX();
    // Taken from the layout for repainting unchecked buttons; without the label the default colour
    // of the field stays.
    if (auto* label = FindChildAs<CLCText>(buttonTemplate, "Label_108"))
        normalColour = label->textColor;
    for (const char* name : {"Panel_126", "Panel_126_0"})
        if (CLCBase* part = panel->FindByName(name))
            panel->AddTouchNode(part, this, touchnode_selector(vqMallScreenScene::OnTouch), false);
    if (CLCBase* outside = root->FindByName("Panel_78"))
        root->AddTouchNode(outside, this, touchnode_selector(vqMallScreenScene::OnTouch), false);
    return true;
}

void vqMallScreenScene::onEnter() {
    CEasyScene::onEnter();
    // cocos2d calls onEnter again when a scene pushed on top is popped; a second request would add
    // every category twice.
    if (m_bEntered)
        return;
    m_bEntered = true;
    vqMallRequests::Get("/mall/Category/GetCategoryByPId?" + vqMallRequests::Query("pId", 0), this,
                        httpresponse_selector(vqMallScreenScene::onCategoriesReply));
}

void vqMallScreenScene::onCategoriesReply(int status, vqHttpResponse* response, void*) {
    vqJson* reply = vqMallRequests::Checked(status, response);
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return;
    // One brands request per category goes on the shared client: a huge reply would hold up every screen.
    if (data->size() > kMaxCategories)
        CCLog("goods-mall filter: %zu categories, the first %zu kept", data->size(), kMaxCategories);
    // The limit counts categories kept, not elements read, so an element that is no object is
    // skipped without using up a place.
    for (size_t i = 0; i < data->size() && categories.size() < kMaxCategories; ++i) {
        vqJson* element = vqMallObjectAt(*data, i);
        if (!element)
            continue;
        Category category;
        category.Id = element->getInt("Id", 0);
        category.CategoryName = element->getString("CategoryName", "");
        // The position at this moment becomes the group's sort key and stays on its rows, even if
        // removeCategoryRows later shifts the vector.
        const int index = static_cast<int>(categories.size());
        categories.push_back(category);
        if (CLCBase* header = vqMallShown(CLCBase::Clone(headerTemplate))) {
            // Within a group the second key sets the order. Category 7 at index 2 gets the header
            // (2, -7), the divider (2, 0) and brand rows (2, 1), (2, 2) and so on. headerOf finds
            // the header again by the negated id.
            header->SetLayoutOrder(index, -category.Id, 0);
            SetChildText(header, "Label_96", category.CategoryName);
            if (auto* expand = FindChildAs<CLCButton>(header, "Button_97")) {
                // On this button the first field is the state, 0 for collapsed and 1 for expanded;
                // the second is the category id and the third the group's index.
                expand->SetLayoutOrder(0, category.Id, index);
                expand->event.SetHandler(this, event_selector(vqMallScreenScene::onExpandClicked), nullptr);
            }
            if (CLCBase* mark = header->FindByName("Image_110_0"))
                mark->setVisible(false);
            listView->AddNode(header);
        }
        if (CLCBase* divider = vqMallShown(CLCBase::Clone(dividerTemplate))) {
            divider->SetLayoutOrder(index, 0, category.Id);
            listView->AddNode(divider);
        }
        // The id travels with the request instead of a pointer to the category, because the vector
        // still grows in this loop and may lose entries before the reply comes.
        vqMallRequests::Get("/mall/Category/GetCategoryBrand?" + vqMallRequests::Query("categoryId", category.Id), this,
                            httpresponse_selector(vqMallScreenScene::onBrandsReply),
                            reinterpret_cast<void*>(static_cast<intptr_t>(category.Id)));
    }
    sortRows();
}

// Relies on clones keeping the template's name "Panel_95". Null when the category's header could
// not be cloned or was removed.
CLCBase* vqMallScreenScene::headerOf(int categoryId) const {
    for (int i = 0; listView->GetNodeAt(i); ++i)
        if (auto* row = dynamic_cast<CLCBase*>(listView->GetNodeAt(i));
            row && row->name == "Panel_95" && row->layoutSubOrder == -categoryId)
            return row;
    return nullptr;
}

// The rows are collected first and removed afterwards, since removing during the walk would shift
// the positions behind GetNodeAt. The header is matched by its negated id, the divider by the id
// in its third field.
void vqMallScreenScene::removeCategoryRows(int categoryId) {
    std::vector<CCNode*> gone;
    for (int i = 0; listView->GetNodeAt(i); ++i)
        if (auto* row = dynamic_cast<CLCBase*>(listView->GetNodeAt(i));
            row && ((row->name == "Panel_95" && row->layoutSubOrder == -categoryId) ||
                    (row->name == "Panel_65" && row->keepTopDistance == categoryId)))
            gone.push_back(row);
    for (CCNode* row : gone)
        listView->RemoveNode(row);
    categories.erase(std::remove_if(categories.begin(), categories.end(),
                                    [&](const Category& category) { return category.Id == categoryId; }),
                     categories.end());
    listView->Relayout(0);
}

// A failed reply leaves the header standing. A good reply without a "data" array removes the
// category, while an empty array keeps its header and only takes away the expand button.
void vqMallScreenScene::onBrandsReply(int status, vqHttpResponse* response, void* userData) {
    const int categoryId = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    vqJson* reply = vqMallRequests::Checked(status, response);
    if (!reply)
        return;
    std::vector<vqJsonNode*>* data = reply->getArray("data");
    if (!data) {
        removeCategoryRows(categoryId);
        return;
    }
    for (size_t index = 0; index < categories.size(); ++index) {
        Category& category = categories[index];
        if (category.Id != categoryId)
            continue;
        for (size_t i = 0; i < data->size() && category.brands.size() < kMaxBrands; ++i)
            if (vqJson* element = vqMallObjectAt(*data, i))
                category.brands.push_back({element->getInt("Id", 0), element->getString("BrandName", "")});
        // The header's own key is preferred to the vector position. If the second of three
        // categories was removed, the third is now at position 1 but its header and expand button
        // still say 2, and its brand rows must carry 2 as well. The position serves only when
        // there is no header.
        layOutBrands(category, headerOf(categoryId) ? headerOf(categoryId)->layoutOrder : static_cast<int>(index));
        return;
    }
}

void vqMallScreenScene::layOutBrands(const Category& category, int index) {
    CLCBase* header = headerOf(category.Id);
    // Brands that fit in one row leave nothing to expand: with three per row, three brands lose
    // the button and four keep it.
    if (header && category.brands.size() <= static_cast<size_t>(brandsPerRow))
        if (CLCBase* expand = header->FindByName("Button_97"))
            expand->removeFromParent();
    CLCBase* row = nullptr;
    const float width = buttonTemplate->getContentSize().width;
    for (size_t a = 0; a < category.brands.size(); ++a) {
        const Brand& brand = category.brands[a];
        // A new row starts at brands 0, 3, 6 with three per row and is numbered 1, 2, 3. Only
        // number 1 starts visible; onExpandClicked uses the same number to tell which rows to show
        // or hide.
        if (a % brandsPerRow == 0) {
            row = CLCBase::Clone(rowTemplate);
            if (!row)
                return;
            const int number = static_cast<int>(a) / brandsPerRow + 1;
            row->setVisible(number == 1);
            row->SetLayoutOrder(index, number, 0);
            // The row template still holds these two sample boxes; hidden but touchable, they
            // could take taps meant for the real buttons.
            for (const char* unused : {"CheckBox_107_0", "CheckBox_107_0_1"})
                if (CLCBase* part = row->FindByName(unused)) {
                    part->setVisible(false);
                    part->setTouchEnabled(false);
                }
            listView->AddNode(row);
        }
        // A failed clone leaves a gap: the place is worked out from the brand's position, so the
        // others stay in their columns.
        auto* button = dynamic_cast<CLCCheckButton*>(vqMallShown(CLCBase::Clone(buttonTemplate)));
        if (!button)
            continue;
        // With a margin of 20, a width of 150 and three per row, brand 4 falls in column 1 at x 20
        // + 170 = 190.
        button->setPositionX(brandMargin + (width + brandMargin) * static_cast<float>(a % brandsPerRow));
        // Brand id first, category id second; confirm reads them back in these roles.
        button->SetLayoutOrder(brand.Id, category.Id, 0);
        // onBrandClicked derives the new state from the old one, so the button must not flip
        // itself beforehand.
        button->manualCheck = true;
        button->event.SetHandler(this, event_selector(vqMallScreenScene::onBrandClicked), nullptr);
        if (auto* label = FindChildAs<CLCText>(button, "Label_108")) {
            label->SetOverflowEllipsis(true, kEllipsis);
            label->SetText(brand.BrandName.c_str());
        }
        // Shows the choice already in force when the filter is opened again. Both ids have to
        // match.
        paint(button, owner && owner->GetCategoryId() == category.Id && owner->GetBrandId() == brand.Id);
        row->addChild(button);
        // Plain pointers, valid while the brand rows stay in the list; removeCategoryRows takes
        // out only headers and dividers.
        brandButtons.push_back(button);
    }
    sortRows();
}

// Ends at the top of the list, so a late brands reply or an expand click also scrolls back there.
void vqMallScreenScene::sortRows() {
    listView->SortCells(CompareControlOrder);
    listView->Relayout(0);
    listView->ScrollToBeginning(false);
}

// The state on the button is read as the one before the click, so 0 means the group opens now.
// Brand rows are matched by the group's index, and the test for a number above 1 leaves the first
// row visible in both states.
bool vqMallScreenScene::onExpandClicked(int id, void* sender, void*, void*) {
    auto* expand = static_cast<CLCBase*>(sender);
    if (id != CLCButton::kEventClicked || !expand)
        return true;
    const bool expanded = expand->layoutOrder == 0;
    expand->layoutOrder = expanded ? 1 : 0;
    CLCBase* header = headerOf(expand->layoutSubOrder);
    if (CLCBase* mark = header ? header->FindByName("Image_110_0") : nullptr)
        mark->setVisible(expanded);
    if (CLCBase* mark = header ? header->FindByName("Image_110") : nullptr)
        mark->setVisible(!expanded);
    for (int i = 0; listView->GetNodeAt(i); ++i)
        if (auto* row = dynamic_cast<CLCBase*>(listView->GetNodeAt(i));
            row && row->name == "Panel_95_0" && row->layoutOrder == expand->keepTopDistance && row->layoutSubOrder > 1)
            row->setVisible(expanded);
    sortRows();
    return true;
}

// Sets the check and the label colour together so that the two cannot drift apart.
void vqMallScreenScene::paint(CLCCheckButton* button, bool checked) {
    button->SetChecked(checked);
    if (auto* label = FindChildAs<CLCText>(button, "Label_108"))
        label->SetTextColor(checked ? kWhite : normalColour);
}

bool vqMallScreenScene::onBrandClicked(int id, void* sender, void*, void*) {
    auto* tapped = static_cast<CLCCheckButton*>(sender);
    if (id != CLCCheckButton::kEventClicked || !tapped)
        return true;
    // Worked out before the loop, which overwrites the tapped button's state. Tapping the checked
    // brand again therefore leaves none checked.
    const bool checked = !tapped->checked;
    for (CLCCheckButton* button : brandButtons)
        paint(button, button == tapped && checked);
    return true;
}

void vqMallScreenScene::reset() {
    for (CLCCheckButton* button : brandButtons)
        paint(button, false);
}

// The owner is told before the pop because its onEnter loads nothing on a return: applyFilter
// itself starts the new search. At most one button is checked, so the loop stops at the first.
void vqMallScreenScene::confirm() {
    for (CLCCheckButton* button : brandButtons)
        if (button->checked) {
            if (owner)
                owner->applyFilter(button->layoutSubOrder, button->layoutOrder);
            break;
        }
    CCDirector::sharedDirector()->popScene();
}

void vqMallScreenScene::OnTouch(CCNode* node, int phase) {
    auto* part = dynamic_cast<CLCBase*>(node);
    if (phase != kTouchNodeTapped || !part)
        return;
    // Whatever is neither of the two named panels is the area outside, which closes the filter and
    // leaves the results as they were.
    if (part->name == "Panel_126")
        reset();
    else if (part->name == "Panel_126_0")
        confirm();
    else
        CCDirector::sharedDirector()->popScene();
}
