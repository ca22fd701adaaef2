// The 128-bit helper at the places where halves meet: carries and borrows across them,
// shifts by 0, 63, 64, 127 and 128 or more, and division steps whose digit estimates need
// correcting.
#include "numeric/uint128.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

constexpr std::uint64_t kOnes = ~std::uint64_t{0};
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// High half first, each padded to 16 digits, so equal text means equal values. The 33 characters
// and the terminator fit the buffer.
std::string Hex(Uint128 m) {
  char text[40];
  std::snprintf(text, sizeof text, "%016llX:%016llX", static_cast<unsigned long long>(m.high),
                static_cast<unsigned long long>(m.low));
  return text;
}

struct Case {
  const char* why;
  Uint128 result;
  Uint128 expected;
};

// The initializer_list of Case lets a row write an expected value as plain braces, such as {1, 0},
// high half first.
void ExpectAll(const std::initializer_list<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(Hex(c.result), Hex(c.expected)) << c.why;
}

TEST(Uint128Test, AddsAndSubtractsAcrossTheHalves) {
  // In the second row the low halves sum to 2^65 - 2, which leaves kOnes - 1 and carries 1, so the
  // high half is 1 + 2 + 1 = 4. Sums and differences wrap modulo 2^128 instead of failing.
  ExpectAll({
      {"a carry out of the low half", Uint128{0, kOnes} + Uint128{0, 1}, {1, 0}},
      {"a carry into halves that add too", Uint128{1, kOnes} + Uint128{2, kOnes}, {4, kOnes - 1}},
      {"a carry out of the top wraps", Uint128{kOnes, kOnes} + Uint128{0, 1}, {0, 0}},
      {"a borrow from the high half", Uint128{1, 0} - Uint128{0, 1}, {0, kOnes}},
      {"equal low halves borrow nothing", Uint128{5, 7} - Uint128{2, 7}, {3, 0}},
      {"a borrow past the top wraps", Uint128{0, 0} - Uint128{0, 1}, {kOnes, kOnes}},
  });
  // The inner parentheses are needed: the preprocessor does not group by braces, so the commas
  // would otherwise split the macro's argument.
  EXPECT_TRUE((Uint128{0, kOnes} < Uint128{1, 0})) << "the high half decides";
  EXPECT_TRUE((Uint128{1, 2} < Uint128{1, 3})) << "the low half decides a tie of high halves";
  EXPECT_FALSE((Uint128{1, 3} < Uint128{1, 3})) << "equal is not less";
  EXPECT_NE((Uint128{1, 0}), (Uint128{0, 1}));
}

// Zero has no leading one to find, so its count is the full width, 128 or 64. The other rows put
// the leading one on either side of the 32-bit and 64-bit boundaries: 0x100000000 in the high half
// has its one at bit 32 of 64, hence 31.
TEST(Uint128Test, CountsLeadingZeros) {
  const struct {
    Uint128 m;
    int expected;
  } cases[] = {
      {{0, 0}, 128},
      {{0, 1}, 127},
      {{0, kTop}, 64},
      {{0, 0xFFFFFFFF}, 96},
      {{1, 0}, 63},
      {{kTop, 0}, 0},
      {{0x100000000, kOnes}, 31},
      {{0xFFFF, 0}, 48},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingZeros128(c.m), c.expected) << Hex(c.m);
  EXPECT_EQ(LeadingZeros64(0), 64);
}

