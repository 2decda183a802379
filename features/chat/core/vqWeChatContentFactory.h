#pragma once

class vqJson;
class vqWeChatContentBaseInfor;

// Picks the content class of a parsed body by its "Type" (compared without case).
class vqWeChatContentFactory {
public:
    // A new autoreleased, not yet parsed content; null for a body of no known kind.
    static vqWeChatContentBaseInfor* create(vqJson* body);
};
