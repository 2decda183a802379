#pragma once

#include "engine/core/CCObject.h"

#include <string>

class CRscInfo;

// One stored revision of a resource: its number and the record as it was, as the key-value store keeps
// them. Anyone holding the store's sign can write there, so both are read as outside input.
class CRscHistroyInfo : public cocos2d::CCObject {
public:
    static constexpr size_t kMaxValueBytes = 512 * 1024;

    static CRscHistroyInfo* create(int revision, std::string value);

    // The decimal number after the key's last underscore; false for anything else.
    static bool ReadRevisionNumber(const std::string& key, int* revision);
    // The key of a resource's revision n.
    static std::string KeyOf(int templateId, int revision);
    // The record the value holds (autoreleased), null when it is not a record's JSON.
    CRscInfo* ReadVersion() const;
    // The note of the modification that replaced this revision; "" without one.
    std::string ReviseNote() const;

    int revision = 0;
    std::string value;
};
