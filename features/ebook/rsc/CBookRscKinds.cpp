#include "features/ebook/rsc/CBookRscKinds.h"

#include "app/public/CUploadFiles.h"
#include "app/public/vqClassroomToolServices.h"
#include "base/vqFileSystem.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/CDownloadFiles.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqMediaProbe.h"
#include "runtime/vqOpenResourceFile.h"
#include "runtime/vqResourcePlaceServices.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/base/CLCContentOrigin.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kUploadPurpose = 1171;
constexpr int kCloseToolEvent = 1065;
constexpr int kUnitMs = 1000;

template <class Kind>
Kind* Autoreleased(Kind* kind) {
    kind->autorelease();
    return kind;
}

// Seconds from whole milliseconds; not a number reads as 0.
float Seconds(vqJson& json, const char* key, float def = 0) {
    const float value = json.getFloat(key, def * kUnitMs) / kUnitMs;
    return std::isfinite(value) && value > 0 ? value : 0;
}

int Milliseconds(float seconds) {
    return static_cast<int>(seconds * kUnitMs);
}

void CloseCurrentTool() {
    CGlobalEvent::Fire(kCloseToolEvent, nullptr, nullptr);
}

}  // namespace

bool CBookRscImageInfo::ParseJson(vqJson& json) {
    rsc = json.getString("rsc", "");
    if (rsc.empty())
        rsc = json.getString("image", "");
    width = json.getInt("w", 0);
    height = json.getInt("h", 0);
    return !rsc.empty() &&
           (CLCContentOriginScope::Current() == vqContentOrigin::Own || !vqNamesLocalFile(rsc));
}

void CBookRscImageInfo::ToJson(vqJson& out) const {
    out.setStdString("rsc", rsc);
    out.setInt("w", width);
    out.setInt("h", height);
}

CBookRscDoc* CBookRscDoc::create() {
    return Autoreleased(new CBookRscDoc());
}

bool CBookRscDoc::ParseJson(vqJson& json) {
    if (!CBookRscBase::ParseJson(json))
        return false;
    rsc = json.getString("rsc", "");
    return UsableReference(rsc);
}

bool CBookRscDoc::ToJson(vqJson& out, bool withOrigin) const {
    CBookRscBase::ToJson(out, withOrigin);
    return out.setStdString("rsc", rsc);
}

bool CBookRscDoc::OpenByKind() {
    CloseCurrentTool();
    return OpenDocument();
}

bool CBookRscBase::OpenDocument() {
    const char* path = GetPath();
    if (GetKind() != kDocument || !path)
        return true;
    vqDownloadPlace place;
    if (GetResourcePlaceServices().LocateDownload(path, std::string(), 0, &place) &&
        vq_file_exists(place.localPath.c_str()))
        return OpenResourceFile(path);
    CDownloadDocs::Get()->DownloadOne(vqDocItem{path, name, false}, false);
    return true;
}

CBookRscImage* CBookRscImage::create() {
    return Autoreleased(new CBookRscImage());
}

bool CBookRscImage::ParseJson(vqJson& json) {
    return CBookRscBase::ParseJson(json) && image.ParseJson(json);
}

bool CBookRscImage::ToJson(vqJson& out, bool withOrigin) const {
    CBookRscBase::ToJson(out, withOrigin);
    image.ToJson(out);
    return true;
}

bool CBookRscImage::ToContentJson(vqJson& out) const {
    out.setInt("type", 23);
    out.setStdString("image", image.rsc);
    out.setInt("w", image.width);
    out.setInt("h", image.height);
    return true;
}

bool CBookRscImage::AddUploads(CUploadFiles* uploads) {
    if (!needsUpload || !uploads)
        return false;
    uploads->AddFile(image.rsc.c_str(), kUploadPurpose, 0, false, image.width, image.height, 0, 0, 0);
    return true;
}

CBookRscImageList* CBookRscImageList::create() {
    return Autoreleased(new CBookRscImageList());
}

