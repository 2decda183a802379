/*
 * Turns layout JSON into a tree of widgets. widgetFromJsonFile() loads the bytes and hands them to
 * widgetFromJsonText(), which parses them, checks the version and the root, and lets a TreeBuilder
 * walk the nodes depth first. For a node, createWidget() finds the kind in kKinds and runs its
 * read function, readCommon() then sets the shared properties, and the children are built and
 * attached last. The small readers at the top fetch values through DictionaryHelper, with defaults
 * for missing keys and clamping for colours, sizes and coordinates. The shared reader and the text
 * resolver are process-wide state.
 */
#include "engine/core/ui/GUIReader.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/DictionaryHelper.h"
#include "engine/core/ui/ImageView.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Layout.h"
#include "engine/core/ui/LayoutJsonReader.h"
#include "engine/core/ui/ListView.h"
#include "engine/core/ui/LoadingBar.h"
#include "engine/core/ui/ScrollView.h"
#include "engine/core/ui/Slider.h"
#include "engine/core/ui/TextField.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <strings.h>
#include <vector>

namespace cocos2d::ui {

namespace {

constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;
// The root is depth 0, so 65 levels of widgets pass. A widget at depth d sits at JSON level 2 +
// 2d: depth 64 is level 130 and its arrays are level 131, within the parser's limit of 132. The
// parser's limit therefore never cuts a tree that the builder would accept.
constexpr int kMaxDepth = 64;
// Each widget level is two levels of JSON (its object and its "children" array), below the document.
constexpr int kMaxJsonDepth = 2 * (kMaxDepth + 2);
// Counts nodes over the whole tree, root included: node 20001 makes the build fail.
constexpr int kMaxWidgets = 20000;
// Coordinates and sizes beyond this are broken values, not layouts.
constexpr float kMaxCoordinate = 1e6f;
// Text is drawn into a texture of about its size: keep both within what a screen can show.
constexpr float kMaxFontSize = 256;
constexpr float kMaxTextArea = 16384;

using rapidjson::Value;

DictionaryHelper& dict() {
    return *DictionaryHelper::shareHelper();
}

bool has(const Value& node, const char* key) {
    return dict().checkObjectExist_json(node, key);
}

// The default is clamped too, so the result lies within lo and hi whatever the file says.
float number(const Value& node, const char* key, float def, float lo = -kMaxCoordinate,
             float hi = kMaxCoordinate) {
    return std::clamp(dict().getFloatValue_json(node, key, def), lo, hi);
}

int integer(const Value& node, const char* key, int def) {
    return dict().getIntValue_json(node, key, def);
}

bool flag(const Value& node, const char* key, bool def) {
    return dict().getBooleanValue_json(node, key, def);
}

// An empty std::function tests false, which is how text() knows that no resolver is set. The
// static lives apart from the reader, so purge() leaves the resolver in place.
GUIReader::TextResolver& textResolver() {
    static GUIReader::TextResolver resolver;
    return resolver;
}

// def must not be null, because it may come back from the lookup and a std::string cannot be made
// from a null pointer.
std::string text(const Value& node, const char* key, const char* def = "") {
    std::string value = dict().getStringValue_json(node, key, def);
    // The resolver gets the whole string, with the "@" still in front.
    if (!value.empty() && value[0] == '@' && textResolver())
        return textResolver()(value);
    return value;
}

// A pair of numbers ([x, y]); false when the key is absent or not such a pair.
bool pair(const Value& node, const char* key, float& a, float& b, float lo = -kMaxCoordinate,
          float hi = kMaxCoordinate) {
    // On false, a and b keep the caller's values. An element that is not a number counts as 0, so
    // [5, "x"] gives 5 and 0.
    if (dict().getArrayCount_json(node, key) != 2)
        return false;
    a = std::clamp(dict().getFloatValueFromArray_json(node, key, 0), lo, hi);
    b = std::clamp(dict().getFloatValueFromArray_json(node, key, 1), lo, hi);
    return true;
}

// The lower bound is 0: [-5, 20] becomes 0 by 20.
bool sizeOf(const Value& node, const char* key, CCSize& size, float hi = kMaxCoordinate) {
    return pair(node, key, size.width, size.height, 0, hi);
}

// [x, y, w, h]; false when absent (or null, which means "none").
bool rectOf(const Value& node, const char* key, CCRect& rect) {
    if (dict().getArrayCount_json(node, key) != 4)
        return false;
    float v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = std::clamp(dict().getFloatValueFromArray_json(node, key, i), 0.f, kMaxCoordinate);
    }
    rect = CCRect(v[0], v[1], v[2], v[3]);
    return true;
}

// Channels are clamped before the cast, which would otherwise wrap: [300, -5, 128] gives 255, 0,
// 128. Without three elements, color is left untouched and must not be used.
bool colorOf(const Value& node, const char* key, ccColor3B& color) {
    if (dict().getArrayCount_json(node, key) != 3)
        return false;
    GLubyte c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = static_cast<GLubyte>(std::clamp(dict().getIntValueFromArray_json(node, key, i), 0, 255));
    color = ccc3(c[0], c[1], c[2]);
    return true;
}

int byteValue(const Value& node, const char* key, int def) {
    return std::clamp(integer(node, key, def), 0, 255);
}

float fontSize(const Value& node, const char* key, float def) {
    return number(node, key, def, 0, kMaxFontSize);
}

void readLayout(Layout& layout, const Value& node) {
    ccColor3B color;
    if (colorOf(node, "bgColor", color))
        layout.setBackGroundColor(color);
    // The default of 0 means that "bgColor" alone shows nothing; the file has to give "bgOpacity"
    // as well.
    layout.setBackGroundColorOpacity(byteValue(node, "bgOpacity", 0));
    layout.setBackGroundImageOpacity(byteValue(node, "bgImageOpacity", 255));
    const std::string image = text(node, "bgImage");
    if (!image.empty())
        layout.setBackGroundImage(image.c_str());
}

void readScrollView(ScrollView& view, const Value& node) {
    readLayout(view, node);
    // Clamping first keeps the cast within the four directions: 7 becomes 3 (both), -1 becomes 0
    // (none).
    view.setDirection(static_cast<SCROLLVIEW_DIR>(std::clamp(integer(node, "direction", 1), 0, 3)));
    // Applied again once the view's own size is known: the inner area is never smaller.
    CCSize inner;
    if (sizeOf(node, "innerSize", inner))
        view.setInnerContainerSize(inner);
}

void readLabel(Label& label, const Value& node) {
    label.setFontName(text(node, "font", "宋体"));
    label.setFontSize(fontSize(node, "fontSize", 24));
    label.setTextHorizontalAlignment(
        static_cast<CCTextAlignment>(std::clamp(integer(node, "hAlign", 0), 0, 2)));
    label.setTextVerticalAlignment(
        static_cast<CCVerticalTextAlignment>(std::clamp(integer(node, "vAlign", 0), 0, 2)));
    CCSize area;
    // The tighter limit applies here because the area decides how large a texture the text needs;
    // [50000, 40] is cut to 16384 by 40.
    if (sizeOf(node, "areaSize", area, kMaxTextArea))
        label.setTextAreaSize(area);
    label.setText(text(node, "text"));
}

void readButton(Button& button, const Value& node) {
    CCRect insets;
    // For a button the presence of "capInsets" is itself what turns nine parts on, unlike an image
    // view, which needs "scale9" too.
    if (rectOf(node, "capInsets", insets)) {
        button.setScale9Enabled(true);
        button.setCapInsets(insets);
    }
    // The strings are temporaries that live until the end of this call, so the pointers are good
    // only that long. The same holds for the other c_str() arguments in these readers.
    button.loadTextures(text(node, "normal").c_str(), text(node, "pressed").c_str(),
                        text(node, "disabled").c_str());
    button.setTitleFontName(text(node, "titleFont", "宋体").c_str());
    button.setTitleFontSize(fontSize(node, "titleFontSize", 24));
    ccColor3B color;
    if (colorOf(node, "titleColor", color))
        button.setTitleColor(color);
    button.setTitleText(text(node, "title"));
}

void readImageView(ImageView& image, const Value& node) {
    CCRect insets;
    const bool scale9 = flag(node, "scale9", false);
    if (scale9)
        image.setScale9Enabled(true);
    // Without "scale9" set to true, "capInsets" is not even looked at.
    if (scale9 && rectOf(node, "capInsets", insets))
        image.setCapInsets(insets);
    image.loadTexture(text(node, "image").c_str());
}

void readCheckBox(CheckBox& box, const Value& node) {
    // The cross comes before the disabled background in this argument list. All five are plain
    // strings, so the compiler would not notice a swap.
    box.loadTextures(text(node, "bgNormal").c_str(), text(node, "bgPressed").c_str(),
                     text(node, "cross").c_str(), text(node, "bgDisabled").c_str(),
                     text(node, "crossDisabled").c_str());
    box.setSelectedState(flag(node, "selected", false));
    box.setLabelFontSize(fontSize(node, "labelFontSize", 24));
    box.setLabelText(text(node, "label"));
}

void readTextField(TextField& field, const Value& node) {
    field.setFontName(text(node, "font", "宋体"));
    // The size is cut to a whole number here: 24.9 becomes 24.
    field.setFontSize(static_cast<int>(fontSize(node, "fontSize", 24)));
    field.setPasswordEnabled(flag(node, "password", false));
    // Zero, negative and missing lengths all end as 0, which leaves the field's limit settings
    // alone.
    const int maxLength = std::max(0, integer(node, "maxLength", 0));
    if (maxLength > 0) {
        field.setMaxLength(maxLength);
        field.setMaxLengthEnabled(true);
    }
    field.setPlaceHolder(text(node, "placeholder"));
    field.setText(text(node, "text"));
}

void readLoadingBar(LoadingBar& bar, const Value& node) {
    bar.loadTexture(text(node, "texture").c_str());
    // A bar without "percent" starts full, whereas a slider without it starts at 0.
    bar.setPercent(integer(node, "percent", 100));
}

void readSlider(Slider& slider, const Value& node) {
    slider.loadBarTexture(text(node, "bar").c_str());
    slider.loadProgressBarTexture(text(node, "progress").c_str());
    slider.loadSlidBallTextures(text(node, "ball").c_str(), text(node, "ballPressed").c_str(),
                                text(node, "ballDisabled").c_str());
    slider.setPercent(integer(node, "percent", 0));
}

// Gives the read functions, which take different widget types, one common signature so that they
// fit in a single table. Read runs only on a widget that was really created; a failed create() is
// passed on as null.
template <typename Kind, auto Read>
Widget* make(const Value& node) {
    Kind* widget = Kind::create();
    if (widget)
        Read(*widget, node);
    return widget;
}

struct KindEntry {
    const char* name;
    Widget* (*make)(const Value& node);
};

// To add a kind, write its read function and add a row here. ListView shares readScrollView, since
// a list view can be passed as a ScrollView.
const KindEntry kKinds[] = {
    {"Layout", make<Layout, readLayout>},
    {"Label", make<Label, readLabel>},
    {"Button", make<Button, readButton>},
    {"ImageView", make<ImageView, readImageView>},
    {"CheckBox", make<CheckBox, readCheckBox>},
    {"TextField", make<TextField, readTextField>},
    {"LoadingBar", make<LoadingBar, readLoadingBar>},
    {"ScrollView", make<ScrollView, readScrollView>},
    {"ListView", make<ListView, readScrollView>},
    {"Slider", make<Slider, readSlider>},
};

Widget* createWidget(const Value& node) {
    // A missing "kind" reads as an empty string, matches no row and so ends as a plain Widget,
    // like an unknown name.
    const std::string kind = text(node, "kind");
    for (const KindEntry& entry : kKinds) {
        if (strcasecmp(entry.name, kind.c_str()) == 0)
            return entry.make(node);
    }
    return Widget::create();
}

// Properties every kind has; the size comes last, after what the kind shows is known.
void readCommon(Widget& widget, const Value& node) {
    widget.setName(text(node, "name").c_str());
    // The widget's current value is the default here, as for "touchable" and "ignoreSize" below,
    // so an absent key keeps what the kind set up for itself.
    widget.setTag(integer(node, "tag", widget.getTag()));
    // TreeBuilder reads this back through getZOrder() when it adds the widget to its parent, so it
    // has to be set before that.
    widget.setZOrder(integer(node, "z", 0));
    float x = 0;
    float y = 0;
    if (pair(node, "pos", x, y))
        widget.setPosition(x, y);
    // x and y are shared by the three pairs; each one is used only when pair() has just filled it.
    if (pair(node, "anchor", x, y, -100, 100))
        widget.setAnchorPoint(CCPoint(x, y));
    if (pair(node, "scale", x, y, -1000, 1000))
        widget.setScale(x, y);
    widget.setRotation(number(node, "rotation", 0, -36000, 36000));
    widget.setVisible(flag(node, "visible", true));
    widget.setEnabled(flag(node, "enabled", true));
    widget.setTouchEnabled(flag(node, "touchable", widget.isTouchEnabled()));
    ccColor3B color;
    if (colorOf(node, "color", color))
        widget.setColor(color);
    widget.setOpacity(static_cast<GLubyte>(byteValue(node, "opacity", 255)));
    widget.ignoreContentAdaptWithSize(flag(node, "ignoreSize", widget.isIgnoreContentAdaptWithSize()));
    CCSize size;
    if (sizeOf(node, "size", size))
        widget.setSize(size);
}

// Holds the count and the failure flag for one tree, shared by the whole recursion, so a new tree
// needs a new builder.
class TreeBuilder {
public:
    // Null when the tree is too deep or too large to be a layout.
    Widget* build(const Value& node, int depth) {
        // A child that is not an object is skipped without failing the tree. The check also has to
        // come before FindMember(), which may only be called on an object.
        if (!node.IsObject())
            return nullptr;
        // Breaking a limit, unlike a bad child, condemns the whole tree: the flag stops the loops
        // at the levels above and makes them return null as well.
        if (depth > kMaxDepth || ++m_count > kMaxWidgets) {
            m_failed = true;
            return nullptr;
        }
        Widget* widget = createWidget(node);
        if (!widget)
            return nullptr;
        readCommon(*widget, node);
        auto children = node.FindMember("children");
        if (children != node.MemberEnd() && children->value.IsArray()) {
            for (const Value& childNode : children->value.GetArray()) {
                if (m_failed)
                    break;
                if (Widget* child = build(childNode, depth + 1))
                    widget->addChild(child, child->getZOrder());
            }
        }
        // Checked again because a descendant may have failed after this widget was made.
        return m_failed ? nullptr : widget;
    }

private:
    int m_count = 0;
    bool m_failed = false;
};

GUIReader* g_reader = nullptr;

}  // namespace

