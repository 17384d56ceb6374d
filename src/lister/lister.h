#pragma once

namespace lister {

// The lister from start-up to its end, once LineIndex exists: installs the global error
// handler, reads the configuration, opens and loads the file the command tail names, shows
// the first page and runs the command loop. Leaves only through the program end.
void RunLister();

}  // namespace lister
