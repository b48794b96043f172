// Reading a Gm3 table.
#include "Gm3iTable.h"

#include "Gm3iTokens.h"
#include "QorParser.h"

void CGm3iTable::Parse(CQorParser& parser, int width)
{
    parser.Match(CQorScanner::LCurly);
    std::vector<float> values;
    // End of input also stops the loop, and the match of '}' below then fails instead of looping.
    while (parser.GetCurrentToken() != CQorScanner::RCurly && parser.GetCurrentToken() != CQorScanner::EofSym)
        values.push_back(Gm3ParseAnyFloat(parser));
    // The width range is tested before the modulo, so width 0 never divides. For example, width 3
    // with 7 values fails (7 % 3 = 1), and width 2 with 6 values gives three entries whose third
    // float is 0.
    if (width < 1 || width > 3 || values.size() % static_cast<size_t>(width) != 0)
        parser.SetParseError("Table of %d values an entry holds %zu values\n", width, values.size());
    parser.Match(CQorScanner::RCurly);
    m_vEntries.reserve(m_vEntries.size() + values.size() / static_cast<size_t>(width));
    for (size_t i = 0; i < values.size(); i += static_cast<size_t>(width)) {
        std::array<float, 3> entry = {0.0f, 0.0f, 0.0f};
        for (size_t k = 0; k < static_cast<size_t>(width); ++k)
            entry[k] = values[i + k];
        m_vEntries.push_back(entry);
    }
}
