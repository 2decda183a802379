#pragma once

#include <cstdint>
#include <deque>
#include <string>

class vqJson;

// One card presented for attendance, as the board uploads it.
struct vqClassShowAttendanceRecord {
    // Tells the record apart from others with the same card and time; given by the queue.
    int64_t serial = 0;
    std::string card;
    int schoolVersion = 0;
    int vendorId = 0;
    int deviceId = 0;
    std::string deviceSerial;
    int checkType = 100;
    std::string image;
    int64_t time = 0;
};

// The photo of a record the platform took, waiting for its own upload.
struct vqClassShowPendingImage {
    std::string image;
    int tries = 0;
};

// The attendance records waiting for their upload, oldest first, kept in "attendance.json" so that a
// restart loses none: "count" (the number of records minus 1) and "list" with the newest record first;
// and the photos of records already taken, under "pendingimages".
class vqClassShowAttendance {
public:
    static constexpr const char* kFileName = "attendance.json";
    // A queue that long takes no more records.
    static constexpr size_t kMaxRecords = 100000;
    // A photo whose upload failed that often is given up.
    static constexpr int kMaxImageTries = 5;

    // A photo reference from a page or the file, with its type kept, so that it names the same cached
    // copy when it is uploaded; empty when it may not name a photo (a local path, an id leaving its folder).
    static std::string PhotoReference(const char* text);

    // Appends a record (its serial is set here); false when the queue is full.
    bool Add(vqClassShowAttendanceRecord record);
    // The record sent next; null when none waits.
    const vqClassShowAttendanceRecord* First() const { return m_records.empty() ? nullptr : &m_records.front(); }
    // Removes the record with that serial, handing its photo reference to image; false when it is no
    // longer queued.
    bool Remove(int64_t serial, std::string* image = nullptr);
    size_t Size() const { return m_records.size(); }

    void AddImage(const std::string& image);
    // The photo uploaded next; null when none waits.
    const vqClassShowPendingImage* FirstImage() const { return m_images.empty() ? nullptr : &m_images.front(); }
    void RemoveImage(const std::string& image);
    // Its upload failed once more; true when the photo has used up its tries and is dropped.
    bool ImageFailed(const std::string& image);
    size_t ImageCount() const { return m_images.size(); }

    // Writes the queue to the file in the folder (atomically, readable by this user only); false
    // without a folder.
    bool Save(const std::string& folder) const;
    // Appends the file's records in their original order, with the board's values for what the file
    // does not keep; a missing or unreadable file adds none.
    void Load(const std::string& folder, const vqClassShowAttendanceRecord& board);

private:
    void LoadImages(vqJson* file);

    std::deque<vqClassShowAttendanceRecord> m_records;
    std::deque<vqClassShowPendingImage> m_images;
    int64_t m_nNextSerial = 1;
};
