/*
 * Builds resources from JSON and provides what the kinds have in common: names, page placement,
 * origin, copying, uploads, downloads and opening. CreateFromJson makes the object for the
 * "medtype" and lets its virtual ParseJson fill it. Clone runs the same path on the output of
 * ToJson, so what a kind does not write there is lost in a copy unless Clone carries it over. The
 * file operations all start from GetPath and do nothing without a path. Whether a local file may
 * be named depends on the current content origin, which is set around the parsing.
 */
#include "features/ebook/rsc/CBookRscBase.h"

#include "app/public/CUploadFiles.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "features/ebook/rsc/CBookRscKinds.h"
#include "features/ebook/rsc/CBookRscMainInfo.h"
#include "features/ebook/rsc/vqRscContentPopup.h"
#include "runtime/CDownloadFiles.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqFileKinds.h"
#include "ui/widgets/base/CLCContentOrigin.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

constexpr int kUploadPurpose = 1171;
constexpr size_t kMaxNameBytes = 1024;

// The part between the last slash or backslash and the last dot.
std::string FileTitle(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
    // The query goes before the dot is searched, since it may hold dots itself: "clip.mp4?v=1.2"
    // gives "clip", where the other order would give "clip.mp4?v=1".
    const size_t query = title.find('?');
    if (query != std::string::npos)
        title.resize(query);
    const size_t dot = title.rfind('.');
    if (dot != std::string::npos)
        title.resize(dot);
    return title;
}

bool OnlyAnId(const std::string& name) {
    if (name.empty())
        return true;
    // A name of digits alone counts as an id, so a resource named "2024" is listed under its kind
    // label.
    if (std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return true;
    // The other id form is exactly 32 digits or lower-case letters a to f; upper-case letters make
    // it an ordinary name.
    return name.size() == 32 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
               return std::isdigit(c) != 0 || (c >= 'a' && c <= 'f');
           });
}

CBookRscBase* NewOfKind(int kind) {
    switch (kind) {
        case CBookRscBase::kDocument:
            return CBookRscDoc::create();
        case CBookRscBase::kImage:
            return CBookRscImage::create();
        case CBookRscBase::kImageList:
            return CBookRscImageList::create();
        case CBookRscBase::kAudio:
            return CBookRscAudio::create();
        case CBookRscBase::kVideo:
            return CBookRscVideo::create();
        case CBookRscBase::kTest:
            return CBookRscTest::create();
        default:
            return nullptr;
    }
}

}  // namespace

CBookRscBase* CBookRscBase::CreateFromJson(vqJson& json, bool nameFromPath) {
    CBookRscBase* rsc = NewOfKind(json.getInt("medtype", 0));
    // ParseJson is virtual, so the kind's own checks can also reject the form.
    if (!rsc || !rsc->ParseJson(json))
        return nullptr;
    if (nameFromPath && rsc->name.empty() && rsc->GetPath())
        rsc->name = FileTitle(rsc->GetPath());
    return rsc;
}

CBookRscBase::~CBookRscBase() {
    if (m_pOrigin)
        m_pOrigin->release();
}

bool CBookRscBase::ParseJson(vqJson& json) {
    if (json.getInt("medtype", 0) != m_nKind)
        return false;
    const char* note = json.getString("note", "");
    m_bNameFromNote = *note != 0;
    // A "note" wins over "name", and "docname" is used only when both are empty.
    name = m_bNameFromNote ? note : json.getString("name", "");
    if (name.empty())
        name = json.getString("docname", "");
    if (name.size() > kMaxNameBytes)
        name.resize(kMaxNameBytes);
    // The extension is cut only from a name that did not come from "note". "Unit 1.pdf" in "name"
    // becomes "Unit 1" if its type is recognised, but in "note" it stays whole. ToJson writes the
    // name as "note", so reading it back does not shorten it again.
    if (!m_bNameFromNote && GetFileTypeByExt(name.c_str()) != 99) {
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos)
            name.resize(dot);
    }
    pageNo = json.getInt("pno", -1);
    // Positions are stored in hundredths: 25 is read as 0.25 and written back as 25. A value that
    // is not finite becomes 0, as ToJson converts to int and that conversion is undefined for it.
    const float readX = json.getFloat("x", 0) / 100.0f;
    const float readY = json.getFloat("y", 0) / 100.0f;
    x = std::isfinite(readX) ? readX : 0;
    y = std::isfinite(readY) ? readY : 0;
    if (vqJson* from = json.getObject("from", false)) {
        // The stored form is the resource centre's, marked when it came from a lesson preparation.
        CBookRscMainInfo* origin = CBookRscMainInfo::create();
        const bool parsed = origin->ParseJson(*from, false);
        origin->fromLessonPreparation = from->getInt("beike", 0) != 0;
        // A "from" that does not parse clears the origin; a form without "from" leaves it as it
        // was.
        SetOrigin(parsed ? origin : nullptr);
    }
    return true;
}