// Created on first use, and again on the first call after purge().
GUIReader* GUIReader::shareReader() {
    if (!g_reader)
        g_reader = new GUIReader();
    return g_reader;
}

// Pointers obtained from shareReader() before this call are no longer valid.
void GUIReader::purge() {
    CC_SAFE_DELETE(g_reader);
}

void GUIReader::setTextResolver(TextResolver resolver) {
    textResolver() = std::move(resolver);
}

Widget* GUIReader::widgetFromJsonFile(const char* fileName) {
    if (!fileName || !*fileName)
        return nullptr;
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(fileName);
    std::vector<std::uint8_t> bytes;
    if (!files->getFileBytes(path, bytes)) {
        CCLog("GUIReader: cannot read %s", fileName);
        return nullptr;
    }
    // Checked after reading, so it limits what is parsed, not what is loaded.
    if (bytes.size() > kMaxFileBytes) {
        CCLog("GUIReader: %s is too large (%zu bytes)", fileName, bytes.size());
        return nullptr;
    }
    // The view borrows from bytes, which outlives the call. An empty file becomes empty text,
    // fails to parse and is logged below as not being a layout.
    Widget* widget =
        widgetFromJsonText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!widget)
        CCLog("GUIReader: %s is not a layout file", fileName);
    return widget;
}

