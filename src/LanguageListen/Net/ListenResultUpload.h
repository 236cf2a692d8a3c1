#pragma once

struct ListenUpData;

// The one place where a dictation run's origin picks the upload of its
// result record: a lesson or custom word list (told by LL_ShowStart_Type)
// uploads to its list, the wrong-word book to the book, a unit review to its
// lessons. The upload is started without a context: once sent it
// ends, and stores its counts, whatever the screens do meanwhile.
namespace ListenResultUpload {
// False, starting nothing, for an origin without an upload.
bool start(int enterType, const ListenUpData &data);
}