bool CBookRscImageList::ParseJson(vqJson& json) {
    if (!CBookRscBase::ParseJson(json))
        return false;
    images.clear();
    std::vector<vqJsonNode*>* list = json.getArray("imagelist");
    if (!list)
        return false;
    for (vqJsonNode* element : *list) {
        vqJson* object = element->getObject();
        CBookRscImageInfo info;
        if (object && info.ParseJson(*object))
            images.push_back(info);
        if (images.size() == kMaxImages)
            break;
    }
    return !images.empty();
}

void CBookRscImageList::WriteImages(vqJson& out) const {
    out.setEmptyArray("imagelist");
    for (const CBookRscImageInfo& info : images) {
        auto* element = new vqJson();
        info.ToJson(*element);
        out.appendObjectToArray("imagelist", element, true);
    }
}

bool CBookRscImageList::ToJson(vqJson& out, bool withOrigin) const {
    CBookRscBase::ToJson(out, withOrigin);
    WriteImages(out);
    return true;
}

bool CBookRscImageList::ToContentJson(vqJson& out) const {
    out.setInt("type", 21);
    WriteImages(out);
    return true;
}

bool CBookRscImageList::IsSameFile(const CBookRscBase* other) const {
    const auto* list = dynamic_cast<const CBookRscImageList*>(other);
    return list && list->images.size() == images.size() &&
           std::equal(images.begin(), images.end(), list->images.begin(),
                      [](const CBookRscImageInfo& a, const CBookRscImageInfo& b) { return a.rsc == b.rsc; });
}

bool CBookRscImageList::AddUploads(CUploadFiles* uploads) {
    if (!needsUpload || !uploads)
        return false;
    for (const CBookRscImageInfo& info : images)
        uploads->AddFile(info.rsc.c_str(), kUploadPurpose, 0, false, info.width, info.height, 0, 0, 0);
    return true;
}

bool CBookRscImageList::CollectDownloads(std::vector<vqRscDownloadItem>* out) const {
    if (!out)
        return false;
    for (const CBookRscImageInfo& info : images)
        out->push_back({info.rsc, std::string()});
    return true;
}

bool CBookRscImageList::OpenByKind() {
    CloseCurrentTool();
    vqImageViewerTool* viewer = vqImageViewerTool::create();
    for (const CBookRscImageInfo& info : images) {
        CImageCellInfo* cell = CImageCellInfo::create();
        cell->path = info.rsc;
        cell->remote = true;
        cell->width = info.width;
        cell->height = info.height;
        cell->link.clear();
        cell->owner = this;
        viewer->AddImage(cell);
    }
    return viewer->Show(images.front().rsc);
}

CBookRscAudio* CBookRscAudio::create() {
    return Autoreleased(new CBookRscAudio());
}

bool CBookRscAudio::ParseJson(vqJson& json) {
    if (!CBookRscBase::ParseJson(json))
        return false;
    rsc = json.getString("rsc", "");
    duration = Seconds(json, "d");
    start = Seconds(json, "startpos");
    end = Seconds(json, "endpos");
    return UsableReference(rsc);
}

void CBookRscAudio::WriteStretch(vqJson& out) const {
    out.setStdString("rsc", rsc);
    out.setInt("d", Milliseconds(duration));
    // A stretch within the first tenth of a second is no stretch.
    if (start > 0.1f)
        out.setInt("startpos", Milliseconds(start));
    if (end > 0.1f)
        out.setInt("endpos", Milliseconds(end));
}

bool CBookRscAudio::ToJson(vqJson& out, bool withOrigin) const {
    CBookRscBase::ToJson(out, withOrigin);
    WriteStretch(out);
    return true;
}

bool CBookRscAudio::ToContentJson(vqJson& out) const {
    out.setInt("type", 22);
    WriteStretch(out);
    return true;
}

CBookRscVideo* CBookRscVideo::create() {
    return Autoreleased(new CBookRscVideo());
}

