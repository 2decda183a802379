#pragma once

#include <cstdint>

namespace cocos2d {
class CCNode;
}
class CLCBase;
struct vqBookMallProductInfo;

// A short scale pulse of a node (centred, out by the factor and back), as the cart button gives on an add.
void vqBookMallPulseNode(cocos2d::CCNode* node, float factor);

// What the book-mall lists show of a book, in the cells their layouts give.
namespace vqBookMallCells {

constexpr const char* kPictureMask = "ui/BookMall2/tu03.png";
constexpr const char* kPictureOverlay = "ui/BookMall2/touming.png";

// A book cell: its cover clipped to the mall's shape, its name, its price and its struck list price.
void ShowBook(CLCBase* cell, const vqBookMallProductInfo& book, float priceGap);
// The price in one label and the list price in another placed gap after it, struck through by the panel.
void ShowPrices(CLCBase* price, int64_t cents, CLCBase* listPrice, int64_t listCents, CLCBase* strike, float gap);
// The width the label's text takes, at most the label's own.
float TextWidth(CLCBase* label);

}  // namespace vqBookMallCells
