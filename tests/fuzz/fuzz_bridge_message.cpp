// Page message texts are outside input: whatever a page sends, reading it ends inside it, the message it
// gives is written back as text that reads as the same message, and dispatching it into a module table
// runs at most one known method.
#include "base/vqJson.h"
#include "browser/vqCallJsJson.h"
#include "browser/vqExportJSBaseObject.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class EchoModule : public vqExportJSBaseObject {
public:
    EchoModule() : vqExportJSBaseObject(nullptr) {}
    const vqJSMethodMap& GetJSMap() const override {
        static const vqJSMethodMap map{"echo", {{"back", vqJSMethod<EchoModule, &EchoModule::Back>}}};
        return map;
    }
    vqJson* Back(vqJson* params, const char*) { return params ? params->clone() : nullptr; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    vqCallJsJson message;
    message.FromText(text.c_str());
    std::string written;
    message.ToText(&written);
    vqCallJsJson again;
    again.FromText(written.c_str());
    if (again.type != message.type || again.callback != message.callback || again.module != message.module ||
        again.method != message.method)
        std::abort();

    static vqExportModuleTable* table = [] {
        auto* modules = new vqExportModuleTable();
        auto* module = new EchoModule();
        modules->Register(module);
        module->release();
        return modules;
    }();
    delete table->Call(message.module, message.method, message.params, message.callback.c_str());
    vqDrainReleasePool();
    return 0;
}
