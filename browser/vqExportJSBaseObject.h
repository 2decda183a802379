#pragma once

#include "browser/vqBaseObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class vqJson;
class vqWebViewContext;
class vqExportJSBaseObject;

// A module method: (module object, params or null, callback text) -> a result the caller owns, or null
// when nothing is sent now (the answer comes later through the callback, or there is none).
using vqJSHandler = vqJson* (*)(vqExportJSBaseObject* self, vqJson* params, const char* callback);

// Calls a member function of a module class as a handler.
template <class Module, vqJson* (Module::*Method)(vqJson*, const char*)>
vqJson* vqJSMethod(vqExportJSBaseObject* self, vqJson* params, const char* callback) {
    return (static_cast<Module*>(self)->*Method)(params, callback);
}

// One class's method map: the module name pages call it by, its methods, and the map of the class it
// extends (or null).
struct vqJSMethodMap {
    struct Method {
        const char* name;
        vqJSHandler handler;
    };
    const char* module;
    std::vector<Method> methods;
    const vqJSMethodMap* base = nullptr;
};

// The base of the module classes that pages call by name. A module belongs to one web view's context.
class vqExportJSBaseObject : public vqBaseObject {
public:
    explicit vqExportJSBaseObject(vqWebViewContext* context) : m_pContext(context) {}
    ~vqExportJSBaseObject() override;

    virtual const vqJSMethodMap& GetJSMap() const = 0;
    vqWebViewContext* GetContext() const { return m_pContext; }
    void ClearContext() { m_pContext = nullptr; }

private:
    vqWebViewContext* m_pContext;
};

// Registers a module class under its class name; every web view gets one object of each, in registration
// order. Called by static initialisers before the program starts.
using vqExportCreateFunction = vqExportJSBaseObject* (*)(vqWebViewContext* context);
bool vqRegisterExportClass(const char* className, vqExportCreateFunction create);

// One web view's modules by name. Names match without regard to ASCII case; the first registration of a
// name wins.
class vqExportModuleTable {
public:
    vqExportModuleTable() = default;
    ~vqExportModuleTable();
    vqExportModuleTable(const vqExportModuleTable&) = delete;
    vqExportModuleTable& operator=(const vqExportModuleTable&) = delete;

    // Creates one object of every registered class for the context and enters those with a module name.
    void CreateModules(vqWebViewContext* context);
    // Takes one reference of the object; false when its map names no module.
    bool Register(vqExportJSBaseObject* module);
    bool empty() const { return m_modules.empty(); }
    bool Has(const std::string& module) const;
    // Runs the named method; null when the module or method is unknown or the handler answers nothing.
    vqJson* Call(const std::string& module, const std::string& method, vqJson* params, const char* callback);
    // Lets every module go; each object's context is cleared.
    void Clear();

private:
    struct Record {
        vqExportJSBaseObject* module;
        std::map<std::string, vqJSHandler> methods;  // by case-folded name
    };
    std::map<std::string, Record> m_modules;  // by case-folded module name
};
