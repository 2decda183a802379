#pragma once

#include "engine/core/CCArray.h"
#include "engine/core/CCObject.h"

#include <memory>
#include <string>

class vqJson;

// Options of an image or image-list edit and the pictures a pick collected.
class CCommonEditParamExtraInfoImage : public cocos2d::CCObject {
public:
    // Sources: album, camera photo, screen capture, several from the album even without editing after.
    enum : int { kSourceAlbum = 0x1, kSourceCamera = 0x2, kSourceCapture = 0x4, kSourceAlbumMany = 0x8 };
    CCommonEditParamExtraInfoImage();
    ~CCommonEditParamExtraInfoImage() override;
    bool AddImage(const char* path, int width, int height);

    int maxCount = 9;
    cocos2d::CCArray* images;  // of CImageRscInfo, retained
    // 1 one below the other, 2 turn, 9 nine-picture grid.
    int viewMode = 1;
    bool allowViewOne = true;
    int sources = 7;
    // Width to height to crop photos to; at most 0.01 means no crop.
    float clipRatio = 0;
};

// Options of a document-list edit and the documents a pick collected.
class CCommonEditParamExtraInfoDoc : public cocos2d::CCObject {
public:
    CCommonEditParamExtraInfoDoc();
    ~CCommonEditParamExtraInfoDoc() override;
    // flag 1: a file picked on this computer (uploaded when published).
    bool AddDoc(const char* path, const char* name, int flag);
    void SetFileFilter(const char* text);

    int maxCount = 16;
    cocos2d::CCArray* docs;  // of CDocInfo, retained
    // Resource types the library offers.
    int rscTypes = 2224;
    std::string fileFilter;
};

// Options of an audio edit and the audio picked or recorded.
class CCommonEditParamExtraInfoAudio : public cocos2d::CCObject {
public:
    enum : int { kSourceRecord = 0x1, kSourceMp3 = 0x2 };
    void SetAudio(float seconds, const char* file);

    int sources = 3;
    // The audio edit screen took a fresh recording over: closing the record screen does not end the flow.
    bool handedOn = false;
    bool recorded = false;
    std::string path;
    float duration = 0;
    float minSeconds = 5.0f;
    bool withCover = true;
};

class CCommonEditParamExtraInfoVideo : public cocos2d::CCObject {
public:
    std::string path;
};

class CCommonEditParamExtraInfoVote : public cocos2d::CCObject {
public:
    int maxOptions = 10;
};

// The record of one content-item edit. The caller fills it, starts it with EditNew or EditJson and
// OpenEditor, retains it and checks it every frame until done; resultJson then holds the item's new
// content (null when the user gave up). Edit screens and the pick flow only point to it.
class CCommonEditParamInfo : public cocos2d::CCObject {
public:
    // Content types.
    enum : int {
        kText = 10,
        kImageList = 21,
        kAudio = 22,
        kImage = 23,
        kVideo = 30,
        kDocuments = 51,
        kVote = 53,
        kGapLine = 55,
    };
    // Source options of flags.
    enum : int {
        kFlagLibrary = 0x1,
        kFlagTurnView = 0x2,
        kFlagNoMusic = 0x4,
        kFlagSystemImages = 0x8,
        kFlagVideoLink = 0x10,
        kFlagNoLocalVideo = 0x40,
        kFlagWideSpacing = 0x80,
        kFlagFullBlank = 0x100,
    };
    // The named parameter edit screens read their record from while they are made.
    static constexpr const char* kParamName = "CommonEditParam";

    static CCommonEditParamInfo* create();
    ~CCommonEditParamInfo() override;

    bool EditNew(int type, void* target, bool withNote, bool editAfterPick);
    // The type is the JSON's "type" (0 without one); the record owns the JSON.
    bool EditJson(vqJson* json, void* target, bool withNote, bool editAfterPick);
    bool IsEditableType() const;
    // Starts the flow: a pick for new pictures, audio, videos and documents, else the type's edit screen.
    // False when the type is not editable or nothing could be opened.
    bool OpenEditor();
    void SetResult(vqJson* json);
    // The result built from what was picked; false for other types than audio, image, video and documents.
    bool BuildResultFromPicked();
    // The flow ended without a result when none was set.
    void Finish() { done = true; }

    bool allowLink = false;
    int contentType = kText;
    vqJson* inputJson = nullptr;   // owned
    vqJson* resultJson = nullptr;  // owned
    bool withNote = true;
    bool editAfterPick = true;
    void* target = nullptr;
    int flags = 0;
    // The owner's limit for the edit screens (0: none) and whether the user holds the app's power.
    float limitValue = 0;
    bool hasPower = false;
    // For the background-music editor: 1 a note is required, 2 an image.
    int requiredParts = 0;
    bool done = false;
    CCommonEditParamExtraInfoImage image;
    CCommonEditParamExtraInfoDoc doc;
    CCommonEditParamExtraInfoAudio audio;
    CCommonEditParamExtraInfoVideo video;
    CCommonEditParamExtraInfoVote vote;

private:
    void Start(int type, void* owner, bool note, bool afterPick);
    vqJson* BuildFromImages() const;
    vqJson* BuildFromDocs() const;
};
