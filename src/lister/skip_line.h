#pragma once
#include <string_view>

#include "dos/files.h"

namespace lister {

// Takes a line and keeps nothing of it: for readers that need only where lines end.
class SkipLine : public dos::LineConsumer {
 public:
  void Start() override {}
  bool Take(std::string_view) override { return true; }
};

}  // namespace lister
