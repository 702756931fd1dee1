#pragma once

// The user's own folder of dictionaries, which the window's launcher, the
// phoneword window and `lurovan-cli --home` all work in, and the one set of
// rules by which it is made ready:
// - it is $XDG_DATA_HOME/lurovan, or $HOME/.local/share/lurovan when
//   XDG_DATA_HOME is unset, empty or relative (the XDG base directory rules
//   say a relative one is to be ignored);
// - it and any folder above it that is missing are made for the user alone
//   (mode 0700);
// - it must be writable, since the commands keep their work files and the
//   words added there;
// - each shipped dictionary dict1.dat ... dict10.dat that the folder holds no
//   file of, in any case of A-Z (as the program reads names), is copied in;
//   a dictionary already there is never replaced, so the words the user
//   added are kept. A copy is made under a temporary name and linked into
//   place, so an interrupted one leaves no short dictionary behind.

#include <string>
#include <string_view>

#include "util/Status.h"

namespace dictionary {

// Sets `folder` to the folder's path from the environment; fails with
// kNotFound saying what is missing.
util::Status UserFolderPath(std::string& folder);

// Makes `folder` ready by the rules above from the dictionaries in
// `shippedDir` (DataLocator::DataDir()). Fails with kIoError when a folder cannot be made, written
// in or copied into, kNotFound when `shippedDir` holds no dictionary; the
// message says it in one line. Does not change the working directory.
util::Status PrepareUserFolder(const std::string& folder, const std::string& shippedDir);

}  // namespace dictionary
