/*
 * Checks a delivery address the user typed and turns it into an address record, trimming the text
 * fields in both steps so that the checked text is the stored text.
 */
#include "features/bookmall/records/vqBookMallAddressForm.h"

#include "app/public/CAreaInfo.h"
#include "base/vqText.h"
#include "runtime/vqValidators.h"

namespace {

std::string Trimmed(std::string text) {
    vq_trim(&text, true, true);
    return text;
}

}  // namespace

vqBookMallAddressForm::Check vqBookMallAddressForm::Validate() const {
    // The first failing field wins, from name down to area; a field of blanks counts as empty.
    if (Trimmed(name).empty())
        return {"msg_bookmall_input_name", Field::Name};
    const std::string phone = Trimmed(mobile);
    if (phone.empty())
        return {"msg_lottery_input_phoneno", Field::Mobile};
    if (!IsMobilePhoneNumber(phone.c_str()))
        return {"msg_bookmall_wrong_phone", Field::Mobile};
    if (Trimmed(street).empty())
        return {"msg_bookmall_input_address", Field::Street};
    // Province id 0 counts as no area chosen.
    if (area == nullptr || area->GetProvinceId() == 0)
        return {"msg_bookmall_select_area", Field::None};
    return {};
}

vqBookMallAddressInfo vqBookMallAddressForm::ToAddress(const vqBookMallAddressInfo* edited) const {
    vqBookMallAddressInfo address;
    // An edited address keeps its id; without one the record's default id stays.
    if (edited)
        address.addressid = edited->addressid;
    address.isdefault = isdefault;
    address.username = Trimmed(name);
    address.mobile = Trimmed(mobile);
    address.detail = Trimmed(street);
    if (area) {
        address.province = area->GetProvinceId();
        address.city = area->GetCityId();
        address.county = area->GetCountyId();
    }
    return address;
}
