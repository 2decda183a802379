#pragma once

#include <array>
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

// The names of a countdown's labels: seconds, minutes, hours, days.
using CountdownLabels = std::array<const char*, 4>;

// The book's cover in the image control, clipped to the mall's shape.
void ShowCover(CLCBase* image, const vqBookMallProductInfo& book);
// A book cell: its cover clipped to the mall's shape, its name, its price and its struck list price.
void ShowBook(CLCBase* cell, const vqBookMallProductInfo& book, float priceGap);
// The price in one label and the list price in another placed gap after it, struck through by the panel.
void ShowPrices(CLCBase* price, int64_t cents, CLCBase* listPrice, int64_t listCents, CLCBase* strike, float gap);
// The time left in the labels, two digits each; labels stay as they are when no time is left.
void ShowCountdown(CLCBase* cell, int64_t secondsLeft, const CountdownLabels& labels);
// The width the label's text takes, at most the label's own.
float TextWidth(CLCBase* label);

}  // namespace vqBookMallCells
