#pragma once

// Ends the program with `code` once main's own objects are gone, without
// running the exit-time teardown of library statics. Qt Multimedia keeps its
// PulseAudio engine in one: its destructor stops the sound server's client
// thread while that thread still handles events, and libpulse now and then
// aborts the process on that race after everything of ours has finished.
// Nothing of ours waits for exit: settings and files are written as their
// objects go. Under the address sanitizer the leak check runs first, as it
// would at exit.
class ProcessEnd
{
public:
    [[noreturn]] static void leave(int code);
};
