#include "base/vqJson.h"

#include <tinyxml2.h>

#include <map>
#include <string>
#include <vector>

bool vqJson::parseXml(const char* xml) {
    if (xml == nullptr || *xml == '\0') {
        return false;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(xml) != tinyxml2::XML_SUCCESS) {
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr) {
        return false;
    }
    vqJson* converted = fromXml(root);
    const char* name = root->Name();
    if (name != nullptr && *name != '\0') {
        return setObject(name, converted, true);
    }
    std::string text;
    converted->toString(&text);
    delete converted;
    return parse(text.c_str());
}

vqJson* vqJson::fromXml(const tinyxml2::XMLElement* element) {
    auto* json = new vqJson();
    if (element == nullptr) {
        return json;
    }
    for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        json->setString(attribute->Name(), attribute->Value() ? attribute->Value() : "");
    }
    const char* name = element->Name();
    const char* text = element->GetText();
    if (name != nullptr && *name != '\0' && text != nullptr) {
        json->setString("#TEXT#", text);
    }
    // Children are grouped by element name; a group of one becomes an object, larger groups arrays.
    std::map<std::string, std::vector<vqJson*>> groups;
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        groups[child->Name() ? child->Name() : ""].push_back(fromXml(child));
    }
    for (const auto& [childName, children] : groups) {
        if (children.size() == 1) {
            json->setObject(childName.c_str(), children.front(), true);
            continue;
        }
        for (vqJson* child : children) {
            json->appendObjectToArray(childName.c_str(), child, true);
        }
    }
    return json;
}
