/*
 * Walks a pupil from the book mall's home through the cart to settlement, then swaps the delivery
 * address in the address book. SetUp seeds the cart and both addresses before sign-in, and the
 * test waits for each screen's data before tapping on. The settlement screen stays beneath the
 * address book, so the pick must come back to that same object and cause a new price.
 */
#include "app/shell/vqAppList.h"
#include "features/bookmall/address/vqBookMallSelectAddressScene.h"
#include "features/bookmall/cart/vqBookMallTrolleyScene.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/settlement/vqBookMallSettlementScene.h"
#include "tests/e2e/DemoBookMallShell.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ben keeps two addresses: his home, and his uncle's in a region the mall cannot deliver to.
class DemoBookMallAddress : public vqtest::DemoBookMallShell {
protected:
    // The base SetUp runs first, as the inserts need the platform it prepares. Address 80 is
    // marked as the default and 81 is not, which decides the one settlement starts with.
    void SetUp() override {
        DemoBookMallShell::SetUp();
        platform.db().run("INSERT INTO bm_addresses (id, user_id, username, mobile, province, detail, isdefault) "
                          "VALUES (80, 2002, 'Ben Pupil', '13900002002', 440000, '2 Park Lane', 1), "
                          "(81, 2002, 'Uncle Li', '13900002099', 650000, '9 Desert Road', 0)");
        platform.db().run("INSERT INTO bm_cart (user_id, book_id, count) VALUES (2002, 502, 1)");
    }
};

// Settling his cart, Ben picks his uncle's address in the address book; the mall prices the order for it
// and says the region cannot be reached, and submitting is refused until he picks his home again.
TEST_F(DemoBookMallAddress, APupilPicksAnotherAddressForHisOrderInTheAddressBook) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // The app is opened from the shell's list, so that list has to be loaded first.
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    ASSERT_NE(openApp(vqBookMallHomeScene::kAppId), nullptr);
    ASSERT_TRUE(settled());
    tapNode(named("CheckBox_73_0"));
    auto* cart = running<vqBookMallTrolleyScene>();
    ASSERT_NE(cart, nullptr);
    // The single item is the cart row inserted in SetUp.
    ASSERT_TRUE(harness.stepUntil([&] { return cart->items().size() == 1; }));
    ASSERT_TRUE(settled());
    tapNode(named("Panel_58"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqBookMallSettlementScene>() != nullptr; }));
    auto* settlement = running<vqBookMallSettlementScene>();
    // A total above zero shows that the first price has arrived; before that, the submit check
    // would say nothing about the address.
    ASSERT_TRUE(harness.stepUntil([&] { return settlement->price().TotalPrice > 0; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(settlement->address().addressid, "80");
    EXPECT_TRUE(settlement->canSubmit());

    tapNode(named("Panel_address"));
    auto* book = running<vqBookMallSelectAddressScene>();
    ASSERT_NE(book, nullptr) << "the address row opens the address book";
    ASSERT_TRUE(harness.stepUntil([&] { return book->addresses().size() == 2; }));
    ASSERT_TRUE(settled());
    // Finds the position of address 81 in the book instead of assuming the order in which the
    // platform returns the two.
    size_t uncle = 0;
    while (uncle < book->addresses().size() && book->addresses()[uncle].addressid != "81")
        ++uncle;
    ASSERT_LT(uncle, book->addresses().size());
    // Address cells are told apart by their tag, which is the position in addresses() and not the
    // address id: if 81 comes second, its cell has tag 1. The name check leaves out other nodes
    // that might carry the same tag.
    CLCBase* uncleCell = nullptr;
    for (int i = 0; i < book->list()->GetCellCount() && !uncleCell; ++i)
        if (CLCBase* cell = CLCBase::AsControl(book->list()->GetNodeAt(i));
            cell && cell->name == "Panel_85" && cell->getTag() == static_cast<int>(uncle))
            uncleCell = cell;
    ASSERT_NE(uncleCell, nullptr);
    tapNode(uncleCell->FindByName("Label_90"));
    // Comparing pointers proves that the earlier settlement screen has returned and not a fresh
    // one.
    ASSERT_EQ(running<vqBookMallSettlementScene>(), settlement) << "a pick closes the address book";
    EXPECT_EQ(settlement->address().addressid, "81");
    // The address changes at once but the price follows later, so the region message is awaited
    // before submitting is checked.
    ASSERT_TRUE(harness.stepUntil([&] { return !settlement->price().AreaMsg.empty(); }))
        << "priced again for the new address";
    EXPECT_FALSE(settlement->canSubmit());
}

}  // namespace
