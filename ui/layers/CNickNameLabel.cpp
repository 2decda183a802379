#include "ui/layers/CNickNameLabel.h"

#include "runtime/vqNameServices.h"
#include "runtime/vqTextUtilities.h"
#include "ui/common/vqTextFit.h"

#include <limits>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";

// The caller's format around the name: "%s" takes the name, "%%" is a percent sign; the name itself is
// never read as a format.
std::string ApplyFormat(const std::string& format, const std::string& name) {
    std::string out;
    bool named = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 's' && !named) {
                out += name;
                named = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

int CharCount(const std::string& text) {
    std::string ignored;
    return AppendUtf8Prefix(&ignored, text.c_str(), std::numeric_limits<int>::max());
}

std::string CutAfter(const std::string& text, int chars, const std::string& suffix) {
    std::string out;
    AppendUtf8Prefix(&out, text.c_str(), chars);
    return out + suffix;
}

// One name request of a label: holds the label until the answer comes, which is shown only while someone
// besides the request still holds the label.
class CNickNameRequest : public CCObject {
public:
    CNickNameRequest(CNickNameLabel* label, int id, int kind) : label(label), id(id), kind(kind) {
        label->retain();
    }
    ~CNickNameRequest() override { label->release(); }

    void OnFetched(int status, CCObject*) {
        if (status == 200 && !label->isSingleReference())
            label->OnNameAnswered(id, kind);
    }

private:
    CNickNameLabel* label;
    int id;
    int kind;
};

}  // namespace

CNickNameLabel* CNickNameLabel::create() {
    auto* label = new CNickNameLabel();
    if (!label->init()) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

CNickNameLabel* CNickNameLabel::create(int id, int kind, const char* format, const char* fontName,
                                       float fontSize, const CCSize* dimensions, int hAlign, int vAlign,
                                       bool fitToWidth, int cutPosition, const char* suffix, bool bold,
                                       bool italic, int weight) {
    auto* label = new CNickNameLabel();
    if (bold)
        label->enableBold(weight);
    if (italic)
        label->enableItalic();
    label->fitToWidth = fitToWidth;
    label->cutPosition = cutPosition;
    label->suffix = suffix ? suffix : "";
    if (!label->initWithString("1", fontName ? fontName : kFont, fontSize,
                               dimensions ? *dimensions : CCSizeZero, static_cast<CCTextAlignment>(hAlign),
                               static_cast<CCVerticalTextAlignment>(vAlign)) ||
        !label->SetNickName(id, kind, format)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

CNickNameLabel* CNickNameLabel::createForUser(int userId, float fontSize) {
    return create(userId, 0, "%s", kFont, fontSize, nullptr, kCCTextAlignmentLeft,
                  kCCVerticalTextAlignmentTop, false, -1, "..", false, false, 700);
}

bool CNickNameLabel::SetNickName(int newId, int newKind, const char* newFormat) {
    id = newId;
    kind = newKind;
    format = newFormat ? newFormat : "%s";
    bool stale = false;
    const std::string name = GetNameServices().GetDisplayName(id, kind != 0, true, &stale);
    if (stale) {
        auto* request = new CNickNameRequest(this, id, kind);
        GetNameServices().FetchIdInfo(id, kind != 0, request,
                                      namefetched_selector(CNickNameRequest::OnFetched), nullptr);
        request->release();
    }
    SetDisplayText(name.c_str());
    return true;
}

void CNickNameLabel::OnNameAnswered(int requestedId, int requestedKind) {
    if (requestedId != id || requestedKind != kind)
        return;
    SetDisplayText(GetNameServices().GetDisplayName(id, kind != 0, true, nullptr).c_str());
}

void CNickNameLabel::SetDisplayText(const char* name) {
    std::string text = ApplyFormat(format, name ? name : "");
    if (cutPosition >= 0 && CharCount(text) > cutPosition)
        text = CutAfter(text, cutPosition, suffix);
    if (fitToWidth && getDimensions().width > 0) {
        const int fitting = FitTextCharCount(text.c_str(), getFontName(), getFontSize(),
                                             getDimensions().width, 0, 0, "..", false);
        if (fitting < CharCount(text))
            text = CutAfter(text, fitting, suffix);
    }
    setString(text.c_str());
}
