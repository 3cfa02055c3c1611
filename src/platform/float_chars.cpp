// Floating-point text by exact integer arithmetic: shortest digits, fast paths for short values.
#include "platform/float_chars.h"

#include <locale.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace chipfall {
namespace {

// Powers of ten that a double holds exactly.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Powers of ten that a float holds exactly.
constexpr float kPow10f[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

template <typename T>
struct Layout;
template <>
struct Layout<double> {
  using Bits = uint64_t;
  static constexpr int kFractionBits = 52;
  static constexpr int kMinExponent = -1074;  // of the lowest bit of a subnormal
  static constexpr int kBias = 1075;
  // Beyond this, v * 10^k may round to a whole number that is not the nearest to the exact one.
  static constexpr double kShortLimit = 562949953421312.0;  // 2^49
};
template <>
struct Layout<float> {
  using Bits = uint32_t;
  static constexpr int kFractionBits = 23;
  static constexpr int kMinExponent = -149;
  static constexpr int kBias = 150;
  static constexpr double kShortLimit = 4194304.0;  // 2^22
};

// A value's magnitude as f * 2^e with f a whole number.
struct Binary {
  uint64_t f;
  int e;
  bool lowerGapHalf;  // at a power of two the next value below is half as far as the one above
};

template <typename T>
Binary Decompose(T magnitude) {
  using L = Layout<T>;
  typename L::Bits bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const uint64_t fraction = bits & ((typename L::Bits{1} << L::kFractionBits) - 1);
  const int biased = static_cast<int>(bits >> L::kFractionBits);
  if (biased == 0) return {fraction, L::kMinExponent, false};
  return {fraction | (uint64_t{1} << L::kFractionBits), biased - L::kBias,
          fraction == 0 && biased > 1};
}

// An unsigned whole number of up to 40 32-bit words, lowest word first; enough for the digit
// loop of any double (about 1100 bits).
class BigNumber {
 public:
  static constexpr int kWords = 40;

  void Set(uint64_t v) {
    w_[0] = static_cast<uint32_t>(v);
    w_[1] = static_cast<uint32_t>(v >> 32);
    n_ = w_[1] != 0 ? 2 : w_[0] != 0 ? 1 : 0;
  }

  void ShiftLeft(int bits) {
    if (n_ == 0 || bits == 0) return;
    const int words = bits / 32;
    const int rest = bits % 32;
    if (rest == 0) {
      for (int i = n_ - 1; i >= 0; --i) w_[i + words] = w_[i];
    } else {
      w_[n_ + words] = 0;
      for (int i = n_ - 1; i >= 0; --i) {
        w_[i + words + 1] |= w_[i] >> (32 - rest);
        w_[i + words] = w_[i] << rest;
      }
      ++n_;
    }
    for (int i = 0; i < words; ++i) w_[i] = 0;
    n_ += words;
    Trim();
  }

  void MultiplyBy(uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < n_; ++i) {
      const uint64_t p = uint64_t{w_[i]} * factor + carry;
      w_[i] = static_cast<uint32_t>(p);
      carry = p >> 32;
    }
    if (carry != 0) w_[n_++] = static_cast<uint32_t>(carry);
  }

  void MultiplyByPow10(int k) {
    for (; k >= 9; k -= 9) MultiplyBy(1000000000u);
    if (k > 0) MultiplyBy(static_cast<uint32_t>(kPow10[k]));
  }

  // Divides by `divisor`, keeps the remainder and returns the quotient.
  uint32_t DivideBySmall(uint32_t divisor) {
    uint64_t rest = 0;
    for (int i = n_ - 1; i >= 0; --i) {
      const uint64_t cur = (rest << 32) | w_[i];
      w_[i] = static_cast<uint32_t>(cur / divisor);
      rest = cur % divisor;
    }
    Trim();
    return static_cast<uint32_t>(rest);
  }

  // this = a + b.
  void SetSum(const BigNumber& a, const BigNumber& b) {
    const BigNumber& longer = a.n_ >= b.n_ ? a : b;
    const BigNumber& shorter = a.n_ >= b.n_ ? b : a;
    uint64_t carry = 0;
    for (int i = 0; i < longer.n_; ++i) {
      const uint64_t s = uint64_t{longer.w_[i]} + (i < shorter.n_ ? shorter.w_[i] : 0) + carry;
      w_[i] = static_cast<uint32_t>(s);
      carry = s >> 32;
    }
    n_ = longer.n_;
    if (carry != 0) w_[n_++] = static_cast<uint32_t>(carry);
  }

  // The quotient of this / divisor, which is below 10, keeping the remainder. The divisor's top
  // word must be in [2^27, 2^28): then the estimate from the top words is short by at most one.
  uint32_t DivideWithRemainder(const BigNumber& divisor) {
    const int n = divisor.n_;
    if (n_ < n) return 0;
    uint32_t q = w_[n - 1] / (divisor.w_[n - 1] + 1);
    if (q != 0) {
      uint64_t borrow = 0;
      uint64_t carry = 0;
      for (int i = 0; i < n; ++i) {
        const uint64_t p = uint64_t{divisor.w_[i]} * q + carry;
        carry = p >> 32;
        const uint64_t d = uint64_t{w_[i]} - static_cast<uint32_t>(p) - borrow;
        w_[i] = static_cast<uint32_t>(d);
        borrow = (d >> 32) & 1;
      }
      Trim();
    }
    if (Compare(*this, divisor) >= 0) {
      ++q;
      uint64_t borrow = 0;
      for (int i = 0; i < n; ++i) {
        const uint64_t d = uint64_t{w_[i]} - divisor.w_[i] - borrow;
        w_[i] = static_cast<uint32_t>(d);
        borrow = (d >> 32) & 1;
      }
      Trim();
    }
    return q;
  }

  static int Compare(const BigNumber& a, const BigNumber& b) {
    if (a.n_ != b.n_) return a.n_ < b.n_ ? -1 : 1;
    for (int i = a.n_ - 1; i >= 0; --i)
      if (a.w_[i] != b.w_[i]) return a.w_[i] < b.w_[i] ? -1 : 1;
    return 0;
  }

  bool IsZero() const { return n_ == 0; }
  int words() const { return n_; }
  uint32_t top() const { return w_[n_ - 1]; }

 private:
  void Trim() {
    while (n_ > 0 && w_[n_ - 1] == 0) --n_;
  }

  uint32_t w_[kWords + 2] = {};
  int n_ = 0;
};

int BitLength(uint64_t v) {
  return static_cast<int>(std::bit_width(v));
}

// The shortest digits inside the interval of values that read back as f * 2^e, the nearest to
// it among those (the even one on a tie), by exact arithmetic: the value is r / s * 10^k, the
// distances to the interval's ends m- / s and m+ / s, and each step takes the next digit.
ShortestDecimal ShortestByDigitLoop(const Binary& b) {
  // Round-to-nearest-even reading takes the ends of the interval when f is even.
  const bool even = (b.f & 1) == 0;
  BigNumber r, s, mPlus, mMinus;
  const int half = b.lowerGapHalf ? 2 : 1;
  r.Set(b.f);
  if (b.e >= 0) {
    r.ShiftLeft(b.e + half);
    s.Set(uint64_t{2} << (half - 1));
    mPlus.Set(1);
    mPlus.ShiftLeft(b.e + half - 1);
    mMinus.Set(1);
    mMinus.ShiftLeft(b.e);
  } else {
    r.ShiftLeft(half);
    s.Set(1);
    s.ShiftLeft(-b.e + half);
    mPlus.Set(static_cast<uint64_t>(half));
    mMinus.Set(1);
  }
  // An estimate of ceil(log10(value)) that is exact or one short.
  int k = static_cast<int>(std::ceil((b.e + BitLength(b.f) - 1) * 0.30102999566398119521 - 1e-10));
  if (k >= 0) {
    s.MultiplyByPow10(k);
  } else {
    r.MultiplyByPow10(-k);
    mPlus.MultiplyByPow10(-k);
    mMinus.MultiplyByPow10(-k);
  }
  // The interval's upper end must be below 10^k (or at it, when the end is not taken).
  BigNumber high;
  for (;;) {
    high.SetSum(r, mPlus);
    const int c = BigNumber::Compare(high, s);
    if (even ? c < 0 : c <= 0) break;
    s.MultiplyBy(10);
    ++k;
  }
  // Aligns the divisor's top word for the quotient estimate.
  int topBit = BitLength(s.top()) - 1;
  int shift = (27 - topBit + 32) % 32;
  r.ShiftLeft(shift);
  s.ShiftLeft(shift);
  mPlus.ShiftLeft(shift);
  mMinus.ShiftLeft(shift);

  ShortestDecimal d;
  d.exponent = k - 1;
  for (;;) {
    r.MultiplyBy(10);
    mPlus.MultiplyBy(10);
    mMinus.MultiplyBy(10);
    uint32_t digit = r.DivideWithRemainder(s);
    const int lowCmp = BigNumber::Compare(r, mMinus);
    const bool low = even ? lowCmp <= 0 : lowCmp < 0;
    high.SetSum(r, mPlus);
    const int highCmp = BigNumber::Compare(high, s);
    const bool up = even ? highCmp >= 0 : highCmp > 0;
    if (!low && !up && d.count < 23) {
      d.digits[d.count++] = static_cast<char>('0' + digit);
      continue;
    }
    if (up && (!low || [&] {
          BigNumber twice = r;
          twice.ShiftLeft(1);
          const int c = BigNumber::Compare(twice, s);
          return c > 0 || (c == 0 && (digit & 1) != 0);
        }()))
      ++digit;
    d.digits[d.count++] = static_cast<char>('0' + digit);
    break;
  }
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int DecimalLength(uint64_t v) {
  int n = 1;
  for (; v >= 10000; v /= 10000) n += 4;
  return v >= 1000 ? n + 3 : v >= 100 ? n + 2 : v >= 10 ? n + 1 : n;
}

// The digits of a whole number, most significant first; returns their count.
int WriteWhole(uint64_t v, char* out) {
  const int n = DecimalLength(v);
  char* p = out + n;
  while (v >= 100) {
    const unsigned pair = static_cast<unsigned>(v % 100) * 2;
    v /= 100;
    *--p = kDigitPairs[pair + 1];
    *--p = kDigitPairs[pair];
  }
  if (v >= 10) {
    *--p = kDigitPairs[v * 2 + 1];
    *--p = kDigitPairs[v * 2];
  } else {
    *--p = static_cast<char>('0' + v);
  }
  return n;
}

// floor(e * log10(2)) for |e| up to about 1600, by integer arithmetic; the callers take any
// estimate that is exact or one off, and check what follows from it.
int FloorLog10Pow2(int e) {
  return (e * 78913) >> 18;
}

// The digits of mantissa * 10^-scale without trailing zeros.
ShortestDecimal FromWhole(uint64_t mantissa, int scale) {
  // Zeros are dropped 8, 4, 2 and 1 at a time.
  if (mantissa % 100000000 == 0) {
    mantissa /= 100000000;
    scale -= 8;
  }
  if (mantissa % 10000 == 0) {
    mantissa /= 10000;
    scale -= 4;
  }
  if (mantissa % 100 == 0) {
    mantissa /= 100;
    scale -= 2;
  }
  if (mantissa % 10 == 0) {
    mantissa /= 10;
    scale -= 1;
  }
  ShortestDecimal d;
  d.count = WriteWhole(mantissa, d.digits);
  d.exponent = d.count - 1 - scale;
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

#if defined(__SIZEOF_INT128__)
using Wide = unsigned __int128;

constexpr uint64_t kPow10Whole[] = {1ull,
                                    10ull,
                                    100ull,
                                    1000ull,
                                    10000ull,
                                    100000ull,
                                    1000000ull,
                                    10000000ull,
                                    100000000ull,
                                    1000000000ull,
                                    10000000000ull,
                                    100000000000ull,
                                    1000000000000ull,
                                    10000000000000ull,
                                    100000000000000ull,
                                    1000000000000000ull,
                                    10000000000000000ull,
                                    100000000000000000ull,
                                    1000000000000000000ull,
                                    10000000000000000000ull};

struct WidePowers {
  Wide p[31];
  constexpr WidePowers() : p() {
    p[0] = 1;
    for (int i = 1; i < 31; ++i) p[i] = p[i - 1] * 10;
  }
};
constexpr WidePowers kPow10Wide;

// A whole part and what is left over of a division by a power of two or ten.
struct Quotient {
  uint64_t whole;
  Wide rest;
};

// The shortest digits for values from about 1e-5 up to 2^128 (floats from 1e-14 up) by 128-bit
// fixed point: the value and the ends of its interval in units of 10^-k, with k giving 17 or 18
// whole digits, are exact as a whole part and a rest. The whole numbers inside the interval are
// the candidates; dropping digits while some candidate stays inside gives the shortest, and the
// nearest of those is taken. False when the value is out of that range or the interval holds no
// whole number at that scale.
bool ShortestByFixedPoint(const Binary& b, ShortestDecimal& out) {
  const int magnitude = FloorLog10Pow2(b.e + BitLength(b.f) - 1);
  const int k = 16 - magnitude;  // the value in units of 10^-k is in [1e16, 1e18)
  // Four times the value and the ends of its interval, as whole numbers times 2^(e-2).
  const uint64_t nLo = 4 * b.f - (b.lowerGapHalf ? 1 : 2);
  const uint64_t nMid = 4 * b.f;
  const uint64_t nHi = 4 * b.f + 2;
  Quotient lo, mid, hi;
  Wide half;  // half the divisor: what a rest is compared with to round; 0 when exact
  if (b.e <= 2) {
    // n * 10^k / 2^(2-e).
    const int shift = 2 - b.e;
    if (k < 0 || k > (BitLength(nHi) <= 27 ? 30 : 21) || shift >= 128) return false;
    const Wide scale = kPow10Wide.p[k];
    const Wide mask = (Wide{1} << shift) - 1;
    auto divide = [&](uint64_t n) {
      const Wide x = Wide{n} * scale;
      return Quotient{static_cast<uint64_t>(x >> shift), x & mask};
    };
    if (((Wide{nHi} * scale) >> shift) >> 63 != 0) return false;
    lo = divide(nLo);
    mid = divide(nMid);
    hi = divide(nHi);
    half = shift > 0 ? Wide{1} << (shift - 1) : 0;
  } else if (k >= 0) {
    // n * 10^k * 2^(e-2), whole; below 2^64, as n * 2^(e-2) is the value or next to it.
    const Wide scale = kPow10Wide.p[k];
    const int shift = b.e - 2;
    if (((Wide{nHi} * scale) << shift) >> 63 != 0) return false;
    lo = {static_cast<uint64_t>((Wide{nLo} * scale) << shift), 0};
    mid = {static_cast<uint64_t>((Wide{nMid} * scale) << shift), 0};
    hi = {static_cast<uint64_t>((Wide{nHi} * scale) << shift), 0};
    half = 0;
  } else {
    // n * 2^(e-2) / 10^-k.
    const int shift = b.e - 2;
    if (-k > 30 || BitLength(nHi) + shift > 127) return false;
    const Wide unit = kPow10Wide.p[-k];
    auto divide = [&](uint64_t n) {
      const Wide x = Wide{n} << shift;
      const Wide q = x / unit;
      return Quotient{static_cast<uint64_t>(q), x - q * unit};
    };
    if (((Wide{nHi} << shift) / unit) >> 63 != 0) return false;
    lo = divide(nLo);
    mid = divide(nMid);
    hi = divide(nHi);
    half = unit / 2;
  }
  const uint64_t loWhole = lo.whole;
  const uint64_t hiWhole = hi.whole;
  const uint64_t midWhole = mid.whole;
  const Wide midRest = mid.rest;
  // The interval is closed for an even f (reading rounds halfway to even), open otherwise. The
  // candidates with j digits dropped are first..last: for a closed interval first = a and
  // last = z, for an open one first = a + 1 and last = z - 1.
  const bool even = (b.f & 1) == 0;
  auto holds = [even](uint64_t a, uint64_t z) { return even ? a <= z : a + 2 <= z; };
  uint64_t a = even ? loWhole + (lo.rest != 0 ? 1 : 0) : loWhole;
  uint64_t z = even ? hiWhole : hiWhole + (hi.rest != 0 ? 1 : 0);
  if (!holds(a, z)) return false;
  // The most digits that can go: 16, 8, 4, 2 and 1 at a time (dividing in steps rounds the
  // same as dividing at once).
  int j = 0;
  auto drop = [&](int count, uint64_t unit) {
    const uint64_t a2 = even ? (a + unit - 1) / unit : a / unit;
    const uint64_t z2 = even ? z / unit : (z + unit - 1) / unit;
    if (!holds(a2, z2)) return;
    a = a2;
    z = z2;
    j += count;
  };
  drop(16, 10000000000000000ull);
  drop(8, 100000000ull);
  drop(4, 10000ull);
  drop(2, 100ull);
  drop(1, 10ull);
  const uint64_t first = even ? a : a + 1;
  const uint64_t last = even ? z : z - 1;
  uint64_t c;
  if (j == 0) {
    c = midWhole;
    if (half != 0 && (midRest > half || (midRest == half && (c & 1) != 0))) ++c;
  } else {
    const uint64_t unit = kPow10Whole[j];
    c = midWhole / unit;
    const uint64_t rest = midWhole % unit;
    const uint64_t halfUnit = unit / 2;
    if (rest > halfUnit || (rest == halfUnit && (midRest != 0 || (c & 1) != 0))) ++c;
  }
  c = c < first ? first : c > last ? last : c;
  out = FromWhole(c, k - j);
  return true;
}
#else
bool ShortestByFixedPoint(const Binary&, ShortestDecimal&) {
  return false;
}
#endif

// A short value (0.5, 12.25, 3e-7): m = round(v * 10^k) for the largest k that keeps v * 10^k
// below the limit. There the interval of values reading back as v is narrower than half of
// 10^-k and the product is off by far less than that, so m is the only candidate with k
// decimals; every shorter candidate is one too, so when m / 10^k reads back, m without its
// trailing zeros is the shortest and nearest, and when it does not, no text with k decimals or
// fewer reads back as v.
template <typename T>
bool ShortDecimals(T magnitude, int binaryExponent, uint64_t& mantissa, int& scale) {
  // An estimate of floor(log10(v)) that is exact or one short, and the decimals that keep v * 10^k
  // below 10^14 (double) or 10^6 (float), one fewer when the estimate was short.
  const int magnitude10 = FloorLog10Pow2(binaryExponent);
  int k = (std::is_same_v<T, double> ? 13 : 5) - magnitude10;
  if (k > 22) k = 22;
  if (k < 0) k = 0;
  double p = static_cast<double>(magnitude) * kPow10[k];
  if (p >= Layout<T>::kShortLimit && k > 0) p = static_cast<double>(magnitude) * kPow10[--k];
  if (p >= Layout<T>::kShortLimit) return false;
  const uint64_t m = static_cast<uint64_t>(p + 0.5);
  if (m == 0) return false;
  const double q = static_cast<double>(m) / kPow10[k];  // correctly rounded, like reading
  if constexpr (std::is_same_v<T, double>) {
    if (q != magnitude) return false;
  } else {
    // Rounding the double quotient to float again is correct unless it lies exactly halfway
    // between two floats (its low 29 bits are 1000...; q is far above the float subnormals);
    // such rare values take the longer way.
    uint64_t bits;
    std::memcpy(&bits, &q, sizeof bits);
    if ((bits & ((uint64_t{1} << 29) - 1)) == uint64_t{1} << 28) return false;
    if (static_cast<float>(q) != magnitude) return false;
  }
  mantissa = m;
  scale = k;
  return true;
}

template <typename T>
ShortestDecimal Shortest(T value) {
  const T magnitude = std::fabs(value);
  // Whole numbers below 2^53 (2^24 for float): no shorter text reads back as them.
  constexpr T kExactWhole = std::is_same_v<T, double> ? 9007199254740992.0 : 16777216.0f;
  if (magnitude < kExactWhole) {
    const uint64_t whole = static_cast<uint64_t>(magnitude);
    if (static_cast<T>(whole) == magnitude && whole != 0) return FromWhole(whole, 0);
  }
  const Binary b = Decompose(magnitude);
  uint64_t mantissa = 0;
  int scale = 0;
  if (ShortDecimals(magnitude, b.e + BitLength(b.f) - 1, mantissa, scale))
    return FromWhole(mantissa, scale);
  ShortestDecimal d;
  if (ShortestByFixedPoint(b, d)) return d;
  return ShortestByDigitLoop(b);
}

// The exact digits of a whole value; returns their count.
template <typename T>
int WriteExactWhole(T magnitude, char* out) {
  if (magnitude < 18446744073709551616.0) return WriteWhole(static_cast<uint64_t>(magnitude), out);
  const Binary b = Decompose(magnitude);
  BigNumber n;
  n.Set(b.f);
  n.ShiftLeft(b.e);
  // Groups of nine digits, lowest first.
  uint32_t groups[48];
  int count = 0;
  while (!n.IsZero()) groups[count++] = n.DivideBySmall(1000000000u);
  int len = WriteWhole(groups[count - 1], out);
  for (int i = count - 2; i >= 0; --i) {
    uint32_t g = groups[i];
    for (int j = 8; j >= 0; --j) {
      out[len + j] = static_cast<char>('0' + g % 10);
      g /= 10;
    }
    len += 9;
  }
  return len;
}

template <typename T>
std::to_chars_result ToChars(char* first, char* last, T value) {
  // The longest text is the fixed form of a whole number (up to 22 digits) or an exponent form
  // of 17 digits, and a sign.
  char out[48];
  char* p = out;
  if (std::signbit(value)) *p++ = '-';
  if (std::isnan(value)) {
    std::memcpy(p, "nan", 3);
    p += 3;
  } else if (std::isinf(value)) {
    std::memcpy(p, "inf", 3);
    p += 3;
  } else if (value == 0) {
    *p++ = '0';
  } else {
    const ShortestDecimal d = Shortest(value);
    const int n = d.count;
    const int e = d.exponent;
    const int absE = e < 0 ? -e : e;
    const int sciLength =
        n + (n > 1 ? 1 : 0) + 2 + (absE < 10 ? 2 : DecimalLength(static_cast<uint64_t>(absE)));
    const int fixedLength = e >= 0 ? (n <= e + 1 ? e + 1 : n + 1) : n + 1 - e;
    if (fixedLength <= sciLength) {
      if (e < 0) {
        *p++ = '0';
        *p++ = '.';
        for (int i = 0; i < -e - 1; ++i) *p++ = '0';
        std::memcpy(p, d.digits, static_cast<size_t>(n));
        p += n;
      } else if (n <= e + 1) {
        // A whole number: printed exactly, as its digits past the shortest ones are not zeros
        // once the value is beyond the type's exact integers.
        p += WriteExactWhole(std::fabs(value), p);
      } else {
        std::memcpy(p, d.digits, static_cast<size_t>(e + 1));
        p += e + 1;
        *p++ = '.';
        std::memcpy(p, d.digits + e + 1, static_cast<size_t>(n - e - 1));
        p += n - e - 1;
      }
    } else {
      *p++ = d.digits[0];
      if (n > 1) {
        *p++ = '.';
        std::memcpy(p, d.digits + 1, static_cast<size_t>(n - 1));
        p += n - 1;
      }
      *p++ = 'e';
      *p++ = e < 0 ? '-' : '+';
      if (absE < 10) *p++ = '0';
      p += WriteWhole(static_cast<uint64_t>(absE), p);
    }
  }
  const size_t len = static_cast<size_t>(p - out);
  if (static_cast<size_t>(last - first) < len) return {last, std::errc::value_too_large};
  std::memcpy(first, out, len);
  return {first + len, std::errc()};
}

// The "C" locale, so that reading never depends on the program's locale.
locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

double ReadInC(const char* text, double*) {
  return strtod_l(text, nullptr, CLocale());
}
float ReadInC(const char* text, float*) {
  return strtof_l(text, nullptr, CLocale());
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Case-insensitive match of `word` at p.
bool StartsWithWord(const char* p, const char* last, const char* word) {
  for (; *word != '\0'; ++word, ++p) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

// w * 10^e10 in one correctly rounded operation, when both factors are exact in T; false when
// they are not and the text must be read in full.
bool ReadShort(uint64_t w, int e10, double& out) {
  if (w > (uint64_t{1} << 53) || e10 < -22 || e10 > 22) return false;
  const double d = static_cast<double>(w);
  out = e10 < 0 ? d / kPow10[-e10] : d * kPow10[e10];
  return true;
}
bool ReadShort(uint64_t w, int e10, float& out) {
  if (w > (uint64_t{1} << 24) || e10 < -10 || e10 > 10) return false;
  const float f = static_cast<float>(w);
  out = e10 < 0 ? f / kPow10f[-e10] : f * kPow10f[e10];
  return true;
}

template <typename T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (StartsWithWord(p, last, "inf")) {
    p += StartsWithWord(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    return {p, std::errc()};
  }
  if (StartsWithWord(p, last, "nan")) {
    p += 3;
    // "nan(chars)" takes letters, digits and '_' in the parentheses.
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z') || *q == '_'))
        ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
    return {p, std::errc()};
  }
  // The significant digits as a whole number w (while they fit) and the power of ten to scale
  // it by.
  uint64_t w = 0;
  int significant = 0;
  int digits = 0;
  int e10 = 0;
  auto take = [&](char c) {
    ++digits;
    if (significant == 0 && c == '0') return;
    if (significant < 19) w = w * 10 + static_cast<unsigned>(c - '0');
    ++significant;
  };
  for (; p != last && IsDigit(*p); ++p) take(*p);
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && IsDigit(*p); ++p) {
      take(*p);
      --e10;
    }
  }
  if (digits == 0) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool negativeExponent = q != last && *q == '-';
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      int exponent = 0;
      for (; q != last && IsDigit(*q); ++q)
        if (exponent < 100000) exponent = exponent * 10 + (*q - '0');
      e10 += negativeExponent ? -exponent : exponent;
      p = q;
    }
  }
  if (significant == 0) {
    value = negative ? -T(0) : T(0);
    return {p, std::errc()};
  }
  T read;
  if (significant <= 19 && ReadShort(w, e10, read)) {
    value = negative ? -read : read;
    return {p, std::errc()};
  }
  // strtod needs a terminated copy; the text is short but for pathological inputs.
  char local[128];
  std::string longText;
  const size_t length = static_cast<size_t>(p - first);
  const char* text = local;
  if (length < sizeof local) {
    std::memcpy(local, first, length);
    local[length] = '\0';
  } else {
    longText.assign(first, p);
    text = longText.c_str();
  }
  read = ReadInC(text, static_cast<T*>(nullptr));
  if (std::isinf(read) || read == 0) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

}  // namespace

std::to_chars_result DoubleToChars(char* first, char* last, double value) {
  return ToChars(first, last, value);
}
std::to_chars_result FloatToChars(char* first, char* last, float value) {
  return ToChars(first, last, value);
}
std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
  return FromChars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
  return FromChars(first, last, value);
}
ShortestDecimal ShortestDigits(double value) {
  return Shortest(value);
}
ShortestDecimal ShortestDigits(float value) {
  return Shortest(value);
}

}  // namespace chipfall
