#pragma once

#include "app/public/vqNoticeShareServices.h"

// Opens the composer of the notices app's design (the older one up to version 99) with a shared teaching
// resource, handed over as the named values "RscInfo" and "RscTypeName" while the composer is made.
class vqNoticeResourceShare : public vqNoticeShareServices {
public:
    static constexpr int kNewDesignVersion = 100;

    bool ShareResourceInNotice(CNewRscInfo* resource, const std::string& typeName) override;
};
