#pragma once

// State of one word recording beside its sound. Players use state 1 only;
// loaders fetch every state but 1.
namespace RecordingState {
enum : int {
    NotLoaded = 0, // also after a failed background attempt
    Loaded = 1,    // playable
    GivenUp = 2,   // fixed address and text to speech both failed
};
}
