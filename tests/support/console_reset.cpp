/*
 * Overwrites the shared console state in place with a default-constructed one.
 */
#include "support/console_reset.h"

#include "console/console_state.h"

namespace console {

void ResetConsole() { State() = ConsoleState{}; }

}  // namespace console
