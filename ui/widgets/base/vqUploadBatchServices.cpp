/*
 * Detaches a batch from its holder, cancels it on request and hands its reference to the
 * autorelease pool.
 */
#include "ui/widgets/base/vqUploadBatchServices.h"

#include "engine/core/CCObject.h"

#include <utility>

void vqDropUploadBatch(cocos2d::CCObject** slot, bool cancel) {
    // Emptying the slot first means that code run by the cancel finds null there and cannot drop
    // the batch twice.
    cocos2d::CCObject* batch = std::exchange(*slot, nullptr);
    if (!batch)
        return;
    if (cancel)
        GetUploadBatchServices().CancelBatch(batch);
    batch->autorelease();
}
