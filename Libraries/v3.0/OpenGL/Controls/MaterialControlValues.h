// The material chooser's slider positions and colour-picker bytes, converted
// from and to the material's floats. A value outside the control's range
// (the shininess 1470.36 of one preset) or not a number lands on a bound
// instead of an undefined float-to-int conversion.
#ifndef QOR_MATERIAL_CONTROL_VALUES_H
#define QOR_MATERIAL_CONTROL_VALUES_H

// value truncated toward zero and kept in low..high; not a number gives low.
int QorSaturateToInt(double value, int low, int high);

// Shine slider 0..100: shininess x 0.78125 (128 gives 100).
int QorShineSliderPosition(float shininess);
// Opacity slider 0..100: transparency x 100.
int QorOpacitySliderPosition(float transparency);
// Picker byte 0..255: component x 255.
unsigned char QorColourByte(float component);

// Back from the controls: position x 1.28, position x 0.01, byte x 1/255.
float QorShininessFromSlider(int position);
float QorTransparencyFromSlider(int position);
float QorColourFromByte(unsigned char value);

#endif
