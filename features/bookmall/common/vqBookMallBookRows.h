#pragma once

namespace cocos2d {
class CCNode;
}
class CLCBase;
class vqJson;
struct vqBookMallProductInfo;

// The book row of the mall's found, kept and seen books ("Panel_30_0" of the cart layout): its content panel
// "Panel_29" and its cart button "Button_125" carry the book's id as their tag and take the row's taps.
namespace vqBookMallBookRows {

// The gap between the selling price and the list price in the row template.
float PriceGap(CLCBase* rowTemplate);
// A book of the user's lists (favourites, footprints): the element's "ProductBaseInfo" with its "CountInCart";
// false for an element without that object.
bool ReadListed(vqJson* element, vqBookMallProductInfo* book);
// A filled clone of the template, shown; null when it cannot be cloned.
CLCBase* Make(CLCBase* rowTemplate, const vqBookMallProductInfo& book, float priceGap);

}  // namespace vqBookMallBookRows
