/*
 * Starts from the clock and steps past ids that are held or not positive.
 */
#include "features/contacts/labels/vqFriendLabelIds.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"

int vqFriendLabelIds::NewId() {
    int id = static_cast<int>(vq_now());
    while (id <= 0 || GetSessionDataServices().FindFriendLabel(id))
        ++id;
    return id;
}
