#pragma once

#include "browser/vqExportJSBaseObject.h"

#include <string>
#include <vector>

// The handlers of theAppObject's file, media and storage methods: picks, copies of resources and data into
// folders, documents, per-app values on disk, video and audio probes, joined voice tracks and watch
// progress. Files a page names are resource references; folders it names must lie inside the client's
// download or user data folder.
class vqAppObjectFileMethods {
public:
    // Null for a method this group does not handle.
    static vqJSHandler Find(const char* method);

    // The file that folder and name give, inside one of the roots (each ends with '/'); "" when the
    // folder lies elsewhere or the name is empty, holds '/', '\', NUL, "..", or begins with '.'.
    static std::string ResolveTarget(const std::vector<std::string>& roots, const std::string& folder,
                                     const std::string& name);

    static vqJson* pickfile(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* copyResToPath(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* copyDataToPath(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* getLocalUrl(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* openDoc(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* resInLocal(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* saveObjectToLocalStorage(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* getObjectFromLocalStorage(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* setValueFromKey(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* getValueFromKey(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* getVideoStreamsInfo(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* synthesizeAudio(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* getAudioDuration(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* addWatchProgress(vqExportJSBaseObject* self, vqJson* params, const char* callback);
    static vqJson* changeUserLogo(vqExportJSBaseObject* self, vqJson* params, const char* callback);
};
