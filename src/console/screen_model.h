#pragma once
// The console model's private side: resetting it, and the hook every change passes.
namespace console {

void ResetScreenModel();

}  // namespace console
