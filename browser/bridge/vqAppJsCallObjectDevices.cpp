// The worker's device requests: picks, scan, location and math photos, and the routing of the platform's
// answers to them.
#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/bridge/vqAppJSReturnBufObject.h"

#include "base/vqJson.h"
#include "browser/bridge/vqAppJSAuthCallObject.h"
#include "browser/bridge/vqAppJsCallPickFileInfo.h"
#include "browser/bridge/vqAppJsCallTaoBaoInfo.h"
#include "browser/vqNativeAuthPermission.h"
#include "browser/vqPageMathServices.h"
#include "browser/vqPageSpeechServices.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqReturnRecord.h"

#include <strings.h>

#include <memory>

namespace {

// Permission kinds: what the worker asked a permission for.
enum : int {
    // These numbers share one range with kAskEvaluation (4) and kAskRecognition (5) from the
    // header. OnPermissionResult switches over both sets, so a new kind needs a number that
    // neither uses.
    kAskCamera = 0,
    kAskVideo = 1,
    kAskRecordAudio = 2,
    kAskLocation = 3,
    kAskFastPhoto = 7,
    kAskVideoPicker = 9,
    kAskImagePicker = 10,
    kAskAudioPicker = 11,
};

// Return-buffer kinds the worker answers itself.
enum : int { kBufScan = 8, kBufLocation = 32, kBufMathPhoto = 3000 };

// The application's longest videos when a page names no duration, in seconds.
constexpr int kLongVideoSeconds = 1800;
// Used when the page's param gives no positive duration and does not set "longvideo".
constexpr int kVideoSeconds = 300;

// The caller owns the result. The answers below sit in a unique_ptr, because ReturnResult and
// SendAnswer only borrow them.
vqJson* answer(int code, const char* message) {
    auto* result = new vqJson();
    result->setInt("code", code);
    result->setString("msg", message);
    return result;
}

// The array of a text that held a single array at top level.
std::vector<vqJsonNode*>* topArray(vqJson* json) {
    // For ["a","b"] the first node has no key and no sibling, so its elements are returned. For
    // {"x":["a"]} the first node carries the key "x", so the result is null. The elements belong
    // to json, which must outlive their use.
    vqJsonNode* node = json->getNodeAt(0);
    return node && !node->key && node->kind == vqJsonNode::kArray && !json->getNodeAt(1) ? node->getArray()
                                                                                        : nullptr;
}

}  // namespace

// The request is queued as a delayed call, so it is made on a later frame and OnPermissionResult
// does not run inside the method that asks. Callers may therefore finish setting their state
// first.
void vqAppJsCallObject::AskPermission(const char* permission, int kind) {
    AddDelayCall(vqAppJSAuthCallObject::create(this, permission, kind));
}

void vqAppJsCallObject::DropPickFile(vqAppJsCallPickFileInfo* pick) {
    // The comparison keeps a pick that was already replaced from releasing the reference held on
    // its successor.
    if (!pick || pick != m_pPickFile)
        return;
    // Cleared before the release, which may destroy the pick, so that the member does not point at
    // a dead object meanwhile.
    m_pPickFile = nullptr;
    pick->release();
}

// Does nothing without a pending pick, so the permission branches may call it without testing for
// one. It does not drop the pick itself; that is left to DropPickFile.
void vqAppJsCallObject::AnswerPick(int code, const char* message) {
    if (!m_pPickFile)
        return;
    std::unique_ptr<vqJson> failure(answer(code, message));
    m_pPickFile->SendAnswer(failure.get());
}

