/*
 * Turns the bytes of a web page into an ordered list of text and picture pieces, and such a list
 * into a content document. Parse decodes the body, cuts it where its markup grows too large or too
 * deep, and keeps the Gumbo tree; Walk needs that tree and may be repeated on it. Walk picks the
 * article's element and visits it with a stack of its own: Enter gathers text in m_textBuffer, and
 * Flush makes a piece of it whenever boldness changes, a picture comes or the walk ends.
 * BuildContent uses no reader state, so the caller can drop pieces before handing them over.
 */
#include "ui/widgets/content/CGumboPageReader.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "os/CodePage.h"

#include <gumbo.h>
#include <strings.h>

#include <cctype>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace {

// MatchesRule compares a rule's tag with Gumbo's as plain integers, so the two sets of numbers
// have to agree.
static_assert(static_cast<int>(GUMBO_TAG_ARTICLE) == CWebSiteProperty::kArticle &&
              static_cast<int>(GUMBO_TAG_DIV) == CWebSiteProperty::kDiv);

constexpr int kGbkPercent = 10;
constexpr int kTextItem = 10;
constexpr int kPictureItem = 23;

// Elements that take no end tag or are closed by their neighbours: they add no nesting of their own.
constexpr const char* kUnnested[] = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                                     "param", "source", "track", "wbr", "p", "li", "dt", "dd", "option",
                                     "optgroup", "tr", "td", "th", "thead", "tbody", "tfoot", "colgroup",
                                     "rb", "rt", "rp", "html", "head", "body"};
// Elements whose content is text up to their end tag.
constexpr const char* kRawText[] = {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"};

bool IsOneOf(const std::string& name, const char* const* names, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (name == names[i])
            return true;
    }
    return false;
}

// The lower-case tag name at at; at moves past it.
std::string TagName(const std::string& text, size_t* at) {
    std::string name;
    // The casts matter: the character functions are undefined for negative values, which bytes
    // from 0x80 up can be in a plain char. Digits and hyphens belong to the name, so h1 comes out
    // whole.
    while (*at < text.size() && (std::isalnum(static_cast<unsigned char>(text[*at])) || text[*at] == '-'))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[(*at)++])));
    return name;
}

// Only places with a less-than sign are compared, so the needle has to begin with one.
size_t FindNoCase(const std::string& text, const std::string& needle, size_t from) {
    for (size_t at = text.find('<', from); at != std::string::npos; at = text.find('<', at + 1)) {
        if (strncasecmp(text.c_str() + at, needle.c_str(), needle.size()) == 0)
            return at;
    }
    return std::string::npos;
}

// Formatting elements, whose end tag keeps the blocks inside them open.
constexpr const char* kFormatting[] = {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike",
                                       "strong", "tt", "u"};
// Elements past which the end tag of another block closes nothing.
constexpr const char* kScopeBoundaries[] = {"table", "caption", "template", "applet", "marquee", "object", "svg",
                                            "math", "select"};
// Blocks past which the end tag of an inline element (a span, a label) closes nothing.
constexpr const char* kSpecial[] = {
    "address", "applet", "article", "aside", "blockquote", "button", "caption", "center", "details", "dir", "div",
    "dl", "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header",
    "hgroup", "listing", "main", "marquee", "menu", "nav", "object", "ol", "pre", "section", "select", "summary",
    "table", "template", "ul", "svg", "math"};

// What the walk does once an element's children are done.
enum After { kNothing, kParagraphEnd, kBoldEnd };

// Null means that the node has no children to visit; callers test for it.
const GumboVector* ChildrenOf(const GumboNode* node) {
    if (node->type == GUMBO_NODE_ELEMENT)
        return &node->v.element.children;
    if (node->type == GUMBO_NODE_DOCUMENT)
        return &node->v.document.children;
    return nullptr;
}

const GumboNode* ChildAt(const GumboVector* children, unsigned index) {
    return static_cast<const GumboNode*>(children->data[index]);
}

bool IsElement(const GumboNode* node, GumboTag tag) {
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag;
}

const GumboNode* FirstChildElement(const GumboNode* node, GumboTag tag) {
    const GumboVector* children = ChildrenOf(node);
    for (unsigned i = 0; children && i < children->length; ++i) {
        if (IsElement(ChildAt(children, i), tag))
            return ChildAt(children, i);
    }
    return nullptr;
}

