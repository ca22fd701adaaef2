/*
 * Both functions throw an EInOutError built from the system error number; they differ in whether
 * the system's text or the caller's reason fills the last field.
 */
#include "platform/system_error.h"

void RaiseInOutError(int system_error, const std::string& file_name) {
  throw Failure{FailureKind::EInOutError, InOutMessage(system_error),
                __builtin_return_address(0), file_name, system_error,
                SystemErrorText(system_error)};
}

void RaiseRefusal(int system_error, const std::string& file_name, const std::string& why) {
  throw Failure{FailureKind::EInOutError, InOutMessage(system_error),
                __builtin_return_address(0), file_name, system_error, why};
}