Widget* GUIReader::widgetFromJsonText(std::string_view json) {
    // Repeated here because callers may pass text directly, without going through the file path.
    if (json.size() > kMaxFileBytes)
        return nullptr;
    rapidjson::Document doc;
    // The top level must be an object, so a valid text such as [1, 2] is refused as well.
    if (!LayoutJsonReader::read(json, kMaxJsonDepth, &doc) || !doc.IsObject())
        return nullptr;
    // A missing version counts as 1.
    if (integer(doc, "version", 1) != 1)
        return nullptr;
    if (!has(doc, "root"))
        return nullptr;
    // A "root" that is not an object comes back as an empty object, so the next test refuses it
    // together with a literal {}. The reference may point into doc, which must stay alive while
    // the tree is built.
    const Value& rootNode = dict().getSubDictionary_json(doc, "root");
    if (rootNode.ObjectEmpty())
        return nullptr;

    // Widgets are autoreleased as they are made; a half-built tree goes with the frame's pool.
    TreeBuilder builder;
    Widget* root = builder.build(rootNode, 0);
    if (!root)
        return nullptr;
    CCSize design;
    // A size of the root's own takes precedence over the design size.
    if (!has(rootNode, "size") && sizeOf(doc, "designSize", design))
        root->setSize(design);
    return root;
}

}  // namespace cocos2d::ui