// The node must be an element, since its union member is read unchecked. Every attribute of the
// rule has to be present with the same whole value, ignoring case: "post" does not match a class
// of "post wide". A rule without attributes matches each element of its tag.
bool MatchesRule(const GumboNode* node, const CWebSiteProperty& rule) {
    if (rule.tag != static_cast<int>(node->v.element.tag))
        return false;
    for (const CWebSitePropertyAttr& wanted : rule.attributes) {
        const GumboAttribute* found = gumbo_get_attribute(&node->v.element.attributes, wanted.name.c_str());
        if (!found || strcasecmp(found->value, wanted.value.c_str()) != 0)
            return false;
    }
    return true;
}

// Lazy-loading pages keep the real address in another attribute ("data-src", "data-original") and a
// placeholder in "src": the first other attribute holding a web address wins, else the last "src".
std::string PictureAddress(const GumboNode* node) {
    const GumboVector& attributes = node->v.element.attributes;
    std::string source;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
        // Tested before the web address check, or a placeholder with a full address in "src" would
        // win at once.
        if (strcasecmp(attribute->name, "src") == 0)
            source = attribute->value;
        else if (strncasecmp(attribute->value, "http", 4) == 0)
            return attribute->value;
    }
    return source;
}

// The markup segment of one text run.
void AppendTextSegment(const CGumboContentInfo& piece, std::string* out) {
    *out += "<type=\"text\",size=" + std::to_string(piece.text.size()) + ",bold=" + (piece.bold ? "1" : "0") + ">";
    *out += piece.text;
}

// Clearing the markup lets the caller go on with the same string for the next item; empty markup
// adds no item.
void AppendTextItem(std::string* markup, vqJson* out) {
    if (markup->empty())
        return;
    auto* item = new vqJson();
    item->setInt("type", kTextItem);
    item->setStdString("content", *markup);
    out->appendObjectToArray("list", item, true);
    markup->clear();
}

}  // namespace

CGumboPageReader::~CGumboPageReader() {
    Free();
}

void CGumboPageReader::Free() {
    // Gumbo frees the tree through its options, so these must be the ones it was parsed with. The
    // null afterwards lets Parse and the destructor both call this.
    if (m_pOutput)
        gumbo_destroy_output(&kGumboDefaultOptions, m_pOutput);
    m_pOutput = nullptr;
}

// Judges by the share of bytes from 0x80 to 0xA0 among those from 0x80 up. Such bytes are common
// in UTF-8 as continuation bytes, but rare in GBK text made of common characters. 90 of 300 is 30
// percent and stays UTF-8; 5 of 200 is 2 percent and counts as GBK. Plain ASCII counts as GBK too,
// which does no harm as it reads the same in both, and the first test avoids dividing by zero.
bool CGumboPageReader::LooksLikeGbk(const std::string& body) {
    size_t high = 0;
    size_t low = 0;
    for (unsigned char c : body) {
        if (c < 0x80)
            continue;
        ++high;
        if (c <= 0xA0)
            ++low;
    }
    return high == 0 || low * 100 / high < kGbkPercent;
}

std::string CGumboPageReader::DecodeBody(const std::string& body) {
    return LooksLikeGbk(body) ? os::CodePage::gbkToUtf8(body) : body;
}

namespace {

// An end tag as the parser treats it, on the open elements of the estimate: a formatting element leaves
// alone the blocks opened inside it (they stay open), any other closes down to its own element. A block's
// or a formatting element's end tag does not reach past a table or another scope boundary, an inline
// element's not past any block: the parser ignores such end tags.
void CloseElement(std::vector<std::string>* open, const std::string& name) {
    const bool formatting = IsOneOf(name, kFormatting, std::size(kFormatting));
    const bool block = IsOneOf(name, kSpecial, std::size(kSpecial));
    // Searches from the innermost element outwards. With b and div open, the end of b leaves div;
    // with div and span open, the end of div closes both; with span and div open, the end of span
    // closes nothing.
    for (size_t i = open->size(); i-- > 0;) {
        if ((*open)[i] == name) {
            if (formatting)
                open->erase(open->begin() + static_cast<std::ptrdiff_t>(i));
            else
                open->resize(i);
            return;
        }
        // Comes after the name test, so a table's own end tag still closes the table.
        const bool boundary = block || formatting ? IsOneOf((*open)[i], kScopeBoundaries, std::size(kScopeBoundaries))
                                                  : IsOneOf((*open)[i], kSpecial, std::size(kSpecial));
        if (boundary)
            return;
    }
}

}  // namespace