// Runs in one of two ways. Types in the table need a permission, so only the pick is stored here
// and the platform is called from OnPermissionResult. The other types call the platform at once.
void vqAppJsCallObject::PickFile(const std::string& type, int maxCount, const std::string& filter,
                                 const std::string& ext, const std::string& param, const std::string& callback) {
    DropPickFile(m_pPickFile);
    CPlatformInterface& platform = GetPlatformInterface();
    // The value has two meanings over a pick's life: for types that wait for a permission it first
    // holds the page's maximum count, and from the platform call on it holds the request id.
    const auto pick = [&](int value) {
        m_pPickFile = vqAppJsCallPickFileInfo::create(this, type, value, param, callback);
        m_pPickFile->retain();
    };
    // The count column marks the types whose maximum count has to survive until the permission is
    // answered; the others store 0.
    const struct {
        const char* type;
        const char* permission;
        int kind;
        bool count;
    } asks[] = {
        {"image", "write_external_storage", kAskImagePicker, true},
        {"audio", "write_external_storage", kAskAudioPicker, true},
        {"video", "write_external_storage", kAskVideoPicker, false},
        {"takephoto", "camera", kAskCamera, false},
        {"fasttakephoto", "camera", kAskFastPhoto, false},
        {"takevideo", "video", kAskVideo, false},
    };
    for (const auto& ask : asks) {
        // Type names match without regard to case, so "Image" and "image" are the same pick.
        if (strcasecmp(type.c_str(), ask.type) == 0) {
            pick(ask.count ? maxCount : 0);
            AskPermission(ask.permission, ask.kind);
            return;
        }
    }
    // Every pick keeps a request, so that its answer and its failure reach the page.
    pick(platform.GetNextRequestId());
    // Stays below 1 unless a branch starts something, and code and message then describe the
    // failure. Only "document" replaces the default pair.
    int started = 0;
    int code = 2;
    const char* message = "unsupport function";
    if (strcasecmp(type.c_str(), "screen") == 0) {
        started = platform.StartScreenSnapshot(0.0f, true);
    } else if (strcasecmp(type.c_str(), "path") == 0) {
        started = platform.ChooseFolder();
    } else if (strcasecmp(type.c_str(), "savepath") == 0) {
        // Splits at the first bar: "a|b" gives "a" and "b", "a|b|c" gives "a" and "b|c", and "a"
        // without a bar gives an empty first part and "a" as the second.
        const size_t bar = ext.find('|');
        const std::string first = bar == std::string::npos ? std::string() : ext.substr(0, bar);
        const std::string second = bar == std::string::npos ? ext : ext.substr(bar + 1);
        started = platform.SaveFileDialog(filter, first, second);
    } else if (strcasecmp(type.c_str(), "document") == 0) {
        code = 1;
        message = "invalid params!";
        started = platform.PickDocuments(maxCount, filter);
    } else {
        // An unknown type gives up the pick just created and returns before the failure answer
        // below.
        DropPickFile(m_pPickFile);
        return;
    }
    if (started < 1 && !callback.empty())
        AnswerPick(code, message);
}

// Second half of the requests that went through AskPermission. The kind alone says which request
// is meant; its remaining data is read from the members.
void vqAppJsCallObject::OnPermissionResult(bool granted, int kind) {
    CPlatformInterface& platform = GetPlatformInterface();
    switch (kind) {
        case kAskRecordAudio:
            OnAudioRecordPermission(granted);
            return;
        case kAskEvaluation:
            OnEvaluatePermission(granted);
            return;
        case kAskRecognition:
            OnRecognisePermission(granted);
            return;
        case kAskVideoPicker:
        case kAskImagePicker:
        case kAskAudioPicker: {
            if (!granted || !m_pPickFile) {
                AnswerPick(2, "unsupport function");
                return;
            }
            // The count must be read before SetValue, which overwrites it with the request id. A
            // page asking for 9 images has 9 here, and PickImages receives that 9.
            const int count = m_pPickFile->GetValue();
            m_pPickFile->SetValue(platform.GetNextRequestId());
            const int started = kind == kAskVideoPicker   ? platform.PickVideo()
                                : kind == kAskImagePicker ? platform.PickImages(count, 0)
                                                          : platform.PickMp3(count);
            if (started <= 0)
                AnswerPick(2, "unsupport function");
            return;
        }
        case kAskCamera:
        case kAskVideo:
        case kAskFastPhoto: {
            if (!granted || !m_pPickFile) {
                AnswerPick(3, "denied");
                return;
            }
            m_pPickFile->SetValue(platform.GetNextRequestId());
            vqJson param;
            // A param that does not parse is no error: the flag and the duration then take their
            // defaults.
            const bool parsed = param.parse(m_pPickFile->GetParam().c_str());
            const bool longVideo = parsed && param.getBool("longvideo", false);
            // {"duration":60} gives 60 seconds, {"longvideo":true} gives 1800, and
            // {"longvideo":true,"duration":60} gives 60 with the long-video flag still set. Zero
            // and negative durations count as not given.
            int duration = parsed ? param.getInt("duration", 0) : 0;
            if (duration <= 0)
                duration = longVideo ? kLongVideoSeconds : kVideoSeconds;
            const int started = kind == kAskVideo       ? platform.TakePhotoEx(longVideo ? 1 : 0, duration)
                                : kind == kAskFastPhoto ? platform.OpenFileChooser(0, 0)
                                                        : platform.OpenCamera();
            // Only a negative result is a failure here, while the library picks above also treat 0
            // as one.
            if (started < 0)
                AnswerPick(2, "unsupport function");
            return;
        }
        case kAskLocation: {
            // AnswerRequest clears both fields, so an empty callback with id 0 means that no
            // location request is open and there is nothing to answer.
            if (m_strLocationCallback.empty() && m_nLocationRequestId == 0)
                return;
            if (granted) {
                const int id = platform.RequestLocation(1);
                if (id > 0) {
                    // The request carries the id the platform took for it.
                    m_nLocationRequestId = id;
                    return;
                }
            }
            // Reached in two ways: the permission was refused (code 3), or it was granted but the
            // platform returned no positive id (code 2).
            std::unique_ptr<vqJson> failure(granted ? answer(2, "internal error!") : answer(3, "denied"));
            AnswerRequest(&m_nLocationRequestId, &m_strLocationCallback, failure.get());
            return;
        }
        default:
            return;
    }
}

