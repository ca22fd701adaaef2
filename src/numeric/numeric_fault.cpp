/*
 * Throws one fault type for four kinds; each function must stay out of line so its return address
 * lies in the caller.
 */
#include "numeric/numeric_fault.h"

void RaiseOverflow() {
  throw NumericFault{NumericFault::Kind::kOverflow, __builtin_return_address(0)};
}
void RaiseZeroDivide() {
  throw NumericFault{NumericFault::Kind::kDivideByZero, __builtin_return_address(0)};
}
void RaiseInvalidOp() {
  throw NumericFault{NumericFault::Kind::kInvalid, __builtin_return_address(0)};
}
void RaiseNoSuchPower() {
  throw NumericFault{NumericFault::Kind::kNoSuchPower, __builtin_return_address(0)};
}
