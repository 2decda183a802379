#pragma once

#include "features/chat/core/vqIMItemBaseObject.h"

// The chat item a message content is: owned by the record it was read from, which sets itself as the
// parent once the content is made.
class vqIMChatBaseItemInfo : public vqIMItemBaseObject {
public:
    vqIMChatBaseItemInfo() : vqIMItemBaseObject(nullptr, kContent) {}
};