// C++ leaves a 64-bit shift by 64 or more undefined, so a formula that joins the halves with a
// shift by 64 - n breaks at n = 0, and counts from 64 up need a path of their own.
TEST(Uint128Test, ShiftsLeftAcrossTheHalves) {
  // Both halves are odd, so bits cross visibly. After a shift by 63, the low half's bit 0 is all
  // that remains there, as kTop, and the high half's bit 0 becomes its top bit.
  const Uint128 m{0x0123456789ABCDEF, 0xFEDCBA9876543211};
  ExpectAll({
      {"by nothing", ShiftLeft(m, 0), m},
      {"by one bit, which crosses from low to high",
       ShiftLeft(m, 1),
       {0x02468ACF13579BDF, 0xFDB97530ECA86422}},
      {"by 63", ShiftLeft(m, 63), {0xFF6E5D4C3B2A1908, kTop}},
      {"by a half", ShiftLeft(m, 64), {0xFEDCBA9876543211, 0}},
      {"by 65", ShiftLeft(m, 65), {0xFDB97530ECA86422, 0}},
      {"by 127 keeps only the lowest bit", ShiftLeft(m, 127), {kTop, 0}},
      {"by 128 leaves nothing", ShiftLeft(m, 128), {0, 0}},
      {"by more leaves nothing", ShiftLeft(m, 200), {0, 0}},
  });
}

// Bit 0 of the result is also set when any one bit was shifted out, which lets later rounding tell
// an exact tie from a value just above it. For example, 0x21 shifted by 4 is 2 with a 1 lost,
// giving 3, while 0x20 gives 2. A nonzero value therefore never becomes zero, however far it is
// shifted.
TEST(Uint128Test, ShiftsRightFoldingLostBitsIntoBitZero) {
  const Uint128 m{0x0123456789ABCDEF, 0xFEDCBA9876543211};
  ExpectAll({
      {"by nothing", ShiftRightJam(m, 0), m},
      {"by one bit, which crosses from high to low",
       ShiftRightJam(m, 1),
       {0x0091A2B3C4D5E6F7, 0xFF6E5D4C3B2A1909}},
      {"lost bits set bit 0 of an even result", ShiftRightJam({0, 0x21}, 4), {0, 3}},
      {"an exact shift sets nothing", ShiftRightJam({0, 0x20}, 4), {0, 2}},
      {"by 63, exact", ShiftRightJam({1, kTop}, 63), {0, 3}},
      {"by 63, inexact", ShiftRightJam({1, 1}, 63), {0, 3}},
      {"by 63, exact and even", ShiftRightJam({1, 0}, 63), {0, 2}},
      {"by a half, losing the low half", ShiftRightJam({2, 1}, 64), {0, 3}},
      {"by a half, exact", ShiftRightJam({2, 0}, 64), {0, 2}},
      {"by 65, exact", ShiftRightJam({4, 0}, 65), {0, 2}},
      {"by 65, losing a high bit", ShiftRightJam({5, 0}, 65), {0, 3}},
      {"by 127, exact", ShiftRightJam({kTop, 0}, 127), {0, 1}},
      {"by 127, everything lost", ShiftRightJam({0, 1}, 127), {0, 1}},
      {"by 128, everything lost", ShiftRightJam({kOnes, kOnes}, 128), {0, 1}},
      {"by more, everything lost", ShiftRightJam({0, 1}, 1000), {0, 1}},
      {"zero stays zero however far", ShiftRightJam({0, 0}, 200), {0, 0}},
  });
}

// The largest product is (2^64 - 1)^2 = 2^128 - 2^65 + 1, so the high half is kOnes - 1 and the
// low half 1. The middle-product row has one nonzero pair of 32-bit digits, whose product
// straddles the two halves.
TEST(Uint128Test, MultipliesFullWidth) {
  ExpectAll({
      {"the largest product carries through every partial sum",
       FullProduct(kOnes, kOnes),
       {kOnes - 1, 1}},
      {"2^32 squared lands in the high half", FullProduct(0x100000000, 0x100000000), {1, 0}},
      {"(2^32 + 1)(2^32 - 1) fills the low half", FullProduct(0x100000001, 0xFFFFFFFF), {0, kOnes}},
      {"only a middle partial product",
       FullProduct(0xFFFFFFFF00000000, 0xFFFFFFFF),
       {0xFFFFFFFE, 0x100000000}},
      {"mixed digits",
       FullProduct(0x0123456789ABCDEF, 0xFEDCBA9876543210),
       {0x0121FA00AD77D742, 0x2236D88FE5618CF0}},
      {"by zero", FullProduct(kOnes, 0), {0, 0}},
  });
}

