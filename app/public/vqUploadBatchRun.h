#pragma once

#include "app/public/vqUploadWaitingBox.h"

#include <string>

class CUploadFiles;

// The steps every screen goes through to send a post with files: a fresh batch per try, the files checked
// before anything goes up, the waiting box while they do, and the program's own pictures copied so that
// they can go up like picked ones. UI thread.
struct vqUploadBatchRun {
    // A new batch in place of the last one (cancelled and released); the caller holds the new one.
    static CUploadFiles* RenewBatch(CUploadFiles* last);
    enum class Start { Refused, Nothing, Started };
    // Starts the batch under its waiting box. Refused, after telling the user, when one of its files
    // cannot go up (collected false: the caller could not add one); Nothing when no file needs to.
    static Start StartBatch(CUploadFiles* batch, bool collected, cocos2d::CCObject* owner,
                            SEL_vqUploadBoxCallback callback);
    // Handles an event of the batch's waiting box; true once every file is up.
    static bool UploadsDone(CUploadFiles* batch, int code);
    // The reference of a file the program copied into its own store of files: a bare name there would be
    // looked up among the cached pictures, where the copy is not.
    static std::string CopiedFileReference(const std::string& name);
    // A picture of the program's resources copied into that store, as a reference that can go up; empty
    // when it cannot be copied.
    static std::string CopyResourcePicture(const std::string& resource);
};
