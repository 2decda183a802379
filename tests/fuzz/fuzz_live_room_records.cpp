// Chat lines and server lines of the live room come from other users and from the room server as they
// are: any text may come. A line is a text, or an attachment or a gift the chat view can show; a text the
// chat draws as one picture shows exactly its characters, up to the line's limit, inside the view; a server
// line gives at most one command, a viewer count that fits, and never more ids than the line could hold.
#include "engine/core/text/FixedMetricsFontProvider.h"
#include "engine/core/text/FontProvider.h"
#include "features/live/vqLiveChatMessage.h"
#include "features/live/vqLiveRoomControl.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/richtext/CRichEditLabel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr float kViewWidth = 300;
constexpr int kLineItems = 250;

void CheckOnePictureLine(const std::string& text) {
    static CRichEditLabel* const label = [] {
        cocos2d::text::setFontProvider(std::make_shared<cocos2d::text::FixedMetricsFontProvider>());
        CRichEditLabel* made = CRichEditLabel::create();
        made->retain();
        return made;
    }();
    if (!CRichEdit::TakesAsPlainText(text))
        return;
    const std::string line = "Ann:" + text;
    label->Reset(26, kViewWidth, kLineItems);
    label->Append("Ann:", {136, 136, 136});
    label->Append(text, {34, 34, 34});
    label->Layout(32.7f);
    const std::string& shown = label->GetPlainText();
    if (label->GetCharCount() > kLineItems || line.compare(0, shown.size(), shown) != 0 ||
        (label->GetCharCount() < kLineItems && shown != line))
        std::abort();
    for (int i = 0; i < label->GetCharCount(); ++i) {
        const cocos2d::CCPoint at = label->GetCharPosition(i);
        if (!(at.x >= 0 && at.x <= kViewWidth && at.y >= 0 && at.y <= label->getContentSize().height))
            std::abort();
    }
    label->getTexture();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const vqLiveVideoV2::vqLiveChatMessage message = vqLiveVideoV2::ClassifyLiveChatMessage(text);
    if (message.kind == vqLiveVideoV2::vqLiveChatMessage::kPicture) {
        if (message.width < 1 || message.height < 1 ||
            message.width > vqLiveVideoV2::vqLiveChatMessage::kMaxPictureSide ||
            message.height > vqLiveVideoV2::vqLiveChatMessage::kMaxPictureSide)
            std::abort();
        float width = 0, height = 0;
        vqLiveVideoV2::FitLiveChatPicture(message.width, message.height, 320, &width, &height);
        if (width > 320.5f || height > 320.5f || width <= 0 || height <= 0)
            std::abort();
    }
    CheckOnePictureLine(text);
    for (const std::string& line : {text, "`" + text}) {
        const vqLiveVideoV2::vqLiveRoomCommand command = vqLiveVideoV2::ParseRoomCommand(line);
        if (command.count < -1 || command.ids.size() > line.size())
            std::abort();
        if (command.kind != vqLiveVideoV2::vqLiveRoomCommand::kNone && line[0] != '`')
            std::abort();
    }
    return 0;
}
