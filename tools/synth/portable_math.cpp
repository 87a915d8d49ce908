// Polynomial approximations, accurate to about 1e-9: far below the 16-bit output step (3e-5).
// They use only +, −, × and the exactly rounded floor/frexp/ldexp, so the result is the same
// everywhere (the build turns off fused multiply-add contraction for the same reason).
#include "portable_math.hpp"

#include <cmath>

namespace synth::math {

namespace {

constexpr double ln2 = 0.69314718055994530942;
constexpr double log2_of_10 = 3.32192809488736234787;

// Taylor series of sin on [-π/2, π/2]; the error at the ends is below 1e-9.
double sin_near_zero(double x) {
    const double x2 = x * x;
    double sum = 1.0 / 6227020800.0;
    sum = sum * x2 - 1.0 / 39916800.0;
    sum = sum * x2 + 1.0 / 362880.0;
    sum = sum * x2 - 1.0 / 5040.0;
    sum = sum * x2 + 1.0 / 120.0;
    sum = sum * x2 - 1.0 / 6.0;
    sum = sum * x2 + 1.0;
    return sum * x;
}

// e^y for y in [0, ln 2): Taylor series to the 12th power.
double exp_small(double y) {
    double sum = 1.0;
    for (int k = 12; k >= 1; --k) sum = 1.0 + sum * y / k;
    return sum;
}

}  // namespace

double sin_turns(double turns) {
    double t = turns - std::floor(turns);  // [0, 1)
    if (t >= 0.5) t -= 1.0;                // [-0.5, 0.5)
    if (t > 0.25) t = 0.5 - t;             // sin(π − x) = sin x
    if (t < -0.25) t = -0.5 - t;
    return sin_near_zero(2.0 * pi * t);
}

double cos_turns(double turns) { return sin_turns(turns + 0.25); }

double tan_turns(double turns) { return sin_turns(turns) / cos_turns(turns); }

double exp2(double x) {
    if (x > 1000.0) x = 1000.0;
    if (x < -1000.0) return 0.0;
    const double whole = std::floor(x);
    return std::ldexp(exp_small((x - whole) * ln2), static_cast<int>(whole));
}

double exp(double x) { return exp2(x / ln2); }

double log2(double x) {
    int exponent = 0;
    double mantissa = std::frexp(x, &exponent);  // [0.5, 1)
    if (mantissa < 0.70710678118654752440) {
        mantissa *= 2.0;
        exponent -= 1;
    }
    // ln m = 2·atanh(s) with s = (m − 1)/(m + 1), |s| < 0.18, so the series converges fast.
    const double s = (mantissa - 1.0) / (mantissa + 1.0);
    const double s2 = s * s;
    double series = 1.0 / 15.0;
    for (int k = 13; k >= 1; k -= 2) series = 1.0 / k + series * s2;
    return exponent + 2.0 * s * series / ln2;
}

double tanh(double x) {
    const double magnitude = x < 0 ? -x : x;
    if (magnitude > 20.0) return x < 0 ? -1.0 : 1.0;
    const double e = exp(-2.0 * magnitude);
    const double result = (1.0 - e) / (1.0 + e);
    return x < 0 ? -result : result;
}

double semitones_to_ratio(double semitones) { return exp2(semitones / 12.0); }

double db_to_gain(double db) { return exp2(db / 20.0 * log2_of_10); }

double gain_to_db(double gain) { return 20.0 * log2(gain) / log2_of_10; }

}  // namespace synth::math