// Estimates the parser's nesting without building a tree, and returns how many bytes of the text
// may be parsed. The cut falls at the start of the tag that exceeds a limit, so no half tag is
// left behind; a text within both limits is returned whole.
size_t CGumboPageReader::ReadableLength(const std::string& text) {
    std::vector<std::string> open;
    int starts = 0;
    size_t at = text.find('<');
    while (at != std::string::npos && at + 1 < text.size()) {
        const size_t tagStart = at;
        if (text.compare(at, 4, "<!--") == 0) {
            const size_t end = text.find("-->", at + 4);
            // An unclosed comment ends the scan, as no markup can follow it.
            at = end == std::string::npos ? end : text.find('<', end + 3);
            continue;
        }
        const bool closing = text[at + 1] == '/';
        size_t nameAt = at + (closing ? 2 : 1);
        const std::string name = TagName(text, &nameAt);
        const size_t tagEnd = text.find('>', nameAt);
        at = tagEnd == std::string::npos ? tagEnd : text.find('<', tagEnd);
        // Skips a doctype, whose name reads as empty, and a bare less-than sign in text, as in "a
        // < b" or "<3".
        if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])))
            continue;
        if (closing) {
            CloseElement(&open, name);
            continue;
        }
        // Counts elements that add no nesting as well, since each of them still becomes a node.
        if (++starts > kMostStartTags)
            return tagStart;
        const bool selfClosed = tagEnd != std::string::npos && tagEnd > 0 && text[tagEnd - 1] == '/';
        if (IsOneOf(name, kRawText, std::size(kRawText))) {
            // Jumps to the end tag, so markup quoted inside a script is not counted. That end tag
            // then closes nothing, because raw text elements are not pushed.
            at = tagEnd == std::string::npos ? tagEnd : FindNoCase(text, "</" + name, tagEnd);
            continue;
        }
        if (selfClosed || IsOneOf(name, kUnnested, std::size(kUnnested)))
            continue;
        open.push_back(name);
        // A depth equal to the limit is still accepted; the first element beyond it is cut off.
        if (open.size() > static_cast<size_t>(kDeepestNesting))
            return tagStart;
    }
    return text.size();
}

bool CGumboPageReader::Parse(const std::string& body) {
    // The old tree goes before m_text changes, because Gumbo's nodes point into the text they were
    // parsed from. For the same reason the text is a member and must stay untouched while the tree
    // lives.
    Free();
    if (body.empty())
        return false;
    m_text = DecodeBody(body);
    m_text.resize(ReadableLength(m_text));
    m_pOutput = gumbo_parse_with_options(&kGumboDefaultOptions, m_text.data(), m_text.size());
    return m_pOutput != nullptr;
}

// Takes the first title directly under the head that holds exactly one text node. In any other
// case m_title stays empty, as Walk left it.
void CGumboPageReader::ReadTitle() {
    const GumboNode* root = m_pOutput->root;
    if (!root || root->type != GUMBO_NODE_ELEMENT || root->v.element.children.length <= 1)
        return;
    const GumboNode* head = FirstChildElement(root, GUMBO_TAG_HEAD);
    const GumboVector* children = head ? ChildrenOf(head) : nullptr;
    for (unsigned i = 0; children && i < children->length; ++i) {
        const GumboNode* title = ChildAt(children, i);
        if (!IsElement(title, GUMBO_TAG_TITLE) || title->v.element.children.length != 1)
            continue;
        const GumboNode* text = ChildAt(&title->v.element.children, 0);
        if (text->type == GUMBO_NODE_TEXT || text->type == GUMBO_NODE_WHITESPACE) {
            m_title = text->v.text.text;
            return;
        }
    }
}

// Page order beats rule order: the first div or article that matches any rule is taken. Without
// rules or a match it is the body, and null when the page has none.
const GumboNode* CGumboPageReader::FindArticle(const std::vector<CWebSiteProperty>& rules) const {
    const GumboNode* root = m_pOutput->root;
    std::vector<const GumboNode*> stack;
    if (!rules.empty() && root)
        stack.push_back(root);
    while (!stack.empty()) {
        const GumboNode* node = stack.back();
        stack.pop_back();
        if (IsElement(node, GUMBO_TAG_DIV) || IsElement(node, GUMBO_TAG_ARTICLE)) {
            for (const CWebSiteProperty& rule : rules) {
                if (MatchesRule(node, rule))
                    return node;
            }
        }
        // Children go on in reverse, so the first child is looked at next: depth first, in page order.
        const GumboVector* children = ChildrenOf(node);
        for (unsigned i = children ? children->length : 0; i > 0; --i)
            stack.push_back(ChildAt(children, i - 1));
    }
    return root ? FirstChildElement(root, GUMBO_TAG_BODY) : nullptr;
}

