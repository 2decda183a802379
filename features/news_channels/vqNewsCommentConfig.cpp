/*
 * Fetches one app's comment configuration from the session data and unpacks its numbers and bit
 * flags into the settings of a comment block. The object NewsGetCommentConfig returns is what
 * NewsApplyCommentConfig expects as its config; a null one leaves the settings as they are.
 */
#include "features/news_channels/vqNewsCommentConfig.h"

#include "app/public/vqCommentServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "features/news_channels/vqNewsChannelRecords.h"

namespace {

constexpr int kAppId = 1065;

// The enum values are masks for the style numbers, not positions: bit 5 has the value 32.
enum Style1 { kDeleteOwn = 8, kManagerDeletes = 16, kBit5 = 32, kBit6 = 64 };
enum Style2 { kOwnExtraButton = 2 };
enum Style3 { kLikeAgain = 8 };

vqJson* configEntry() {
    return GetSessionDataServices().GetCommentConfig(kAppId);
}

}  // namespace

vqJson* NewsGetCommentConfig() {
    vqJson* entry = configEntry();
    return entry ? entry->getObject("config", false) : nullptr;
}

std::vector<vqJsonNode*>* NewsGetCommentMethods() {
    vqJson* entry = configEntry();
    return entry ? entry->getArray("method") : nullptr;
}

// Keys that are missing read as 0 and so switch their option off. A style1 of 24 is 8 + 16: own
// comments can be deleted, a manager manages comments, and bits 5 and 6 stay off.
void NewsApplyCommentConfig(const vqNewsItemInfo* item, vqCommentBlockSettings* settings, vqJson* config,
                            bool manager) {
    if (!settings || !config)
        return;
    const int style1 = config->getInt("style1", 0);
    // Without an article the configuration alone decides.
    settings->commentAllowed = config->getInt("comment", 0) != 0 && (!item || item->voteOn);
    settings->ownExtraButton = (config->getInt("style2", 0) & kOwnExtraButton) != 0;
    settings->deleteOwnAllowed = (style1 & kDeleteOwn) != 0;
    settings->managesComments = manager && (style1 & kManagerDeletes) != 0;
    settings->unlikeAllowed = (config->getInt("style3", 0) & kLikeAgain) != 0;
    settings->styleBit5 = (style1 & kBit5) != 0;
    settings->styleBit6 = (style1 & kBit6) != 0;
    settings->maxLength = config->getInt("v2", 0);
    settings->value1 = config->getInt("v1", 0);
    settings->value3 = config->getInt("v3", 0);
}
