// Fuzz target of the two program-text readers: any bytes are read as a
// vertex program text and as a combiner text; neither may crash or hang, and
// an accepted vertex program always translates.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzQuiet.h"
#include "QorRcParser.h"
#include "QorVertexProgramNV.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    CQorVertexProgramNV program;
    if (program.Parse(text, size)) {
        std::string tracked[CQorVertexProgramNV::ConstantCount / 4];
        tracked[0] = "state.matrix.modelview";
        QOR_FUZZ_CHECK(program.ToArb(tracked).find("END") != std::string::npos);
    }
    std::string terminated(text, size);
    CQorRcParser parser;
    CQorRcParser::SResult result;
    QOR_FUZZ_CHECK(parser.Parse(terminated.c_str(), result) || !parser.GetErrors().empty());
    return 0;
}
