/*
 * Keeps one program-wide list of module creators and, for each table, the modules made from it.
 * CreateModules runs the creators, Register files a module with its methods under folded names,
 * and Call finds module and method by the same folding before it runs the handler.
 */
#include "browser/vqExportJSBaseObject.h"

#include <cctype>
#include <utility>

namespace {

struct ExportClass {
    std::string name;
    vqExportCreateFunction create;
};

// Built on first use, so static initialisers in other source files can register whatever their
// order.
std::vector<ExportClass>& exportClasses() {
    static std::vector<ExportClass> classes;
    return classes;
}

// Names are compared by their case-folded text: equal hashes never make two names equal.
std::string folded(const std::string& name) {
    std::string text = name;
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Walks from the class's own map to its bases; emplace keeps the first entry, so a class's method
// wins over a base method of the same folded name.
void addMethods(std::map<std::string, vqJSHandler>* methods, const vqJSMethodMap* map) {
    for (; map; map = map->base) {
        for (const vqJSMethodMap::Method& method : map->methods) {
            if (method.name && *method.name && method.handler)
                methods->emplace(folded(method.name), method.handler);
        }
    }
}

}  // namespace

vqExportJSBaseObject::~vqExportJSBaseObject() {
    m_pContext = nullptr;
}

bool vqRegisterExportClass(const char* className, vqExportCreateFunction create) {
    if (!className || !create)
        return false;
    exportClasses().push_back({className, create});
    return true;
}

vqExportModuleTable::~vqExportModuleTable() {
    Clear();
}

void vqExportModuleTable::CreateModules(vqWebViewContext* context) {
    for (const ExportClass& exported : exportClasses()) {
        vqExportJSBaseObject* module = exported.create(context);
        if (!module)
            continue;
        Register(module);
        // Drops the creator's reference: a registered module lives on through the table's own, a
        // refused one is let go.
        module->release();
    }
}

bool vqExportModuleTable::Register(vqExportJSBaseObject* module) {
    const vqJSMethodMap& map = module->GetJSMap();
    if (!map.module || !*map.module)
        return false;
    auto [at, added] = m_modules.try_emplace(folded(map.module), Record{module, {}});
    if (!added)
        return false;
    module->retain();
    addMethods(&at->second.methods, &map);
    return true;
}

bool vqExportModuleTable::Has(const std::string& module) const {
    return m_modules.count(folded(module)) > 0;
}

vqJson* vqExportModuleTable::Call(const std::string& module, const std::string& method, vqJson* params,
                                  const char* callback) {
    auto record = m_modules.find(folded(module));
    if (record == m_modules.end())
        return nullptr;
    auto handler = record->second.methods.find(folded(method));
    if (handler == record->second.methods.end())
        return nullptr;
    // The module may close its own web view: it stays alive for the call.
    vqExportJSBaseObject* object = record->second.module;
    object->retain();
    vqJson* result = handler->second(object, params, callback ? callback : "");
    object->release();
    return result;
}

void vqExportModuleTable::Clear() {
    // The member is emptied first, so code that runs while modules are released finds no
    // half-cleared table. Contexts are cleared before the release because others may still hold a
    // module.
    std::map<std::string, Record> modules = std::exchange(m_modules, {});
    for (auto& [name, record] : modules) {
        record.module->ClearContext();
        record.module->release();
    }
}
