#pragma once
// Texts the host gave keep their host spelling for the way back. Code page 437 cannot hold
// every host name: a character it lacks becomes "?", one it puts in its control range becomes
// a control byte (§ is 21), bytes that are not UTF-8 stay bytes, and a directory name may hold
// what a DOS name cannot ("a:b", "a\b", "v?w"). So the name layer remembers, for each such
// text it handed out, what the host spelled; a DOS name that starts with a remembered text is
// read with the host's spelling in that text's place. The rest of the name is converted as
// usual, so "\ZEITOMAT.CFG" appended to a home directory finds its file below that directory.
#include <string>
#include <string_view>

#include "dos/dos_names.h"

namespace dos {

// The code page 437 form of a text from the host (an argument, an environment value);
// remembered with the host's spelling where the form alone would not give it back.
std::string FromHost(std::string_view host_text);

// The text of a directory the services show (CurrentDirectory); remembered with the directory
// itself where the text alone would read as another place.
std::string DirectoryTextFor(const DosName& directory);

// The host spelling of a DOS name (code page 437), by the longest remembered text it starts
// with, up to a separator.
SpelledName HostSpelling(std::string_view dos_name);

// The canonical name of a DOS name the program gives, read with the host's spellings and the
// drives' current directories.
DosName FullName(std::string_view dos_name, bool wildcards = false);

}  // namespace dos
