#include "lister/search.h"

namespace lister {

void StartSearch() {}
void ContinueSearch() {}

}  // namespace lister
