#pragma once

/* The screen-sync library as a host program sees it: plain C functions, exported under these names.
   Call init_sync_svr first and deinit_sync_svr last; every other call fails while the library is not
   initialised, except get_sync_svr_listen_ip. Callbacks run on the library's worker threads, or inside
   sync_svr_thread_roll in roll mode, so they must tolerate being called from several threads. */

#include <stdbool.h>

#if defined(__GNUC__)
#define VQ_SYNC_EXPORT __attribute__((visibility("default")))
#else
#define VQ_SYNC_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

struct vqSyncMediaData;

/* event, sendId, recvId, msgId, data, size, user */
typedef void (*vqSyncMsgCallback)(int event, const char* sendId, const char* recvId, int msgId, void* data,
                                  int size, void* user);
typedef void (*vqSyncLogCallback)(int level, const char* text, void* user);
typedef void (*vqSyncMediaCallback)(int event, bool flag, struct vqSyncMediaData* data, void* user);

VQ_SYNC_EXPORT bool init_sync_svr(bool threaded);
VQ_SYNC_EXPORT void deinit_sync_svr(void);
VQ_SYNC_EXPORT bool sync_svr_thread_roll(float dt);
VQ_SYNC_EXPORT char* get_sync_svr_listen_ip(void);

VQ_SYNC_EXPORT bool start_sync_msg_svr(int port);
VQ_SYNC_EXPORT void stop_sync_msg_svr(void);
VQ_SYNC_EXPORT bool set_sync_svr_callback(vqSyncMsgCallback callback, void* user);
VQ_SYNC_EXPORT bool send_msg_to_client(const char* clientIds, int msgId, void* data, int size);

VQ_SYNC_EXPORT bool set_sync_server_info(const char* addresses, int port);
VQ_SYNC_EXPORT bool set_sync_client_callback(vqSyncMsgCallback callback, void* user);
VQ_SYNC_EXPORT bool start_sync_msg_client(void);
VQ_SYNC_EXPORT void close_sync_msg_client(void);
VQ_SYNC_EXPORT const char* get_client_self_id(void);
VQ_SYNC_EXPORT bool send_msg_to_peer(const char* recvId, int msgId, void* data, int size);

VQ_SYNC_EXPORT bool start_sync_http_svr(int port, const char* rootFolder);
VQ_SYNC_EXPORT void stop_sync_http_svr(void);
VQ_SYNC_EXPORT bool send_file_to_server(const char* path, const char* name, int offset, int total, void* data,
                                        int size);
VQ_SYNC_EXPORT bool update_screenshot_to_server(void* jpeg, int size);
VQ_SYNC_EXPORT bool update_file_in_server(const char* path, const char* name, bool flag, int offset, int total,
                                          void* data, int size);

VQ_SYNC_EXPORT bool sync_screen_log(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));
VQ_SYNC_EXPORT bool set_sync_screen_log_func(vqSyncLogCallback callback, void* user);

VQ_SYNC_EXPORT bool start_sync_media_svr(int port);
VQ_SYNC_EXPORT bool stop_sync_media_svr(void);
VQ_SYNC_EXPORT bool start_sync_media_client_boardcast(int port);
VQ_SYNC_EXPORT bool start_sync_media_client_receiver(int port);
VQ_SYNC_EXPORT bool stop_sync_media_client_boardcast(void);
VQ_SYNC_EXPORT bool stop_sync_media_client_receiver(void);
VQ_SYNC_EXPORT bool send_sync_media_data(struct vqSyncMediaData* data);
VQ_SYNC_EXPORT bool set_sync_client_media_callback(vqSyncMediaCallback callback, void* user);

#ifdef __cplusplus
}
#endif