TEST(Uint128Test, DividesByANormalisedDivisor) {
  // Each row has the top bit of d set and n.high below d, which makes the quotient fit 64 bits.
  // Estimating a 32-bit quotient digit from the high digit of d alone can give too much: in the
  // fourth row 0x6446789550429803 / 0x80000004 gives 0xC88CF124, but the digit is 0xC88CF122. In
  // the fifth the first estimate is 0x100000001, which does not even fit a digit.
  const struct {
    const char* why;
    Uint128 n;
    std::uint64_t d;
    std::uint64_t quotient;
    std::uint64_t remainder;
  } cases[] = {
      {"the largest quotient and remainder", {kOnes - 1, kOnes}, kOnes, kOnes, kOnes - 1},
      {"the smallest divisor", {kTop - 1, kOnes}, kTop, kOnes, kTop - 1},
      {"an exact quotient plus a little",
       {0x0121FA00AD77D742, 0x2236D88FE5618CF5},
       0xFEDCBA9876543210,
       0x0123456789ABCDEF,
       5},
      {"both digit estimates two too large",
       {0x6446789550429803, 0x6C0FD4F5F8130C42},
       0x80000004FFFFFFFD,
       0xC88CF122CB03C4AF,
       0x4EA3D0F3591E5A4F},
      {"both digit estimates past 32 bits",
       {0x80000004E4B06CE5, 0x7204E52DB2221A58},
       0x80000004E4B06CE6,
       0xFFFFFFFFFFFFFFFE,
       0x7204E5377B82F424},
      {"a zero dividend", {0, 0}, kTop, 0, 0},
  };
  for (const auto& c : cases) {
    const Division division = DivideBy64(c.n, c.d);
    EXPECT_EQ(division.quotient, c.quotient) << c.why;
    EXPECT_EQ(division.remainder, c.remainder) << c.why;
  }
}

// Division undoes multiplication: (q × d + r) / d gives q and r back, for seeded operands
// with the digit patterns that need estimate corrections.
TEST(Uint128Test, DivisionInvertsMultiplication) {
  // The fixed seed makes a failure repeatable, as the standard fixes this generator's sequence.
  std::mt19937_64 rng(20261216);
  // Draws once more from the same generator to choose the shape, so the operands depend on the
  // order of the calls below.
  const auto shaped = [&rng](std::uint64_t random) {
    switch (rng() % 4) {
      case 0:
        return random | 0xFFFFFFFF;  // a large low digit
      case 1:
        // Clears bits 35 to 62. Once the divisor's top bit is set, its high digit is 0x80000000 to
        // 0x80000007, where estimates err most.
        return random & ~(std::uint64_t{0x7FFFFFF8} << 32);  // a small high digit
      case 2:
        return kOnes - (random & 0xFF);
      default:
        return random;
    }
  };
  for (int i = 0; i < 200000; ++i) {
    // Setting the top bit meets the normalised-divisor precondition and also keeps d from being
    // zero in the remainder below.
    const std::uint64_t d = shaped(rng()) | kTop;
    const std::uint64_t q = shaped(rng());
    const std::uint64_t r = shaped(rng()) % d;
    // Since r < d, the sum is at most 2^64 × d - 1. It cannot wrap, and its high half stays below
    // d, so the quotient fits.
    const Uint128 n = FullProduct(q, d) + Uint128{0, r};
    const Division division = DivideBy64(n, d);
    // Tested by hand so that FAIL leaves at the first mismatch instead of reporting up to 200000
    // of them.
    if (division.quotient != q || division.remainder != r) {
      FAIL() << Hex(n) << " / " << Hex(Uint128{0, d}) << ": quotient " << division.quotient
             << ", remainder " << division.remainder << "; expected " << q << ", " << r;
    }
  }
}

}  // namespace
