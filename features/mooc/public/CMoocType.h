#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCRetained.h"
#include "engine/core/ccTypes.h"
#include "features/mooc/public/vqMoocPickerType.h"

#include <string>
#include <vector>

class vqJson;
class vqJsonNode;

// One node of the course type tree, with its sub-types.
class CMoocType : public cocos2d::CCObject, public vqMoocPickerType {
public:
    // Sub-types deeper than this are not read.
    static constexpr int kMaxDepth = 8;

    static CMoocType* create();

    // False, with no children read, for a node without a name or with a type below 1.
    bool ParseJson(vqJson* node);
    // The valid top-level nodes of a type tree document {"list": [...]}, appended to out.
    static void ReadTree(const char* text, cocos2d::CCRetainedList<CMoocType>* out);
    // The top-level node of that type value, or null.
    static CMoocType* Find(const cocos2d::CCRetainedList<CMoocType>& types, int type);

    int GetPickerTypeId() const override { return type; }
    std::string GetPickerTypeName() const override { return name; }

    int type = 0;
    std::string name;
    std::string img;
    int w = 256;
    int h = 256;
    cocos2d::ccColor3B color = {0, 0, 0};
    cocos2d::CCRetainedList<CMoocType> children;

private:
    bool parseAt(vqJson* node, int depth);
    static void readNodes(std::vector<vqJsonNode*>* list, int depth, cocos2d::CCRetainedList<CMoocType>* out);
};
