#pragma once

#include "runtime/vqAppContentParser.h"

// The application core's content-reference provider: parsers from the features' registered makers, and
// links run by the app dispatcher with the origin of whoever handed in the reference.
class vqContentParserTable : public vqContentParserServices {
public:
    vqAppContentParser* CreateForApp(int appId) override;
    bool RunLink(const std::string& uri, vqUriOrigin origin) override;
};
