#pragma once

#include "engine/core/CCObject.h"

#include <string>

class vqJson;

// One choice of the catalogue's range: a stage, a subject or a volume (grade), with its book count.
class CBookRangeBase : public cocos2d::CCObject {
public:
    enum Kind { kStage, kSubject, kVolume };
    static CBookRangeBase* create(int kind);
    // False unless the record names its id and name.
    virtual bool ParseJson(vqJson& json);

    int kind;
    int id = 0;
    std::string name;
    int count = 0;

private:
    explicit CBookRangeBase(int rangeKind) : kind(rangeKind) {}
};
