#pragma once

#include <functional>
#include <vector>

class CEasyScene;

// What a screen that opened a user picker hands it: the completion (called with the opener and the zone
// the pick made or changed; true when it took over from the picker), the target screen, a reserved word
// and the opener's list of user ids (preset ids in, chosen ids out; owned by the opener).
struct vqPickerRequest {
    std::function<bool(CEasyScene* opener, int zoneId)> callback;
    CEasyScene* target = nullptr;
    int reserved = 0;
    std::vector<int>* userIds = nullptr;

    // A request over the owner's ids, which are forgotten once the picker is done with them.
    vqPickerRequest* Over(CEasyScene* owner, std::vector<int>* ids) {
        target = owner;
        userIds = ids;
        callback = [ids](CEasyScene*, int) {
            ids->clear();
            return false;
        };
        return this;
    }
};
