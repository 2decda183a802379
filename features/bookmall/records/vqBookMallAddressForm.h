#pragma once

#include "features/bookmall/records/vqBookMallAddressInfo.h"

#include <string>

class CAreaInfo;

// What the address editor holds before it saves: the typed texts, the default flag and the area.
struct vqBookMallAddressForm {
    // The input that gets the focus when a check fails.
    enum class Field { None, Name, Mobile, Street };
    struct Check {
        // The "MsgStrings" key of the failure; null when the form may be saved.
        const char* message = nullptr;
        Field focus = Field::None;
    };

    std::string name;
    std::string mobile;
    std::string street;
    bool isdefault = false;
    const CAreaInfo* area = nullptr;

    // The first check that fails, in the order the user is told.
    Check Validate() const;
    // The address to send: the trimmed texts (the mobile number as typed) over the edited record's id.
    vqBookMallAddressInfo ToAddress(const vqBookMallAddressInfo* edited) const;
};
