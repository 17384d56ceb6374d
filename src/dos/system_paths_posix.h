#pragma once
// Host paths as the system takes them. It refuses a path of PATH_MAX bytes or more, yet a
// program may start in a directory that deep: such a path is taken relative to the working
// directory, or else to the directory the program started in, which is held open from the
// start, when it is that deep, for that and to go back there.
#include <string>

namespace dos {

struct SystemPath {
  int directory;     // AT_FDCWD or the start directory's handle, for the *at calls
  std::string name;  // from there
};

// Opens the working directory as the start directory when its name is too long, once.
void KeepStartDirectory();

SystemPath ForSystem(const std::string& path);

// chdir(2), into a deep start directory by its handle (ENOENT once it was removed).
int ChangeDirectoryTo(const std::string& path);

}  // namespace dos
