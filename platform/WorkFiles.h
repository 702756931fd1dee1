#pragma once

// The work files a command has made, so that an interrupted command removes
// them, and only them, before the process ends.
//
// A file opened to be created or emptied (O_CREAT, O_TRUNC) counts as made by this
// process until it is removed through RemoveFile. With the handlers
// installed, SIGINT, SIGTERM and SIGHUP (and SIGPIPE, where asked for)
// remove every file still counted and end the process with status 128 plus
// the signal's number, writing nothing: a reader of standard output that
// went away ends the command as quietly as an interrupt does.

#include <string>

namespace platform {

// Installs the handlers; `brokenPipe` adds SIGPIPE.
void RemoveWorkFilesOnSignals(bool brokenPipe);

// Holds the handled signals back while it lives, so that a file and its
// record come and go together.
class SignalsHeld {
  public:
    SignalsHeld();
    ~SignalsHeld();
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    unsigned long long saved_[16];
};

// Counts `name` (as opened) as made by this process, or no longer. Call
// with signals held.
void NoteWorkFile(const std::string& name);
void ForgetWorkFile(const std::string& name);

}  // namespace platform
