#pragma once

#include "engine/core/ccTypes.h"
#include "ui/widgets/content/CWebSiteProperty.h"

#include <string>
#include <vector>

struct GumboInternalNode;
struct GumboInternalOutput;
class vqJson;

// One piece of an imported page: a run of text in one style, or a picture by its address (later its
// resource reference) and size.
struct CGumboContentInfo {
    enum Kind { kText = 1, kPicture = 2 };
    int kind = kText;
    bool bold = false;
    float fontScale = 1;
    cocos2d::ccColor3B color = {33, 33, 33};
    std::string text;
    std::string imageRef;
    int width = 0;
    int height = 0;
};

// Reads a fetched web page into text and picture pieces: guesses its character set, parses it, takes its
// title, finds the article by the site rules (else the body) and walks it in page order. Pages are outside
// input: any bytes give a document, and the walk keeps its own stack, so nesting depth costs no call depth.
class CGumboPageReader {
public:
    // Pictures beyond these are left out of a page.
    static constexpr size_t kMostPictures = 200;
    // The parser's time grows with the square of the open elements: a page is read only up to the tag
    // that passes either bound (real articles stay far below them).
    static constexpr int kMostStartTags = 30000;
    static constexpr int kDeepestNesting = 512;

    CGumboPageReader() = default;
    ~CGumboPageReader();
    CGumboPageReader(const CGumboPageReader&) = delete;
    CGumboPageReader& operator=(const CGumboPageReader&) = delete;

    // Whether a body is GBK text: it has no byte with the top bit set, or fewer than 10 % of those lie in
    // 0x80..0xA0 (UTF-8 continuation bytes fill that range, GBK's common characters avoid it).
    static bool LooksLikeGbk(const std::string& body);
    // The body as UTF-8: converted from GBK when it looks like GBK, invalid sequences replaced.
    static std::string DecodeBody(const std::string& body);
    // How much of a decoded page is parsed: up to the start tag past kMostStartTags, or the one that
    // leaves more than kDeepestNesting elements open by an estimate of the parser's open elements (end
    // tags close as the parser would close them; elements that close themselves, p, li, td, ..., are
    // not counted).
    static size_t ReadableLength(const std::string& text);

    // Decodes and parses the body, replacing an earlier document; false for an empty body.
    bool Parse(const std::string& body);
    bool HasDocument() const { return m_pOutput != nullptr; }
    // The title, and the pieces of the article (pictures resolved against pageUrl; only web addresses are
    // kept). Nothing without a document.
    void Walk(const std::string& pageUrl, const std::vector<CWebSiteProperty>& rules);

    const std::string& GetTitle() const { return m_title; }
    std::vector<CGumboContentInfo>& GetPieces() { return m_pieces; }

    // The content document of a title and pieces: {"title" (when not empty), "list": [{"type": 10,
    // "content": markup of the text runs}, {"type": 23, "image", "w", "h"}, ...]}.
    static void BuildContent(const std::string& title, const std::vector<CGumboContentInfo>& pieces, vqJson* out);

private:
    void ReadTitle();
    const GumboInternalNode* FindArticle(const std::vector<CWebSiteProperty>& rules) const;
    // Handles an element or text as the walk reaches it; true when its children are to be walked, with
    // what to do after them.
    bool Enter(const GumboInternalNode* node, int* after);
    void Leave(int after);
    void AddImage(const std::string& address);
    void Flush();
    void Free();

    GumboInternalOutput* m_pOutput = nullptr;
    std::string m_text;  // the decoded page, which the document's positions point into
    std::string m_pageUrl;
    std::string m_title;
    std::string m_textBuffer;
    bool m_bBold = false;
    size_t m_nPictures = 0;
    std::vector<CGumboContentInfo> m_pieces;
};