bool CBookRscBase::ToJson(vqJson& out, bool withOrigin) const {
    out.setInt("medtype", m_nKind);
    if (!name.empty())
        out.setStdString("note", name);
    // A negative page number means the resource is not placed on a page, and its position is then
    // left out too.
    if (pageNo >= 0) {
        out.setInt("pno", pageNo);
        out.setInt("x", static_cast<int>(x * 100));
        out.setInt("y", static_cast<int>(y * 100));
    }
    if (withOrigin && m_pOrigin) {
        auto* from = new vqJson();
        m_pOrigin->ToJson(*from);
        out.setObject("from", from, true);
    }
    return true;
}

CBookRscBase* CBookRscBase::Clone() const {
    vqJson form;
    ToJson(form, true);
    // Only what the teacher added in this run may keep naming the local file it uploads.
    CLCContentOriginScope origin(needsUpload ? vqContentOrigin::Own : vqContentOrigin::Outside);
    // The origin scope above must still be alive here, because UsableReference asks for the
    // current origin during parsing.
    CBookRscBase* copy = CreateFromJson(form, true);
    if (!copy)
        return nullptr;
    // The label and the upload flag are not part of the base JSON form and are carried over by
    // hand.
    copy->m_strKindLabel = m_strKindLabel;
    copy->needsUpload = needsUpload;
    return copy;
}

bool CBookRscBase::IsSameFile(const CBookRscBase* other) const {
    const char* mine = GetPath();
    const char* theirs = other ? other->GetPath() : nullptr;
    // Two resources without a path are never the same file, nor is one the same as itself.
    return mine && theirs && std::string(mine) == theirs;
}

bool CBookRscBase::AddUploads(CUploadFiles* uploads) {
    const char* path = GetPath();
    if (!needsUpload || !uploads || !path || !*path)
        return false;
    uploads->AddFile(path, kUploadPurpose, 0, false, 0, 0, 0, 0, 0);
    return true;
}

bool CBookRscBase::CollectDownloads(std::vector<vqRscDownloadItem>* out) const {
    const char* path = GetPath();
    if (!out || !path || !*path)
        return false;
    const char* extension = vq_file_extension(path);
    // The extension is put back from the path because ParseJson may have cut it from the name. An
    // empty name stays empty, and AddDownloads then passes null.
    out->push_back({path, name.empty() ? std::string() : name + (extension ? extension : "")});
    return true;
}

bool CBookRscBase::AddDownloads(CDownloadFiles* downloads) const {
    std::vector<vqRscDownloadItem> items;
    if (!downloads || !CollectDownloads(&items))
        return false;
    for (const vqRscDownloadItem& item : items)
        downloads->AddFileUtf8Name(item.url.c_str(), item.name.empty() ? nullptr : item.name.c_str());
    return true;
}

bool CBookRscBase::Open() {
    return OpenByKind();
}

bool CBookRscBase::OpenByKind() {
    vqJson content;
    // A kind without a content form fails silently; the message appears only when the pop-up could
    // not show the content.
    if (!ToContentJson(content))
        return false;
    if (GetRscContentPopup().Show(content))
        return true;
    GetDialogServices().ShowAutoClearToast("@ctb_rsc_cannot_show", 0, 2.0f, cocos2d::ccc3(255, 255, 255),
                                           cocos2d::ccc3(0, 0, 0));
    return false;
}

bool CBookRscBase::UsableReference(const std::string& reference) {
    // An empty reference is refused for both origins. For content that is not the user's own, one
    // that names a local file is refused as well.
    return !reference.empty() &&
           (CLCContentOriginScope::Current() == vqContentOrigin::Own || !vqNamesLocalFile(reference));
}

void CBookRscBase::SetOrigin(CBookRscMainInfo* origin) {
    // The new origin is retained before the old one is released, so passing the current one again
    // cannot destroy it in between.
    if (origin)
        origin->retain();
    if (m_pOrigin)
        m_pOrigin->release();
    m_pOrigin = origin;
}

void CBookRscBase::SetKindLabel(const char* label) {
    if (label)
        m_strKindLabel = label;
}

std::string CBookRscBase::GetShownName() const {
    return OnlyAnId(name) ? m_strKindLabel : name;
}

std::string FormatRscCount(int count) {
    return count >= 1000 ? "999+" : std::to_string(count);
}
