/*
 * Shows a user's or group's name inside a format and shortens the result. SetNickName stores id,
 * kind and format, displays the name the name service returns at once and, if that name is stale,
 * sends a request whose answer arrives in OnNameFetched. Both paths end in SetDisplayText, which
 * formats, cuts and fits the text. An answer is checked against the current id and kind, because
 * the label may have been given another name meanwhile.
 */
#include "ui/layers/CNickNameLabel.h"

#include "runtime/vqNameServices.h"
#include "runtime/vqTextUtilities.h"
#include "ui/common/vqTextFit.h"

#include <algorithm>
#include <limits>

using namespace cocos2d;

namespace {

constexpr const char* kFont = "宋体";

// The caller's format around the name: "%s" takes the name, "%%" is a percent sign; the name itself is
// never read as a format.
std::string ApplyFormat(const std::string& format, const std::string& name) {
    std::string out;
    bool named = false;
    // Other uses of '%' are copied as they stand: a second "%s", a "%d" or a lone '%' at the end.
    // With the name Ann, "%s: 50%%" gives "Ann: 50%".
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

// The count is the return value of a prefix copy with the largest int as its limit; the copied
// text is dropped.
int CharCount(const std::string& text) {
    std::string ignored;
    return AppendUtf8Prefix(&ignored, text.c_str(), std::numeric_limits<int>::max());
}

// The suffix comes on top of the limit: 4 characters and ".." give a text of 6.
std::string CutAfter(const std::string& text, int chars, const std::string& suffix) {
    std::string out;
    AppendUtf8Prefix(&out, text.c_str(), chars);
    return out + suffix;
}

// What one name request of a label asked for.
class CNickNameRequest : public CCObject {
public:
    CNickNameRequest(int id, int kind) : id(id), kind(kind) {}
    const int id;
    const int kind;
};

}  // namespace

// A label from this overload has an empty format, so SetDisplayText shows nothing until
// SetNickName has set one.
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
    // These three must be set before SetNickName below, which already cuts and fits the first
    // text. The "1" is only a placeholder that the same call replaces.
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

// With no cut, no fitting and no bold, the suffix and the weight passed here have no effect.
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
        // The name service holds the label until the answer; the label holds what it asked for.
        auto* request = new CNickNameRequest(id, kind);
        // Recorded before the fetch, since OnNameFetched ignores user data that is not in this
        // list. The list owns the reference that came with new.
        requests.push_back(request);
        GetNameServices().FetchIdInfo(id, kind != 0, this,
                                      namefetched_selector(CNickNameLabel::OnNameFetched), request);
    }
    SetDisplayText(name.c_str());
    return true;
}

// Requests still unanswered give up the reference the label holds on them.
CNickNameLabel::~CNickNameLabel() {
    for (CCObject* request : requests)
        request->release();
}

void CNickNameLabel::OnNameFetched(int status, CCObject* userData) {
    // Matched by address alone, so userData is not dereferenced unless the label still holds it. A
    // reference count of one means that only the name service keeps the label alive, and then the
    // text is left as it is.
    auto found = std::find(requests.begin(), requests.end(), userData);
    if (found == requests.end())
        return;
    auto* request = static_cast<CNickNameRequest*>(*found);
    requests.erase(found);
    // Shown only while the label is still on screen and still names that id.
    if (status == 200 && !isSingleReference() && request->id == id && request->kind == kind)
        SetDisplayText(GetNameServices().GetDisplayName(id, kind != 0, true, nullptr).c_str());
    request->release();
}

void CNickNameLabel::SetDisplayText(const char* name) {
    // The format is applied first, so its own characters count towards the cut: "[%s]" with the
    // name Jonathan, a cut after 4 and the suffix ".." gives "[Jon..".
    std::string text = ApplyFormat(format, name ? name : "");
    if (cutPosition >= 0 && CharCount(text) > cutPosition)
        text = CutAfter(text, cutPosition, suffix);
    // Fitting works on the text after the cut, suffix included. A width of 0 means there is
    // nothing to fit to.
    if (fitToWidth && getDimensions().width > 0) {
        const int fitting = FitTextCharCount(text.c_str(), getFontName(), getFontSize(),
                                             getDimensions().width, 0, 0, "..", false);
        if (fitting < CharCount(text))
            text = CutAfter(text, fitting, suffix);
    }
    setString(text.c_str());
}
