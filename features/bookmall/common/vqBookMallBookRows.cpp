/*
 * Builds the rows of the mall's book lists by cloning a template and filling it from a product
 * record. PriceGap is measured on the untouched template and passed to Make for each row, while
 * ReadListed fills the record from a list reply.
 */
#include "features/bookmall/common/vqBookMallBookRows.h"

#include "base/vqJson.h"
#include "features/bookmall/common/vqBookMallCells.h"
#include "features/bookmall/records/vqBookMallProductInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

namespace {

constexpr const char* kEllipsis = "..";

}  // namespace

namespace vqBookMallBookRows {

float PriceGap(CLCBase* rowTemplate) {
    CLCBase* price = rowTemplate ? rowTemplate->FindByName("Label_34") : nullptr;
    CLCBase* listPrice = rowTemplate ? rowTemplate->FindByName("Label_34_1") : nullptr;
    // With the price at x 100 and 80 wide and the list price at x 200, the gap is 20. A missing
    // label gives 0.
    return price && listPrice ? listPrice->getPositionX() - price->getPositionX() - price->getContentSize().width : 0;
}

bool ReadListed(vqJson* element, vqBookMallProductInfo* book) {
    vqJson* base = element ? element->getObject("ProductBaseInfo", false) : nullptr;
    if (base == nullptr)
        return false;
    book->parse(base);
    // The count lies on the outer element, beside the base object, so parsing the base does not
    // supply it.
    book->CountInCart = vqBookMallReadAmount(element, "CountInCart");
    return true;
}

CLCBase* Make(CLCBase* rowTemplate, const vqBookMallProductInfo& book, float priceGap) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    row->setTag(book.Id);
    vqBookMallCells::ShowCover(row->FindByName("Image_31"), book);
    if (CLCBase* ended = row->FindByName("Panel_68_0"))
        ended->setVisible(book.Type == 0 && book.EndDate < book.NowDate);
    if (auto* name = FindChildAs<CLCText>(row, "Label_34_0"))
        name->SetOverflowEllipsis(true, kEllipsis);
    SetChildText(row, "Label_34_0", book.ProductName);
    vqBookMallCells::ShowPrices(row->FindByName("Label_34"), book.RealPrice, row->FindByName("Label_34_1"),
                                book.OriginalPrice, row->FindByName("Panel_124"), priceGap);
    if (CLCBase* quantity = row->FindByName("Panel_104"))
        quantity->setVisible(false);
    // Both touch parts carry the book's id, so a tap on either can be traced to its book without
    // knowing the row.
    for (const char* part : {"Panel_29", "Button_125"})
        if (CLCBase* node = row->FindByName(part))
            node->setTag(book.Id);
    return row;
}

}  // namespace vqBookMallBookRows
