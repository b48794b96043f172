// Grid spacing of the frame-rate graph: a round step that splits the range
// into about four ticks, found from the first digit where the printed
// minimum and maximum differ.
#ifndef QOR_TICK_SPACING_H
#define QOR_TICK_SPACING_H

struct STickSpacing {
    double m_dSpacing = 0.0;
    double m_dFirst = 0.0; // the spacing times the truncated minimum / spacing
};

// False (spacing 0) when the range is not a positive finite number: there is
// no grid to draw then.
bool ComputeTickSpacing(double minimum, double maximum, STickSpacing& ticks);

#endif
