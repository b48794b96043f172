// The report convention of the runtime's drawing operations: the body runs
// inside a handler for every exception, and a failure is written to the
// error stream under the operation's name.
#ifndef FRONDEL_RT_GUARD_H
#define FRONDEL_RT_GUARD_H

#include <cstdio>
#include <exception>
#include <string>

#include "FrondelRTData.h"
#include "QorGlobals_v3.0.h"

class CQorTree;

inline void QorTreeReport(const std::string& text)
{
    std::fputs("ERROR -------\n", stderr);
    std::fputs(text.c_str(), stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
}

// Runs body; a standard exception is reported with failText (one %s for its
// text), anything else with unknownText. False when body threw.
template <typename Body>
bool QorTreeGuard(const char* failText, const char* unknownText, Body body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        QorTreeReport(FormatString(failText, e.what()));
    } catch (...) {
        QorTreeReport(unknownText);
    }
    return false;
}

#define QOR_RT_GRAPHICS_GUARD(name, ...)                                                   \
    QorTreeGuard("CFrondelRT::" name " - failed [%s]",                                       \
                 "CFrondelRT::" name " - unknown system exception", __VA_ARGS__)

// The tree of a constructed object; an object whose construction failed has none.
inline CQorTree& QorTreeOf(SFrondelRTData* data)
{
    if (!data || !data->tree)
        throw QorSystemError("the tree object was not constructed");
    return *data->tree;
}

#endif
