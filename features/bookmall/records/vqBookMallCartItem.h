#pragma once

#include "features/bookmall/records/vqBookMallProductInfo.h"

#include <cstdint>
#include <vector>

class vqJson;

// One book in the user's cart: the product, its copies in the cart and whether it counts in the total.
struct vqBookMallCartItem : vqBookMallProductInfo {
    bool selected = false;

    // Reads a cart element: the product of "ProductBaseInfo", "Quantity" as the copies in the cart and the
    // element's own dates. False for an element that is no object or holds no copy.
    bool parse(vqJson* element);
    // A limited-time offer that ended is listed but cannot be bought.
    bool IsOnSale() const { return Type != 0 || EndDate >= NowDate; }
};

// The rules of the cart's buttons and amounts; the server decides what can be bought.
namespace vqBookMallCart {

struct Stepper {
    bool minus = false;
    bool plus = false;
};
// The steppers of a new cell: minus from 2 copies, plus below the limit (50 without one).
Stepper NewCellStepper(int copies, int limit);
// The steppers after a step by increment reached copies.
Stepper AfterStep(int copies, int limit, int increment);
// Freight plus the selected books' copies times their price, less the coupon, in cents; never below 0.
int64_t Total(const std::vector<vqBookMallCartItem>& items, int freight, int couponReduction);

// What a fresh look at the stock says of the selected books.
struct StockCheck {
    bool soldOut = false;
    // The smallest stock below the copies in the cart; -1 when every book has enough.
    int shortStock = -1;
};
// Fresh stock by item index (the same length as items).
StockCheck CheckStock(const std::vector<vqBookMallCartItem>& items, const std::vector<int>& freshStock);

}  // namespace vqBookMallCart