bool CBookRscVideo::ParseJson(vqJson& json) {
    if (!CBookRscBase::ParseJson(json))
        return false;
    // Only a video the teacher added in this run names a file of this computer.
    local = CLCContentOriginScope::Current() == vqContentOrigin::Own ? json.getString("local", "") : "";
    rsc = json.getString("rsc", "");
    width = json.getInt("w", 0);
    height = json.getInt("h", 0);
    duration = Seconds(json, "d");
    preview = json.getString("preview", "");
    if (!UsableReference(preview))
        preview.clear();
    previewWidth = json.getInt("pw", 0);
    previewHeight = json.getInt("ph", 0);
    if (name.empty() && !local.empty()) {
        const size_t slash = local.find_last_of("/\\");
        name = local.substr(slash == std::string::npos ? 0 : slash + 1);
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos)
            name.resize(dot);
    }
    return UsableReference(rsc);
}

bool CBookRscVideo::ToJson(vqJson& out, bool withOrigin) const {
    CBookRscBase::ToJson(out, withOrigin);
    if (!local.empty())
        out.setStdString("local", local);
    out.setStdString("rsc", rsc);
    out.setInt("w", width);
    out.setInt("h", height);
    out.setInt("d", Milliseconds(duration));
    out.setStdString("preview", preview);
    out.setInt("pw", previewWidth);
    out.setInt("ph", previewHeight);
    return true;
}

bool CBookRscVideo::ToContentJson(vqJson& out) const {
    out.setInt("type", 30);
    out.setStdString("rsc", rsc);
    out.setInt("w", width);
    out.setInt("h", height);
    out.setInt("d", Milliseconds(duration));
    if (!preview.empty()) {
        out.setStdString("preview", preview);
        out.setInt("pw", previewWidth);
        out.setInt("ph", previewHeight);
    }
    return true;
}

bool CBookRscVideo::AddUploads(CUploadFiles* uploads) {
    if (!needsUpload || !uploads)
        return true;
    if (!preview.empty())
        uploads->AddFile(preview.c_str(), kUploadPurpose, 0, false, previewWidth, previewHeight, 0, 0, 0);
    vqMediaFacts facts;
    if (!local.empty())
        vqProbeMedia(local, &facts);
    const std::string path = rsc + "?local=" + local;
    uploads->AddFile(path.c_str(), kUploadPurpose, 0, true, facts.displayWidth, facts.displayHeight,
                     facts.width, facts.height, static_cast<float>(facts.durationSeconds));
    return true;
}

CBookRscTest* CBookRscTest::create() {
    return Autoreleased(new CBookRscTest());
}

bool CBookRscTest::ParseJson(vqJson& json) {
    if (!CBookRscBase::ParseJson(json))
        return false;
    questions.clear();
    std::vector<vqJsonNode*>* list = json.getArray("list");
    if (!list)
        return false;
    for (vqJsonNode* element : *list) {
        const int64_t id = element->getNumberAsInt64();
        if (id > 0)
            questions.push_back(static_cast<uint64_t>(id));
        if (questions.size() == kMaxQuestions)
            break;
    }
    return !questions.empty();
}

bool CBookRscTest::ToJson(vqJson& out, bool withOrigin) const {
    CBookRscBase::ToJson(out, withOrigin);
    std::vector<int64_t> ids(questions.begin(), questions.end());
    return out.addInt64Vector("list", &ids);
}

const char* CBookRscTest::GetPath() const {
    m_strPath.clear();
    for (uint64_t id : questions) {
        if (!m_strPath.empty())
            m_strPath += ',';
        m_strPath += std::to_string(static_cast<unsigned long long>(id));
    }
    m_strPath += ".test";
    return m_strPath.c_str();
}

bool CBookRscTest::OpenByKind() {
    return HandOverToClassTest();
}

bool CBookRscTest::HandOverToClassTest() const {
    vqJson handOver;
    handOver.setInt("appid", kClassTestApp);
    handOver.setString("key", "1205_RES_TO_KTGK_KEY");
    vqJson* object = handOver.getObject("object", true);
    object->setString("type", "homework");
    std::vector<int64_t> ids(questions.begin(), questions.end());
    object->addInt64Vector("data", &ids);
    vqClassroomToolServices& classroom = GetClassroomToolServices();
    classroom.SaveLocalAppData(kClassTestApp, "1205_RES_TO_KTGK_KEY", handOver);
    classroom.OpenClassTest(0, true);
    return true;
}