void CGumboPageReader::Walk(const std::string& pageUrl, const std::vector<CWebSiteProperty>& rules) {
    m_pageUrl = pageUrl;
    m_title.clear();
    m_textBuffer.clear();
    m_bBold = false;
    m_nPictures = 0;
    m_pieces.clear();
    if (!m_pOutput)
        return;
    ReadTitle();
    const GumboNode* article = FindArticle(rules);
    struct Frame {
        const GumboNode* node;
        unsigned next;
        int after;
    };
    std::vector<Frame> stack;
    int after = kNothing;
    // The article goes through Enter like any other node, so its own end action runs too.
    if (article && Enter(article, &after))
        stack.push_back({article, 0, after});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const GumboVector* children = ChildrenOf(frame.node);
        if (!children || frame.next >= children->length) {
            // Copied before the pop, which destroys the frame it is read from.
            const int done = frame.after;
            stack.pop_back();
            Leave(done);
            continue;
        }
        // The position has to advance before the push below: growing the stack may move its frames
        // and leave this reference dangling.
        const GumboNode* child = ChildAt(children, frame.next++);
        after = kNothing;
        if (Enter(child, &after))
            stack.push_back({child, 0, after});
    }
    Flush();
}

// Returns whether the children are to be walked. Only then does the node get a frame, and with it
// a call of Leave for the action stored in after.
bool CGumboPageReader::Enter(const GumboNode* node, int* after) {
    if (node->type == GUMBO_NODE_TEXT) {
        m_textBuffer += node->v.text.text;
        return false;
    }
    // Whitespace between tags is a node type of its own, so a page's indentation ends here and
    // adds no text.
    if (node->type != GUMBO_NODE_ELEMENT)
        return false;
    switch (node->v.element.tag) {
        case GUMBO_TAG_STYLE:
        case GUMBO_TAG_SCRIPT:
            return false;
        case GUMBO_TAG_IMG:
            AddImage(PictureAddress(node));
            return false;
        case GUMBO_TAG_FIGURE: {
            // A figure without an address of its own holds its picture and caption inside.
            const std::string address = PictureAddress(node);
            AddImage(address);
            return address.empty();
        }
        case GUMBO_TAG_BR:
            m_textBuffer += '\n';
            return false;
        case GUMBO_TAG_STRONG:
            // Only the outermost strong switches bold on and off. A nested one keeps kNothing, so
            // its end does not cut the outer one short.
            if (!m_bBold) {
                Flush();
                m_bBold = true;
                *after = kBoldEnd;
            }
            return true;
        case GUMBO_TAG_P:
            *after = kParagraphEnd;
            return true;
        default:
            return true;
    }
}

void CGumboPageReader::Leave(int after) {
    if (after == kParagraphEnd) {
        m_textBuffer += "\n\n";
    } else if (after == kBoldEnd) {
        // Flush stamps the piece with the current m_bBold, so it has to run before the flag
        // changes, here as in Enter.
        Flush();
        m_bBold = false;
    }
}

void CGumboPageReader::AddImage(const std::string& address) {
    std::string resolved;
    // A picture that is turned down returns before the Flush, so the text around it stays one
    // piece.
    if (address.empty() || m_nPictures >= kMostPictures || !vq_resolve_web_url(m_pageUrl, address, &resolved))
        return;
    // Text gathered so far comes before the picture on the page, so it must become a piece first.
    Flush();
    CGumboContentInfo piece;
    piece.kind = CGumboContentInfo::kPicture;
    piece.imageRef = std::move(resolved);
    m_pieces.push_back(std::move(piece));
    ++m_nPictures;
}

void CGumboPageReader::Flush() {
    if (m_textBuffer.empty())
        return;
    CGumboContentInfo piece;
    piece.bold = m_bBold;
    piece.text = std::move(m_textBuffer);
    m_pieces.push_back(std::move(piece));
    // A moved-from string has no defined content, so it is emptied explicitly for the text that
    // follows.
    m_textBuffer.clear();
}

void CGumboPageReader::BuildContent(const std::string& title, const std::vector<CGumboContentInfo>& pieces,
                                    vqJson* out) {
    if (!title.empty())
        out->setStdString("title", title);
    // The list exists even when there are no pieces.
    out->setEmptyArray("list");
    std::string markup;
    for (const CGumboContentInfo& piece : pieces) {
        if (piece.kind == CGumboContentInfo::kText) {
            // Neighbouring texts share one item: plain, bold, picture, plain gives three items,
            // the first with two segments. The size in a segment counts bytes, not characters.
            AppendTextSegment(piece, &markup);
            continue;
        }
        AppendTextItem(&markup, out);
        auto* item = new vqJson();
        item->setInt("type", kPictureItem);
        item->setStdString("image", piece.imageRef);
        item->setInt("w", piece.width);
        item->setInt("h", piece.height);
        out->appendObjectToArray("list", item, true);
    }
    // Text after the last picture has no picture to close its item.
    AppendTextItem(&markup, out);
}
