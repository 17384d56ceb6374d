#include "dos/activity.h"

#include <utility>

namespace dos {
namespace {
std::function<void()>& Observer() {
  static std::function<void()> observer;
  return observer;
}
}  // namespace

void NoteWork() {
  if (auto& observer = Observer()) observer();
}

void SetWorkObserver(std::function<void()> observer) { Observer() = std::move(observer); }

}  // namespace dos
