// The extended type against the host's x87 long double, bit for bit, on seeded random
// operands weighted to the hard cases. Only where long double has a 64-bit significand.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "numeric/extended.h"
#include "caught_failure.h"
#include "x87.h"

#if defined(__x86_64__) || defined(__i386__)

namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "x87 long double expected");

constexpr int kOperations = 1'000'000;
constexpr std::uint64_t kSeed = 20261215;
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr int kBias = Extended::kBias;
constexpr int kMaxFinite = 0x7FFE;

std::string Hex(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  std::uint64_t sig;
  std::uint16_t top;
  std::memcpy(&sig, bytes, 8);
  std::memcpy(&top, bytes + 8, 2);
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", top, static_cast<unsigned long long>(sig));
  return text;
}

std::string Hex(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char text[24];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(bits));
  return text;
}

// What an operation gave: its value's bits, or the name of the failure it raised.
template <typename F>
std::string Outcome(F operation) {
  std::string value;
  const std::string failure = FailureClassOf([&] { value = operation(); });
  return failure == "none" ? value : failure;
}

// What the host gives for a long double result, with its infinities and NaNs named as the
// failures the extended type raises instead.
std::string HostOutcome(long double result, bool zero_divisor) {
  if (std::isnan(result)) return "EInvalidOp";
  if (std::isinf(result)) return zero_divisor ? "EZeroDivide" : "EOverflow";
  return Hex(result);
}

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : rng_(seed) {}

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  std::uint64_t Bits() { return rng_(); }

  // A significand of the shapes where rounding goes wrong: ties at any position, runs of
  // ones that carry, sparse bits whose products are exact, plain random bits.
  std::uint64_t Significand() {
    const std::uint64_t random = Bits();
    switch (Uniform(0, 5)) {
      case 0:
        return random | kTop;
      case 1: {  // an exact tie at bit r - 1 when the value is cut below bit r
        const int r = Uniform(1, 63);
        return ((random | kTop) & (~std::uint64_t{0} << r)) | (std::uint64_t{1} << (r - 1));
      }
      case 2:
        return kTop | (std::uint64_t{1} << Uniform(0, 62)) | (std::uint64_t{1} << Uniform(0, 62));
      case 3:
        return ~std::uint64_t{0} << Uniform(0, 63);
      case 4:
        return kTop | (random >> Uniform(1, 63));
      default:
        return kTop;
    }
  }

  // An exponent near the middle, near overflow, near underflow (0 being subnormal), or anywhere.
  int Exponent() {
    switch (Uniform(0, 3)) {
      case 0:
        return kBias + Uniform(-80, 80);
      case 1:
        return kMaxFinite - Uniform(0, 80);
      case 2:
        return Uniform(0, 80);
      default:
        return Uniform(0, kMaxFinite);
    }
  }

  Extended Value(int exponent) {
    exponent = std::max(0, std::min(kMaxFinite, exponent));
    std::uint64_t sig = Significand();
    if (exponent == 0) sig >>= Uniform(1, 63);
    if (Uniform(0, 40) == 0) sig = 0;
    return Extended::FromBits(Uniform(0, 1) == 1, static_cast<std::uint16_t>(sig ? exponent : 0),
                              sig);
  }
  Extended Value() { return Value(Exponent()); }

  // A second operand whose exponent relates to the first's as the hard cases need:
  // equal or adjacent (cancellation), a significand's width apart (ties, sticky bits),
  // far apart, or chosen so that the result lands near overflow or underflow.
  Extended Partner(const Extended& a, int edge_exponent) {
    const int ea = a.exponent();
    switch (Uniform(0, 4)) {
      case 0:
        return Value(ea + Uniform(-2, 2));
      case 1:
        return Value(ea - Uniform(60, 70));
      case 2:
        return Value(ea + Uniform(-200, 200));
      case 3:
        return Value(edge_exponent + Uniform(-70, 70));
      default:
        return Value();
    }
  }

 private:
  std::mt19937_64 rng_;
};

// Runs kOperations of one kind; stops at the first mismatch and prints its operands.
template <typename Step>
void Differ(const char* kind, Step step) {
  Operands operands(kSeed);
  int failures = 0;  // how often the hard edges were reached, to show they were
  int subnormals = 0;
  for (int i = 0; i < kOperations; ++i) {
    std::string operands_text;
    std::string ours;
    std::string host;
    step(operands, operands_text, ours, host);
    if (ours != host) {
      FAIL() << kind << " #" << i << " operands " << operands_text << ": ours " << ours << ", host "
             << host;
    }
    failures += host[0] == 'E' ? 1 : 0;
    subnormals += host.rfind("0000:", 0) == 0 || host.rfind("8000:", 0) == 0 ? 1 : 0;
  }
  std::printf("%s: %d operations agree (%d failures, %d zero or subnormal results)\n", kind,
              kOperations, failures, subnormals);
}

