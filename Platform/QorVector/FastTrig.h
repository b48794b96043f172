// Sine and cosine looked up in 4096-entry tables: entry i holds the value at
// 2 pi i / 4096. The index is angle * scale rounded to the nearest integer
// (halves away from zero) and taken modulo 4096 into 0..4095, so negative
// angles wrap. A NaN or infinite angle * scale uses index 0 (sine 0, cosine 1).
#ifndef QOR_FAST_TRIG_H
#define QOR_FAST_TRIG_H

// Steps of the tables per degree; per radian is QorTableStepsPerRadian.
const double QorTableStepsPerDegree = 4096.0 / 360.0;

// scale: table steps per unit of angle.
float FastSin(float angle, double scale);
float FastCos(float angle, double scale);

// The table index FastSin and FastCos use, 0..4095.
int QorFastTrigIndex(float angle, double scale);

#endif
