#pragma once

#include "tools/demo-server/DemoDatabase.h"

#include <cstdint>
#include <string>

class vqJson;

namespace demo {

struct DemoContext;

// What the book-mall routes share: a book as the mall describes it, and the limits the server keeps.
namespace DemoBookMall {

// Most copies of one book a cart line holds when the book sets no limit of its own.
constexpr int64_t kMaxCopies = 50;
// Most lines a cart holds.
constexpr int64_t kMaxCartLines = 60;

// The columns of bm_books that Product reads, in its order.
extern const char* const kBookColumns;
// A product object of a bm_books row read with kBookColumns, with the user's copies in the cart.
vqJson* Product(const DbRow& row, DemoContext& context);
// The user's copies of the book in the cart.
int64_t CopiesInCart(DemoContext& context, int64_t bookId);
// The most copies the user may hold of the book: its stock, cut to its own limit or kMaxCopies.
int64_t MostCopies(DemoContext& context, int64_t bookId);
// The server's now as the mall's date-time text.
std::string NowText();
// Adds what the detail of a book order shows to the user's order of "GetOrder": its kind, the server's now, the
// freight, the delivery address and the books. Other orders only get the server's now.
void AddOrderDetail(vqJson* order, DemoContext& context);

}  // namespace DemoBookMall
}  // namespace demo