// edge(operands, ea) gives an exponent for b that puts the result near overflow or underflow.
template <typename Edge, typename Ours, typename Host>
void DifferBinary(const char* kind, Edge edge, Ours ours_op, Host host_op) {
  Differ(kind, [&](Operands& operands, std::string& text, std::string& ours, std::string& host) {
    const Extended a = operands.Value();
    const Extended b = operands.Partner(a, edge(operands, a.exponent()));
    text = Hex(ToLongDouble(a)) + " " + Hex(ToLongDouble(b));
    ours = Outcome([&] { return Hex(ToLongDouble(ours_op(a, b))); });
    volatile long double x = ToLongDouble(a);
    volatile long double y = ToLongDouble(b);
    host = HostOutcome(host_op(x, y), b.IsZero());
  });
}

// Sums reach the edges only through operands that are already there.
int SumEdge(Operands&, int ea) { return ea; }
// A product's exponent is about ea + eb - kBias, a quotient's about ea - eb + kBias.
int ProductEdge(Operands& operands, int ea) {
  return (operands.Uniform(0, 1) == 1 ? kBias + kMaxFinite : kBias) - ea;
}
int QuotientEdge(Operands& operands, int ea) {
  return operands.Uniform(0, 1) == 1 ? ea + kBias : ea - kBias;
}

TEST(ExtendedDifferentialTest, Add) {
  DifferBinary(
      "add", SumEdge, [](Extended a, Extended b) { return a + b; },
      [](long double x, long double y) { return x + y; });
}

TEST(ExtendedDifferentialTest, Subtract) {
  DifferBinary(
      "subtract", SumEdge, [](Extended a, Extended b) { return a - b; },
      [](long double x, long double y) { return x - y; });
}

TEST(ExtendedDifferentialTest, Multiply) {
  DifferBinary(
      "multiply", ProductEdge, [](Extended a, Extended b) { return a * b; },
      [](long double x, long double y) { return x * y; });
}

TEST(ExtendedDifferentialTest, Divide) {
  DifferBinary(
      "divide", QuotientEdge, [](Extended a, Extended b) { return a / b; },
      [](long double x, long double y) { return x / y; });
}

TEST(ExtendedDifferentialTest, ToDouble) {
  Differ("to double",
         [](Operands& operands, std::string& text, std::string& ours, std::string& host) {
           // Around the double's subnormal range, its overflow edge, or anywhere.
           const int exponents[] = {kBias + operands.Uniform(-1090, -1015),
                                    kBias + operands.Uniform(1015, 1030), operands.Exponent()};
           const Extended a = operands.Value(exponents[operands.Uniform(0, 2)]);
           text = Hex(ToLongDouble(a));
           ours = Outcome([&] { return Hex(a.ToDouble()); });
           volatile long double x = ToLongDouble(a);
           const double converted = static_cast<double>(x);
           host = std::isinf(converted) ? "EOverflow" : Hex(converted);
         });
}

TEST(ExtendedDifferentialTest, ToInt64) {
  Differ("to int64",
         [](Operands& operands, std::string& text, std::string& ours, std::string& host) {
           const Extended a = operands.Value(kBias + operands.Uniform(-3, 66));
           text = Hex(ToLongDouble(a));
           ours = Outcome([&] { return std::to_string(a.ToInt64()); });
           const long double rounded = std::nearbyintl(ToLongDouble(a));
           const bool fits = rounded >= -0x1p63L && rounded < 0x1p63L;
           host = fits ? std::to_string(static_cast<std::int64_t>(rounded)) : "EInvalidOp";
         });
}

TEST(ExtendedDifferentialTest, FromDoubleAndUint64) {
  Differ("from double", [](Operands& operands, std::string& text, std::string& ours,
                           std::string& host) {
    const std::uint64_t bits = operands.Bits() >> operands.Uniform(0, 1) * 12;  // subnormals too
    double value;
    std::memcpy(&value, &bits, sizeof value);
    text = Hex(value);
    ours = Outcome([&] { return Hex(ToLongDouble(Extended::FromDouble(value))); });
    host = std::isfinite(value) ? Hex(static_cast<long double>(value)) : "EInvalidOp";
  });
  Differ("from uint64",
         [](Operands& operands, std::string& text, std::string& ours, std::string& host) {
           const std::uint64_t value = operands.Bits() >> operands.Uniform(0, 63);
           text = std::to_string(value);
           ours = Hex(ToLongDouble(Extended::FromUint64(value)));
           host = Hex(static_cast<long double>(value));
         });
}

TEST(ExtendedDifferentialTest, CompareLess) {
  Differ("less", [](Operands& operands, std::string& text, std::string& ours, std::string& host) {
    const Extended a = operands.Value();
    const Extended b = operands.Partner(a, a.exponent());
    text = Hex(ToLongDouble(a)) + " " + Hex(ToLongDouble(b));
    ours = a < b ? "less" : "not less";
    host = ToLongDouble(a) < ToLongDouble(b) ? "less" : "not less";
  });
}

}  // namespace

#endif
