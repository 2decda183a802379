/*
 * Moves one delivery address between the server's JSON and a plain record, and derives two values
 * for display and selection. Both directions use the same twelve keys, so a key renamed in one
 * place has to be renamed in the other.
 */
#include "features/bookmall/records/vqBookMallAddressInfo.h"

#include "base/vqJson.h"

namespace {

// The limit counts bytes: a text of 600 bytes keeps its first 512, and a missing key gives an
// empty string.
std::string Text(vqJson* object, const char* key) {
    std::string text = object->getString(key, "");
    if (text.size() > vqBookMallAddressInfo::kMaxText)
        text.resize(vqBookMallAddressInfo::kMaxText);
    return text;
}

}  // namespace

void vqBookMallAddressInfo::parse(vqJson* address) {
    if (address == nullptr)
        return;
    userid = address->getInt("userid", 0);
    addressid = Text(address, "addressid");
    uptime = address->getInt("uptime", 0);
    isdefault = address->getBool("isdefault", false);
    username = Text(address, "username");
    mobile = Text(address, "mobile");
    phone = Text(address, "phone");
    postalcode = Text(address, "postalcode");
    province = address->getInt("province", 0);
    city = address->getInt("city", 0);
    county = address->getInt("county", 0);
    detail = Text(address, "detail");
}

// The parsed userid is left out on purpose: the caller's id takes its place. out must not be null,
// as it is used unchecked.
void vqBookMallAddressInfo::write(vqJson* out, int signedInUserId) const {
    out->setInt("userid", signedInUserId);
    out->setString("addressid", addressid.c_str());
    out->setInt("uptime", uptime);
    out->setBool("isdefault", isdefault);
    out->setString("username", username.c_str());
    out->setString("mobile", mobile.c_str());
    out->setString("phone", phone.c_str());
    out->setString("postalcode", postalcode.c_str());
    out->setInt("province", province);
    out->setInt("city", city);
    out->setInt("county", county);
    out->setString("detail", detail.c_str());
}

std::string vqBookMallAddressInfo::ReceiverText() const {
    return username + " " + (!mobile.empty() ? mobile : phone);
}

int vqBookMallAddressInfo::AreaId() const {
    // Zero means that a level is not set. With county 0, city 12 and province 3 the result is 12;
    // with all three at 0 it is 0.
    return county != 0 ? county : city != 0 ? city : province;
}
