// Resampling filters for C2PassScale: a filter has a support width (in
// source pixels at scale 1) and a weight for a distance from the sample's
// centre. CBilinearFilter is the triangle (tent) filter of width 1.
#ifndef QOR_FILTERS_H
#define QOR_FILTERS_H

class CGenericFilter {
public:
    explicit CGenericFilter(double width) : m_dWidth(width) {}
    virtual ~CGenericFilter();
    double GetWidth() const { return m_dWidth; }
    void SetWidth(double width) { m_dWidth = width; }
    virtual double Filter(double distance) const = 0;

protected:
    double m_dWidth;
};

class CBilinearFilter : public CGenericFilter {
public:
    explicit CBilinearFilter(double width = 1.0) : CGenericFilter(width) {}
    // 1 - |d| / width inside the support, 0 outside.
    double Filter(double distance) const override;
};

#endif
