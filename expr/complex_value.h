#pragma once
// The value every expression computes with: a complex number held as two
// doubles, real part first. A value is real when its imaginary part is exactly
// 0.0; the maths in complex_math.h tests this with an exact comparison and
// writes an exact 0.0 imaginary part on its real paths.

struct ComplexValue {
  double re = 0.0;
  double im = 0.0;

  bool IsReal() const { return im == 0.0; }
};
