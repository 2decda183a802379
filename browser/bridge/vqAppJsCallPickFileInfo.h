#pragma once

#include "engine/core/CCObject.h"

#include <memory>
#include <string>

class CMultiPictureThread;
class vqAppJsCallObject;
class vqJson;
class vqVideoPlayer;
struct vqReturnRecord;

// A page's pending file pick: takes the platform's answer from the return buffer that carries its request
// id, stores what was picked in the download folder and answers the page once under its callback id.
// UI thread.
class vqAppJsCallPickFileInfo : public cocos2d::CCObject {
public:
    // Return-buffer kinds of the platform's pickers.
    enum Kind : int {
        kImageList = 1,
        kOneImage = 2,
        kEncodedImage = 3,
        kEncodedPhoto = 4,
        kOneFile = 5,
        kImages = 6,
        kVideo = 7,
        kPackedImages = 11,
        kFiles = 12,
        kCopiedVideo = 13,
        kEncodedPng = 15,
        kFolder = 18,
        kSavePath = 19,
        kImageFile = 40,
    };

    // value: the maximum count, the request id or 0, replaced by the request id before the request starts.
    static vqAppJsCallPickFileInfo* create(vqAppJsCallObject* worker, const std::string& type, int value,
                                           const std::string& param, const std::string& callback);

    // False when the buffer carries another request id (it is then not consumed).
    bool OnReturnBuf(const vqReturnRecord& buf);
    // Sends the answer (when there is a callback id) and stops being the worker's pending pick.
    void SendAnswer(vqJson* answer);

    // Pictures of a multi-picture pick, prepared on a worker thread: 1000 adds one to the answer, 1001
    // sends it.
    virtual bool OnPictureEvent(int code, void* data, void* sender, void*);

    // A picked video: its first frames give its size and a poster, then its content names it.
    void OpenVideo(const std::string& path);
    void OnVideoFrameTick(float seconds);
    void FinishVideo();
    void OnVideoHashed(const char* digest, void* userData);

    // The video path waits this long for frames, and takes the poster from this frame.
    static constexpr float kMaxFrameWait = 5.0f;
    static constexpr int kPosterFrame = 10;

    const std::string& GetType() const { return m_strType; }
    const std::string& GetParam() const { return m_strParam; }
    int GetValue() const { return m_nValue; }
    void SetValue(int value) { m_nValue = value; }

    ~vqAppJsCallPickFileInfo() override;

private:
    vqAppJsCallPickFileInfo(vqAppJsCallObject* worker, std::string type, int value, std::string param,
                            std::string callback);
    bool SavePoster(const struct vqVideoFrame& frame);

    // Each fills the answer; false leaves its failure in it.
    // True when the worker started and will answer.
    bool StartImageList(const vqReturnRecord& buf);
    bool AnswerEncodedImage(const vqReturnRecord& buf, vqJson* answer);
    bool AnswerOneFile(const vqReturnRecord& buf, vqJson* answer);
    bool AnswerPackedImages(const vqReturnRecord& buf, vqJson* answer);
    bool AnswerFiles(const vqReturnRecord& buf, vqJson* answer);
    bool AnswerPath(const vqReturnRecord& buf, vqJson* answer);
    bool AnswerImageFile(const vqReturnRecord& buf, vqJson* answer);

    vqAppJsCallObject* m_pWorker;  // not held: the worker holds this request
    std::string m_strType;
    int m_nValue;
    std::string m_strParam;
    std::string m_strCallback;
    // The multi-picture path: its worker (one reference) and the answer it fills.
    CMultiPictureThread* m_pPictureWorker = nullptr;
    std::unique_ptr<vqJson> m_pPictureAnswer;
    // The video path.
    std::unique_ptr<vqVideoPlayer> m_pPlayer;
    std::string m_strVideoPath;
    int m_nStatus = 0;
    std::string m_strText;  // the error message, or the poster's reference
    int m_nFrames = 0;
    int m_nWidth = 0, m_nHeight = 0;
    float m_fDuration = 0;
    float m_fWaited = 0;
};
