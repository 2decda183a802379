#pragma once

#include <string>

class vqJson;

// One delivery address of the user's address book on the mall server.
struct vqBookMallAddressInfo {
    // Longest text kept of a member: an address is a few lines.
    static constexpr size_t kMaxText = 512;

    int userid = 0;
    std::string addressid;
    int uptime = 0;
    bool isdefault = false;
    std::string username;
    std::string mobile;
    std::string phone;
    std::string postalcode;
    int province = 0;
    int city = 0;
    int county = 0;
    std::string detail;

    // Fills every member from the address object; wrong-typed members read as their defaults.
    void parse(vqJson* address);
    // Writes all twelve members, "userid" given by the caller (the signed-in user).
    void write(vqJson* out, int signedInUserId) const;
    // The receiver's name, a space and the mobile number, else the other telephone number.
    std::string ReceiverText() const;
    // The most specific area id of the address (county, city, province); negative for the national root.
    int AreaId() const;
};