void vqAppJsCallObject::AnswerRequest(int* requestId, std::string* callback, vqJson* result) {
    // The callback is copied and the fields are cleared before the answer goes out. A request
    // begun while the answer is being sent then keeps its own id and callback, and the same
    // request cannot be answered twice.
    const std::string to = *callback;
    *requestId = 0;
    callback->clear();
    ReturnResult(to, result);
}

void vqAppJsCallObject::OpenScan(const std::string& callback) {
    m_strScanCallback = callback;
    m_nScanRequestId = 0;
    // A camera request already pending elsewhere leaves the page without an answer.
    retain();
    GetNativeAuthPermission()->Request(
        "camera", this,
        [](cocos2d::CCObject* target, const std::string&, int granted, int) {
            auto* worker = static_cast<vqAppJsCallObject*>(target);
            if (granted) {
                // OnReturnBuf compares scan buffers with this id, and until it is set no scan
                // buffer matches.
                worker->m_nScanRequestId = GetPlatformInterface().OpenQRScanner();
                return;
            }
            // A refusal carries code 0, just as a finished scan does, so the code does not tell
            // the two apart.
            std::unique_ptr<vqJson> empty(answer(0, "success"));
            empty->setString("url", "");
            worker->AnswerRequest(&worker->m_nScanRequestId, &worker->m_strScanCallback, empty.get());
        },
        0, true, true);
    release();
}

void vqAppJsCallObject::GetCurrentGeoPosition(const std::string& callback) {
    // There is one slot for location requests: a second call before the first answer replaces its
    // callback, and the first page call is not answered.
    m_strLocationCallback = callback;
    m_nLocationRequestId = GetPlatformInterface().GetNextRequestId();
    AskPermission("location", kAskLocation);
}

void vqAppJsCallObject::JudgeMathProblem(const std::string& image, const std::string& callback) {
    m_strMathCallback = callback;
    // A judgement has no request id. Its report is recognised by m_bJudging together with a buffer
    // id of 0, and the zero here also keeps an earlier photo request from matching.
    m_nMathRequestId = 0;
    vqJson request;
    request.setInt("vendor", 0);
    request.setStdString("image", image);
    std::string text;
    std::unique_ptr<vqJson> failure;
    if (!request.toString(&text))
        failure.reset(answer(1, "get json string failed"));
    else if (!(m_bJudging = GetPageMathServices().StartMathEvaluation(text)))
        failure.reset(answer(2, "unsupport function"));
    if (failure)
        AnswerRequest(&m_nMathRequestId, &m_strMathCallback, failure.get());
}

void vqAppJsCallObject::TakeMathPhoto(const std::string& callback) {
    // Photos and judgements share the callback and the buffer kind, so starting a photo ends the
    // wait for a judgement.
    m_bJudging = false;
    m_strMathCallback = callback;
    m_nMathRequestId = GetPlatformInterface().GetNextRequestId();
    GetPlatformInterface().TakeMathPhoto();
}

