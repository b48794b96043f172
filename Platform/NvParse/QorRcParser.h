// Reader of "!!RC1.0" register combiner texts: general stages with their rgb
// and alpha portions, constants, and the final combiner, checked with the
// same rules as the combiner entry points.
#ifndef QOR_RC_PARSER_H
#define QOR_RC_PARSER_H

#include "QorCombinerState.h"

#include <string>
#include <vector>

class CQorRcParser {
public:
    // What a text sets besides the combiner state itself.
    struct SResult {
        CQorCombinerState state;
        bool constantSet[2] = {false, false};
        bool perStageConstants = false; // some stage names its own constants
        bool finalSet = false;          // the text gives the final combiner
    };

    // Reads a whole text; false with the errors (each "line N: message").
    bool Parse(const char* text, SResult& result);
    const std::vector<std::string>& GetErrors() const { return m_vErrors; }

private:
    std::vector<std::string> m_vErrors;
};

#endif
