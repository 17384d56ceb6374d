#include "dos/dos_state.h"

namespace dos {

DosState dos_state;

}  // namespace dos
