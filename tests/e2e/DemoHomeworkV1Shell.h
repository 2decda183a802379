#pragma once

#include "features/homework_v1/vqHomeworkV1Registration.h"
#include "testing/LoginSessionStores.h"
#include "tests/e2e/DemoNoticesShell.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace vqtest {

// The first-design homework (app 1044) registered against the demo platform, with the shipped texts on
// demand.
class DemoHomeworkV1Shell : public DemoNoticesShell {
protected:
    void installShippedTexts() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        std::ifstream texts(std::string(source ? source : ".") + "/res/TextTables.json");
        installTextTables(std::string(std::istreambuf_iterator<char>(texts), {}).c_str());
    }

    vqHomeworkV1Registration registration;
    LoginSessionStores stores;
};

}  // namespace vqtest
