#pragma once
// Reals of a fixed precision from GNU MPFR, each operation rounded to nearest
// with ties to even: at 64 bits the extended arithmetic within its normal
// range, at 113 bits a quad. An outside reference for the program's numbers,
// the same on every machine.

#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include <cstdint>

namespace varlok::test {

template <int kBits>
class Real {
 public:
  Real() : Real(0) {}
  Real(int value) : Real(Blank{}) { mpfr_set_si(value_, value, MPFR_RNDN); }        // NOLINT: exact
  Real(float value) : Real(Blank{}) { mpfr_set_flt(value_, value, MPFR_RNDN); }     // NOLINT: exact
  Real(double value) : Real(Blank{}) { mpfr_set_d(value_, value, MPFR_RNDN); }      // NOLINT: rounded
  Real(const Real& other) : Real(Blank{}) { mpfr_set(value_, other.value_, MPFR_RNDN); }
  Real& operator=(const Real& other) {
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
  }
  ~Real() { mpfr_clear(value_); }

  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

  // Rounded to the nearest double or single, ties to even.
  explicit operator double() const { return mpfr_get_d(value_, MPFR_RNDN); }
  float Stored() const { return mpfr_get_flt(value_, MPFR_RNDN); }

  friend Real operator+(const Real& a, const Real& b) { return Apply(mpfr_add, a, b); }
  friend Real operator-(const Real& a, const Real& b) { return Apply(mpfr_sub, a, b); }
  friend Real operator*(const Real& a, const Real& b) { return Apply(mpfr_mul, a, b); }
  friend Real operator/(const Real& a, const Real& b) { return Apply(mpfr_div, a, b); }
  Real& operator+=(const Real& other) { return *this = *this + other; }
  friend bool operator==(const Real& a, const Real& b) { return mpfr_equal_p(a.value_, b.value_) != 0; }
  friend bool operator<(const Real& a, const Real& b) { return mpfr_less_p(a.value_, b.value_) != 0; }
  friend bool operator>(const Real& a, const Real& b) { return b < a; }
  friend bool operator<=(const Real& a, const Real& b) { return mpfr_lessequal_p(a.value_, b.value_) != 0; }
  friend bool operator>=(const Real& a, const Real& b) { return b <= a; }

  friend Real Sqrt(const Real& x) { return Apply(mpfr_sqrt, x); }
  friend Real Cos(const Real& x) { return Apply(mpfr_cos, x); }
  friend Real Sin(const Real& x) { return Apply(mpfr_sin, x); }

 private:
  struct Blank {};
  explicit Real(Blank) { mpfr_init2(value_, kBits); }

  template <typename Operation>
  static Real Apply(Operation operation, const Real& a, const Real& b) {
    Real result{Blank{}};
    operation(result.value_, a.value_, b.value_, MPFR_RNDN);
    return result;
  }
  template <typename Operation>
  static Real Apply(Operation operation, const Real& x) {
    Real result{Blank{}};
    operation(result.value_, x.value_, MPFR_RNDN);
    return result;
  }

  mpfr_t value_;
};

}  // namespace varlok::test
