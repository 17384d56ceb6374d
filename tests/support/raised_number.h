#pragma once
// The run-time error number a call raises when no handler is installed; 0 when it raises none.
#include "dos/failure.h"

namespace zmt_test {

template <class Call>
int RaisedNumber(Call&& call) {
  try {
    call();
  } catch (const dos::UnhandledFailure& failure) {
    return failure.number;
  }
  return 0;
}

}  // namespace zmt_test