void vqAppJsCallObject::AnswerMathPhoto(const vqReturnRecord& buf) {
    const std::string text = buf.hasData ? std::string(buf.text()) : std::string();
    std::unique_ptr<vqJson> result;
    // Text that begins with a brace is passed on unchanged as the "data" string; other text has to
    // be an array of file paths.
    if (!text.empty() && text[0] == '{') {
        result.reset(answer(0, "success"));
        result->setStdString("data", text);
    } else {
        vqJson parsed;
        std::vector<vqJsonNode*>* paths = parsed.parse(text.c_str()) ? topArray(&parsed) : nullptr;
        if (!paths) {
            result.reset(answer(1, "malformat image json string"));
        } else {
            // Each name written by the JSON writer, so names with quotes stay valid JSON.
            std::string data = "[";
            // Entries that are not strings, or whose file cannot be copied to the download folder,
            // are left out without failing the answer. If none remains, the page gets "[]" with
            // code 0.
            for (vqJsonNode* node : *paths) {
                std::string name;
                if (node->kind != vqJsonNode::kString || !node->text ||
                    !GetAppFolderServices().DupFileToDownloadDir(node->text, &name, nullptr, "imfile",
                                                                 false)) {
                    continue;
                }
                vqJsonNode quoted;
                quoted.setString(name.c_str());
                // The text starts as "[", of length 1, so the first name gets no comma and each
                // later one does, even when entries before it were skipped.
                data += (data.size() > 1 ? "," : "") + quoted.toString();
            }
            data += "]";
            result.reset(answer(0, "success"));
            result->setStdString("data", data);
        }
    }
    AnswerRequest(&m_nMathRequestId, &m_strMathCallback, result.get());
}

// The order matters: the room is asked first, then the worker's own requests by kind and id, and
// the more general takers come last. A true result means that the buffer is used up.
bool vqAppJsCallObject::OnReturnBuf(const vqReturnRecord& buf) {
    if (OnRoomReturnBuf(buf))
        return true;
    // The test against 0 is needed because 0 marks a closed request, while buffers with id 0 do
    // occur, as the judgement below shows.
    if (buf.type == kBufScan && m_nScanRequestId != 0 && buf.id == m_nScanRequestId) {
        std::unique_ptr<vqJson> result(answer(0, "success"));
        result->setStdString("url", buf.hasData ? std::string(buf.text()) : std::string());
        AnswerRequest(&m_nScanRequestId, &m_strScanCallback, result.get());
        return true;
    }
    if (buf.type == kBufMathPhoto && m_bJudging && buf.id == 0) {
        m_bJudging = false;
        std::unique_ptr<vqJson> report(new vqJson());
        // A report that parses as an object goes to the page as it is, without the code and msg
        // wrapper. Missing data, broken JSON or a top-level array becomes code 1.
        if (!buf.hasData || !report->parse(buf.text()) || topArray(report.get()))
            report.reset(answer(1, "malformat json string"));
        AnswerRequest(&m_nMathRequestId, &m_strMathCallback, report.get());
        return true;
    }
    if (buf.type == kBufMathPhoto && m_nMathRequestId != 0 && buf.id == m_nMathRequestId) {
        AnswerMathPhoto(buf);
        return true;
    }
    if (buf.type == kBufLocation && m_nLocationRequestId != 0 && buf.id == m_nLocationRequestId) {
        std::unique_ptr<vqJson> result(answer(0, "success"));
        auto* position = new vqJson();
        if (buf.hasData && position->parse(buf.text()) && !topArray(position)) {
            // From here the result owns the position; in the other branch it was not handed over
            // and must be deleted. The page then still gets code 0, but no "pos".
            result->setObject("pos", position, true);
        } else {
            delete position;
        }
        AnswerRequest(&m_nLocationRequestId, &m_strLocationCallback, result.get());
        return true;
    }
    if (buf.type == kBufEvaluation) {
        GetPageSpeechServices().OnEvaluationMessage(buf.text());
        return true;
    }
    if (m_pPickFile) {
        // The pick may answer and let go of itself.
        vqAppJsCallPickFileInfo* pick = m_pPickFile;
        pick->retain();
        const bool taken = pick->OnReturnBuf(buf);
        pick->release();
        return taken;
    }
    if (m_pShopLink && m_pShopLink->OnReturnBuf(buf))
        return true;
    return OfferToWaiters(buf);
}

bool vqAppJsCallObject::OfferToWaiters(const vqReturnRecord& buf) {
    // Waiters are asked in the order they were added, and the first match ends the search, so a
    // buffer serves one waiter at most.
    for (auto it = m_returnBufWaiters.begin(); it != m_returnBufWaiters.end(); ++it) {
        vqAppJSReturnBufObject* waiter = *it;
        if (waiter->MatchReturnBuf(this, buf)) {
            // Erasing invalidates the iterator, so the loop must be left right after. The release
            // gives back the reference that the list held.
            m_returnBufWaiters.erase(it);
            waiter->release();
            return true;
        }
    }
    return false;
}
