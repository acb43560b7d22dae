#pragma once
// Sine, exponential and logarithm made of plain arithmetic. The generated
// files are committed and checked byte for byte against a fresh render, so
// nothing here may depend on which libm, optimisation level or vector path
// the build picked: only +, -, *, / and the exact floor/ldexp/frexp.
#include <cmath>
#include <cstdint>

namespace zivad::synth {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 6.28318530717958647692;
constexpr double LN2 = 0.69314718055994530942;
constexpr double LN10 = 2.30258509299404568402;

inline double Sin(double x) {
    // Two parts of 2*pi keep the reduction exact for the phases we use.
    constexpr double TWO_PI_HI = 6.28318530717958623200;
    constexpr double TWO_PI_LO = 2.4492935982947064e-16;
    double k = std::floor(x / TWO_PI + 0.5);
    double r = (x - k * TWO_PI_HI) - k * TWO_PI_LO;  // -pi..pi
    if (r > PI / 2) r = PI - r;
    if (r < -PI / 2) r = -PI - r;
    double r2 = r * r;
    // Taylor series to r^17; the error at pi/2 is below 1e-11.
    double p = 1.0 / 355687428096000.0;
    p = p * r2 - 1.0 / 1307674368000.0;
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    p = p * r2 + 1.0;
    return r * p;
}

inline double Cos(double x) {
    return Sin(x + PI / 2);
}

inline double Exp(double x) {
    if (x < -700.0) return 0.0;
    if (x > 700.0) x = 700.0;
    constexpr double LN2_HI = 6.93147180369123816490e-01;
    constexpr double LN2_LO = 1.90821492927058770002e-10;
    double k = std::floor(x / LN2 + 0.5);
    double r = (x - k * LN2_HI) - k * LN2_LO;  // |r| <= 0.35
    double p = 1.0;
    for (int i = 14; i >= 1; --i) p = 1.0 + p * r / i;
    return std::ldexp(p, static_cast<int>(k));
}

inline double Log(double x) {
    if (!(x > 0.0)) return -745.0;
    int e = 0;
    double m = std::frexp(x, &e);  // 0.5 <= m < 1
    if (m < 0.70710678118654752440) {
        m *= 2.0;
        e -= 1;
    }
    // log(m) = 2 atanh(z), z = (m - 1) / (m + 1), |z| < 0.18.
    double z = (m - 1.0) / (m + 1.0);
    double z2 = z * z;
    double sum = 0.0;
    for (int i = 27; i >= 1; i -= 2) sum = sum * z2 + 1.0 / i;
    return 2.0 * z * sum + e * LN2;
}

inline double Pow(double base, double exponent) {
    return Exp(exponent * Log(base));
}
inline double Exp2(double x) {
    return Exp(x * LN2);
}

inline double Tanh(double x) {
    if (x > 20.0) return 1.0;
    if (x < -20.0) return -1.0;
    double e = Exp(2.0 * x);
    return (e - 1.0) / (e + 1.0);
}

// Frequency of a MIDI note (69 = A4 = 440 Hz).
inline double NoteHz(double midi) {
    return 440.0 * Exp2((midi - 69.0) / 12.0);
}

// Decibels to gain.
inline double Db(double dB) {
    return Exp(dB / 20.0 * LN10);
}

}  // namespace zivad::synth
