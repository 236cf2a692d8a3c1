#pragma once

struct ListenUpData;

// The one place where a dictation run's origin picks the upload of its
// result record: a lesson or custom word list (told by LL_ShowStart_Type)
// uploads to its list. The upload is started without a context: once sent it
// ends, and stores its counts, whatever the screens do meanwhile.
namespace ListenResultUpload {
// False, starting nothing, when the origin has no upload here yet.
bool start(int enterType, const ListenUpData &data);
}
