// The statistics counter: frame-rate notices, drawn as text or a graph.
// Drawing does nothing yet.
#ifndef QOR_RK_STATISTICS_H
#define QOR_RK_STATISTICS_H

#include <QorFrameRate.h>

class CRKStatistics : public CQorFrameRate {
public:
    void Draw(int mode);
};

#endif
